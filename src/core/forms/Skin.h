#pragma once

#include <QString>

// Applies the skin named in [newskin]: an empty name keeps the plain look;
// otherwise the Fusion style with its palette turned by the hue offset and
// saturation. Does nothing without a GUI application.
void applySkin(const QString& name, int hue, int saturation);
