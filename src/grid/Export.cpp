/*
 * Writes chosen rows and fields to disk as tab-separated text, HTML or a workbook. writeExport
 * picks the writer by format, and the format comes from the index of the save dialog's filter. The
 * text and HTML writers build their whole output in memory and pass it to commit. The workbook
 * writer streams its rows to a partial file instead and renames that to the target once it has
 * been closed without error. Failures go through one helper that stores the reason and yields
 * false.
 */
#include "grid/Export.h"

#include "kit/Money.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <xlsxwriter.h>

namespace grid
{

QStringList exportFilters()
{
    // exportFormatOf decides by position in this list, so the two must keep the same order.
    return {QStringLiteral("xlsx (*.xlsx)"), QStringLiteral("txt (*.txt)"),
            QStringLiteral("html (*.html)")};
}

// Index 0 and every value outside the list, such as -1, give the workbook.
ExportFormat exportFormatOf(int filterIndex)
{
    switch (filterIndex) {
    case 1:
        return ExportFormat::Text;
    case 2:
        return ExportFormat::Html;
    default:
        return ExportFormat::Workbook;
    }
}

QString exportFileName(const QString& chosen, int filterIndex)
{
    // Indexed by the value of ExportFormat, so the order must follow the enum: filter 2 gives
    // Html, whose value is 2, and so "html".
    static const char* const extensions[] = {"xlsx", "txt", "html"};
    return chosen + QLatin1Char('.') +
           QLatin1String(extensions[static_cast<int>(exportFormatOf(filterIndex))]);
}

namespace
{

bool isNumber(Kind kind)
{
    return kind == Kind::Integer || kind == Kind::Number || kind == Kind::Money;
}

// The result is false in every case, so a caller can store the reason and leave in one statement.
// A null `error` is allowed.
bool failed(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// QSaveFile collects the bytes in a temporary file and replaces the target only in its commit(). A
// short write returns before that, which leaves an existing file as it was.
bool commit(QSaveFile& file, const QByteArray& bytes, QString* error)
{
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failed(error, file.errorString());
    return true;
}

// A date the workbook can hold as a date: 1900 to 9999, as spreadsheets count days.
bool toWorkbookDate(const QVariant& value, lxw_datetime* out)
{
    const bool dayOnly = value.typeId() == QMetaType::QDate;
    const QDate day = dayOnly ? value.toDate() : value.toDateTime().date();
    // A plain date gets midnight as its time. Fractions of a second are dropped when the structure
    // is filled.
    const QTime time = dayOnly ? QTime(0, 0) : value.toDateTime().time();
    // A date outside the range is refused here, and writeWorkbook then writes it as text:
    // 1899-12-31 becomes a text cell.
    if (!day.isValid() || day.year() < 1900 || day.year() > 9999)
        return false;
    *out = {day.year(), day.month(), day.day(), time.hour(), time.minute(), double(time.second())};
    return true;
}

QString plainCell(QString text)
{
    // Characters are replaced one for one, so "\r\n" inside a value leaves two blanks.
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

} // namespace

bool writeText(const ExportTable& table, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(error, file.errorString());
    QString text;
    QStringList cells;
    for (const QString& title : table.titles)
        cells << plainCell(title);
    text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    for (int row : table.rowOrder) {
        cells.clear();
        for (int field : table.fields)
            cells << plainCell(table.rows->displayText(row, field));
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    // The mark is joined to the encoded bytes because it has to be the first thing in the file.
    return commit(file, "\xEF\xBB\xBF" + text.toUtf8(), error);
}

bool writeHtml(const ExportTable& table, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(error, file.errorString());
    QString html = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\">"
                                  "</head>\r\n<body>\r\n<table border=\"1\">\r\n<tr>");
    for (const QString& title : table.titles)
        html += QStringLiteral("<th>") + title.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\r\n");
    for (int row : table.rowOrder) {
        html += QStringLiteral("<tr>");
        for (int field : table.fields) {
            // Alignment follows the field's kind and not the cell's content, so an empty cell in a
            // number column is right-aligned too.
            const bool right = isNumber(table.rows->fieldKind(field));
            html += right ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>");
            html += table.rows->displayText(row, field).toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\r\n");
    }
    html += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return commit(file, html.toUtf8(), error);
}

bool writeWorkbook(const ExportTable& table, const QString& path, QString* error)
{
    // The workbook is built beside the target and moved over it when complete.
    const QFileInfo target(path);
    // Sharing the target's folder keeps the final rename on one file system. For "/out/list.xlsx"
    // the partial file is "/out/.list.xlsx.part".
    const QString partial =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
    const QByteArray partialName = QFile::encodeName(partial);
    const QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options = {};
    // In this mode a row is flushed once a later row is begun, so the titles must be written
    // before the data and `line` may only grow.
    options.constant_memory = LXW_TRUE; // rows stream to disk in order
    // The options hold a bare pointer, so `tmpdir` has to be a named variable that outlives their
    // use.
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* workbook = workbook_new_opt(partialName.constData(), &options);
    if (!workbook)
        return failed(error, QStringLiteral("无法创建工作簿"));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* twoDecimals = workbook_add_format(workbook);
    format_set_num_format(twoDecimals, "0.00");
    // Dates go out as dates, shown as the grid shows them.
    lxw_format* dayFormat = workbook_add_format(workbook);
    format_set_num_format(dayFormat, "yyyy-mm-dd");
    lxw_format* momentFormat = workbook_add_format(workbook);
    format_set_num_format(momentFormat, "yyyy-mm-dd hh:mm:ss");

    const int columns = int(table.fields.size());
    for (int c = 0; c < columns; ++c) {
        // Pixels become character widths at 7 pixels each, with a minimum of 4: 70 pixels give 10,
        // and 20 pixels give 4. A column without a stored width counts as 100 pixels.
        const int pixels = c < int(table.widths.size()) ? table.widths[size_t(c)] : 100;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qMax(4.0, pixels / 7.0), nullptr);
    }
    for (int c = 0; c < columns && c < table.titles.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), table.titles[c].toUtf8().constData(), bold);

    QByteArray utf8;
    QString unixBreaks;
    QStringEncoder encode(QStringEncoder::Utf8);
    // Row 0 holds the titles.
    lxw_row_t line = 1;
    for (int row : table.rowOrder) {
        for (int c = 0; c < columns; ++c) {
            const int field = table.fields[size_t(c)];
            // A null leaves its cell empty instead of writing 0 or an empty text.
            if (table.rows->isNull(row, field))
                continue;
            const Kind kind = table.rows->fieldKind(field);
            if (isNumber(kind)) {
                // The cell keeps the value round4 returns; the money format changes only how it is
                // shown.
                const double value = money::round4(table.rows->number(row, field));
                worksheet_write_number(sheet, line, lxw_col_t(c), value,
                                       kind == Kind::Money ? twoDecimals : nullptr);
                continue;
            }
            lxw_datetime date;
            if ((kind == Kind::Date || kind == Kind::DateTime) &&
                toWorkbookDate(table.rows->value(row, field), &date)) {
                worksheet_write_datetime(sheet, line, lxw_col_t(c), &date,
                                         kind == Kind::Date ? dayFormat : momentFormat);
                continue;
            }
            // Text is encoded in place into one reused buffer: no copies per cell.
            const QString shown =
                table.rows->isTextField(field) ? QString() : table.rows->displayText(row, field);
            // The view owns no characters. They belong to the row set, to `shown` or to
            // `unixBreaks`, and each of these must stay unchanged until the text is encoded.
            QStringView text =
                table.rows->isTextField(field) ? table.rows->textView(row, field) : shown;
            // A carriage return would go out as "_x000D_", which some readers show.
            if (text.contains(u'\r')) {
                unixBreaks = text.toString();
                // The pair has to go first. If single carriage returns were replaced before it,
                // "a\r\nb" would end up with two line feeds.
                unixBreaks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                unixBreaks.replace(u'\r', u'\n');
                text = unixBreaks;
            }
            // A UTF-16 unit needs at most 3 bytes in UTF-8, and one more byte holds the
            // terminator: 2 characters reserve 7 bytes.
            utf8.resize(text.size() * 3 + 1);
            char* end = encode.appendToBuffer(utf8.data(), text);
            *end = '\0';
            worksheet_write_string(sheet, line, lxw_col_t(c), utf8.constData(), nullptr);
        }
        ++line;
    }
    // Closing writes the file and also frees the workbook, even on failure, so no sheet or format
    // pointer may be used afterwards.
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        QFile::remove(partial);
        return failed(error, QString::fromUtf8(lxw_strerror(closed)));
    }
    // QFile::rename does not overwrite, so an existing target is removed first, and only after the
    // new workbook has been closed without error.
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(partial);
        return failed(error, QStringLiteral("无法替换文件 %1").arg(path));
    }
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return failed(error, QStringLiteral("无法写入文件 %1").arg(path));
    }
    return true;
}

bool writeExport(ExportFormat format, const ExportTable& table, const QString& path, QString* error)
{
    switch (format) {
    case ExportFormat::Text:
        return writeText(table, path, error);
    case ExportFormat::Html:
        return writeHtml(table, path, error);
    case ExportFormat::Workbook:
        // Leaving the switch here lets the last statement return a result for every path.
        break;
    }
    return writeWorkbook(table, path, error);
}

} // namespace grid
