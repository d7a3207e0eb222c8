#pragma once

#include <QString>

class QSqlDatabase;
class Tdm;
class Tlog;

// The system log in table record: who did which administrative action on
// which day. Sales, recharges, transfers and points are not logged here.
namespace systemlog
{

// The categories of the log's lines.
inline const QString basicOperation = QStringLiteral("基本操作");
inline const QString cardOperation = QStringLiteral("会员卡操作");
inline const QString checkoutBill = QStringLiteral("会员结账单");
inline const QString businessOperation = QStringLiteral("业务操作");

// One line for `op`, dated today by the program's clock (never SQL's date,
// which is UTC), the remarks empty. Throws core::SqlError.
void write(Tdm& dm, const Tlog& op, const QString& category, const QString& content);
// The same on `db` for a road that holds the operator's id and name (a
// write context) and logs inside its own transaction.
void write(const QSqlDatabase& db, int operatorId, const QString& operatorName,
           const QString& category, const QString& content);

// Creates table record when an older database lacks it. Throws core::SqlError.
void ensureTable(Tdm& dm);

} // namespace systemlog
