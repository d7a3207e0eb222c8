#pragma once

#include "summary/BusinessSummary.h"

#include <QStringList>

namespace report
{
class Report;
}

namespace summary::forms
{

inline const QString summaryTemplateFile = QStringLiteral("report\\8_营业额汇总.fr3");
inline const QString summaryDataset = QStringLiteral("8_营业额汇总");

// What the printout shows beside the figures.
struct PrintedSummary {
    Labels labels;           // labelTexts() of the last "统计"
    QString between;         // 统计时间
    QStringList customNames; // the three custom payment names
    SummaryFigures figures;
};

// The summary's own variables in " 会员消费", " 会员充值" and " 其他", and
// the refund sums as the dataset.
void fillSummaryReport(report::Report& report, const PrintedSummary& summary);

} // namespace summary::forms
