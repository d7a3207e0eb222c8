#include "staff/CommissionQuery.h"

#include "core/SaleLineSql.h"
#include "kit/Money.h"

#include <QStringList>

namespace staff
{

namespace
{

// One kind of commission: where it is stored and which of its columns say
// who earned it, how much and when.
struct CommissionKind {
    // Goes into the select unquoted, so a fixed text brings its own single quotes, while the
    // package recharge kind names a column here.
    const char* shuoming; // an SQL expression: a literal, or the row's own text
    // Listed next to rowId so a result row can be traced to its record. It names the stored table
    // even when source is a temporary one, as xs does for sale_lines.
    const char* tableName;
    const char* source;
    const char* staff;
    const char* commission;
    const char* date;
    const char* condition; // beside the commission and the date; may be empty
    const char* billNo;
    // For the sale kinds this is the id of the sale, not of the line, so two lines of one sale
    // give the same value.
    const char* rowId;
    // Set it only for a source built in kSharedSources. On a plain table it would drop the date
    // condition and list commissions of any day.
    bool datedBySource = false; // the source holds only the range already
};

// Three kinds come from each sale line and five from each count row. Each
// source is read once for the range into a temporary table the kinds then
// share, instead of reading the whole table once per kind.
constexpr const char* kSharedSources =
    "with sale_lines as materialized (select xs.id as id, xs.KeHZDH as KeHZDH, "
    "xs.buyriqi as buyriqi, xsc.zyid as zyid, xsc.zytc as zytc, xsc.zyid2 as zyid2, "
    "xsc.zytc2 as zytc2, xsc.zyid3 as zyid3, xsc.zytc3 as zytc3 "
    "from xsc join xs on xsc.pid = xs.id where %1), "
    "count_rows as materialized (select id, riqi, shuoming, zyid, zytc, zyid2, zytc2, zyid3, "
    "zytc3 from chongsp where shuoming in ('会员充次', '会员消费预存商品') and %2) ";
// Both texts must also stand in the in-list of count_rows, or the kinds that test for them would
// find no rows.
constexpr const char* kCountSale = "count_rows.shuoming = '会员充次'";
constexpr const char* kCountUse = "count_rows.shuoming = '会员消费预存商品'";

// A recharge without a description is still a plain recharge, so NULL must
// not drop out of the "neither refund nor package" test.
constexpr CommissionKind kKinds[] = {
    {"'职员销售提成(技师)'", "xs", "sale_lines", "sale_lines.zyid", "sale_lines.zytc",
     "sale_lines.buyriqi", "", "sale_lines.KeHZDH", "sale_lines.id", true},
    {"'职员销售提成(助理)'", "xs", "sale_lines", "sale_lines.zyid2", "sale_lines.zytc2",
     "sale_lines.buyriqi", "", "sale_lines.KeHZDH", "sale_lines.id", true},
    {"'职员销售提成(小工)'", "xs", "sale_lines", "sale_lines.zyid3", "sale_lines.zytc3",
     "sale_lines.buyriqi", "", "sale_lines.KeHZDH", "sale_lines.id", true},
    {"'会员充次提成(会籍顾问)'", "chongsp", "count_rows", "count_rows.zyid", "count_rows.zytc",
     "count_rows.riqi", kCountSale, "' '", "count_rows.id", true},
    {"'会员充次提成(助理)'", "chongsp", "count_rows", "count_rows.zyid2", "count_rows.zytc2",
     "count_rows.riqi", kCountSale, "' '", "count_rows.id", true},
    {"'会员消费预存商品提成(技师)'", "chongsp", "count_rows", "count_rows.zyid", "count_rows.zytc",
     "count_rows.riqi", kCountUse, "' '", "count_rows.id", true},
    {"'会员消费预存商品提成(助理)'", "chongsp", "count_rows", "count_rows.zyid2",
     "count_rows.zytc2", "count_rows.riqi", kCountUse, "' '", "count_rows.id", true},
    {"'会员消费预存商品提成(小工)'", "chongsp", "count_rows", "count_rows.zyid3",
     "count_rows.zytc3", "count_rows.riqi", kCountUse, "' '", "count_rows.id", true},
    {"'会员充值提成'", "hychongmoney", "hychongmoney", "hychongmoney.zyid", "hychongmoney.zytc",
     "hychongmoney.riqi", "coalesce(hychongmoney.shuoming, '') not in ('会员退卡', '套餐充值')",
     "' '", "hychongmoney.id"},
    {"TaoC_CZJL.shuoming", "taoc_czjl", "TaoC_CZJL", "TaoC_CZJL.ZYId", "TaoC_CZJL.ZYTC",
     "TaoC_CZJL.riqi", "TaoC_CZJL.shuoming = '套餐充值'", "' '", "TaoC_CZJL.id"},
    {"'职员介绍会员提成'", "hy", "hy", "hy.zyid", "hy.zytc", "hy.bkriqi", "", "' '", "hy.id"},
};

// Builds the select of one kind and appends its values to binds. A sale line with zytc 5, zytc2 2
// and zytc3 0 gives one row through the 技师 kind, one through the 助理 kind and none through the 小工
// kind.
QString kindBranch(const CommissionKind& kind, const CommissionFilter& filter, QVariantList& binds)
{
    const QString staff = QString::fromUtf8(kind.staff);
    const QString commission = QString::fromUtf8(kind.commission);
    // The left join keeps a commission whose staff id has no row in zy; it is listed without a
    // name instead of dropping out of the total.
    QString sql =
        QStringLiteral("select %1 as KeHZDH, %2 as zyid, zy.mingcheng as mingcheng, "
                       "%3 as shuoming, %4 as zytc, '%5' as table_name, "
                       "%6 as field_name, %7 as riqi from %8 left join zy on zy.id = %2 "
                       "where ")
            .arg(QString::fromUtf8(kind.billNo), staff, QString::fromUtf8(kind.shuoming),
                 commission, QString::fromUtf8(kind.tableName), QString::fromUtf8(kind.rowId),
                 QString::fromUtf8(kind.date), QString::fromUtf8(kind.source));
    // A comparison with NULL is not true in SQL, so this one test drops both 0 and NULL. It also
    // guarantees the where clause a first condition when no other is added.
    QStringList conditions{commission + QStringLiteral(" <> 0")};
    if (*kind.condition)
        conditions << QString::fromUtf8(kind.condition);
    // The dates are bound before the staff id because their placeholders come first in the joined
    // text.
    if (!kind.datedBySource)
        conditions << grid::dayRangeCondition(QString::fromUtf8(kind.date), filter.from, filter.to,
                                              binds);
    if (filter.staffId != 0) {
        conditions << staff + QStringLiteral(" = ?");
        binds << filter.staffId;
    }
    sql += conditions.join(QStringLiteral(" and "));
    return sql;
}

// The staff condition of one branch of the member-consumption page, over
// that branch's three staff columns.
QString roleCondition(const QString& table, StaffRole role, int staffId, QVariantList& binds)
{
    // Each role yields at least one column, so the parentheses below are not left empty. For Any
    // on xsc the result is "(xsc.zyid = ? or xsc.zyid2 = ? or xsc.zyid3 = ?)"; for Assistant it is
    // "(xsc.zyid2 = ?)".
    QStringList columns;
    if (role == StaffRole::Any || role == StaffRole::Technician)
        columns << table + QStringLiteral(".zyid = ?");
    if (role == StaffRole::Any || role == StaffRole::Assistant)
        columns << table + QStringLiteral(".zyid2 = ?");
    if (role == StaffRole::Any || role == StaffRole::Helper)
        columns << table + QStringLiteral(".zyid3 = ?");
    // One value per placeholder: the same id is bound three times for Any and once for a single
    // role.
    for (int i = 0; i < columns.size(); ++i)
        binds << staffId;
    // Without the parentheses the "or" would bind more loosely than the surrounding "and", and a
    // match on the last column would bypass the date range.
    return QLatin1Char('(') + columns.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Returns text that starts with " and ", or nothing, so it must follow a condition already in the
// where clause. The staff part is bound before the member part, and the role has no effect while
// staffId is 0. The branch using it must join the member table under the name hy.
QString memberBranchFilter(const QString& table, const CommissionFilter& filter, StaffRole role,
                           const QString& member, QVariantList& binds)
{
    QString sql;
    if (filter.staffId != 0)
        sql += QStringLiteral(" and ") + roleCondition(table, role, filter.staffId, binds);
    if (!member.isEmpty())
        sql += QStringLiteral(" and ") +
               grid::likeCondition({QStringLiteral("hy.mingcheng"), QStringLiteral("hy.cardno")},
                                   member, binds);
    return sql;
}

} // namespace

// Any text other than the three role names, an empty one included, means no narrowing by role.
StaffRole roleFromBox(const QString& text)
{
    if (text == QStringLiteral("技师"))
        return StaffRole::Technician;
    if (text == QStringLiteral("助理"))
        return StaffRole::Assistant;
    if (text == QStringLiteral("小工"))
        return StaffRole::Helper;
    return StaffRole::Any;
}

// Puts the two shared temporary tables in front of the branches of all kinds. The bind order is
// sale range, count range, then the values of each branch in the order of kKinds.
grid::Statement commissionTotals(const CommissionFilter& filter)
{
    grid::Statement statement;
    // These conditions name xs and chongsp because they are placed inside the definitions of the
    // temporary tables, where the names sale_lines and count_rows do not apply yet.
    const QString saleRange = grid::dayRangeCondition(QStringLiteral("xs.buyriqi"), filter.from,
                                                      filter.to, statement.binds);
    const QString countRange = grid::dayRangeCondition(QStringLiteral("chongsp.riqi"), filter.from,
                                                       filter.to, statement.binds);
    QStringList branches;
    for (const CommissionKind& kind : kKinds)
        branches << kindBranch(kind, filter, statement.binds);
    // A plain "union" would merge identical rows, so two equal lines of one sale would count once
    // and the total would come out too low.
    statement.sql = QString::fromUtf8(kSharedSources).arg(saleRange, countRange) +
                    branches.join(QStringLiteral(" union all "));
    return statement;
}

QList<grid::Column> commissionTotalsColumns()
{
    using namespace grid;
    // The field names must match the aliases in kindBranch. money is written with its namespace
    // because the bare name would also find the money namespace of kit/Money.h. The hidden
    // field_name column holds the row's id, not the name of a field.
    return {text("KeHZDH", QStringLiteral("客户账单号")),
            integer("zyid", QStringLiteral("职员编号")).footerLabel(QStringLiteral("合计")),
            text("mingcheng", QStringLiteral("职员姓名")),
            text("shuoming", QStringLiteral("说明")).withWidth(180),
            grid::money("zytc", QStringLiteral("职员提成")).sum(),
            text("table_name", QStringLiteral("table_name")).hidden(),
            integer("field_name", QStringLiteral("field_name")).hidden(),
            date("riqi", QStringLiteral("日期"))};
}

grid::Statement memberCommissions(const CommissionFilter& filter, StaffRole role,
                                  const QString& member)
{
    const QString text = member.trimmed();
    grid::Statement statement;
    // The payment rows of the range's sales only, so the join looks them up
    // in a small table rather than in every payment ever taken.
    statement.sql = QStringLiteral("with payments as materialized (select xsjiezhang.xsid as xsid, "
                                   "xsjiezhang.jzlx as jzlx from xsjiezhang join xs on "
                                   "xs.id = xsjiezhang.xsid where ") +
                    grid::dayRangeCondition(QStringLiteral("xs.buyriqi"), filter.from, filter.to,
                                            statement.binds) +
                    QStringLiteral(") ");
    statement.sql += QStringLiteral(
        "select xs.KeHZDH as KeHZDH, sp.mingcheng as spmingcheng, hy.mingcheng as hymingcheng, "
        "hy.cardno as cardno, xs.buyriqi as buyriqi, payments.jzlx as jzlx, "
        "js.mingcheng as zyJSmingcheng, xsc.zytc as zytc, zl.mingcheng as zyZLmingcheng, "
        "xsc.zytc2 as zytc2, xg.mingcheng as zyXGmingcheng, xsc.zytc3 as zytc3, "
        "xs.hybianhao as hybianhao, xsc.spbianhao as spbianhao, xsc.danjia as danjia, "
        "xsc.shuliang as shuliang, ");
    statement.sql += core::lineAmountSql();
    statement.sql +=
        QStringLiteral(" as jine, xsc.zyid as zyid, xsc.zyid2 as zyid2, xsc.zyid3 as zyid3 "
                       "from xsc join xs on xsc.pid = xs.id "
                       "left join payments on payments.xsid = xs.id "
                       "left join sp on sp.id = xsc.spbianhao left join hy on hy.id = xs.hybianhao "
                       "left join zy js on js.id = xsc.zyid left join zy zl on zl.id = xsc.zyid2 "
                       "left join zy xg on xg.id = xsc.zyid3 where ");
    statement.sql += grid::dayRangeCondition(QStringLiteral("xs.buyriqi"), filter.from, filter.to,
                                             statement.binds);
    statement.sql += memberBranchFilter(QStringLiteral("xsc"), filter, role, text, statement.binds);
    statement.sql += QStringLiteral(
        " union all select ' ', sp.mingcheng, hy.mingcheng, hy.cardno, chongsp.riqi, "
        "'计次消费', js.mingcheng, chongsp.zytc, zl.mingcheng, chongsp.zytc2, xg.mingcheng, "
        "chongsp.zytc3, chongsp.hybianhao, chongsp.spbianhao, chongsp.danjia, chongsp.shuliang, "
        "chongsp.jine, chongsp.zyid, chongsp.zyid2, chongsp.zyid3 "
        "from chongsp left join sp on sp.id = chongsp.spbianhao "
        "left join hy on hy.id = chongsp.hybianhao left join zy js on js.id = chongsp.zyid "
        "left join zy zl on zl.id = chongsp.zyid2 left join zy xg on xg.id = chongsp.zyid3 "
        "where chongsp.shuoming = '会员消费预存商品' and ");
    statement.sql += grid::dayRangeCondition(QStringLiteral("chongsp.riqi"), filter.from, filter.to,
                                             statement.binds);
    statement.sql +=
        memberBranchFilter(QStringLiteral("chongsp"), filter, role, text, statement.binds);
    return statement;
}

QList<grid::Column> memberCommissionColumns()
{
    using namespace grid;
    // The fields must match the aliases of the first select in memberCommissions.
    return {text("KeHZDH", QStringLiteral("客户账单号")),
            text("spmingcheng", QStringLiteral("商品名称")).withWidth(140),
            text("hymingcheng", QStringLiteral("会员名称")),
            text("cardno", QStringLiteral("会员卡号")),
            date("buyriqi", QStringLiteral("购买日期")),
            text("jzlx", QStringLiteral("结帐方式")),
            grid::money("jine", QStringLiteral("金额")),
            text("zyJSmingcheng", QStringLiteral("技师|姓名")),
            grid::money("zytc", QStringLiteral("技师|提成")).sum(),
            text("zyZLmingcheng", QStringLiteral("助理|姓名")),
            grid::money("zytc2", QStringLiteral("助理|提成")).sum(),
            text("zyXGmingcheng", QStringLiteral("小工|姓名")),
            grid::money("zytc3", QStringLiteral("小工|提成")).sum(),
            integer("spbianhao", QStringLiteral("商品编号")).hidden(),
            grid::money("danjia", QStringLiteral("单价")).hidden(),
            number("shuliang", QStringLiteral("数量")).hidden(),
            integer("zyid", QStringLiteral("技师编号")).hidden(),
            integer("zyid2", QStringLiteral("助理编号")).hidden(),
            integer("zyid3", QStringLiteral("小工编号")).hidden()};
}

// Wraps the complete list, its "with" part included, as a subquery and reuses its binds unchanged.
// The field goes into the SQL as text, not as a bound value, so it must be a column alias of the
// list, such as zytc, and not something a user typed.
grid::Statement sumOfField(const grid::Statement& list, const QString& field)
{
    return {QStringLiteral("select ") + money::sumSql(field) + QStringLiteral(" from (") +
                list.sql + QLatin1Char(')'),
            list.binds};
}

} // namespace staff
