/*
 * Turns an event into rows of sendSMS. queueEvent checks the switch and the phone, fills the
 * event's template and hands the text to Tdm::QueueSms, which cuts it with messageRows and inserts
 * the pieces under one shared time. The same timeText serves that column and the values callers
 * put into a message.
 */
#include "core/SmsQueue.h"

#include "core/LatinCase.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Money.h"

#include <QRegularExpression>
#include <algorithm>

namespace sms
{

namespace
{
// The first match wins when a name is listed twice; the pointer reaches into `values` and lives no
// longer than it.
const QString* valueOf(const QString& placeholder, const Values& values)
{
    const QString wanted = core::latinUpper(placeholder);
    for (const auto& entry : values)
        if (core::latinUpper(entry.first) == wanted)
            return &entry.second;
    return nullptr;
}
} // namespace

QString fillTemplate(const QString& text, const Values& values)
{
    // Without Unicode properties \S leaves out only ASCII blanks, as the
    // templates were always matched.
    static const QRegularExpression placeholder(QStringLiteral("\\[\\S+?\\]"));
    QString result;
    qsizetype done = 0;
    auto matches = placeholder.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString* value = valueOf(match.captured(), values);
        // `done` stays put here, so the unknown placeholder is copied along with the plain text by
        // the next mid().
        if (!value)
            continue;
        result += text.mid(done, match.capturedStart() - done);
        result += *value;
        done = match.capturedEnd();
    }
    result += text.mid(done);
    return result;
}

QString amountText(double amount)
{
    const double value = money::round4(amount);
    // A negative zero compares equal to 0 and is replaced, or it would print as "-0".
    return QString::number(value == 0 ? 0.0 : value, 'g', 15);
}

QString timeText()
{
    return formats::dateTime(kit::clock().now());
}

QStringList messageRows(const QString& message)
{
    // An empty template is queued as an empty message, not as NULL.
    if (message.isEmpty())
        return {QStringLiteral("")};
    QStringList rows;
    for (qsizetype at = 0; at < message.size();) {
        // 300 characters give rows of 252 and 48; when the 252nd is a high surrogate, the first
        // row ends at 251 and the pair opens the next.
        qsizetype end = std::min(at + qsizetype(maxMessageLength), message.size());
        if (end < message.size() && message.at(end - 1).isHighSurrogate())
            --end;
        rows << message.mid(at, end - at);
        at = end;
    }
    return rows;
}

bool queueEvent(Tdm& dm, const Event& event, const QString& phone, const Values& values)
{
    // A missing switch counts as off. An empty template stops nothing: it queues one empty
    // message.
    if (!dm.settings().readBool(smsInfoSection, event.switchKey, false) ||
        phone.trimmed().isEmpty())
        return false;
    dm.QueueSms(phone.trimmed(),
                fillTemplate(readTemplate(dm.settings(), event.templateKey), values));
    return true;
}

} // namespace sms

void Tdm::QueueSms(const QString& phone, const QString& message)
{
    // One statement for every row: a message is queued whole or not at all.
    const QStringList rows = sms::messageRows(message);
    const QString time = sms::timeText();
    QStringList placeholders;
    QVariantList binds;
    for (const QString& row : rows) {
        placeholders << QStringLiteral("(?, ?, ?, ?)");
        // Four values per row, in the order of the columns named below.
        binds << phone << row << time << QStringLiteral("未发");
    }
    core::runQuery(m_db,
                   QStringLiteral("insert into sendSMS (shouji, info, riqi, flag) values ") +
                       placeholders.join(QStringLiteral(", ")),
                   binds);
}
