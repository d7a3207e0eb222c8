#pragma once

#include "core/Outcome.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <stdexcept>

class QSqlDatabase;
class QSqlError;

namespace core
{

// A database error that reaches the caller. Rules catch it at the edge of a
// road and turn it into a failed Outcome (see failure()); forms show that.
class SqlError : public std::runtime_error
{
public:
    explicit SqlError(const QString& message, int engineCode = 0);
    explicit SqlError(const QSqlError& error);
    QString text() const { return QString::fromUtf8(what()); }
    // SQLite's primary result code (5 = busy, 6 = locked, 8 = read-only), 0 when unknown.
    int engineCode() const { return m_engineCode; }
    // Another connection held the database longer than the busy wait.
    bool isBusy() const;
    // The disk (or the file-size limit) took no more.
    bool isDiskFull() const;

private:
    int m_engineCode = 0;
};

// What the operator reads when another program kept the database locked
// past the busy wait; nothing of the operation was kept.
inline const QString databaseBusy =
    QStringLiteral("数据库正被其他程序占用，请稍后再试。本次操作没有保存。");

// What the operator reads when the disk is full; nothing was kept either.
inline const QString diskFull =
    QStringLiteral("磁盘空间不足，本次操作没有保存。请清理磁盘后再试。");

// The failed outcome of a road that stopped on a database error: the busy
// or disk-full message when that was the cause, else `message`; the
// engine's text goes into the detail for the log.
Outcome failure(const SqlError& error, const QString& message);

// Prepares and runs one statement with its values bound in order; throws
// SqlError on failure. The query is positioned before its first row.
QSqlQuery runQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

} // namespace core
