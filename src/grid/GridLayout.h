#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kit
{
class IniStore;
}

namespace grid
{

// A grid's full layout as "保存布局" keeps it in data/config.ini, one section
// per grid. Columns are keyed by field name, so a column added to a list
// later keeps its design place and a field that went away is ignored.
//   [xs_ck_frm]
//   RowHeight=22
//   RowLines=1
//   Column.czhymc=0,120,1,0,7,0
// A column's value: visual position, width, visible (1/0), sort marker
// (0 none, 1 ascending, 2 descending), drop-down rows, drop-down width.
struct ColumnLayout {
    QString field;
    int position = 0;
    int width = 100;
    bool visible = true;
    int sort = 0;
    int dropDownRows = 7;
    int dropDownWidth = 0;
};

struct GridLayout {
    int rowHeight = 0;
    int rowLines = 1;
    QList<ColumnLayout> columns;
};

// data/config.ini in the home folder.
QString layoutFilePath();

// The layout under `section` (without regard to case); nullopt when the
// section does not exist.
std::optional<GridLayout> readLayout(const kit::IniStore& store, const QString& section);
// Replaces the whole section, keeping every other section; false when the
// file could not be written.
bool writeLayout(kit::IniStore& store, const QString& section, const GridLayout& layout);

} // namespace grid
