#include "staff/StaffSalesQuery.h"

#include "core/SaleLineSql.h"

namespace staff
{

grid::Statement staffSales(const QDate& from, const QDate& to, int staffId)
{
    grid::Statement statement;
    // A line shows what it charged; its margin is that less today's cost.
    const QString amount = core::lineAmountSql();
    statement.sql =
        QStringLiteral(
            "select xsc.danjia as danjia, xsc.shuliang as shuliang, xsc.zhekou as zhekou, "
            "xsc.zyid as zyid, xs.zyid as jbzyid, zy.mingcheng as czzymc, sp.mingcheng as czspmc, "
            "sp.danwei as danwei, sp.guige as guige, hy.mingcheng as czhymc, hy.cardno as cardno, "
            "xs.buyriqi as riqi, %1 as xjjine, %2 as spml, '销售消费' as xflx, "
            "xs.KeHZDH as KeHZDH "
            "from xsc join xs on xsc.pid = xs.id left join sp on xsc.spbianhao = sp.id "
            "left join hy on xs.hybianhao = hy.id left join zy on xs.zyid = zy.id where ")
            .arg(amount, core::lineMarginSql(amount, QStringLiteral("sp.danjia"),
                                             QStringLiteral("xsc.shuliang")));
    statement.sql +=
        grid::dayRangeCondition(QStringLiteral("xs.buyriqi"), from, to, statement.binds);
    if (staffId != 0) {
        statement.sql += QStringLiteral(" and xs.zyid = ?");
        statement.binds << staffId;
    }
    statement.sql +=
        QStringLiteral(" union all select chongsp.danjia, 0 - chongsp.shuliang, 0, chongsp.zyid, "
                       "chongsp.JingBR, zy.mingcheng, sp.mingcheng, sp.danwei, sp.guige, "
                       "hy.mingcheng, hy.cardno, chongsp.riqi, chongsp.jine, %1, '计次消费', ' ' ")
            .arg(core::lineMarginSql(QStringLiteral("chongsp.jine"), QStringLiteral("sp.danjia"),
                                     QStringLiteral("(0 - chongsp.shuliang)"))) +
        QStringLiteral(
            "from chongsp left join sp on chongsp.spbianhao = sp.id "
            "left join hy on chongsp.hybianhao = hy.id left join zy on chongsp.JingBR = zy.id "
            "where chongsp.shuoming = '会员消费预存商品' and ");
    statement.sql +=
        grid::dayRangeCondition(QStringLiteral("chongsp.riqi"), from, to, statement.binds);
    if (staffId != 0) {
        statement.sql += QStringLiteral(" and chongsp.JingBR = ?");
        statement.binds << staffId;
    }
    return statement;
}

// The keys are the aliases of the first select in staffSales; renaming one there means renaming it
// here.
QList<grid::Column> staffSalesColumns()
{
    using namespace grid;
    return {text("KeHZDH", QStringLiteral("客户账单号")),
            text("xflx", QStringLiteral("消费类型")),
            text("czspmc", QStringLiteral("商品名称")).withWidth(140),
            text("danwei", QStringLiteral("单位")).withWidth(60),
            text("guige", QStringLiteral("规格")).withWidth(60),
            grid::money("danjia", QStringLiteral("单价")),
            number("shuliang", QStringLiteral("数量")).withWidth(60),
            number("zhekou", QStringLiteral("折扣")).withWidth(60),
            grid::money("xjjine", QStringLiteral("金额")).sum(),
            grid::money("spml", QStringLiteral("商品毛利")).sum(),
            date("riqi", QStringLiteral("日期")),
            text("czzymc", QStringLiteral("经办职员")),
            text("czhymc", QStringLiteral("会员名称")),
            text("cardno", QStringLiteral("会员卡号")),
            integer("jbzyid", QStringLiteral("经办职员编号")).hidden()};
}

} // namespace staff
