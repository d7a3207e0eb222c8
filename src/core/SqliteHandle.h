#pragma once

#include <QSqlDatabase>

struct sqlite3;

namespace core
{

// The SQLite connection beneath an open QSQLITE database, for the few things
// the driver does not offer (schema look-ups, bulk reads, online copies);
// nullptr when the connection is not an open SQLite one.
sqlite3* sqliteHandle(const QSqlDatabase& db);

} // namespace core
