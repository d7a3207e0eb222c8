#include "core/Transaction.h"

#include "core/SqlError.h"

#include <QSqlError>

namespace core
{

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    m_open = m_db.transaction();
    if (!m_open)
        throw SqlError(m_db.lastError().text());
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_open)
        return;
    if (!m_db.commit())
        throw SqlError(m_db.lastError().text());
    m_open = false;
}

} // namespace core
