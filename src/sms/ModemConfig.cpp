#include "sms/ModemConfig.h"

#include "core/SettingsForms.h"
#include "kit/IniStore.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace sms
{

namespace
{

constexpr quint16 startKey = 0x4D2B;
constexpr quint16 multiplier = 0x7A3D;
constexpr quint16 addend = 0x1E5F;

quint16 nextKey(quint16 key, quint8 added)
{
    return quint16(quint16(key + added) * multiplier - addend);
}

class SystemPorts : public PortLister
{
public:
    QStringList ports() const override
    {
        QStringList names;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            names << info.portName();
        std::sort(names.begin(), names.end());
        return names;
    }
};

const PortLister*& installed()
{
    static const PortLister* lister = nullptr;
    return lister;
}

} // namespace

QString configPath(const QString& home)
{
    return home + QStringLiteral("/Config.ini");
}

const PortLister& portLister()
{
    static const SystemPorts system;
    return installed() ? *installed() : system;
}

void setPortLister(const PortLister* lister)
{
    installed() = lister;
}

QString Scramble(const QString& text)
{
    quint16 key = startKey;
    QByteArray out;
    for (const char byte : text.toLatin1()) {
        const quint8 plain = quint8(byte);
        const quint8 high = quint8(key >> 8);
        const quint8 mixed = plain ^ high;
        // A byte equal to the key's high half is stored as it is.
        if (mixed == 0) {
            out += char(plain);
            key = nextKey(key, 0);
        } else {
            out += char(mixed);
            key = nextKey(key, mixed);
        }
    }
    return QString::fromLatin1(out.toHex().toUpper());
}

std::optional<QString> Unscramble(const QString& text)
{
    static const QRegularExpression pairs(QStringLiteral("^(?:[0-9A-F]{2})*$"));
    const QString hex = text.trimmed().toUpper();
    if (!pairs.match(hex).hasMatch())
        return std::nullopt;
    quint16 key = startKey;
    QString out;
    for (const char byte : QByteArray::fromHex(hex.toLatin1())) {
        const quint8 stored = quint8(byte);
        const quint8 high = quint8(key >> 8);
        if (stored == high) {
            out += QChar(stored);
            key = nextKey(key, 0);
        } else {
            out += QChar(quint8(stored ^ high));
            key = nextKey(key, stored);
        }
    }
    return out;
}

ModemSettings readModemSettings(const kit::IniStore& config, const QStringList& ports)
{
    ModemSettings s;
    const std::optional<QString> index =
        Unscramble(config.readString(comConfigSection, QStringLiteral("COMN")));
    bool isNumber = false;
    const int at = index ? index->toInt(&isNumber) : -1;
    s.port = isNumber && at >= 0 && at < ports.size() ? ports.at(at) : ports.value(0);
    s.centre = config.readString(comConfigSection, QStringLiteral("CSCA"));
    const QString baud = config.readString(comConfigSection, QStringLiteral("BR"));
    s.baud = baudRates.contains(baud) ? baud : defaultBaudRate;
    return s;
}

std::optional<QString> centreDigits(const QString& typed)
{
    static const QRegularExpression centre(QStringLiteral("^\\+?([0-9]{13})$"));
    const QRegularExpressionMatch match = centre.match(typed.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

core::Outcome storeModemSettings(kit::IniStore& config, const ModemSettings& settings,
                                 const QStringList& ports)
{
    const std::optional<QString> centre = centreDigits(settings.centre);
    if (!centre)
        return core::Outcome::refused(centreRefused);
    const qsizetype index = ports.isEmpty() ? 0 : ports.indexOf(settings.port);
    if (index < 0)
        return core::Outcome::refused(QStringLiteral("请选择短信猫所在的串口"));
    if (!baudRates.contains(settings.baud))
        return core::Outcome::refused(QStringLiteral("请选择波特率"));
    if (!config.writeStrings(comConfigSection,
                             {{QStringLiteral("COMN"), Scramble(QString::number(index))},
                              {QStringLiteral("CSCA"), *centre},
                              {QStringLiteral("BR"), settings.baud}}))
        return core::Outcome::failed(core::settings::saveFailed, config.errorString());
    return core::Outcome::ok();
}

} // namespace sms
