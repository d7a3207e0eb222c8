/*
 * Searches the shown cells as one ring, numbered row by row, so that a step of one leads to the
 * next or previous cell.
 */
#include "grid/Find.h"

#include "grid/ListModel.h"

namespace grid
{

CellPos findCell(const ListModel& model, const QList<int>& columns, CellPos from,
                 const QString& needle, bool backwards)
{
    const qint64 width = columns.size();
    const qint64 total = qint64(model.rowCount()) * width;
    if (needle.isEmpty() || total == 0)
        return {};
    // Without a usable start, -1 or `total` makes the first step land on the first or last cell.
    qint64 start = -1;
    const qsizetype at = columns.indexOf(from.column);
    if (from.row >= 0 && at >= 0)
        start = qint64(from.row) * width + at;
    else if (backwards)
        start = total;
    const qint64 step = backwards ? -1 : 1;
    for (qint64 n = 1; n <= total; ++n) {
        // Adding `total` keeps the remainder from going negative: in 6 cells, backwards from 0
        // gives 5. A valid start cell is tested last.
        const qint64 cell = ((start + step * n) % total + total) % total;
        const int row = int(cell / width);
        const int column = columns[int(cell % width)];
        if (model.rows().contains(model.sourceRow(row), column, needle))
            return {row, column};
    }
    return {};
}

} // namespace grid
