/*
 * Reads and writes the points mode and its discount switch in the settings, and passes a saved
 * mode on to the running program through DM_pas::PointsMode.
 */
#include "goods/PointsMode.h"

#include "core/Tdm.h"
#include "kit/IniStore.h"

namespace goods
{

namespace
{
const QString section = QStringLiteral("option");
const QString modeKey = QStringLiteral("JiFenFangShi");
const QString discountKey = QStringLiteral("YouHuiJiFen");
} // namespace

int categoryPointsMode(const kit::IniStore& settings)
{
    // The fallback is 0 here but 1 in readPointsModeChoice, so with no stored mode the two
    // functions answer differently.
    return settings.readInt(section, modeKey, 0);
}

PointsModeChoice readPointsModeChoice(const kit::IniStore& settings)
{
    PointsModeChoice choice;
    choice.mode = settings.readInt(section, modeKey, 1);
    choice.discountEarnsPoints = settings.readBool(section, discountKey, false);
    return choice;
}

core::Outcome savePointsModeChoice(kit::IniStore& settings, const PointsModeChoice& choice)
{
    // Both or neither: a mode saved without its switch would start differently.
    const bool saved = settings.writeStrings(
        section,
        {{modeKey, QString::number(choice.mode)},
         {discountKey, choice.discountEarnsPoints ? QStringLiteral("1") : QStringLiteral("0")}});
    if (!saved)
        return core::Outcome::failed(QStringLiteral("积分方式保存失败，请检查数据文件夹是否可写"));
    // Set only after the write succeeded, so the running mode does not get ahead of the stored
    // one.
    DM_pas::PointsMode = choice.mode;
    return core::Outcome::ok();
}

} // namespace goods
