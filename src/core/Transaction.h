#pragma once

#include <QSqlDatabase>

namespace core
{

// Every change that spans tables runs inside one of these: it begins in the
// constructor and rolls back in the destructor unless commit() succeeded.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return m_open; }
    // Throws SqlError when the commit fails; the destructor then rolls back.
    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace core
