/*
 * Writes dates and times as fixed text and reads them back. An invalid value becomes a null
 * string, and text that does not parse becomes an invalid date.
 */
#include "kit/Formats.h"

#include <QLocale>

namespace formats
{

void applyProcessFormats()
{
    QLocale fixed = QLocale::c();
    fixed.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(fixed);
}

QString date(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString time(const QTime& at)
{
    return at.isValid() ? at.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString dateTime(const QDateTime& at)
{
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime parseDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Cutting at 19 characters drops fractions and zones: "2024-03-05 14:07:09.250" is read
    // without ".250".
    QDateTime at = QDateTime::fromString(trimmed.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime::fromString(trimmed.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!at.isValid()) {
        const QDate day = parseDate(trimmed);
        // A date with no complete time behind it, such as "2024-03-05 14:07", becomes midnight of
        // that day.
        if (day.isValid())
            at = QDateTime(day, QTime(0, 0));
    }
    return at;
}

} // namespace formats
