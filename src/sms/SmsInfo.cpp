#include "sms/SmsInfo.h"

#include "core/SettingsForms.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/IniStore.h"

#include <QRegularExpression>
#include <optional>

namespace sms
{

namespace
{
const QList<Event>& eventOrder()
{
    static const QList<Event> order{
        event::newCard, event::recharge,         event::consumption,   event::transfer,
        event::booking, event::countConsumption, event::countPurchase, event::packageRecharge};
    return order;
}

// A whole number as the box must hold it: digits only, blanks around allowed.
std::optional<int> wholeNumber(const QString& typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString trimmed = typed.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toInt();
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

SwitchedTemplate* SmsInfoSettings::find(const Event& keys)
{
    for (SwitchedTemplate& e : events)
        if (e.keys.switchKey == keys.switchKey)
            return &e;
    return nullptr;
}

SmsInfoSettings readSmsInfo(const kit::IniStore& ini)
{
    SmsInfoSettings s;
    for (const Event& keys : eventOrder())
        s.events << SwitchedTemplate{keys, ini.readBool(smsInfoSection, keys.switchKey, false),
                                     readTemplate(ini, keys.templateKey)};
    s.lowCountOn = ini.readBool(smsInfoSection, event::lowCount.switchKey, false);
    s.lowCount = QString::number(ini.readInt(smsInfoSection, event::lowCount.templateKey, 0));
    s.summary = readTemplate(ini, summaryKey, defaultSummaryTemplate);
    return s;
}

core::Outcome storeSmsInfo(kit::IniStore& ini, const SmsInfoSettings& settings)
{
    const std::optional<int> lowCount = wholeNumber(settings.lowCount);
    if (settings.lowCountOn && (!lowCount || *lowCount <= 0))
        return core::Outcome::refused(lowCountRefused);
    QList<std::pair<QString, QString>> entries;
    for (const SwitchedTemplate& e : settings.events) {
        entries.append({e.keys.switchKey, flag(e.on)});
        entries.append({e.keys.templateKey, encodeTemplate(e.text)});
        if (e.keys.switchKey == event::countConsumption.switchKey) {
            entries.append({event::lowCount.switchKey, flag(settings.lowCountOn)});
            // Unticked, a box without a whole number keeps no number.
            entries.append({event::lowCount.templateKey, QString::number(lowCount.value_or(0))});
        }
    }
    entries.append({summaryKey, encodeTemplate(settings.summary)});
    if (!ini.writeStrings(smsInfoSection, entries))
        return core::Outcome::failed(core::settings::saveFailed, ini.errorString());
    return core::Outcome::ok();
}

core::Outcome queueSingleSms(Tdm& dm, const QString& phone, const QString& text)
{
    try {
        dm.QueueSms(phone.trimmed(), text);
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("短信保存失败"));
    }
    return core::Outcome::ok();
}

} // namespace sms
