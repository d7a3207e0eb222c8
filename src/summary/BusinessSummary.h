#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <optional>

class QSqlDatabase;

// "营业汇总": what the shop took in over a range of days, by panel.
namespace summary
{

struct SummaryFigures {
    // 会员消费, by the date of the sale; returns count with their own sign.
    double cashSales = 0; // cash less change
    double voucherSales = 0;
    double cardSales = 0; // stored value
    double creditSales = 0;
    std::array<double, 3> customSales{};
    double prepaidSales = 0;
    // 会员充值 by payment text; a package counts once, at the price paid.
    double cashRecharge = 0;
    double creditRecharge = 0;
    double openingRecharge = 0;
    double packageRecharge = 0;
    // 会员充次: counts bought (packages counted above, not here).
    double counts = 0;
    // 其它收支
    double otherIncome = 0;
    double otherExpense = 0;
    // 会员退卡: nothing when no card was refunded in the range.
    std::optional<double> refundBalance;
    std::optional<double> refundCounts;
    std::optional<double> refundTotal;
};

double salesTotal(const SummaryFigures& f);
double rechargeTotal(const SummaryFigures& f);
double otherTotal(const SummaryFigures& f);
// 总计: sales + recharges + other + counts − refunds.
double grandTotal(const SummaryFigures& f);
// 现金合计: cash sales, cash and opening recharges, other, counts, less refunds
// (a refund is paid back over the counter).
double cashTotal(const SummaryFigures& f);
double creditTotal(const SummaryFigures& f);

// Fills `figures` panel by panel over both days whole (any time of day): a
// database error throws core::SqlError with the panels before it already
// filled and the rest as they were. A from-day after the to-day gives zeros.
void computeSummary(const QSqlDatabase& db, const QDate& from, const QDate& to,
                    SummaryFigures& figures);

// A figure as the labels show it: the shortest decimal form ("100", "12.5").
QString figureText(double amount);
QString figureText(const std::optional<double>& amount);

// "从：2024-05-01    到：2024-05-31 ".
QString betweenText(const QDate& from, const QDate& to);

// Every figure label of the form by its objectName, totals included, in
// the order the form shows them.
using Labels = QList<QPair<QString, QString>>;
Labels labelTexts(const SummaryFigures& figures);
QString labelText(const Labels& labels, const QString& name);

} // namespace summary
