#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlDatabase;
class Tdm;

// What the system log viewer reads of table record. The lines are dated
// "yyyy-MM-dd" (a time of day after it sorts within its day), so a day range
// is riqi >= from and riqi < the day after, and no date function of SQL
// (whose today is UTC) is needed.
namespace systemlog
{

struct DayRange {
    QDate from;
    QDate to;
    bool operator==(const DayRange&) const = default;
};

// The preset ranges, in the order the drop-down offers them.
enum class Preset {
    Today,
    Yesterday,
    DayBefore,
    Last7Days,
    LastMonthDays,
    ThisMonth,
    LastMonth,
    AllTime
};
QStringList presetCaptions();
DayRange presetRange(Preset preset, const QDate& today);
DayRange yearRange(int year);
DayRange monthRange(int year, int month);

// "全部": every operator.
inline const QString everyOperator = QStringLiteral("全部");
// "全部" and the names the log's lines carry (login names, deleted
// operators' included), sorted. Throws core::SqlError.
QStringList operatorNames(const QSqlDatabase& db);

// The lines of the range (and of one operator unless "全部"), oldest first.
struct LineQuery {
    QString sql;
    QVariantList binds;
};
LineQuery lineQuery(const DayRange& range, const QString& operatorName);

// One day that has lines, for the date tree.
struct LogDay {
    int year = 0;
    int month = 0;
    int day = 0;
    int lines = 0;
};
// Every day with lines, in date order. Throws core::SqlError.
QList<LogDay> logDays(const QSqlDatabase& db);
// The captions of the tree: year and month without leading zeros, the day
// with two digits and its count: "05(3条记录)".
QString dayCaption(const LogDay& day);

// "清除": after the delete check, removes exactly these lines in one
// transaction (all or none).
core::Outcome deleteLines(Tdm& dm, const QList<int>& ids);

} // namespace systemlog
