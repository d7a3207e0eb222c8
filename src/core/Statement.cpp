/*
 * Wraps one QSqlQuery: the constructor prepares it, run() binds and executes it, and a failure of
 * either step becomes an SqlError.
 */
#include "core/Statement.h"

#include "core/SqlError.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace core
{

Statement::Statement(const QSqlDatabase& db, const QString& sql) : m_query(db)
{
    // Rows can then only be read forwards, which spares the driver from caching them.
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw SqlError(m_query.lastError());
}

Statement& Statement::run(const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i)
        m_query.bindValue(i, binds[i]);
    if (!m_query.exec())
        throw SqlError(m_query.lastError());
    return *this;
}

int Statement::numRowsAffected() const
{
    return m_query.numRowsAffected();
}

QVariant Statement::lastInsertId() const
{
    return m_query.lastInsertId();
}

} // namespace core
