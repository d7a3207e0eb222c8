#pragma once

#include "core/Outcome.h"

class Tdm;

// Stopping and starting a member's card from the member list. Both name the
// member by his id: card numbers need not be unique.
namespace members
{

// "停用会员卡": sfyinchang 2. The caller has passed the card-state guard.
core::Outcome stopCard(Tdm& dm, int memberId);

// "启用会员卡": a stopped card back to normal (sfyinchang 0). Refused with
// "该会员卡未停用" for a card that is not stopped (a refunded card stays
// refunded).
core::Outcome startCard(Tdm& dm, int memberId);

} // namespace members
