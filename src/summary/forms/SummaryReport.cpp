/*
 * Copies the figures of one business summary into a report: text variables in three categories,
 * and the refund sums as a one-row dataset. Ttj_cw_frm::loadReport calls it once the template is
 * loaded, before the preview or the designer opens. Most texts are looked up by the label names
 * the form also uses for its own labels, so screen and printout draw on the same strings.
 */
#include "summary/forms/SummaryReport.h"

#include "report/Report.h"

namespace summary::forms
{

namespace
{
// The leading space is part of the category name; addCategory and set both take these constants,
// so the two spellings cannot drift apart.
const QString sales = QStringLiteral(" 会员消费");
const QString recharges = QStringLiteral(" 会员充值");
const QString other = QStringLiteral(" 其他");
} // namespace

void fillSummaryReport(report::Report& report, const PrintedSummary& s)
{
    report::Variables& v = report.variables();
    v.clear();
    for (const QString& category : {sales, recharges, other})
        v.addCategory(category);
    const auto put = [&v](const QString& name, const QString& text, const QString& category) {
        v.set(name, text + QStringLiteral("\r\n"), category);
    };
    const auto label = [&s](const char* name) {
        return labelText(s.labels, QString::fromLatin1(name));
    };
    put(QStringLiteral("统计时间"), s.between, sales);
    put(QStringLiteral("星期几"), QStringLiteral("week"), sales);
    put(QStringLiteral("现金消费"), label("lblxsxianjine"), sales);
    put(QStringLiteral("会员卡消费"), label("lblxshyk"), sales);
    put(QStringLiteral("信用卡消费"), label("lblxsxyk"), sales);
    put(QStringLiteral("代金卷消费"), label("lblxsdjq"), sales);
    // i = 0 gives 自定义结账1名称 from the first custom name; value() yields an empty text when the list
    // is shorter, so the variable is still set.
    for (int i = 0; i < 3; ++i)
        put(QStringLiteral("自定义结账%1名称").arg(i + 1), s.customNames.value(i), sales);
    for (int i = 0; i < 3; ++i)
        put(QStringLiteral("自定义结账%1金额").arg(i + 1),
            labelText(s.labels, QStringLiteral("lblxszdy%1").arg(i + 1)), sales);
    put(QStringLiteral("会员消费合计"), label("lblhj1"), sales);
    put(QStringLiteral("现金充值"), label("lblczxianjine"), recharges);
    put(QStringLiteral("银行卡充值"), label("lblczxyk"), recharges);
    put(QStringLiteral("初始充值"), label("lblczcsje"), recharges);
    put(QStringLiteral("套餐充值"), label("lblczTaoC"), recharges);
    put(QStringLiteral("合计收款"), label("lblhj2"), recharges);
    put(QStringLiteral("会员充次"), label("lbljine"), recharges);
    put(QStringLiteral("其他收入"), label("lblqtsr"), other);
    put(QStringLiteral("其他支出"), label("lblqtzc"), other);
    put(QStringLiteral("其他收入合计"), label("lblhj3"), other);
    put(QStringLiteral("总计"), label("lblhj"), other);
    put(QStringLiteral("现金合计"), label("lblxjhj"), other);
    put(QStringLiteral("信用卡合计"), label("lblxykhj"), other);
    // The refund and prepaid texts go back under the sales category, not under the one used just
    // above.
    put(QStringLiteral("充值余额"), label("lblTCZ"), sales);
    put(QStringLiteral("充次余额"), label("lblTCC"), sales);
    put(QStringLiteral("合计退款"), label("lblTKHJ"), sales);
    put(QStringLiteral("预付金额"), label("lblYUF"), sales);

    // A figure without a value becomes a null cell, which stays distinct from 0.
    const auto cell = [](const std::optional<double>& amount) {
        return amount ? QVariant(*amount) : QVariant();
    };
    // The cells must keep the order of the column names: balance, counts, total.
    report.setDataset(report::Dataset(
        summaryDataset,
        {QStringLiteral("SFKaNYE"), QStringLiteral("SFCongCYE"), QStringLiteral("SFZongJE")},
        {{cell(s.figures.refundBalance), cell(s.figures.refundCounts),
          cell(s.figures.refundTotal)}}));
}

} // namespace summary::forms
