/*
 * Builds the goods list's query, finds field captions in the settings and deletes goods rows.
 * goodsStatement only hands back SQL with its binds for the caller to run, while deleteGoods runs
 * its own queries. The answer of showsCost also decides in saveGoods whether the cost column is
 * written.
 */
#include "goods/GoodsList.h"

#include "core/Operator.h"
#include "core/RightsCatalogue.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "goods/GoodsQueries.h"
#include "kit/IniStore.h"

#include <QSqlQuery>

namespace goods
{

namespace
{

struct Reference {
    // Put into the SQL text as it stands, so it must be a fixed table name, and the table needs a
    // column spbianhao holding the goods id.
    const char* table;
    const char* message;
};

// Checked in this order; the first that refers to the goods refuses.
const Reference references[] = {
    {"dhsp", "在兑换商品中存在该商品的记录，不能删除"},
    {"xsc", "在商品销售中存在记录，不能删除"},
    {"chongsp", "在会员计次消费中，存在该商品，不能删除"},
};

} // namespace

QString goodsCaption(const kit::IniStore& settings, const QString& field)
{
    static const QList<std::pair<QString, QString>> defaults = {
        {QStringLiteral("mingcheng"), QStringLiteral("商品名称")},
        {QStringLiteral("danwei"), QStringLiteral("单位")},
        {QStringLiteral("guige"), QStringLiteral("规格")},
        {QStringLiteral("xinghao"), QStringLiteral("条形码")},
        {QStringLiteral("danjia"), QStringLiteral("成本价")},
        {QStringLiteral("shuliang"), QStringLiteral("库存数量")},
        {QStringLiteral("jine"), QStringLiteral("金额")},
        {QStringLiteral("xhjifen"), QStringLiteral("所需积分")},
        {QStringLiteral("hyjia"), QStringLiteral("会员价格")},
        {QStringLiteral("xsjia"), QStringLiteral("非会员价")},
        {QStringLiteral("splx"), QStringLiteral("商品类型")},
    };
    // The match ignores case, but the setting is read under the spelling of the list: "DanJia"
    // looks up danjia.
    for (const auto& [key, caption] : defaults)
        if (key.compare(field, Qt::CaseInsensitive) == 0)
            return settings.readString(QStringLiteral("sp"), key, caption);
    return field;
}

grid::Statement goodsStatement(const QStringList& categoryKeys)
{
    grid::Statement statement{goodsSelect, {}};
    // No keys means all goods; it must return here because an empty "in ()" is not standard SQL.
    if (categoryKeys.isEmpty())
        return statement;
    // One mark per key, so two keys end the statement in "where spfl in (?,?)".
    QStringList marks;
    for (const QString& key : categoryKeys) {
        marks << QStringLiteral("?");
        statement.binds << key;
    }
    statement.sql +=
        QStringLiteral(" where spfl in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    return statement;
}

bool showsCost(const Tlog& op)
{
    return op.allows(rights::ViewCostPrice);
}

// The right is checked first, then the references, and only then does the transaction begin, so a
// refusal writes nothing.
core::Outcome deleteGoods(Tdm& dm, const Tlog& op, int goodsId, const QString& name)
{
    if (!op.mayDelete())
        return core::Outcome::refused(QStringLiteral("您没有对数据进行删除的权限"));
    try {
        for (const Reference& reference : references) {
            QSqlQuery query =
                core::runQuery(dm.database(),
                               QStringLiteral("select exists(select 1 from %1 where spbianhao = ?)")
                                   .arg(QLatin1String(reference.table)),
                               {goodsId});
            if (query.next() && query.value(0).toInt() != 0)
                return core::Outcome::refused(QString::fromUtf8(reference.message));
        }
        // The log line claims the deletion, so it is written only together with it.
        core::Transaction transaction(dm.database());
        systemlog::write(dm, op, systemlog::basicOperation,
                         QStringLiteral("删除了商品信息：") + name);
        // A delete that matches no row is no SQL error, so goods already gone also end in ok.
        core::runQuery(dm.database(), QStringLiteral("delete from sp where id = ?"), {goodsId});
        transaction.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("删除失败"));
    }
    return core::Outcome::ok();
}

} // namespace goods
