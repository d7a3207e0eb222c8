#pragma once

#include <QString>

// The SQL of what a stored sale line charged, shared by every list that shows
// sale lines, so no list recomputes an amount the checkout worked otherwise.
namespace core
{

// The amount `table`.jine of a sale line as stored (after both discounts and
// the cutting; negative for a return). A line kept before the amount was
// stored beside it has none: it falls back on the figures it was priced by.
QString lineAmountSql(const QString& table = QStringLiteral("xsc"));

// A line's gross margin: its amount less the cost of what it moved.
QString lineMarginSql(const QString& amount, const QString& cost, const QString& quantity);

} // namespace core
