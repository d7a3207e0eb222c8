#pragma once

#include <QList>
#include <QString>

namespace grid
{

class ListModel;

struct CellPos {
    int row = -1;    // shown row
    int column = -1; // logical column
    bool found() const { return row >= 0; }
};

// The next shown cell after `from` whose text holds `needle` (without regard
// to case), going row by row through `columns` in their order and wrapping
// around once; not found when no cell holds it.
CellPos findCell(const ListModel& model, const QList<int>& columns, CellPos from,
                 const QString& needle, bool backwards);

} // namespace grid
