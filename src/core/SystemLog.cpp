/*
 * Adds lines to table record and creates that table where it is absent. Tdm::WriteLog takes the
 * logged-in operator and hands over to the overloads here, which end in one insert on the
 * connection they are given, so a line commits or rolls back with the transaction open there.
 */
#include "core/SystemLog.h"

#include "core/Operator.h"
#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/schema/SchemaRegistry.h"
#include "kit/Clock.h"
#include "kit/Formats.h"

namespace systemlog
{

void write(Tdm& dm, const Tlog& op, const QString& category, const QString& content)
{
    write(dm.database(), op.id, op.name, category, content);
}

void write(const QSqlDatabase& db, int operatorId, const QString& operatorName,
           const QString& category, const QString& content)
{
    // The binds follow the column list, so content comes before category, the reverse of the
    // parameter order.
    core::runQuery(
        db,
        QStringLiteral("insert into record (zybh, zymc, content, leixing, riqi, bz1, bz2) "
                       "values (?, ?, ?, ?, ?, '', '')"),
        {operatorId, operatorName, content, category, formats::date(kit::clock().today())});
}

void ensureTable(Tdm& dm)
{
    if (Shared::TableExists(dm, QStringLiteral("record")))
        return;
    // A table unknown to the schema registry is skipped without an error.
    if (const schema::Table* table = schema::findTable(QStringLiteral("record")))
        core::runQuery(dm.database(), schema::createTableSql(*table));
}

} // namespace systemlog

void Tdm::WriteLog(const QString& category, const QString& content)
{
    // Every line names its operator; a line before the login would name nobody.
    if (!hasLoggedIn())
        throw core::SqlError(QStringLiteral("尚未登录，不能写入系统日志"));
    systemlog::write(*this, currentOperator(), category, content);
}
