#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <stdexcept>

class QSqlDatabase;

namespace core
{

// A database error that reaches the caller. Forms catch it at the edge of a
// handler and show its text, as the application's default error box would.
class SqlError : public std::runtime_error
{
public:
    explicit SqlError(const QString& message);
    QString text() const { return QString::fromUtf8(what()); }
};

// Prepares and runs one statement with its values bound in order; throws
// SqlError on failure. The query is positioned before its first row.
QSqlQuery runQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

} // namespace core
