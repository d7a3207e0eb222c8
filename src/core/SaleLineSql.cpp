/*
 * Pastes the given names and expressions as they are into SQL fragments that callers embed in a
 * larger statement.
 */
#include "core/SaleLineSql.h"

namespace core
{

QString lineAmountSql(const QString& table)
{
    return QStringLiteral("coalesce(%1.jine, %1.danjia * %1.shuliang * %1.zhekou)").arg(table);
}

QString lineMarginSql(const QString& amount, const QString& cost, const QString& quantity)
{
    return QStringLiteral("(%1 - %2 * %3)").arg(amount, cost, quantity);
}

} // namespace core
