#pragma once

#include "core/Outcome.h"

#include <QString>

class Tdm;
class Tlog;

namespace staff
{

// Deletes staff member `id` after the delete check, unless a prepaid count,
// a recharge, a member or a sale names it as its staff member (checked in that
// order, the first one refusing). Sale lines, documents and the other roles
// do not hold it back. The deletion and its log line "删除了职员信息：" + name
// go together; a row gone meanwhile is refused with "该记录已不存在" and a
// database error fails with "删除失败", either leaving both undone.
core::Outcome deleteStaffMember(Tdm& dm, const Tlog& op, int id, const QString& name);

} // namespace staff
