#include "core/schema/InitialDatabase.h"

#include "core/Login.h"
#include "core/SqlError.h"
#include "core/Transaction.h"
#include "core/schema/SchemaRegistry.h"
#include "kit/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QUuid>

namespace schema
{

namespace
{

void writeDatabase(const QSqlDatabase& db, const QString& adminPassword)
{
    core::Transaction tx(db);
    for (const Table& table : tables())
        if (!table.createdByUpgrade)
            core::runQuery(db, createTableSql(table));
    // An empty password stays empty (never NULL), as the login's note says.
    core::runQuery(
        db, QStringLiteral("insert into log (name, password, qx) values (?, ?, ?)"),
        {QStringLiteral("admin"), login::hashPassword(adminPassword), QStringLiteral("a")});
    tx.commit();
}

} // namespace

bool createInitialDatabase(const QString& path, const QString& adminPassword, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QFileInfo target(path);
    if (target.exists())
        return fail(QStringLiteral("数据库文件已存在：%1").arg(QDir::toNativeSeparators(path)));

    // Written beside the target under a name of its own and moved into place
    // only when complete, so a failure never leaves a half-made database.
    const QString partial = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString connection =
        QStringLiteral("hypos-initial-") + QUuid::createUuid().toString(QUuid::Id128);
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(partial);
        // Made empty and 0600 first: SQLite would make it readable by all.
        if (!kit::makePrivateFile(partial) || !db.open()) {
            problem = QStringLiteral("无法创建数据库文件：%1").arg(QDir::toNativeSeparators(path));
        } else {
            try {
                writeDatabase(db, adminPassword);
            } catch (const std::exception& e) {
                problem = QStringLiteral("无法创建数据库：%1").arg(QString::fromUtf8(e.what()));
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);

    // rename() never replaces an existing file, so a database that appeared
    // in the meantime is kept as it is.
    if (problem.isEmpty() && !QFile::rename(partial, path))
        problem = QStringLiteral("无法创建数据库文件：%1").arg(QDir::toNativeSeparators(path));
    if (!problem.isEmpty()) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        return fail(problem);
    }
    return true;
}

} // namespace schema
