/*
 * Stores one setting by updating its row and inserting it only when no row matched.
 */
#include "core/SystemSettings.h"

#include "core/SqlError.h"

#include <QSqlQuery>

namespace core
{

void writeSystemSetting(const QSqlDatabase& db, const QString& name, const QString& value)
{
    QSqlQuery update =
        runQuery(db, QStringLiteral("update xtsz set szvalue = ? where szname = ?"), {value, name});
    // SQLite counts matched rows even when the value stays the same.
    if (update.numRowsAffected() > 0)
        return;
    runQuery(db, QStringLiteral("insert into xtsz (szname, szvalue) values (?, ?)"), {name, value});
}

} // namespace core
