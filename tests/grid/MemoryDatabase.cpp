/*
 * Registers a named SQLite connection, opens it and runs the caller's SQL through one reused
 * query. Since qFatal aborts on failure, callers need no error check on the returned handle.
 */
#include "MemoryDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

QSqlDatabase memoryDatabase(const QString& name, const QStringList& statements)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        qFatal("cannot open an in-memory database: %s", qPrintable(db.lastError().text()));
    QSqlQuery query(db);
    for (const QString& sql : statements)
        if (!query.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return db;
}
