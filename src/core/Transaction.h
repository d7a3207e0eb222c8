#pragma once

#include <QSqlDatabase>

namespace core
{

// Every change that spans tables runs inside one of these: it begins in the
// constructor and rolls back in the destructor unless commit() succeeded.
//
// It begins IMMEDIATE: the write lock is taken first, waiting out another
// writer for the connection's busy time, so a road that reads before it
// writes can never find its reads outdated or fail halfway on a lock. A
// write step takes the open transaction as proof that it runs inside one.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return m_open; }
    const QSqlDatabase& database() const { return m_db; }
    // Throws SqlError when the commit fails; the destructor then rolls back.
    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace core
