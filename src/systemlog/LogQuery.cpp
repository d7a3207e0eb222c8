/*
 * Turns the log viewer's choices into day ranges and SQL on table record, and deletes chosen
 * lines. A DayRange includes both of its end days. lineQuery() only builds a statement with its
 * binds for the caller to run, while operatorNames() and logDays() run theirs and let
 * core::SqlError through. deleteLines() catches that error and returns it as an Outcome.
 */
#include "systemlog/LogQuery.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Formats.h"

#include <QSqlQuery>

namespace systemlog
{

QStringList presetCaptions()
{
    // Must match the order of enum Preset, as the viewer casts the menu index to it: index 6 is
    // both 上月 and LastMonth.
    return {QStringLiteral("今天"),    QStringLiteral("昨天"),    QStringLiteral("前天"),
            QStringLiteral("最近7天"), QStringLiteral("最近1月"), QStringLiteral("本月"),
            QStringLiteral("上月"),    QStringLiteral("所有时间")};
}

DayRange presetRange(Preset preset, const QDate& today)
{
    switch (preset) {
    case Preset::Today:
        return {today, today};
    case Preset::Yesterday:
        return {today.addDays(-1), today.addDays(-1)};
    case Preset::DayBefore:
        return {today.addDays(-2), today.addDays(-2)};
    case Preset::Last7Days:
        return {today.addDays(-7), today};
    case Preset::LastMonthDays:
        return {today.addDays(-30), today};
    case Preset::ThisMonth:
        return {QDate(today.year(), today.month(), 1), today};
    case Preset::LastMonth: {
        // Stepping back from the first of the month also crosses the year: 2024-01-15 gives
        // 2024-01-01, then 2023-12-01, so the range is the whole of December 2023.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        return monthRange(first.year(), first.month());
    }
    case Preset::AllTime:
        return {QDate(1990, 1, 1), today};
    }
    return {today, today};
}

DayRange yearRange(int year)
{
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

DayRange monthRange(int year, int month)
{
    const QDate first(year, month, 1);
    // The day before the next month's first, which gets month lengths and leap years right:
    // 2024-02-01, 2024-03-01, 2024-02-29.
    return {first, first.addMonths(1).addDays(-1)};
}

QStringList operatorNames(const QSqlDatabase& db)
{
    QStringList names{everyOperator};
    QSqlQuery q = core::runQuery(
        db, QStringLiteral("select distinct zymc from record where coalesce(zymc, '') <> '' "
                           "order by zymc"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

LineQuery lineQuery(const DayRange& range, const QString& operatorName)
{
    // The upper bound is the day after, so a line of "2024-05-31 18:20" still falls in a range
    // that ends on 2024-05-31.
    LineQuery out{QStringLiteral("select id, zymc, leixing, content, riqi from record "
                                 "where riqi >= ? and riqi < ?"),
                  {formats::date(range.from), formats::date(range.to.addDays(1))}};
    // The extra condition and its bind are appended together, after the two dates, because the
    // placeholders are filled by position.
    if (operatorName != everyOperator) {
        out.sql += QStringLiteral(" and zymc = ?");
        out.binds << operatorName;
    }
    // The id settles the order of lines that carry the same date text.
    out.sql += QStringLiteral(" order by riqi, id");
    return out;
}

QList<LogDay> logDays(const QSqlDatabase& db)
{
    QList<LogDay> days;
    QSqlQuery q = core::runQuery(db, QStringLiteral("select substr(riqi, 1, 10) as d, count(*) "
                                                    "from record group by d order by d"));
    while (q.next()) {
        const QDate day = QDate::fromString(q.value(0).toString(), QStringLiteral("yyyy-MM-dd"));
        // Lines whose first ten characters are no date, an empty riqi among them, get no day in
        // the tree.
        if (day.isValid())
            days.append({day.year(), day.month(), day.day(), q.value(1).toInt()});
    }
    return days;
}

QString dayCaption(const LogDay& day)
{
    return QStringLiteral("%1(%2条记录)").arg(day.day, 2, 10, QLatin1Char('0')).arg(day.lines);
}

core::Outcome deleteLines(Tdm& dm, const QList<int>& ids)
{
    // Checked before the transaction opens, so a refusal touches nothing.
    if (core::Outcome del = deleteCheck(); !del)
        return del;
    try {
        core::Transaction tx(dm.database());
        core::Statement remove(dm.database(), QStringLiteral("delete from record where id = ?"));
        for (int id : ids)
            remove.run({id});
        // Reached only if each delete ran; an error on the way jumps to the catch block with
        // nothing committed.
        tx.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("清除系统日志失败，没有删除任何记录"));
    }
    return core::Outcome::ok();
}

} // namespace systemlog
