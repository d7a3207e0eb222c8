#include "records/SalesDetailQuery.h"

#include "core/SaleLineSql.h"
#include "kit/IniStore.h"

namespace records
{

namespace
{

// The staff of a part by its three staff keys, as technician, assistant and helper.
QString staffJoins(const QString& table)
{
    // One arg call replaces each %1 with the same table name. The aliases js, zl and xg can be
    // reused by a second select of the union because each select has its own scope. Left joins
    // keep a row whose staff keys are empty.
    return QStringLiteral(" left join zy as js on js.id = %1.zyid"
                          " left join zy as zl on zl.id = %1.zyid2"
                          " left join zy as xg on xg.id = %1.zyid3")
        .arg(table);
}

} // namespace

grid::Statement salesDetail(const QDate& from, const QDate& to)
{
    grid::Statement statement;
    QString& sql = statement.sql;
    // The lines of the period's sales, returns among them. Every part shows
    // what it charged; the margin is that less today's cost.
    const QString amount = core::lineAmountSql();
    const QString cost = QStringLiteral("sp.danjia");
    sql = QStringLiteral(
              "select xsc.danjia as danjia, xsc.shuliang as shuliang, xsc.zhekou as zhekou, "
              "%1 as jine, %2 as spml, sp.danjia as spdanjia, sp.mingcheng as czspmc, sp.danwei as "
              "danwei, "
              "sp.guige as guige, hy.mingcheng as czhymc, hy.cardno as cardno, "
              "'会员消费' as xflx, xs.buyriqi as riqi, js.mingcheng as jsMC, "
              "zl.mingcheng as zlMC, xg.mingcheng as xgMC, xsc.zytc as jstc, "
              "xsc.zytc2 as zltc, xsc.zytc3 as xgtc, xs.KeHZDH as KeHZDH "
              "from xs join xsc on xsc.pid = xs.id left join sp on xsc.spbianhao = sp.id "
              "left join hy on xs.hybianhao = hy.id")
              .arg(amount, core::lineMarginSql(amount, cost, QStringLiteral("xsc.shuliang"))) +
          staffJoins(QStringLiteral("xsc")) + QStringLiteral(" where ");
    // The lines come in the order they were written, as the detail always
    // listed them: the unary plus keeps the planner off the sale-day index,
    // which would hand them over by day.
    sql += grid::dayRangeCondition(QStringLiteral("+xs.buyriqi"), from, to, statement.binds);
    // A count bought: the price is what one count cost; a row without a
    // count has none (SQLite would divide integers as integers, or by 0).
    sql += QStringLiteral(
               " union all select case when chongsp.shuliang = 0 then null "
               "else cast(chongsp.jine as real) / chongsp.shuliang end, chongsp.shuliang, 1, "
               "chongsp.jine, %1, sp.danjia, sp.mingcheng, sp.danwei, sp.guige, hy.mingcheng, "
               "hy.cardno, "
               "chongsp.shuoming, chongsp.riqi, js.mingcheng, zl.mingcheng, xg.mingcheng, "
               "chongsp.zytc, chongsp.zytc2, chongsp.zytc3, ' ' "
               "from chongsp left join sp on chongsp.spbianhao = sp.id "
               "left join hy on chongsp.hybianhao = hy.id")
               .arg(core::lineMarginSql(QStringLiteral("chongsp.jine"), cost,
                                        QStringLiteral("chongsp.shuliang"))) +
           staffJoins(QStringLiteral("chongsp")) +
           QStringLiteral(" where chongsp.shuoming = ? and ");
    statement.binds << QStringLiteral("会员充次");
    sql += grid::dayRangeCondition(QStringLiteral("chongsp.riqi"), from, to, statement.binds);
    // A package gift was given away: no price, so its margin is minus its cost.
    sql += QStringLiteral(" union all select 0.0, TaoC_ZPJL.ShuL, 0, 0.0, %1, sp.danjia, "
                          "sp.mingcheng, sp.danwei, sp.guige, hy.mingcheng, hy.cardno, '套餐赠送', "
                          "TaoC_ZPJL.riqi, ' ', ' ', ' ', 0, 0, 0, ' ' ")
               .arg(core::lineMarginSql(QStringLiteral("0.0"), cost,
                                        QStringLiteral("TaoC_ZPJL.ShuL"))) +
           QStringLiteral("from TaoC_ZPJL left join sp on TaoC_ZPJL.SPID = sp.id "
                          "left join hy on TaoC_ZPJL.hybianhao = hy.id where ");
    sql += grid::dayRangeCondition(QStringLiteral("TaoC_ZPJL.riqi"), from, to, statement.binds);
    return statement;
}

QDate salesDetailStart(const QDate& today)
{
    // Qt falls back to the last day of a shorter month, so 31 March starts at the end of February.
    return today.addMonths(-1);
}

SalesDetailCaptions salesDetailCaptions(const kit::IniStore& settings)
{
    const SalesDetailCaptions defaults;
    // The values fill the struct by position, and all are strings, so a swapped pair would still
    // compile and show the wrong captions.
    return {
        settings.readString(QStringLiteral("hy"), QStringLiteral("cardno"), defaults.cardNo),
        settings.readString(QStringLiteral("hy"), QStringLiteral("mingcheng"), defaults.memberName),
        settings.readString(QStringLiteral("sp"), QStringLiteral("mingcheng"), defaults.goodsName),
        settings.readString(QStringLiteral("sp"), QStringLiteral("danwei"), defaults.unit),
        settings.readString(QStringLiteral("sp"), QStringLiteral("guige"), defaults.spec)};
}

QList<grid::Column> salesDetailColumns(const SalesDetailCaptions& captions)
{
    using namespace grid;
    return {text("KeHZDH", QStringLiteral("客户账单号")).footerLabel(QStringLiteral("合计")),
            text("czspmc", captions.goodsName).withWidth(140),
            text("danwei", captions.unit).withWidth(60),
            text("guige", captions.spec).withWidth(60),
            grid::money("danjia", QStringLiteral("单价")),
            number("shuliang", QStringLiteral("数量")).withWidth(60),
            number("zhekou", QStringLiteral("折扣")).withWidth(60),
            grid::money("jine", QStringLiteral("金额")).sum(),
            grid::money("spml", QStringLiteral("商品毛利")).sum(),
            date("riqi", QStringLiteral("日期")),
            text("xflx", QStringLiteral("销售类型")),
            text("czhymc", captions.memberName),
            text("cardno", captions.cardNo),
            text("jsMC", QStringLiteral("技师|姓名")),
            grid::money("jstc", QStringLiteral("技师|提成")).sum(),
            text("zlMC", QStringLiteral("助理|姓名")),
            grid::money("zltc", QStringLiteral("助理|提成")).sum(),
            text("xgMC", QStringLiteral("小工|姓名")),
            grid::money("xgtc", QStringLiteral("小工|提成")).sum(),
            number("spdanjia", QStringLiteral("成本价")).hidden()};
}

} // namespace records
