/*
 * Reads and writes the small settings groups kept in the ini file: skin, rounding, shop marker and
 * receipt printer. Each store function hands its values as text to IniStore and passes the result
 * through saved, which makes it an Outcome. Values are clamped or refused on the way in only; the
 * readers return what the store gives them. Only storeShopMarker also changes state outside the
 * ini store, in the data module.
 */
#include "core/SettingsForms.h"

#include "core/Tdm.h"
#include "kit/IniStore.h"

#include <QRegularExpression>
#include <algorithm>

namespace core::settings
{

namespace
{
const QString skinSection = QStringLiteral("newskin");
const QString roundingSection = QStringLiteral("取整设置");
const QString shopSection = QStringLiteral("dianbie");
const QString optionSection = QStringLiteral("option");

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The write is an argument, so it has finished before this body asks ini for its error text.
Outcome saved(const kit::IniStore& ini, bool written)
{
    return written ? Outcome::ok() : Outcome::failed(saveFailed, ini.errorString());
}
} // namespace

Skin readSkin(const kit::IniStore& ini)
{
    return {ini.readString(skinSection, QStringLiteral("skinname")),
            ini.readInt(skinSection, QStringLiteral("skinhue"), 0),
            ini.readInt(skinSection, QStringLiteral("skinsat"), 0)};
}

Outcome storeSkin(kit::IniStore& ini, const Skin& skin)
{
    // A hue of 400 is stored as 360 and a saturation of -150 as -100, without a message. readSkin
    // does not clamp, so a value edited into the file by hand can lie outside these ranges.
    const int hue = std::clamp(skin.hue, 0, 360);
    const int saturation = std::clamp(skin.saturation, -100, 100);
    return saved(ini, ini.writeStrings(skinSection,
                                       {{QStringLiteral("skinname"), skin.name},
                                        {QStringLiteral("skinhue"), QString::number(hue)},
                                        {QStringLiteral("skinsat"), QString::number(saturation)}}));
}

Rounding readRounding(const kit::IniStore& ini)
{
    return {ini.readBool(roundingSection, QStringLiteral("是否取整"), false),
            ini.readInt(roundingSection, QStringLiteral("取整范围"), 0)};
}

Result<int> parseRoundingPlace(const QString& typed)
{
    // One digit with an optional minus, so "3", "+1" and "1.5" are refused, while "-0" passes and
    // becomes 0.
    static const QRegularExpression place(QStringLiteral("^-?[0-2]$"));
    const QString text = typed.trimmed();
    if (!place.match(text).hasMatch())
        return Outcome::refused(roundingPlaceRefused);
    return text.toInt();
}

Outcome storeRounding(kit::IniStore& ini, bool enabled, const QString& typedPlace)
{
    // The place is checked even when rounding is switched off, so a bad one also blocks saving the
    // switch.
    const Result<int> place = parseRoundingPlace(typedPlace);
    if (!place)
        return place.outcome();
    return saved(ini,
                 ini.writeStrings(roundingSection,
                                  {{QStringLiteral("是否取整"), flag(enabled)},
                                   {QStringLiteral("取整范围"), QString::number(place.value())}}));
}

QString readShopMarker(const kit::IniStore& ini)
{
    return ini.readString(shopSection, QStringLiteral("dianbie"));
}

Outcome storeShopMarker(Tdm& dm, const QString& marker)
{
    const Outcome written = saved(
        dm.settings(), dm.settings().writeString(shopSection, QStringLiteral("dianbie"), marker));
    if (written)
        dm.ShopMarker = marker;
    return written;
}

ReceiptPrinter readReceiptPrinter(const kit::IniStore& ini)
{
    return {ini.readString(optionSection, QStringLiteral("pos_setting"), defaultReceiptPrinter),
            ini.readBool(optionSection, QStringLiteral("xsprint"), true)};
}

Outcome storeReceiptPrinter(kit::IniStore& ini, const ReceiptPrinter& setting)
{
    return saved(ini, ini.writeStrings(optionSection,
                                       {{QStringLiteral("pos_setting"), setting.printer},
                                        {QStringLiteral("xsprint"), flag(setting.printOnSale)}}));
}

} // namespace core::settings
