#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Money summed by the database in whole ten-thousandths: a REAL sum of many
// rows drifts, and these figures are shown in their shortest form.
namespace summary
{

// money::unitsSumSql counted 0 over no rows.
QString unitsSumOrZero(const QString& column);

// A units value read back as an amount; nothing for NULL.
std::optional<double> amountOf(const QVariant& units);
double amountOrZero(const QVariant& units);

} // namespace summary
