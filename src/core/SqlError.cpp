#include "core/SqlError.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace core
{

SqlError::SqlError(const QString& message) : std::runtime_error(message.toStdString()) {}

QSqlQuery runQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw SqlError(query.lastError().text());
    for (const QVariant& value : binds)
        query.addBindValue(value);
    if (!query.exec())
        throw SqlError(query.lastError().text());
    return query;
}

} // namespace core
