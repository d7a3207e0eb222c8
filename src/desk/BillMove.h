#pragma once

#include "core/Outcome.h"

class Tdm;

// "更换用户": an open front-desk bill changes hands.
namespace desk
{

// Hands the open bill `billNumber` (hy.temppid of its customer, tempxsc.pid)
// to member `newMemberId`, in one transaction. The new member must pass the
// front-desk guard and must not be serving a bill already; the former
// customer is released. Every line keeps its price, category discount and
// "折上折" and takes the member discount of the new card kind (a line whose
// goods take no discount stays as it is); its amount and commissions are
// worked out again. The prepaid row stays with the bill. Refused with the operator's message,
// failed with everything rolled back.
core::Outcome moveBill(Tdm& dm, int billNumber, int newMemberId);

} // namespace desk
