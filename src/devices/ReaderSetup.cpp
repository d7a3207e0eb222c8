#include "devices/ReaderSetup.h"

#include "core/SettingsForms.h"
#include "devices/CardBytes.h"
#include "kit/IniStore.h"
#include "kit/NumberParse.h"

#include <cmath>

namespace devices
{

namespace
{
const QString icSection = QStringLiteral("IC_setting");
const QString m1Section = QStringLiteral("M1_setting");

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

core::Outcome saved(const kit::IniStore& ini, bool written, bool codeKept)
{
    if (!written)
        return core::Outcome::failed(core::settings::saveFailed, ini.errorString());
    return codeKept ? core::Outcome::refused(invalidCode) : core::Outcome::ok();
}

// A box's byte: a whole number as typed (a huge one is out of range too), or
// the factory byte for a box that holds none.
std::optional<int> codeByte(const QString& box, int factoryByte)
{
    const QString text = box.trimmed();
    const std::optional<double> value = kit::parseNumber(text);
    if (!value)
        return kit::isTooLarge(text) ? std::nullopt : std::optional<int>(factoryByte);
    if (*value != std::floor(*value))
        return factoryByte;
    if (*value < 0 || *value > 255)
        return std::nullopt;
    return int(*value);
}

core::Outcome storeWhole(kit::IniStore& ini, const QString& key, const QString& text, int low,
                         int high)
{
    const auto value = wholeNumberIn(text, low, high);
    if (!value)
        return core::Outcome::ok();
    return saved(ini, ini.writeString(m1Section, key, QString::number(*value)), false);
}
} // namespace

std::optional<int> wholeNumberIn(const QString& text, int low, int high)
{
    const std::optional<int> value = kit::parseInteger(text.trimmed());
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

QStringList readerPorts()
{
    return {QStringLiteral("com1"), QStringLiteral("com2"), QStringLiteral("com3"),
            QStringLiteral("com4")};
}

QStringList sle4442Models()
{
    return {QStringLiteral("4442默认IC卡")};
}

QStringList sle4442Bauds()
{
    return {QStringLiteral("9600")};
}

QStringList m1Bauds()
{
    return {QStringLiteral("115200")};
}

Sle4442Setup readSle4442Setup(const kit::IniStore& ini)
{
    Sle4442Setup setup;
    setup.model = ini.readString(icSection, QStringLiteral("xinghao"), sle4442Models().first());
    setup.port = ini.readString(icSection, QStringLiteral("duankou"), QStringLiteral("com1"));
    setup.baud = ini.readString(icSection, QStringLiteral("botelv"), QStringLiteral("9600"));
    const QByteArray code = securityCodeBytes(ini.readString(icSection, QStringLiteral("mm")));
    for (int i = 0; i < 3; ++i)
        setup.codeBoxes[size_t(i)] = QString::number(uchar(code[i]));
    setup.enabled = ini.readBool(icSection, QStringLiteral("isIC"), false);
    return setup;
}

core::Outcome storeSle4442Setup(kit::IniStore& ini, const Sle4442Setup& setup)
{
    const QByteArray factory = factorySecurityCode();
    QString code;
    bool valid = true;
    for (int i = 0; i < 3; ++i) {
        const auto byte = codeByte(setup.codeBoxes[size_t(i)], uchar(factory[i]));
        valid = valid && byte.has_value();
        if (byte)
            code += QStringLiteral("%1").arg(*byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    QList<kit::IniStore::Entry> entries{
        {icSection, QStringLiteral("xinghao"), setup.model},
        {icSection, QStringLiteral("duankou"), setup.port},
        {icSection, QStringLiteral("botelv"), setup.baud},
        {icSection, QStringLiteral("isIC"), flag(setup.enabled)},
    };
    if (valid) {
        entries.push_back({icSection, QStringLiteral("ismm"), flag(true)});
        entries.push_back({icSection, QStringLiteral("mm"), code});
    }
    if (setup.enabled)
        entries.push_back({m1Section, QStringLiteral("isM1"), flag(false)});
    return saved(ini, ini.writeEntries(entries), !valid);
}

bool isM1Key(const QString& text)
{
    return bytesFromHex(text, 6).has_value();
}

M1Setup readM1Setup(const kit::IniStore& ini)
{
    return {ini.readString(m1Section, QStringLiteral("duankou"), QStringLiteral("com1")),
            ini.readString(m1Section, QStringLiteral("botelv"), QStringLiteral("115200")),
            ini.readString(m1Section, QStringLiteral("mm"), factoryM1Key()),
            ini.readBool(m1Section, QStringLiteral("isM1"), false)};
}

core::Outcome storeM1Setup(kit::IniStore& ini, const M1Setup& setup)
{
    const bool valid = isM1Key(setup.key);
    QList<kit::IniStore::Entry> entries{
        {m1Section, QStringLiteral("duankou"), setup.port},
        {m1Section, QStringLiteral("botelv"), setup.baud},
        {m1Section, QStringLiteral("isM1"), flag(setup.enabled)},
    };
    if (valid)
        entries.push_back({m1Section, QStringLiteral("mm"), setup.key});
    if (setup.enabled)
        entries.push_back({icSection, QStringLiteral("isIC"), flag(false)});
    return saved(ini, ini.writeEntries(entries), !valid);
}

M1Place readM1Place(const kit::IniStore& ini)
{
    return {ini.readString(m1Section, QStringLiteral("sector"), QStringLiteral("1")),
            ini.readString(m1Section, QStringLiteral("block"), QStringLiteral("7"))};
}

core::Outcome storeM1Sector(kit::IniStore& ini, const QString& text)
{
    return storeWhole(ini, QStringLiteral("sector"), text, 1, 15);
}

core::Outcome storeM1Block(kit::IniStore& ini, const QString& text)
{
    return storeWhole(ini, QStringLiteral("block"), text, 0, 63);
}

} // namespace devices
