#pragma once

#include "core/Outcome.h"

class Tdm;

// Stopping and starting a member's card from the member list. Both name the
// member by his id: card numbers need not be unique.
namespace members
{

// "停用会员卡": sfyinchang 2. The card-state guard is tested again inside
// the write, so a card stopped, refunded or gone since the question is
// refused with the guard's own message and left as it is.
core::Outcome stopCard(Tdm& dm, int memberId);

// "启用会员卡": a stopped card back to normal (sfyinchang 0), tested inside
// the write. A refunded card stays refunded (refused with the guard's text),
// another card that is not stopped is refused with "该会员卡未停用".
core::Outcome startCard(Tdm& dm, int memberId);

} // namespace members
