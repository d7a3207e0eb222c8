/*
 * Prepares the summary as an SMS: it splits the typed numbers, fills the template from the label
 * texts, queues one message per number and keeps the dialog's remembered numbers in the settings.
 * Message values come from Labels and not from the figures, so the SMS carries the same text as
 * the form's labels.
 */
#include "summary/SummarySms.h"

#include "core/SmsQueue.h"
#include "core/SmsSettings.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Formats.h"
#include "kit/IniStore.h"

namespace summary
{

namespace
{
const QString rememberKey = QStringLiteral("tjphone");
const QString numbersKey = QStringLiteral("tjphone_num");
} // namespace

QString smsDateText(const QDate& from, const QDate& to)
{
    if (from == to)
        return formats::date(from);
    return formats::date(from) + QStringLiteral("至") + formats::date(to);
}

// Walks the text once, collecting into `current` until a separator outside quotes ends the item.
// For example, "12 3",45 ,,6 gives 12 3, then 45, then 6. Quotes do not split by themselves, so
// 1"2"3 is 123, and an unclosed quote takes in everything up to the end.
QStringList phoneNumbers(const QString& text)
{
    QStringList numbers;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                current += c;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                current += text.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',') || c.isSpace()) {
            if (!current.isEmpty())
                numbers << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last number has no separator after it, so it is added here.
    if (!current.isEmpty())
        numbers << current;
    return numbers;
}

QString summaryTemplate(const kit::IniStore& settings)
{
    return sms::readTemplate(settings, sms::summaryKey, sms::defaultSummaryTemplate);
}

QString summaryMessage(const QString& templateText, const QString& dateText, const Labels& labels)
{
    const QString refunds = labelText(labels, QStringLiteral("lblTKHJ"));
    return sms::fillTemplate(
        templateText,
        {
            {QStringLiteral("[日期]"), dateText},
            {QStringLiteral("[会员消费]"), labelText(labels, QStringLiteral("lblhj1"))},
            {QStringLiteral("[现金消费]"), labelText(labels, QStringLiteral("lblxsxianjine"))},
            {QStringLiteral("[会员充值]"), labelText(labels, QStringLiteral("lblhj2"))},
            {QStringLiteral("[会员充次]"), labelText(labels, QStringLiteral("lbljine"))},
            {QStringLiteral("[会员退卡]"), refunds.isEmpty() ? QStringLiteral("0") : refunds},
        });
}

core::Outcome queueSummary(Tdm& dm, const QStringList& numbers, const QString& message)
{
    try {
        // Committing after the loop keeps the queue all or none: a SqlError on a later number
        // skips the commit and comes back as a failure. An empty list still gives ok, and a number
        // typed twice is queued twice.
        core::Transaction tx(dm.database());
        for (const QString& number : numbers)
            dm.QueueSms(number, message);
        tx.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("短信保存失败"));
    }
}

QString rememberedNumbers(const kit::IniStore& settings)
{
    // The switch decides alone, because unticking leaves the old numbers stored.
    if (!settings.readBool(sms::smsInfoSection, rememberKey, false))
        return {};
    return settings.readString(sms::smsInfoSection, numbersKey, QString());
}

bool storeRemember(kit::IniStore& settings, bool remember, const QString& numbers)
{
    if (!remember)
        return settings.writeBool(sms::smsInfoSection, rememberKey, false);
    // The switch is written as text so that it and the numbers go out in one call.
    return settings.writeStrings(sms::smsInfoSection,
                                 {{rememberKey, QStringLiteral("1")}, {numbersKey, numbers}});
}

} // namespace summary
