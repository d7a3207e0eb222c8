#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace schema
{

// Which tables and columns a database has now, answered by SQLite from the
// schema it already holds in memory: no statement is prepared per question,
// so the upgrade that runs at every start costs next to nothing. Names are
// compared without regard to case; views do not count as tables.
class LiveSchema
{
public:
    // Throws core::SqlError when the connection is not an open SQLite one.
    explicit LiveSchema(const QSqlDatabase& db);

    bool hasTable(const QString& table) const;
    // A table that does not exist has no columns.
    bool hasColumn(const QString& table, const QString& column) const;

    // The user tables (without the engine's own sqlite_* tables), by name.
    // Throws core::SqlError.
    QStringList tableNames() const;

private:
    QSqlDatabase m_db;
    sqlite3* m_handle = nullptr;
};

} // namespace schema
