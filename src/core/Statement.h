#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlDatabase;

namespace core
{

// One statement prepared once and run as often as needed with new values:
// a sale's lines are many, and preparing is most of what a statement costs.
// Every failure throws SqlError built from the driver's error, so the
// engine's code (busy, read-only) reaches the road that decides what to say.
class Statement
{
public:
    // Throws SqlError when the statement cannot be prepared.
    Statement(const QSqlDatabase& db, const QString& sql);

    // Binds `binds` in order and runs the statement; a select is then
    // positioned before its first row. Throws SqlError.
    Statement& run(const QVariantList& binds = {});

    int numRowsAffected() const;
    QVariant lastInsertId() const;
    // The rows of the last run.
    QSqlQuery& query() { return m_query; }

private:
    QSqlQuery m_query;
};

} // namespace core
