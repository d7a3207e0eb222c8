/*
 * Unpacks an .xlsx archive and turns its first worksheet into a Sheet of texts and dates. readXlsx
 * finds the sheet's part through the workbook's relations, then loads shared strings and date
 * styles into a SheetContext, because cells refer to both only by index. readSheet streams the
 * sheet's XML and hands the raw pieces of a cell to cellOf. Helpers stop the run by throwing
 * Refusal, which readXlsx turns into the returned message. Limits bounds the inflated size of a
 * part and the extent of the sheet.
 */
#include "workbook/FormatReaders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>
#include <minizip/unzip.h>

namespace workbook::detail
{

namespace
{

constexpr int maxRows = 1'048'576;
constexpr int maxColumns = 16'384;

// A part that cannot be read, or grows past the limit, ends the reading.
struct Refusal {
    QString message;
};

// The archive, closed on every way out. Opened through minizip's own file
// functions, for reading only.
class Archive
{
public:
    explicit Archive(const QString& path) : m_zip(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Archive()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    // A copy would close the same zip handle a second time.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    bool isOpen() const { return m_zip != nullptr; }
    unzFile handle() const { return m_zip; }

private:
    unzFile m_zip;
};

// One part of the archive inflated, never past `limit` bytes however large
// its entry claims to be; nothing when the archive has no such part.
std::optional<QByteArray> readPart(Archive& zip, const QString& name, qint64 limit)
{
    // 2: names compared without regard to case, as Excel does.
    if (unzLocateFile(zip.handle(), name.toUtf8().constData(), 2) != UNZ_OK)
        return std::nullopt;
    // An entry that exists but does not open is an error, unlike an absent one, which some callers
    // accept.
    if (unzOpenCurrentFile(zip.handle()) != UNZ_OK)
        throw Refusal{unreadableWorkbook};
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const int got = unzReadCurrentFile(zip.handle(), chunk, sizeof chunk);
        if (got < 0) {
            unzCloseCurrentFile(zip.handle());
            throw Refusal{unreadableWorkbook};
        }
        if (got == 0)
            break;
        // Tested on the bytes really inflated and before they are appended; a part of exactly
        // `limit` bytes still passes.
        if (bytes.size() + got > limit) {
            unzCloseCurrentFile(zip.handle());
            throw Refusal{workbookTooLarge};
        }
        bytes.append(chunk, got);
    }
    // A bad checksum shows only at the entry's end.
    if (unzCloseCurrentFile(zip.handle()) != UNZ_OK)
        throw Refusal{unreadableWorkbook};
    return bytes;
}

// For parts the reading cannot do without: what readPart reports as absent becomes a refusal here.
QByteArray requirePart(Archive& zip, const QString& name, qint64 limit)
{
    std::optional<QByteArray> bytes = readPart(zip, name, limit);
    if (!bytes)
        throw Refusal{unreadableWorkbook};
    return *bytes;
}

// Belongs after each reading loop: atEnd() is true after a parse error as well as at the
// document's end, so only this check tells a broken part from a complete one.
void requireWellFormed(const QXmlStreamReader& xml)
{
    if (xml.hasError())
        throw Refusal{unreadableWorkbook};
}

// The text of an <si> or <is> element, runs joined, phonetic runs left out;
// the reader stands on its start and ends on its end.
QString richText(QXmlStreamReader& xml)
{
    // Copied out, because the reader's name changes with the next readNext.
    const QString element = xml.name().toString();
    QString text;
    // Phonetic runs carry t elements of their own, so text is taken only at depth 0: the runs "AB"
    // and "C" with a phonetic run "x" between them give "ABC".
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == element)
                break;
        }
    }
    return text;
}

struct FirstSheet {
    QString part;
    bool date1904 = false;
    QString sharedStrings;
    QString styles;
};

// "xl/x/../y.xml" for a target of the workbook's relations.
QString partPath(const QString& target)
{
    // A target with a leading slash starts at the archive's root, others start in xl:
    // "/xl/styles.xml" and "styles.xml" both give "xl/styles.xml".
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

// Works in two passes: the workbook part gives the relation id of the first sheet listed, and the
// relations part turns that id into a path. The order in the workbook decides, not the names of
// the parts.
FirstSheet findFirstSheet(Archive& zip, const Limits& limits)
{
    FirstSheet found;
    QString relation;
    {
        QXmlStreamReader xml(requirePart(zip, QStringLiteral("xl/workbook.xml"), limits.partBytes));
        // Stops at the first sheet element. The format places workbookPr ahead of the sheets, so
        // the date system is known by then.
        while (!xml.atEnd() && relation.isEmpty()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = xml.attributes().value(QLatin1String("date1904")).toString();
                found.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                // The id attribute carries a namespace prefix that files may spell differently.
                // name() is the local part alone, which also keeps sheetId from matching.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        relation = a.value().toString();
            }
        }
        requireWellFormed(xml);
    }
    // Asked after the check for broken XML, so a damaged part is reported as unreadable and only a
    // sound one as having no sheet.
    if (relation.isEmpty())
        throw Refusal{noSheet};

    QXmlStreamReader xml(
        requirePart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), limits.partBytes));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // Types are matched by their ending, since the strict and the transitional form of the
        // format put different prefixes before it.
        const QString type = a.value(QLatin1String("Type")).toString();
        const QString target = partPath(a.value(QLatin1String("Target")).toString());
        if (a.value(QLatin1String("Id")) == relation)
            found.part = target;
        else if (type.endsWith(QLatin1String("/sharedStrings")))
            found.sharedStrings = target;
        else if (type.endsWith(QLatin1String("/styles")))
            found.styles = target;
    }
    requireWellFormed(xml);
    if (found.part.isEmpty())
        throw Refusal{unreadableWorkbook};
    // With no relation listed, the usual path is tried. If that part is absent too, readPart gives
    // nothing and the reader returns an empty set.
    if (found.sharedStrings.isEmpty())
        found.sharedStrings = QStringLiteral("xl/sharedStrings.xml");
    if (found.styles.isEmpty())
        found.styles = QStringLiteral("xl/styles.xml");
    return found;
}

// A string's place in the list is the index cells use, so each si element adds an entry, even an
// empty one; leaving one out would shift the texts after it.
QStringList readSharedStrings(Archive& zip, const QString& part, const Limits& limits)
{
    QStringList strings;
    const std::optional<QByteArray> bytes = readPart(zip, part, limits.partBytes);
    if (!bytes)
        return strings;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << richText(xml);
    }
    requireWellFormed(xml);
    return strings;
}

// Whether a number format shows a date: a day or a year outside quoted
// text, escapes and brackets.
bool isDateFormat(const QString& code)
{
    // "yyyy-mm-dd" is a date at its first y. "[Red]0.00" is not, because its d stands in brackets.
    // "h:mm" has neither day nor year and counts as a number; m decides nothing, as it can mean
    // months or minutes.
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (ch == QLatin1Char('\\'))
            ++i;
        else if (ch == QLatin1Char('['))
            ++bracket;
        else if (ch == QLatin1Char(']'))
            bracket = std::max(0, bracket - 1);
        else if (bracket == 0 && QStringLiteral("dDyY").contains(ch))
            return true;
    }
    return false;
}

// The styles (by index) whose number format is a date.
QSet<int> readDateStyles(Archive& zip, const QString& part, const Limits& limits)
{
    // Formats a workbook may use by id without defining them; they are consulted only when the
    // file has no numFmt under that id.
    static const QSet<int> builtInDates{14, 15, 16, 17, 22, 27, 28, 29, 30,
                                        31, 36, 50, 51, 52, 53, 54, 57, 58};
    QSet<int> dates;
    const std::optional<QByteArray> bytes = readPart(zip, part, limits.partBytes);
    if (!bytes)
        return dates;
    QHash<int, bool> custom;
    QXmlStreamReader xml(*bytes);
    // The styles part has xf elements outside cellXfs as well. A cell's style index counts only
    // those inside, so the others must not advance `index`.
    bool inCellXfs = false;
    int index = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            custom.insert(a.value(QLatin1String("numFmtId")).toInt(),
                          isDateFormat(a.value(QLatin1String("formatCode")).toString()));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int format = a.value(QLatin1String("numFmtId")).toInt();
            // The file's own definition wins over the built-in table. numFmts stands before
            // cellXfs in the format, so `custom` is filled by now.
            if (custom.contains(format) ? custom.value(format) : builtInDates.contains(format))
                dates.insert(index);
            // Advances for styles that are no dates too, as the index is a position among all of
            // them.
            ++index;
        }
    }
    requireWellFormed(xml);
    return dates;
}

// "BC12" as a zero-based column and row; false when it is no reference.
bool parseReference(QStringView ref, int& row, int& column)
{
    qsizetype i = 0;
    int c = 0;
    // Letters are base-26 digits from A = 1: for "BC12", B gives 2 and C gives 2 * 26 + 3 = 55, so
    // the result is column 54 and row 11. The test on c ends the loop before a long run of letters
    // could overflow it.
    while (i < ref.size() && ref[i].isLetter() && c <= maxColumns)
        c = c * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // The outputs are written only past this test, so a false result leaves the caller's row and
    // column as they were.
    if (c == 0 || !ok || r < 1 || r > maxRows || c > maxColumns)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

std::optional<QDate> serialDate(double serial, bool date1904)
{
    // The range test comes before the cast, which would be undefined for an infinite, NaN or huge
    // value.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return std::nullopt;
    // The fraction is the time of day and is dropped: 45356.75 in the 1900 system gives 5 March
    // 2024.
    const qint64 days = qint64(std::floor(serial));
    if (date1904)
        return QDate(1904, 1, 1).addDays(days);
    // Serials below 61 count the 29th of February 1900 that never was.
    return days < 61 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
}

// What cells point to but do not hold themselves; it has to be complete before the first cell is
// converted.
struct SheetContext {
    QStringList strings;
    QSet<int> dateStyles;
    bool date1904 = false;
};

Cell cellOf(const QString& type, const QString& value, const QString& inlineText, int style,
            const SheetContext& context)
{
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        // An index without a string means a damaged file. Refusing it keeps a cell from being
        // imported silently blank.
        if (!ok || index < 0 || index >= context.strings.size())
            throw Refusal{unreadableWorkbook};
        return {context.strings[index], std::nullopt};
    }
    if (type == QLatin1String("inlineStr"))
        return {inlineText, std::nullopt};
    if (type == QLatin1String("b"))
        return {value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE")
                                                      : QStringLiteral("FALSE"),
                std::nullopt};
    if (type == QLatin1String("d")) {
        // Only the day is kept: "2024-03-05T08:00:00" becomes "2024-03-05". Text that gives no day
        // is passed on whole, without a date.
        const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
        if (date.isValid())
            return {date.toString(QStringLiteral("yyyy-MM-dd")), date};
        return {value, std::nullopt};
    }
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return {value, std::nullopt};
    // A number, the type given or not.
    if (value.isEmpty())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return {value, std::nullopt};
    // A date style alone is not enough: a serial that serialDate turns down, such as a negative
    // one, falls through and stays a number.
    if (context.dateStyles.contains(style))
        if (const std::optional<QDate> date = serialDate(number, context.date1904))
            return {date->toString(QStringLiteral("yyyy-MM-dd")), date};
    return {numberText(number), std::nullopt};
}

Sheet readSheet(const QByteArray& bytes, const SheetContext& context, const Limits& limits)
{
    Sheet sheet;
    QXmlStreamReader xml(bytes);
    // Position of the last row and cell read. The r attribute is optional on both elements, and
    // one without it follows directly on the one before.
    int row = -1;
    int column = -1;
    qint64 cells = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            // Text that is no number converts to 0, becomes -1 here and is refused by the next
            // test.
            const int next = r.isEmpty() ? row + 1 : r.toInt() - 1;
            if (next < 0 || next >= maxRows)
                throw Refusal{unreadableWorkbook};
            row = next;
            // Puts a first cell without a reference in column 0.
            column = -1;
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QStringView ref = a.value(QLatin1String("r"));
            int r = std::max(row, 0);
            int c = column + 1;
            if (!ref.isEmpty() && !parseReference(ref, r, c))
                throw Refusal{unreadableWorkbook};
            // Needed for cells without a reference, whose column is counted on from the last;
            // parseReference has already checked the others.
            if (c >= maxColumns)
                throw Refusal{unreadableWorkbook};
            // A cell's own reference overrides the number of its row element, and cells after it
            // count on from there.
            row = r;
            column = c;
            const QString type = a.value(QLatin1String("t")).toString();
            // A cell without a style attribute gets 0, the first style.
            const int style = a.value(QLatin1String("s")).toInt();
            QString value;
            QString inlineText;
            // Reads to the cell's end and gathers both kinds of content, as cellOf decides by type
            // which one counts. A formula itself is passed over; its stored result in v is taken.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("v"))
                    value = xml.readElementText();
                else if (xml.name() == QLatin1String("is"))
                    inlineText = richText(xml);
            }
            // Two bounds, both tested before the sheet grows: the cells read so far, which also
            // catches a file repeating one reference, and the range this cell would span. A lone
            // cell at XFD1048576 would make 1,048,576 * 16,384 = 17,179,869,184 cells, far past
            // the default limit, from a tiny file.
            if (++cells > limits.cells ||
                qint64(std::max(sheet.rowCount(), r + 1)) * std::max(sheet.columnCount(), c + 1) >
                    limits.cells)
                throw Refusal{workbookTooLarge};
            Cell cell = cellOf(type, value, inlineText, style, context);
            if (cell.text.isEmpty())
                sheet.extendTo(r + 1, c + 1); // a formatted empty cell is in the used range
            else
                sheet.setCell(r, c, std::move(cell));
        }
    }
    requireWellFormed(xml);
    return sheet;
}

} // namespace

core::Result<Sheet> readXlsx(const QString& path, const Limits& limits)
{
    Archive zip(path);
    if (!zip.isOpen())
        return core::Outcome::refused(unreadableWorkbook);
    try {
        const FirstSheet first = findFirstSheet(zip, limits);
        SheetContext context;
        context.date1904 = first.date1904;
        // Strings and styles may both be absent. Cells that refer to a shared string are then
        // refused, and numbers stay numbers for want of a date style; only the sheet's own part is
        // required.
        context.strings = readSharedStrings(zip, first.sharedStrings, limits);
        context.dateStyles = readDateStyles(zip, first.styles, limits);
        return readSheet(requirePart(zip, first.part, limits.partBytes), context, limits);
    } catch (const Refusal& refusal) {
        return core::Outcome::refused(refusal.message);
    }
}

} // namespace workbook::detail
