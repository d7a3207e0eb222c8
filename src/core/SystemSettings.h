#pragma once

#include <QSqlDatabase>
#include <QString>

namespace core
{

// Writes the row `name` of table xtsz (the shop's settings kept in the
// database), adding it when there is none. Throws core::SqlError; a caller
// writing several rows, or racing another station, holds a transaction.
void writeSystemSetting(const QSqlDatabase& db, const QString& name, const QString& value);

} // namespace core
