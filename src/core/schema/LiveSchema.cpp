/*
 * Answers schema questions through the raw SQLite handle behind a Qt connection. The constructor
 * fetches that handle once and the two has-methods use it, while tableNames() runs an ordinary
 * query on the stored connection.
 */
#include "core/schema/LiveSchema.h"

#include "core/SqlError.h"
#include "core/SqliteHandle.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace schema
{

LiveSchema::LiveSchema(const QSqlDatabase& db) : m_db(db)
{
    m_handle = core::sqliteHandle(db);
    if (!m_handle)
        throw core::SqlError(QStringLiteral("数据库连接未打开"));
}

bool LiveSchema::hasTable(const QString& table) const
{
    const QByteArray name = table.toUtf8();
    // A null column name asks about the table alone. "main" keeps temporary and attached databases
    // out of the answer.
    return sqlite3_table_column_metadata(m_handle, "main", name.constData(), nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool LiveSchema::hasColumn(const QString& table, const QString& column) const
{
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.toUtf8();
    return sqlite3_table_column_metadata(m_handle, "main", tableName.constData(),
                                         columnName.constData(), nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

QStringList LiveSchema::tableNames() const
{
    // The underscore is a LIKE wildcard, hence the escape: unescaped, the pattern would also hide
    // a table named sqliteXold.
    QSqlQuery query = core::runQuery(
        m_db, QStringLiteral("select name from sqlite_master where type = 'table' "
                             "and name not like 'sqlite\\_%' escape '\\' order by name"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace schema
