#pragma once

#include "grid/rules/Column.h"
#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QList>

namespace staff
{

// What was sold under a staff member's hand in a day range (both days
// whole): the sale lines of the sales he handled (xs.zyid) and the
// prepaid-count consumptions he handled (chongsp.JingBR); staffId 0 for
// every handler. A row's amount is what it charged as stored, its margin
// that amount less today's cost of the goods × the quantity. A
// consumption is stored as minus the count, so it shows the count consumed
// and a margin of the same sign as its amount. Every row names its handler
// in `jbzyid`.
grid::Statement staffSales(const QDate& from, const QDate& to, int staffId);
QList<grid::Column> staffSalesColumns();

} // namespace staff
