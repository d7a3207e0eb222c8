/*
 * Reads the takings of a date range panel by panel into SummaryFigures, then derives totals and
 * label texts from them. computeSummary calls the read functions in turn; each sums whole
 * ten-thousandths in SQL and converts the result to an amount. The totals read nothing but the
 * struct, so they mean something only once it is filled. labelTexts puts figures and totals as
 * text under label names, and labelText looks one up, which is also how the SMS gets its values.
 */
#include "summary/BusinessSummary.h"

#include "core/SmsQueue.h"
#include "core/SqlError.h"
#include "grid/rules/LookupQuery.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "summary/ExactSql.h"

#include <QSqlQuery>
#include <initializer_list>

namespace summary
{

namespace
{

// The totals below add up through here; the lambda hands each amount over unchanged, and amounts
// to be subtracted arrive already negated.
double sum(std::initializer_list<double> amounts)
{
    return money::sumOf(amounts, [](double amount) { return amount; });
}

// One row of sums over the rows of `table` whose `dateColumn` is in range.
QSqlQuery sumsRow(const QSqlDatabase& db, const QString& select, const QString& dateColumn,
                  const QDate& from, const QDate& to, const QString& more = {})
{
    // dayRangeCondition fills binds along with the condition's text, so it has to run before the
    // query. `more` is appended without binds of its own, so it must start with " and" and hold no
    // placeholder.
    QVariantList binds;
    const QString range = grid::dayRangeCondition(dateColumn, from, to, binds);
    QSqlQuery query = core::runQuery(db, select + QStringLiteral(" where ") + range + more, binds);
    // Sums without a group by give exactly one row even when nothing matches, so this step lands
    // on it and callers can read the values straight away.
    query.next();
    return query;
}

void readSales(const QSqlDatabase& db, const QDate& from, const QDate& to, SummaryFigures& f)
{
    // Each sum counts 0 before it is combined: cash with no change row is
    // still the cash.
    const QString select =
        QStringLiteral("select %1 - %2, %3, %4, %5, %6, %7, %8, %9 from xsjiezhang "
                       "join xs on xsjiezhang.xsid = xs.id")
            .arg(unitsSumOrZero(QStringLiteral("xsjiezhang.xianjine")),
                 unitsSumOrZero(QStringLiteral("xsjiezhang.zhaoling")),
                 unitsSumOrZero(QStringLiteral("xsjiezhang.daijinequan")),
                 unitsSumOrZero(QStringLiteral("xsjiezhang.chuzhika")),
                 unitsSumOrZero(QStringLiteral("xsjiezhang.xinyongka")),
                 unitsSumOrZero(QStringLiteral("xsjiezhang.zdingyi1")),
                 unitsSumOrZero(QStringLiteral("xsjiezhang.zdingyi2")),
                 unitsSumOrZero(QStringLiteral("xsjiezhang.zdingyi3")),
                 unitsSumOrZero(QStringLiteral("xsjiezhang.YuFJinE")));
    // The indexes below follow the select list: cash less change is one column, so nine sums give
    // eight values, 0 to 7. Cash of 100 with change of 12.5 is 1000000 - 125000 = 875000 units,
    // read back as 87.5.
    const QSqlQuery row = sumsRow(db, select, QStringLiteral("xs.buyriqi"), from, to);
    f.cashSales = amountOrZero(row.value(0));
    f.voucherSales = amountOrZero(row.value(1));
    f.cardSales = amountOrZero(row.value(2));
    f.creditSales = amountOrZero(row.value(3));
    for (int i = 0; i < 3; ++i)
        f.customSales[i] = amountOrZero(row.value(4 + i));
    f.prepaidSales = amountOrZero(row.value(7));
}

void readRecharges(const QSqlDatabase& db, const QDate& from, const QDate& to, SummaryFigures& f)
{
    // Refunds are not takings; a package's own recharge row is counted by
    // the package below, at what was paid for it.
    QVariantList binds;
    const QString range = grid::dayRangeCondition(QStringLiteral("riqi"), from, to, binds);
    // A NULL shuoming or CZID is turned into '' or 0 first; compared as NULL it would make the
    // condition unknown and drop the row from the sum.
    QSqlQuery groups = core::runQuery(
        db,
        QStringLiteral("select fkfangshi, %1 from hychongmoney where ")
                .arg(unitsSumOrZero(QStringLiteral("sfmoney"))) +
            range +
            QStringLiteral(" and coalesce(shuoming, '') not in ('会员退卡', '套餐充值') "
                           "and coalesce(CZID, 0) = 0 group by fkfangshi"),
        binds);
    // A payment kind without rows gives no group, so without this reset a reused struct would keep
    // its old figure. It comes after the query, so a failing query leaves the old values in place.
    f.cashRecharge = f.creditRecharge = f.openingRecharge = 0;
    while (groups.next()) {
        // The group by delivers each kind once, so plain assignment is enough. Rows with another
        // payment text enter none of the three figures.
        const QString kind = groups.value(0).toString();
        const double amount = amountOrZero(groups.value(1));
        if (kind == QStringLiteral("现金付款"))
            f.cashRecharge = amount;
        else if (kind == QStringLiteral("银行卡结账"))
            f.creditRecharge = amount;
        else if (kind == QStringLiteral("会员期初金额"))
            f.openingRecharge = amount;
    }
    // Packages are summed from their own table into a single figure, without a split by payment
    // kind.
    const QSqlQuery package =
        sumsRow(db, QStringLiteral("select %1 from TaoC_CZJL").arg(unitsSumOrZero("JiaG")),
                QStringLiteral("riqi"), from, to);
    f.packageRecharge = amountOrZero(package.value(0));
}

void readCounts(const QSqlDatabase& db, const QDate& from, const QDate& to, SummaryFigures& f)
{
    // Consumptions and refunds carry negative counts; a package's counts are
    // in its price already.
    const QSqlQuery row =
        sumsRow(db, QStringLiteral("select %1 from chongsp").arg(unitsSumOrZero("jine")),
                QStringLiteral("riqi"), from, to,
                QStringLiteral(" and shuliang >= 0 and coalesce(CZID, 0) = 0 "
                               "and coalesce(shuoming, '') <> '套餐充次'"));
    f.counts = amountOrZero(row.value(0));
}

void readOther(const QSqlDatabase& db, const QDate& from, const QDate& to, SummaryFigures& f)
{
    // The first arg fills %1 and leaves %2 open, so one text serves both the income and the
    // expense table.
    const QString select = QStringLiteral("select %1 from %2").arg(unitsSumOrZero("jine"));
    f.otherIncome =
        amountOrZero(sumsRow(db, select.arg("gsqtsr"), QStringLiteral("rq"), from, to).value(0));
    f.otherExpense =
        amountOrZero(sumsRow(db, select.arg("gsqtzc"), QStringLiteral("rq"), from, to).value(0));
}

void readRefunds(const QSqlDatabase& db, const QDate& from, const QDate& to, SummaryFigures& f)
{
    // These sums go without the zero default: no rows give NULL, which amountOf turns into nullopt
    // and labelTexts into an empty label instead of "0".
    const QSqlQuery row =
        sumsRow(db,
                QStringLiteral("select %1, %2, %3 from HuiYTK")
                    .arg(money::unitsSumSql("SFKaNYE"), money::unitsSumSql("SFCongCYE"),
                         money::unitsSumSql("SFZongJE")),
                QStringLiteral("TuiKRQ"), from, to);
    f.refundBalance = amountOf(row.value(0));
    f.refundCounts = amountOf(row.value(1));
    f.refundTotal = amountOf(row.value(2));
}

} // namespace

double salesTotal(const SummaryFigures& f)
{
    return sum({f.cashSales, f.voucherSales, f.creditSales, f.cardSales, f.customSales[0],
                f.customSales[1], f.customSales[2], f.prepaidSales});
}

double rechargeTotal(const SummaryFigures& f)
{
    return sum({f.creditRecharge, f.cashRecharge, f.openingRecharge, f.packageRecharge});
}

double otherTotal(const SummaryFigures& f)
{
    return sum({f.otherIncome, -f.otherExpense});
}

double grandTotal(const SummaryFigures& f)
{
    // With sales 300, recharges 500, other 20 - 50 = -30, counts 100 and refunds 80 the result is
    // 790. An empty refundTotal subtracts 0.
    return sum(
        {salesTotal(f), rechargeTotal(f), otherTotal(f), f.counts, -f.refundTotal.value_or(0.0)});
}

double cashTotal(const SummaryFigures& f)
{
    // Sales and recharges enter with their cash part, other income, expense, counts and refunds in
    // full. Package recharges are in neither this total nor creditTotal, so the two need not add
    // up to grandTotal.
    return sum({f.cashSales, f.cashRecharge, f.openingRecharge, otherTotal(f), f.counts,
                -f.refundTotal.value_or(0.0)});
}

double creditTotal(const SummaryFigures& f)
{
    return sum({f.creditSales, f.creditRecharge});
}

void computeSummary(const QSqlDatabase& db, const QDate& from, const QDate& to,
                    SummaryFigures& figures)
{
    // Each reader overwrites its own fields, so one struct can be refilled for another range
    // without clearing it. None uses another's result; the order just decides which figures are
    // already new when a later query throws.
    readSales(db, from, to, figures);
    readRecharges(db, from, to, figures);
    readCounts(db, from, to, figures);
    readOther(db, from, to, figures);
    readRefunds(db, from, to, figures);
}

QString figureText(double amount)
{
    return sms::amountText(amount);
}

QString figureText(const std::optional<double>& amount)
{
    // No value gives an empty string, not "0"; summaryMessage tests for that emptiness to put its
    // own zero in the SMS.
    return amount ? figureText(*amount) : QString();
}

QString betweenText(const QDate& from, const QDate& to)
{
    return QStringLiteral("从：") + formats::date(from) + QStringLiteral("    到：") +
           formats::date(to) + QLatin1Char(' ');
}

Labels labelTexts(const SummaryFigures& f)
{
    // summaryMessage finds its values by these names, so a name changed here alone would leave a
    // blank in the SMS. The three refund figures take the optional overload of figureText, the
    // others the plain one.
    return {
        {QStringLiteral("lblxsxianjine"), figureText(f.cashSales)},
        {QStringLiteral("lblxsdjq"), figureText(f.voucherSales)},
        {QStringLiteral("lblxshyk"), figureText(f.cardSales)},
        {QStringLiteral("lblxsxyk"), figureText(f.creditSales)},
        {QStringLiteral("lblxszdy1"), figureText(f.customSales[0])},
        {QStringLiteral("lblxszdy2"), figureText(f.customSales[1])},
        {QStringLiteral("lblxszdy3"), figureText(f.customSales[2])},
        {QStringLiteral("lblYUF"), figureText(f.prepaidSales)},
        {QStringLiteral("lblhj1"), figureText(salesTotal(f))},
        {QStringLiteral("lblczxianjine"), figureText(f.cashRecharge)},
        {QStringLiteral("lblczxyk"), figureText(f.creditRecharge)},
        {QStringLiteral("lblczcsje"), figureText(f.openingRecharge)},
        {QStringLiteral("lblczTaoC"), figureText(f.packageRecharge)},
        {QStringLiteral("lblhj2"), figureText(rechargeTotal(f))},
        {QStringLiteral("lbljine"), figureText(f.counts)},
        {QStringLiteral("lblqtsr"), figureText(f.otherIncome)},
        {QStringLiteral("lblqtzc"), figureText(f.otherExpense)},
        {QStringLiteral("lblhj3"), figureText(otherTotal(f))},
        {QStringLiteral("lblTCZ"), figureText(f.refundBalance)},
        {QStringLiteral("lblTCC"), figureText(f.refundCounts)},
        {QStringLiteral("lblTKHJ"), figureText(f.refundTotal)},
        {QStringLiteral("lblhj"), figureText(grandTotal(f))},
        {QStringLiteral("lblxjhj"), figureText(cashTotal(f))},
        {QStringLiteral("lblxykhj"), figureText(creditTotal(f))},
    };
}

QString labelText(const Labels& labels, const QString& name)
{
    // The first match wins. An unknown name gives the same empty text as a refund label without
    // refunds, so a mistyped name raises no error.
    for (const auto& [label, text] : labels)
        if (label == name)
            return text;
    return {};
}

} // namespace summary
