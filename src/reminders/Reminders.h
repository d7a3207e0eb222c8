#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>

class QSqlDatabase;
class Tdm;

// The counter's reminders. Nothing is sent: they only show.
namespace reminders
{

// --- Birthdays -----------------------------------------------------------

// "提前天数：": a whole number from 1 to 365.
core::Result<int> parseLeadDays(const QString& text);
inline const QString leadDaysRefusal = QStringLiteral("提前天数必须是1到365之间的整数");

// The next birthday on or after `today` (this year's, else next year's); a
// 29 February birthday falls on 28 February in other years.
QDate nextBirthday(const QDate& birthday, const QDate& today);
// Whether that next birthday is at most `days` days away.
bool birthdayWithin(const QDate& birthday, const QDate& today, int days);

// The nine columns the birthday list shows, in order.
QStringList birthdayColumns();
// The members whose birthday comes within `days` days of today, in the
// order of their next birthday. Throws core::SqlError.
QList<int> birthdayMembers(const QSqlDatabase& db, const QDate& today, int days);

// --- The shop's reminders ------------------------------------------------

enum class Kind { Once = 0, Weekly = 1, Monthly = 2 };

// What the list shows of a reminder's schedule ("每周13提醒").
QString scheduleText(int kind, const QString& when);
// Whether a reminder is due on `day`: a one-off on its date, a weekly one
// on the weekdays its digits name (Monday 1 … Sunday 7), a monthly one on
// its day of the month (so day 31 only in months that have it).
bool isDue(int kind, const QString& when, const QDate& day);
// The digits of the ticked weekdays (1 … 7) in list order: "135".
QString weekdayDigits(const QList<int>& weekdays);

// The reminders due today, by id. Throws core::SqlError.
QList<int> dueReminders(const QSqlDatabase& db, const QDate& today);

struct NewReminder {
    QString memberName;
    QString cardNo;
    QString title; // content, required
    QString text;  // context
    QDate date;    // the one-off page's date box, whatever the kind
    Kind kind = Kind::Once;
    QString when; // qtriqi
};
inline const QString titleRequired = QStringLiteral("提醒标题为必填项");
// Stores one reminder; the database numbers it.
core::Result<int> addReminder(Tdm& dm, const NewReminder& reminder);
// After the delete check, removes exactly that reminder.
core::Outcome deleteReminder(Tdm& dm, int id);

// The member of a card number, for the add form's look-up.
struct CardMember {
    QString name;
    QString cardNo;
};
inline const QString unknownCard = QStringLiteral("没有查找到会员卡编号，请确认会员卡是否正确");
core::Result<CardMember> memberOfCard(const QSqlDatabase& db, const QString& cardNo);

} // namespace reminders
