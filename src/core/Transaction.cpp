#include "core/Transaction.h"

#include "core/SqlError.h"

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
    QSqlQuery rollback(m_db);
    rollback.exec(QStringLiteral("ROLLBACK"));
}

void Transaction::commit()
{
    if (!m_open)
        return;
    runQuery(m_db, QStringLiteral("COMMIT"));
    m_open = false;
}

} // namespace core
