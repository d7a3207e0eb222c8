#pragma once

class Tdm;

// [HyCark] autoUdp: after a sale, choose the member's card kind again from
// his accumulated points. The member-consumption save reads the flag; the
// launcher, the main window and the card-kind form load it from the settings.
namespace members
{

bool autoUpgradeEnabled();
// Reads [HyCark] autoUdp (default off) into the flag.
void loadAutoUpgrade(Tdm& dm);
// Writes the switch to [HyCark] autoUdp and reloads the flag from the file.
// False when data/sys.ini could not be saved.
bool storeAutoUpgrade(Tdm& dm, bool on);

} // namespace members
