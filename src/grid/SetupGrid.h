#pragma once

#include <QString>

namespace grid
{
class ListGrid;
class ListModel;
} // namespace grid

namespace DM_pas
{

// The look every list shares (rows alternately white and light grey,
// whole-row selection, centred titles) and the saved layout: every column
// fitted to its content (ListGrid::fitColumnsToContents), then, when
// data/config.ini holds a section `section` (found without regard to case),
// that layout. A grid without a section of its own, or a column its section
// does not name, keeps the fitted widths, as with no file at all.
// "保存布局" then saves under `section`.
void SetupGrid(grid::ListGrid* grid, const QString& section);

// Keeps the loaded rows that hold `text` (trimmed, taken literally, without
// regard to case) in any text field of the query; a blank text, or a text no
// row holds, switches the filter off so the whole list shows. Nothing
// happens on a list that is not open. True when the filter is on.
bool FilterAllStringFields(grid::ListModel& list, const QString& text);
bool FilterAllStringFields(grid::ListGrid* grid, const QString& text);

} // namespace DM_pas
