#pragma once

#include "members/Guards.h"

class Tdm;

namespace members
{

// The guard as an operation makes it (checkGuard), its refusal or failure
// shown through the messenger. True when the operation may start.
bool passesGuard(Tdm& dm, int memberId, Guard guard);

} // namespace members
