/*
 * Stores a sheet as rows of uneven length beside a separate column count, and answers reads
 * outside the stored cells with one shared empty cell. Writing goes through extendTo, which grows
 * the range and never shrinks it.
 */
#include "workbook/Sheet.h"

namespace workbook
{

const Cell& Sheet::cell(int row, int column) const
{
    // Static, because the caller gets a reference that must stay valid after the return.
    static const Cell empty;
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return empty;
    return m_rows[row][column];
}

bool Sheet::rowIsBlank(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return true;
    for (const Cell& c : m_rows[row])
        if (!c.text.trimmed().isEmpty())
            return false;
    return true;
}

void Sheet::setCell(int row, int column, Cell cell)
{
    extendTo(row + 1, column + 1);
    QList<Cell>& cells = m_rows[row];
    if (cells.size() <= column)
        cells.resize(column + 1);
    cells[column] = std::move(cell);
}

void Sheet::extendTo(int rows, int columns)
{
    if (m_rows.size() < rows)
        m_rows.resize(rows);
    m_columns = std::max(m_columns, columns);
}

} // namespace workbook
