/*
 * Gives the values of a sale line their field names by pairing two parallel lists by position.
 */
#include "sales/SaleLineRow.h"

namespace sales
{

const QStringList& lineFieldNames()
{
    static const QStringList names{
        QStringLiteral("spbianhao"), QStringLiteral("mingcheng"), QStringLiteral("danwei"),
        QStringLiteral("guige"),     QStringLiteral("splx"),      QStringLiteral("danjia"),
        QStringLiteral("shuliang"),  QStringLiteral("zhekou"),    QStringLiteral("flzhekou"),
        QStringLiteral("jine"),      QStringLiteral("DoubleZK"),  QStringLiteral("zyid"),
        QStringLiteral("zyxm"),      QStringLiteral("zytc"),      QStringLiteral("zyid2"),
        QStringLiteral("zyxm2"),     QStringLiteral("zytc2"),     QStringLiteral("zyid3"),
        QStringLiteral("zyxm3"),     QStringLiteral("zytc3")};
    return names;
}

// Must follow lineFieldNames() entry for entry: a value moved here alone would appear under
// another field's name without any error.
QVariantList lineValues(const SaleLine& l)
{
    return {l.spbianhao, l.mingcheng, l.danwei, l.guige,    l.splx,  l.danjia, l.shuliang,
            l.zhekou,    l.flzhekou,  l.jine,   l.DoubleZK, l.zyid,  l.zyxm,   l.zytc,
            l.zyid2,     l.zyxm2,     l.zytc2,  l.zyid3,    l.zyxm3, l.zytc3};
}

QVariantMap lineFields(const SaleLine& line)
{
    const QStringList& names = lineFieldNames();
    const QVariantList values = lineValues(line);
    QVariantMap fields;
    // The names set the count, so the value list must be at least as long. The map sorts by key
    // and loses the list order; whoever needs that order takes the two lists instead.
    for (int i = 0; i < names.size(); ++i)
        fields.insert(names[i], values[i]);
    return fields;
}

} // namespace sales
