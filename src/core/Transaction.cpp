#include "core/Transaction.h"

#include "core/SqlError.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace core
{

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    runQuery(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    // A rollback that fails leaves the write lock held by this connection;
    // say so, since every later write of the program would then wait on it.
    QSqlQuery rollback(m_db);
    if (!rollback.exec(QStringLiteral("ROLLBACK")))
        qWarning().noquote() << "rollback failed:" << rollback.lastError().text();
}

void Transaction::commit()
{
    if (!m_open)
        return;
    runQuery(m_db, QStringLiteral("COMMIT"));
    m_open = false;
}

} // namespace core
