#pragma once

#include <QString>

namespace schema
{

// The progress line of a column step that ran: eleven asterisks, the table and
// the column spelled as earlier versions' upgrade logs spelled them ("HYCard",
// "hyChongMoney"), thirteen asterisks. A step without a spelling of its own
// falls back to `table` and `column`.
QString columnStepProgress(int step, const QString& table, const QString& column);

} // namespace schema
