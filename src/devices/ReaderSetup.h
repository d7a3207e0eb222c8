#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kit
{
class IniStore;
}

// What the two reader set-up forms show and save: [IC_setting] for the
// SLE4442 reader, [M1_setting] for the M1 reader. Only one reader reads
// member cards: saving one as switched on switches the other off in the same
// save. A code or key that is not valid is never stored: the stored one stays
// (the cards issued with it still read) and the rest of the form is saved.
namespace devices
{

inline const QString setupSaved = QStringLiteral("保存成功");
inline const QString invalidCode = QStringLiteral("您写的密码无效，请再次输入");
inline const QString sectorRefused = QStringLiteral("扇区必须是 1 到 15 之间的整数");

// The entries the set-up forms offer.
QStringList readerPorts();
QStringList sle4442Models();
QStringList sle4442Bauds();
QStringList m1Bauds();

struct Sle4442Setup {
    QString model;
    QString port;
    QString baud;
    // The code's three bytes as the boxes show them, in decimal.
    std::array<QString, 3> codeBoxes;
    bool enabled = false;
};
Sle4442Setup readSle4442Setup(const kit::IniStore& ini);
// A box holding no whole number stands for that byte of the factory code.
// Ok when everything was saved; refused with invalidCode when a box lies
// outside 0..255 (the rest saved, the stored code kept); failed with
// "设置保存失败" when nothing could be saved.
core::Outcome storeSle4442Setup(kit::IniStore& ini, const Sle4442Setup& setup);

struct M1Setup {
    QString port;
    QString baud;
    QString key;
    bool enabled = false;
};
M1Setup readM1Setup(const kit::IniStore& ini);
// As storeSle4442Setup; the key must be 12 hexadecimal digits.
core::Outcome storeM1Setup(kit::IniStore& ini, const M1Setup& setup);

// A box's whole number when it lies in low..high.
std::optional<int> wholeNumberIn(const QString& text, int low, int high);

// Whether a key text is 12 hexadecimal digits.
bool isM1Key(const QString& text);

// The M1 writer's place of the number: [M1_setting] sector and block (the
// sector's trailer, written on a new card) as its boxes hold them.
struct M1Place {
    QString sector;
    QString block;
};
M1Place readM1Place(const kit::IniStore& ini);
// Stores a sector box of 1 to 15 and a block box of 0 to 63; anything else
// is left unstored (the write refuses it with its reason).
core::Outcome storeM1Sector(kit::IniStore& ini, const QString& text);
core::Outcome storeM1Block(kit::IniStore& ini, const QString& text);

} // namespace devices
