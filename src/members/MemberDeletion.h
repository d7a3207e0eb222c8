#pragma once

#include "core/Outcome.h"

class Tdm;

// Deleting a member from the member list: only a member without history
// goes, and with him his opening-balance and refund rows.
namespace members
{

// The checks in their order: the operator's delete right, balance, vouchers,
// transfers either way, gift exchanges, sales, points gifts, recharges other
// than the opening balance and the refund, and last an open front-desk bill
// (a bill left without its customer could never be settled). Refused with
// the first failing check's message; failed when the member cannot be read.
core::Outcome checkMemberDeletion(Tdm& dm, int memberId);

// The checks again, then in one transaction the log line "删除会员卡：" +
// name, every hychongmoney row of the member and the member row. Any error
// rolls back everything and fails with "删除失败". A member already gone is
// ok (nothing to do).
core::Outcome deleteMember(Tdm& dm, int memberId);

} // namespace members
