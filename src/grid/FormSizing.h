#pragma once

class QWidget;

namespace grid
{

// The list forms that size themselves take 90% of the width and 85% of the
// height of the screen's work area, cut to whole pixels, centred in it.
void sizeToWorkArea(QWidget* form);

} // namespace grid
