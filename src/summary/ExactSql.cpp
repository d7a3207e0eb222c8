#include "summary/ExactSql.h"

#include "kit/Money.h"

namespace summary
{

QString unitsSum(const QString& column)
{
    return QStringLiteral("sum(cast(round(%1*10000) as integer))").arg(column);
}

QString unitsSumOrZero(const QString& column)
{
    return QStringLiteral("coalesce(%1,0)").arg(unitsSum(column));
}

std::optional<double> amountOf(const QVariant& units)
{
    if (units.isNull())
        return std::nullopt;
    return money::fromUnits(units.toLongLong());
}

double amountOrZero(const QVariant& units)
{
    return amountOf(units).value_or(0.0);
}

} // namespace summary
