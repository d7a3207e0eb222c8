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
// go together; a database error leaves both undone and fails with "删除失败".
core::Outcome deleteStaffMember(Tdm& dm, const Tlog& op, int id, const QString& name);

} // namespace staff
