/*
 * Reads the first worksheet of an .xls file through FreeXL into a Sheet. readXls opens the file,
 * rules out password protection and an empty workbook, selects the sheet and checks its size, then
 * has cellOf convert one cell after another. The order matters, since dimensions and cells are
 * those of the selected sheet. Library failures come back as refusals, and Handle closes the file
 * on each return.
 */
#include "workbook/FormatReaders.h"

#include <QFile>
#include <freexl.h>

namespace workbook::detail
{

namespace
{

// The library's handle, closed on every way out.
struct Handle {
    const void* xls = nullptr;
    ~Handle()
    {
        if (xls)
            freexl_close(xls);
    }
};

Cell cellOf(const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return {QString::number(value.value.int_value), std::nullopt};
    case FREEXL_CELL_DOUBLE:
        return {numberText(value.value.double_value), std::nullopt};
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return {QString::fromUtf8(value.value.text_value), std::nullopt};
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS": the day is what an import keeps.
        const QString day = QString::fromUtf8(value.value.text_value).left(10);
        const QDate date = QDate::fromString(day, Qt::ISODate);
        // Text that is no calendar day stays as text without a date, and RowCells::date then tries
        // its own formats on it.
        return {day, date.isValid() ? std::optional<QDate>(date) : std::nullopt};
    }
    default:
        return {};
    }
}

// A password-protected .xlsx is a compound file too, holding its archive
// encrypted in a stream of this name.
bool isEncryptedPackage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The name's 16 characters take 32 bytes in UTF-16, the closing null left out. fromRawData
    // copies nothing, which is fine for a literal that lives as long as the program.
    static const QByteArray name =
        QByteArray::fromRawData(reinterpret_cast<const char*>(u"EncryptedPackage"), 32);
    return file.read(qint64(4) << 20).contains(name);
}

} // namespace

core::Result<Sheet> readXls(const QString& path, const Limits& limits)
{
    Handle handle;
    const QByteArray name = QFile::encodeName(path);
    const int opened = freexl_open(name.constData(), &handle.xls);
    // Protection of the newer format is looked for only once the open has failed, so the extra
    // read costs nothing on a good file.
    if (opened != FREEXL_OK)
        return core::Outcome::refused(isEncryptedPackage(path) ? protectedWorkbook
                                                               : unreadableWorkbook);
    unsigned int info = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        return core::Outcome::refused(protectedWorkbook);
    if (freexl_get_info(handle.xls, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        return core::Outcome::refused(noSheet);
    if (freexl_select_active_worksheet(handle.xls, 0) != FREEXL_OK)
        return core::Outcome::refused(unreadableWorkbook);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle.xls, &rows, &columns) != FREEXL_OK)
        return core::Outcome::refused(unreadableWorkbook);
    // Widened before multiplying, so the product cannot wrap at 32 bits, and tested before any
    // cell is stored. 65,536 rows by 256 columns make 16,777,216 cells, which the default limit of
    // 20,000,000 lets through.
    if (qint64(rows) * columns > limits.cells)
        return core::Outcome::refused(workbookTooLarge);

    Sheet sheet;
    // Null cells are skipped below, so the full range is set here; trailing empty columns would
    // otherwise be missing from columnCount.
    sheet.extendTo(int(rows), int(columns));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle.xls, r, c, &value) != FREEXL_OK)
                return core::Outcome::refused(unreadableWorkbook);
            if (value.type != FREEXL_CELL_NULL)
                sheet.setCell(int(r), int(c), cellOf(value));
        }
    }
    return sheet;
}

} // namespace workbook::detail
