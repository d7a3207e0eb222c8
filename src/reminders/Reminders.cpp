/*
 * Holds the rules and the database access behind the reminder forms: which birthdays and reminders
 * fall due, how a schedule reads, and how reminders are stored, deleted and tied to a member. The
 * date rules are plain functions that take the day as an argument, and the queries hand their rows
 * to them. birthdayMembers() and dueReminders() let a core::SqlError through to the caller, while
 * the functions that return an Outcome or Result turn it into a failure with a message.
 */
#include "reminders/Reminders.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Formats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <algorithm>

namespace reminders
{

namespace
{
QDate storedDate(const QVariant& value)
{
    // Only the first ten characters count, so "1990-05-03 00:00:00" reads as 3 May 1990. Other
    // text gives an invalid date, which birthdayWithin() turns down.
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QDate birthdayIn(const QDate& birthday, int year)
{
    // QDate(2023, 2, 29) would be invalid and could not be compared, so the day moves to the 28th.
    if (birthday.month() == 2 && birthday.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, birthday.month(), birthday.day());
}
} // namespace

core::Result<int> parseLeadDays(const QString& text)
{
    bool ok = false;
    const int days = text.trimmed().toInt(&ok);
    // Empty text, "1.5" and "abc" leave ok false; 0 and 366 fail the range.
    if (!ok || days < 1 || days > 365)
        return core::Outcome::refused(leadDaysRefusal);
    return days;
}

QDate nextBirthday(const QDate& birthday, const QDate& today)
{
    const QDate thisYear = birthdayIn(birthday, today.year());
    // A birthday today counts as the next one. For 3 May, asking on 3 May gives that day, and
    // asking on 4 May gives 3 May of the next year.
    return thisYear >= today ? thisYear : birthdayIn(birthday, today.year() + 1);
}

bool birthdayWithin(const QDate& birthday, const QDate& today, int days)
{
    // Has to come before nextBirthday(), which builds its result from the month and day of a valid
    // date.
    if (!birthday.isValid())
        return false;
    return today.daysTo(nextBirthday(birthday, today)) <= days;
}

QStringList birthdayColumns()
{
    return {QStringLiteral("id"),     QStringLiteral("cardno"),  QStringLiteral("mingcheng"),
            QStringLiteral("pinyin"), QStringLiteral("dianhua"), QStringLiteral("cardkind"),
            QStringLiteral("area"),   QStringLiteral("dizhi"),   QStringLiteral("buyfirst")};
}

QList<int> birthdayMembers(const QSqlDatabase& db, const QDate& today, int days)
{
    // The days of the window as "MM-dd", so SQLite picks the few members
    // whose birthday falls in it; a 29 February birthday counts on the 28th
    // of a common year.
    QJsonArray monthDays;
    // Both ends belong to the window: 1 day means today and tomorrow. With 365 days a month and
    // day can appear twice, which does not matter to "in".
    for (int d = 0; d <= days; ++d) {
        const QDate day = today.addDays(d);
        monthDays.append(day.toString(QStringLiteral("MM-dd")));
        if (day.month() == 2 && day.day() == 28 && !QDate::isLeapYear(day.year()))
            monthDays.append(QStringLiteral("02-29"));
    }
    QList<std::pair<QDate, int>> found;
    // The JSON text carries a list of varying length in one bound value. substr takes "05-03" out
    // of "1990-05-03".
    QSqlQuery q = core::runQuery(
        db,
        QStringLiteral("select id, buyfirst from hy where substr(buyfirst, 6, 5) in "
                       "(select value from json_each(?))"),
        {QString::fromUtf8(QJsonDocument(monthDays).toJson(QJsonDocument::Compact))});
    while (q.next()) {
        const QDate birthday = storedDate(q.value(1));
        // The SQL compared five characters only, so the full date is checked here; a row whose
        // year cannot be read drops out.
        if (birthdayWithin(birthday, today, days))
            found.append({nextBirthday(birthday, today), q.value(0).toInt()});
    }
    // Sorting by the full date of the next birthday puts 31 December before 1 January when the
    // window crosses the year. Members with the same day stay in the order the query gave.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<int> ids;
    for (const auto& f : found)
        ids << f.second;
    return ids;
}

QString scheduleText(int kind, const QString& when)
{
    switch (Kind(kind)) {
    case Kind::Once:
        return QStringLiteral("一次提醒：日期") + when;
    case Kind::Weekly:
        return QStringLiteral("每周") + when + QStringLiteral("提醒");
    case Kind::Monthly:
        return QStringLiteral("每月") + when + QStringLiteral("号提醒");
    }
    // Reached by a stored kind outside 0 to 2, whose schedule is shown as it stands.
    return when;
}

bool isDue(int kind, const QString& when, const QDate& day)
{
    switch (Kind(kind)) {
    case Kind::Once:
        return when.trimmed() == formats::date(day);
    case Kind::Weekly:
        // The digits are searched as text: "135" is due on a Wednesday, because dayOfWeek() is 3.
        // An empty schedule is never due.
        return !when.isEmpty() && when.contains(QString::number(day.dayOfWeek()));
    case Kind::Monthly: {
        bool ok = false;
        const int dayOfMonth = when.trimmed().toInt(&ok);
        return ok && dayOfMonth == day.day();
    }
    }
    return false;
}

QString weekdayDigits(const QList<int>& weekdays)
{
    QString digits;
    // Walking the days rather than the input gives ascending digits without repeats: 5, 1, 3, 1
    // becomes "135".
    for (int d = 1; d <= 7; ++d)
        if (weekdays.contains(d))
            digits += QString::number(d);
    return digits;
}

QList<int> dueReminders(const QSqlDatabase& db, const QDate& today)
{
    QList<int> ids;
    QSqlQuery q =
        core::runQuery(db, QStringLiteral("select id, fs, qtriqi from ohterhytixing order by id"));
    // The decision stays in isDue(), so the query reads the whole table and only fixes the order.
    while (q.next())
        if (isDue(q.value(1).toInt(), q.value(2).toString(), today))
            ids << q.value(0).toInt();
    return ids;
}

core::Result<int> addReminder(Tdm& dm, const NewReminder& r)
{
    if (r.title.trimmed().isEmpty())
        return core::Outcome::refused(titleRequired);
    try {
        // The values follow the column list one by one, with the title going to content and the
        // text to context.
        QSqlQuery q = core::runQuery(
            dm.database(),
            QStringLiteral("insert into ohterhytixing (hymc, hycard, content, context, riqi, fs, "
                           "qtriqi) values (?, ?, ?, ?, ?, ?, ?)"),
            {r.memberName, r.cardNo, r.title, r.text, formats::date(r.date), int(r.kind), r.when});
        return q.lastInsertId().toInt();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("提醒保存失败"));
    }
}

core::Outcome deleteReminder(Tdm& dm, int id)
{
    // Checked here as well as in the form, so a caller without a form is held to it too. An id
    // that matches no row still ends in ok().
    if (core::Outcome del = deleteCheck(); !del)
        return del;
    try {
        core::runQuery(dm.database(), QStringLiteral("delete from ohterhytixing where id = ?"),
                       {id});
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("删除提醒失败"));
    }
    return core::Outcome::ok();
}

core::Result<CardMember> memberOfCard(const QSqlDatabase& db, const QString& cardNo)
{
    try {
        QSqlQuery q = core::runQuery(
            db, QStringLiteral("select mingcheng, cardno from hy where cardno = ? limit 1"),
            {cardNo.trimmed()});
        // No row is a refusal with its own text, kept apart from a database error, which becomes a
        // failure below.
        if (!q.next())
            return core::Outcome::refused(unknownCard);
        return CardMember{q.value(0).toString(), q.value(1).toString()};
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("查找会员失败"));
    }
}

} // namespace reminders
