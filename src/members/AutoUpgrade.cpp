/*
 * Caches one settings switch in a process-wide flag, which is off until the first load.
 */
#include "members/AutoUpgrade.h"

#include "core/Tdm.h"

namespace members
{

namespace
{
bool& flag()
{
    static bool value = false;
    return value;
}

const QString section = QStringLiteral("HyCark");
const QString key = QStringLiteral("autoUdp");
} // namespace

bool autoUpgradeEnabled()
{
    return flag();
}

void loadAutoUpgrade(Tdm& dm)
{
    flag() = dm.settings().readBool(section, key, false);
}

bool storeAutoUpgrade(Tdm& dm, bool on)
{
    const bool saved = dm.settings().writeBool(section, key, on);
    // Reloads even after a failed write, so the flag holds what the settings then return.
    loadAutoUpgrade(dm);
    return saved;
}

} // namespace members
