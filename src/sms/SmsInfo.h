#pragma once

#include "core/Outcome.h"
#include "core/SmsSettings.h"

#include <QList>
#include <QString>

class Tdm;

namespace kit
{
class IniStore;
}

// What the SMS settings form shows and saves: every [SMSInfo] switch and
// template, the low-count number and the summary template.
namespace sms
{

struct SwitchedTemplate {
    Event keys;
    bool on = false;
    QString text;
};

struct SmsInfoSettings {
    // In the order they are written: new card, recharge, consumption,
    // transfer, booking, count consumption (the low count follows it), count
    // purchase, package recharge.
    QList<SwitchedTemplate> events;
    bool lowCountOn = false;
    QString lowCount; // as typed
    QString summary;

    SwitchedTemplate* find(const Event& keys);
};

SmsInfoSettings readSmsInfo(const kit::IniStore& ini);

inline const QString lowCountRefused = QStringLiteral("充次商品低于次数应为大于0的数字！！！");
inline const QString smsInfoSaved = QStringLiteral("保存成功");
// Writes every key in one save; refused when the low count is ticked
// without a whole number above 0 (nothing written then).
core::Outcome storeSmsInfo(kit::IniStore& ini, const SmsInfoSettings& settings);

// The message of the single-SMS form, queued exactly as typed (a long one
// in several rows).
core::Outcome queueSingleSms(Tdm& dm, const QString& phone, const QString& text);

} // namespace sms
