#pragma once

#include "grid/rules/RowSet.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace grid
{

enum class ExportFormat { Workbook, Text, Html };

// The save dialog's filters, in this order: workbook, text, HTML.
QStringList exportFilters();
ExportFormat exportFormatOf(int filterIndex);
// The file written is the chosen name, a dot and the chosen filter's
// extension, whatever the operator typed: "report" + txt gives "report.txt",
// "report.xlsx" + xlsx gives "report.xlsx.xlsx", "report" + html "report.html".
QString exportFileName(const QString& chosen, int filterIndex);

// What an export writes: the given fields of the given rows, in that order,
// under their titles.
struct ExportTable {
    const RowSet* rows = nullptr;
    std::vector<int> rowOrder;
    std::vector<int> fields;
    QStringList titles;
    std::vector<int> widths; // pixels, for the workbook's column widths
};

// Each writes the whole file or nothing (an existing file is replaced only
// when the new one is complete); false with the reason in `error`.
// Workbook: a real .xlsx, numbers as numbers (money with two decimals shown),
// dates and date-times as spreadsheet dates in the grid's format, text as the
// grid shows it with every line break a plain line feed.
bool writeWorkbook(const ExportTable& table, const QString& path, QString* error);
// Text: UTF-8 with a byte-order mark, tab-separated, CRLF line ends; tabs and
// line breaks inside a value become blanks so the rows stay rows.
bool writeText(const ExportTable& table, const QString& path, QString* error);
// HTML: one table, UTF-8, every title and cell escaped.
bool writeHtml(const ExportTable& table, const QString& path, QString* error);
bool writeExport(ExportFormat format, const ExportTable& table, const QString& path,
                 QString* error);

} // namespace grid
