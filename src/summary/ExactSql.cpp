/*
 * Wraps money sums for SQL and turns their results, such as 125000 units, back into amounts, here
 * 12.5.
 */
#include "summary/ExactSql.h"

#include "kit/Money.h"

namespace summary
{

QString unitsSumOrZero(const QString& column)
{
    return QStringLiteral("coalesce(%1,0)").arg(money::unitsSumSql(column));
}

std::optional<double> amountOf(const QVariant& units)
{
    // Tested first because toLongLong would turn NULL into 0.
    if (units.isNull())
        return std::nullopt;
    return money::fromUnits(units.toLongLong());
}

double amountOrZero(const QVariant& units)
{
    return amountOf(units).value_or(0.0);
}

} // namespace summary
