#pragma once

#include "core/SmsSettings.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Tdm;

// Event messages: filled from their [SMSInfo] template and queued in sendSMS
// for whatever sends them; the program itself never reads the queue.
namespace sms
{

// Placeholder names with their brackets ("[会员姓名]") and their values.
using Values = QList<QPair<QString, QString>>;

// The template with every known placeholder replaced, in one pass from left
// to right: a value that itself reads like a placeholder stays as typed.
// Placeholders are "[" + non-blank characters + "]", names compared without
// regard to latin case; an unknown one stays as it is.
QString fillTemplate(const QString& text, const Values& values);

// An amount as messages write it: 100, 12.5 (never 100.00).
QString amountText(double amount);
// The value of "[时间]": now, "yyyy-MM-dd HH:mm:ss".
QString timeText();

// The column holds 252 characters; a longer message goes in several rows,
// one after the other, so nothing of it is lost.
constexpr int maxMessageLength = 252;

// A message as the rows that hold it: pieces of at most maxMessageLength,
// never ending between the halves of a character outside the basic plane.
QStringList messageRows(const QString& message);

// Queues the event's message when its [SMSInfo] switch is on and the phone is
// not empty; true when a row was queued. Throws core::SqlError.
bool queueEvent(Tdm& dm, const Event& event, const QString& phone, const Values& values);

} // namespace sms
