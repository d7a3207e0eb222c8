#pragma once

class QWidget;

namespace grid
{

class ListGrid;
struct ExportTable;

// "导出": asks for a file name with the filters "xlsx", "txt" and "html" and
// writes the list's shown rows, its visible columns in their current order
// under their titles, to the chosen name plus the chosen filter's extension.
// The current directory goes back to the home folder in every case. Nothing
// happens on a list that is not open; cancelling writes nothing; a file that
// cannot be written shows why. True when a file was written.
bool exportList(ListGrid& grid, QWidget* parent = nullptr);

// The table "导出" writes, for callers that export without the dialog.
ExportTable exportTableOf(const ListGrid& grid);

} // namespace grid
