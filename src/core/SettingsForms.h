#pragma once

#include "core/Outcome.h"

#include <QString>

class Tdm;

namespace kit
{
class IniStore;
}

// What the small settings forms read from data/sys.ini and write back on
// their confirm button. Each store is one save of one section, so a failed
// save leaves the file as it was and says "设置保存失败".
namespace core::settings
{

inline const QString saveFailed = QStringLiteral("设置保存失败");

// [newskin]: the look the next start applies. An empty name is no skin.
struct Skin {
    QString name;
    int hue = 0;        // 0 to 360
    int saturation = 0; // -100 to 100
};
Skin readSkin(const kit::IniStore& ini);
// Hue and saturation are held to their ranges before they are written.
Outcome storeSkin(kit::IniStore& ini, const Skin& skin);

// [取整设置]: whether sale lines are cut, and to which place (2 two decimals
// … -2 hundreds).
struct Rounding {
    bool enabled = false;
    int place = 0;
};
Rounding readRounding(const kit::IniStore& ini);
// The place as typed: only -2, -1, 0, 1 and 2 go through. Any other place
// would cut every line amount to 0, so it is refused with a message.
Result<int> parseRoundingPlace(const QString& typed);
inline const QString roundingPlaceRefused = QStringLiteral("取整范围只能是 -2、-1、0、1 或 2");
// Refuses a place parseRoundingPlace refuses, writing nothing.
Outcome storeRounding(kit::IniStore& ini, bool enabled, const QString& typedPlace);

// [dianbie] dianbie: the shop marker receipts print as "店别".
QString readShopMarker(const kit::IniStore& ini);
// Writes the marker and, once it is saved, makes it the data module's
// ShopMarker, so the next receipt prints it without a restart.
Outcome storeShopMarker(Tdm& dm, const QString& marker);

// [option] pos_setting and xsprint: the receipt printer and whether a sale
// prints its receipt at once.
inline const QString defaultReceiptPrinter = QStringLiteral("POS58 Printer");
struct ReceiptPrinter {
    QString printer = defaultReceiptPrinter;
    bool printOnSale = true;
};
ReceiptPrinter readReceiptPrinter(const kit::IniStore& ini);
Outcome storeReceiptPrinter(kit::IniStore& ini, const ReceiptPrinter& setting);

} // namespace core::settings
