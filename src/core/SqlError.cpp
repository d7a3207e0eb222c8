/*
 * Carries a database error from the driver to the operator: the constructor reduces the engine's
 * code to its primary one, isBusy and isDiskFull test that, and failure picks the message by them.
 */
#include "core/SqlError.h"

#include "core/Statement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <utility>

namespace core
{

namespace
{
// The extended code 261 is 5 + 256, so the mask gives 5, busy. A code that is no number gives 0,
// which matches neither test.
int primaryCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended codes carry the primary one in their low byte.
    return ok ? (code & 0xff) : 0;
}
} // namespace

SqlError::SqlError(const QString& message, int engineCode)
    : std::runtime_error(message.toStdString()), m_engineCode(engineCode)
{
}

SqlError::SqlError(const QSqlError& error) : SqlError(error.text(), primaryCode(error)) {}

bool SqlError::isBusy() const
{
    constexpr int sqliteBusy = 5, sqliteLocked = 6;
    return m_engineCode == sqliteBusy || m_engineCode == sqliteLocked;
}

bool SqlError::isDiskFull() const
{
    constexpr int sqliteFull = 13;
    return m_engineCode == sqliteFull;
}

Outcome failure(const SqlError& error, const QString& message)
{
    const QString shown = error.isBusy() ? databaseBusy : error.isDiskFull() ? diskFull : message;
    return Outcome::failed(shown, error.text());
}

QSqlQuery runQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    Statement statement(db, sql);
    // The query is moved out because the Statement ends with this function.
    return std::move(statement.run(binds).query());
}

} // namespace core
