#pragma once

#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QString>

// What "进货查看" lists: one row per document over a day range (both days in,
// any time of day) and kind ("进货", "退货" or "全部"), with the absolute
// totals and the staff, date and kind of its first line; and the lines of
// one document with absolute figures.
namespace purchasing
{

grid::Statement documentList(const QDate& from, const QDate& to, const QString& kind);
grid::Statement documentLines(const QString& bianhao);

} // namespace purchasing
