#pragma once

#include "core/Outcome.h"
#include "summary/BusinessSummary.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Tdm;
namespace kit
{
class IniStore;
}

// The summary sent as an SMS to numbers the operator types.
namespace summary
{

// "2024-05-01", or "2024-05-01至2024-05-31" when the days differ.
QString smsDateText(const QDate& from, const QDate& to);

// The numbers of the dialog's text, in the order typed: commas, and blanks
// outside double quotes, separate them ("" inside quotes is one quote).
// Empty items give no number.
QStringList phoneNumbers(const QString& text);

// The template [SMSInfo] tjinfo with its default.
QString summaryTemplate(const kit::IniStore& settings);

// The template filled from the figures shown: "[日期]", "[会员消费]",
// "[现金消费]", "[会员充值]", "[会员充次]" and "[会员退卡]" (0 when no card was
// refunded); any other bracketed word stays as it is.
QString summaryMessage(const QString& templateText, const QString& dateText, const Labels& labels);

// Queues the message once per number, in order, all or none.
core::Outcome queueSummary(Tdm& dm, const QStringList& numbers, const QString& message);

// The numbers dialog's memory, [SMSInfo] tjphone and tjphone_num.
// What the box starts with: the remembered numbers when remembering is on.
QString rememberedNumbers(const kit::IniStore& settings);
// Ticking stores the switch and the numbers; unticking the switch alone.
// False when the settings file could not be written.
bool storeRemember(kit::IniStore& settings, bool remember, const QString& numbers);

} // namespace summary
