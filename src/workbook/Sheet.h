#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace workbook
{

// One cell as the imports read it: its text, and the day when the workbook
// keeps the cell as a date.
struct Cell {
    QString text;
    std::optional<QDate> date;
};

// The first sheet of a workbook: its used range, every cell as text. Rows
// are kept as far as their last cell, so a sparse sheet costs what it holds.
class Sheet
{
public:
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }
    // Empty text (and no date) outside the cells the sheet holds.
    const Cell& cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }
    // Whether every cell of the row is empty or blanks only (a formatted
    // empty row of the used range).
    bool rowIsBlank(int row) const;

    // Grows the range to (row, column) and stores the cell there.
    void setCell(int row, int column, Cell cell);
    // Makes the range at least rows x columns.
    void extendTo(int rows, int columns);

private:
    QList<QList<Cell>> m_rows;
    int m_columns = 0;
};

} // namespace workbook
