/*
 * Builds one SQL statement with its bind values, and the grid columns that show its result. In it,
 * p sums the period's sales per member, sb and cb the sales and recharges before the period, and
 * ci the recharges within it; s joins these and works out the opening balances, and the final
 * select adds the closing ones. Sums stay in whole ten-thousandths until amount() divides them.
 * The column names match the aliases of the final select, so both must change together.
 */
#include "summary/MemberStatement.h"

#include "kit/Formats.h"
#include "kit/Money.h"
#include "summary/ExactSql.h"

namespace summary
{

namespace
{

// A refund row holds the refunded balance and the whole voucher balance as
// positive amounts; they leave the member.
const QString paid =
    QStringLiteral("(case when shuoming = '会员退卡' then -sfmoney "
                   "when shuoming = '套餐充值' then coalesce(sfmoney, czmoney) else sfmoney end)");
// A refund row with a voucher balance of 30 counts as -30; other rows, packages included, count
// DaiJQ as stored.
const QString vouchers =
    QStringLiteral("(case when shuoming = '会员退卡' then -DaiJQ else DaiJQ end)");

// The brackets keep a sum such as a + b - c together under the division. The divisor is written
// 10000.0 so that 125000 units become 12.5 even where the database divides integers without a
// fraction.
QString amount(const QString& units)
{
    return QStringLiteral("(%1) / 10000.0").arg(units);
}

} // namespace

// Say 500 was paid and 120 of stored value spent before the period: the opening balance is 380.
// With 200 paid and 150 spent within it, the closing one is 380 + 200 - 150 = 430. Vouchers work
// the same way. Without a recharge row before the period the opening balance is NULL and counts as
// 0 in the closing one. Each part is grouped by member before the join, since 2 sales joined
// directly to 3 recharges would give 6 rows and multiply the sums.
grid::Statement memberStatement(const QDate& from, const QDate& to, const QString& cardNo)
{
    const QString start = formats::date(from);
    // The end is exclusive: for a to-day of 2024-05-31 it is 2024-06-01, so a sale late on the
    // 31st is still included.
    const QString end = formats::date(to.addDays(1));
    // Driven from the period's sales: only their members are looked at before it.
    QString sql =
        QStringLiteral(
            "with p as (select xs.hybianhao as hid, %1 as zongxf, %2 as xianjin, %3 as czk, "
            "%4 as xyk, %5 as djq from xs join xsjiezhang j on j.xsid = xs.id "
            "where xs.buyriqi >= ? and xs.buyriqi < ? group by xs.hybianhao), "
            "sb as (select xs.hybianhao as hid, %3 as czk, %5 as djq from xs "
            "join xsjiezhang j on j.xsid = xs.id where xs.buyriqi < ? "
            "and xs.hybianhao in (select hid from p) group by xs.hybianhao), ")
            .arg(money::unitsSumSql("j.xfjine"), money::unitsSumSql("j.xianjine"),
                 money::unitsSumSql("j.chuzhika"), money::unitsSumSql("j.xinyongka"),
                 money::unitsSumSql("j.daijinequan")) +
        QStringLiteral("cb as (select hybianhao as hid, %1 as paid, %2 as djq from hychongmoney "
                       "where riqi < ? and hybianhao in (select hid from p) group by hybianhao), "
                       "ci as (select hybianhao as hid, %1 as paid, %2 as djq from hychongmoney "
                       "where riqi >= ? and riqi < ? and hybianhao in (select hid from p) "
                       "group by hybianhao), ")
            .arg(money::unitsSumSql(paid), money::unitsSumSql(vouchers)) +
        QStringLiteral("s as (select p.*, "
                       "case when cb.hid is null then null else "
                       "coalesce(cb.paid, 0) - coalesce(sb.czk, 0) end as qcye, "
                       "case when cb.hid is null then null else "
                       "coalesce(cb.djq, 0) - coalesce(sb.djq, 0) end as qcdjq, "
                       "ci.paid as zch, ci.djq as zdjq from p "
                       "left join sb on sb.hid = p.hid left join cb on cb.hid = p.hid "
                       "left join ci on ci.hid = p.hid) ") +
        QStringLiteral("select hy.id as ID, hy.mingcheng as MINGCHENG, hy.cardno as CARDNO, "
                       "hy.bkriqi as BKRIQI, hy.dizhi as DIZHI, hy.dianhua as DIANHUA, "
                       "%1 as QICHUYUE, %2 as QICHUDAIJINQ, %3 as ZONGXF, %4 as XIANJINXF, "
                       "%5 as CHUZHIKAXF, %6 as XINYONGKAXF, %7 as DAIJINQUANXF, "
                       "%8 as ZCHONGZHI, %9 as ZDAIJQ, ")
            .arg(amount("s.qcye"), amount("s.qcdjq"), amount("s.zongxf"), amount("s.xianjin"),
                 amount("s.czk"), amount("s.xyk"), amount("s.djq"), amount("s.zch"),
                 amount("s.zdjq")) +
        QStringLiteral("%1 as QIMOYUE, %2 as QIMODAIJQ from s join hy on hy.id = s.hid "
                       "where s.zongxf is not null")
            .arg(amount("coalesce(s.qcye, 0) + coalesce(s.zch, 0) - coalesce(s.czk, 0)"),
                 amount("coalesce(s.qcdjq, 0) + coalesce(s.zdjq, 0) - coalesce(s.djq, 0)"));
    // The binds follow the placeholders in the text: start and end for p, start for sb, start for
    // cb, start and end for ci. Moving a part of the statement means reordering them.
    grid::Statement statement{sql, {start, end, start, start, start, end}};
    const QString card = cardNo.trimmed();
    // The statement already ends in a where clause, so " and" can follow. The card's placeholder
    // comes after the six dates, so its value goes last; a blank card number adds no condition.
    if (!card.isEmpty()) {
        statement.sql += QStringLiteral(" and hy.cardno = ?");
        statement.binds << card;
    }
    statement.sql += QStringLiteral(" order by hy.id");
    return statement;
}

QList<grid::Column> memberStatementColumns()
{
    return {
        grid::text(QStringLiteral("MINGCHENG"), QStringLiteral("会员姓名"))
            .footerLabel(QStringLiteral("合计：")),
        grid::text(QStringLiteral("CARDNO"), QStringLiteral("会员卡号")),
        grid::date(QStringLiteral("BKRIQI"), QStringLiteral("办卡日期")),
        grid::text(QStringLiteral("DIZHI"), QStringLiteral("地址")),
        grid::text(QStringLiteral("DIANHUA"), QStringLiteral("电话")),
        grid::money(QStringLiteral("QICHUYUE"), QStringLiteral("期初余额")).sum(),
        grid::money(QStringLiteral("QICHUDAIJINQ"), QStringLiteral("期初代金券")).sum(),
        grid::money(QStringLiteral("ZONGXF"), QStringLiteral("总消费")).sum(),
        grid::money(QStringLiteral("XIANJINXF"), QStringLiteral("消费明细|现金")).sum(),
        grid::money(QStringLiteral("CHUZHIKAXF"), QStringLiteral("消费明细|储值卡")).sum(),
        grid::money(QStringLiteral("XINYONGKAXF"), QStringLiteral("消费明细|银行卡")).sum(),
        grid::money(QStringLiteral("DAIJINQUANXF"), QStringLiteral("消费明细|代金券")).sum(),
        grid::money(QStringLiteral("ZCHONGZHI"), QStringLiteral("总充值")).sum(),
        grid::money(QStringLiteral("ZDAIJQ"), QStringLiteral("总代金券")).sum(),
        grid::money(QStringLiteral("QIMOYUE"), QStringLiteral("期末余额")).sum(),
        grid::money(QStringLiteral("QIMODAIJQ"), QStringLiteral("期末代金券")).sum(),
    };
}

} // namespace summary
