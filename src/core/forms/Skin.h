#pragma once

#include <QString>

// Applies the skin named in [newskin]: an empty name gives Fusion's plain
// palette; otherwise the Qt style of that name (Fusion for a name Qt does not
// know) with its palette turned by the hue offset and saturation. Does
// nothing without a GUI application.
void applySkin(const QString& name, int hue, int saturation);
