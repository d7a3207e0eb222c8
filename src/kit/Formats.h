#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The program's fixed formats: dates, times and numbers never follow the
// locale, so that SQL text, messages and edits read the same on every machine.
namespace formats
{

// Fixes Qt's default locale to the C locale without digit grouping, so
// spin boxes, validators and QString::number use "." whatever LANG says.
void applyProcessFormats();

QString date(const QDate& day);        // "2024-03-05"
QString time(const QTime& at);         // "14:07:09"
QString dateTime(const QDateTime& at); // "2024-03-05 14:07:09"
QDate parseDate(const QString& text);  // accepts "yyyy-MM-dd" and a leading date of a date-time
QDateTime parseDateTime(const QString& text);

} // namespace formats
