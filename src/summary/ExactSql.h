#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Money summed by the database in whole ten-thousandths: a REAL sum of many
// rows drifts, and these figures are shown in their shortest form.
namespace summary
{

// "sum(cast(round(col*10000) as integer))": NULL over no rows, as SUM is.
QString unitsSum(const QString& column);
// The same counted 0 over no rows.
QString unitsSumOrZero(const QString& column);

// A units value read back as an amount; nothing for NULL.
std::optional<double> amountOf(const QVariant& units);
double amountOrZero(const QVariant& units);

} // namespace summary
