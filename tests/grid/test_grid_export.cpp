// "导出": the file naming rule, the workbook, text and HTML written from the
// grid's visible columns in their current order and its shown rows.
#include "FakeFileDialogs.h"
#include "MemoryDatabase.h"
#include "grid/Export.h"
#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest>

using namespace grid;

namespace
{

// One file of a zip archive (an .xlsx is one), read by an independent tool.
QByteArray unzipped(const QString& archive, const QString& member)
{
    QProcess unzip;
    // With -p, unzip writes only the member's bytes to standard output, so the result can go
    // straight into an XML reader. A member that is not there yields no bytes, and the checks
    // built on it then fail on missing rows.
    unzip.start("unzip", {"-p", archive, member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

// A cell's text with the workbook's "_x000D_" escapes of control characters undone.
QString cellText(QXmlStreamReader& xml)
{
    QString text = xml.readElementText();
    // Group 1 holds the four hex digits: "_x000D_" gives 000D, read in base 16 as 13, a carriage
    // return. Each replacement shortens the text, so the loop ends.
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    QRegularExpressionMatch match;
    while ((match = escape.match(text)).hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(),
                     QChar(match.captured(1).toUShort(nullptr, 16)));
    return text;
}

// One cell as the sheet's XML gives it, kept with its type and style so that tests can tell a real
// date number from a string that looks like one.
struct SheetCell {
    QString text; // shared or inline strings resolved; a number as written
    QString type; // the cell's "t": "s", "inlineStr", or empty for a number
    // Position in the cellXfs list of styles.xml, to be passed to formatCodeOf; a cell without the
    // attribute counts as style 0.
    int style = 0;
};

// The first sheet's cells, row by row.
QList<QList<SheetCell>> sheetCells(const QString& workbook)
{
    // Shared strings are kept in file order because cells refer to them by position: a cell of
    // type "s" with the value 2 means the third entry. This counts one "t" element per string.
    QStringList shared;
    QXmlStreamReader strings(unzipped(workbook, "xl/sharedStrings.xml"));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << cellText(strings);
    QList<QList<SheetCell>> rows;
    // The reader goes forward only, so the lists carry the state: "row" opens a list, "c" adds an
    // empty cell to it, and the "v" or "t" inside fills the text of that last cell. A cell absent
    // from the XML gets no placeholder, so a gap would shift the cells after it to the left.
    QXmlStreamReader sheet(unzipped(workbook, "xl/worksheets/sheet1.xml"));
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"row") {
            rows << QList<SheetCell>();
        } else if (sheet.name() == u"c") {
            rows.last() << SheetCell{{},
                                     sheet.attributes().value("t").toString(),
                                     sheet.attributes().value("s").toInt()};
        } else if (sheet.name() == u"v") {
            SheetCell& cell = rows.last().last();
            const QString v = sheet.readElementText();
            // Only type "s" holds an index; for a number the text stays exactly as written, so
            // "12.34" can be compared as a string.
            cell.text = cell.type == "s" ? shared.value(v.toInt()) : v;
        } else if (sheet.name() == u"t" && rows.last().last().type == "inlineStr") {
            rows.last().last().text = cellText(sheet);
        }
    }
    return rows;
}

// Keeps just the texts of sheetCells, for tests that compare whole rows and do not care about type
// or style.
QList<QStringList> sheetRows(const QString& workbook)
{
    QList<QStringList> rows;
    for (const QList<SheetCell>& cells : sheetCells(workbook)) {
        rows << QStringList();
        for (const SheetCell& cell : cells)
            rows.last() << cell.text;
    }
    return rows;
}

// The number format of a cell style: cellXfs' entry `style`, looked up in numFmts.
QString formatCodeOf(const QString& workbook, int style)
{
    QXmlStreamReader xml(unzipped(workbook, "xl/styles.xml"));
    QHash<int, QString> codes;
    QList<int> styles;
    // The style sheet has "xf" elements outside cellXfs too, and counting those would shift the
    // positions that cells refer to. The flag limits the list to the entries inside cellXfs.
    bool inCellStyles = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellStyles = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"numFmt")
            codes[xml.attributes().value("numFmtId").toInt()] =
                xml.attributes().value("formatCode").toString();
        else if (xml.name() == u"cellXfs")
            inCellStyles = true;
        else if (xml.name() == u"xf" && inCellStyles)
            styles << xml.attributes().value("numFmtId").toInt();
    }
    // Two lookups: style to numFmtId, then id to format code. A style out of range becomes -1 and
    // so an empty string, as does an id that numFmts does not declare.
    return codes.value(styles.value(style, -1));
}

// A day as a spreadsheet counts it: days since 1899-12-30, the time as a fraction.
double serialOf(const QDateTime& at)
{
    // 86400000 is the milliseconds in a day. 2026-12-18 10:30 is 46374 days plus 37800000 /
    // 86400000, which makes 46374.4375.
    return double(QDate(1899, 12, 30).daysTo(at.date())) +
           at.time().msecsSinceStartOfDay() / 86400000.0;
}

QString fileText(const QString& path)
{
    // A file that cannot be opened reads as empty, so a test must check for some expected text
    // before it checks that other text is absent.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestGridExport : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the class, while init runs before every test function and every data row. The
    // tables are therefore shared, and the tests here only select from them.
    void initTestCase();
    void init();
    void namesTheFileByFilter_data();
    void namesTheFileByFilter();
    void workbookReadsBack();
    void workbookDatesAreDates_data();
    void workbookDatesAreDates();
    void textKeepsRowsAndColumns();
    void htmlEscapesEveryCell();
    void cancelOrClosedListWritesNothing();
    void unwritableFileSaysWhy();

private:
    void makeGrid();
    QString exportAs(const QString& name, int filter);

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ListGrid> m_grid;
    QSqlDatabase m_db;
};

void TestGridExport::initTestCase()
{
    // The rows are picked for their edge cases: markup and double quotes with a date-time in the
    // first, a tab, a CR LF break and a NULL date in the second, and an apostrophe, a NULL text, a
    // negative amount and a bare date in the third.
    m_db = memoryDatabase(
        "export",
        {"create table hy (id integer primary key, mingcheng text, cardno text, area text,"
         " ye money, bkriqi text)",
         "insert into hy values (1, '王小明', 'A001', '<b>A&B \"老\"</b>', 12.34,"
         " '2026-12-18 10:30:00'), (2, '李四', 'A002', '一\t二\r\n三', 5, NULL),"
         " (3, 'O''Neil', 'B003', NULL, -0.5, '2025-01-01')"});
}

void TestGridExport::init()
{
    // Assigning alone would build the new home first and destroy the old one afterwards, so the
    // old one's cleanup would run against the new one. The reset puts the cleanup first.
    m_home.reset();
    m_home = std::make_unique<TestHome>();
    makeGrid();
}

void TestGridExport::makeGrid()
{
    m_grid = std::make_unique<ListGrid>();
    // The position in this list is the logical index that setCriterion and the header use: id is
    // 0, ye is 4. It stays the same when a column is moved on screen.
    m_grid->setColumns({
        integer("id", "编号").hidden(),
        text("mingcheng", "会员姓名"),
        text("cardno", "会员卡号"),
        text("area", "技师|描述"),
        money("ye", "余额"),
        date("bkriqi", "办卡日期"),
    });
    m_grid->open(m_db, "select * from hy order by id");
    DM_pas::SetupGrid(m_grid.get(), "hy_frm");
    // The operator moved the balance next to the name (the hidden id stays in front).
    m_grid->view()->horizontalHeader()->moveSection(4, 2);
}

// Returns the name as typed, without the suffix that the export adds, so callers append ".xlsx",
// ".txt" or ".html" themselves. An empty string means the export reported failure. The fake dialog
// is registered only for the length of this call.
QString TestGridExport::exportAs(const QString& name, int filter)
{
    FakeFileDialogs dialogs;
    dialogs.answer = {m_home->file(name), filter};
    if (!exportList(*m_grid))
        return {};
    return m_home->file(name);
}

void TestGridExport::namesTheFileByFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::newRow("report + txt") << "report" << 1 << "report.txt";
    // The suffix is added even when the typed name already ends in it, hence the doubled
    // ".xlsx.xlsx". The filter numbers follow the offered order: 0 xlsx, 1 txt, 2 html.
    QTest::newRow("report.xlsx + xlsx") << "report.xlsx" << 0 << "report.xlsx.xlsx";
    QTest::newRow("report.html + html") << "report.html" << 2 << "report.html.html";
    QTest::newRow("report + html") << "report" << 2 << "report.html";
    QTest::newRow("report.txt + xlsx") << "report.txt" << 0 << "report.txt.xlsx";
}

void TestGridExport::namesTheFileByFilter()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QCOMPARE(exportFileName(typed, filter), written);
    FakeFileDialogs dialogs;
    dialogs.answer = {m_home->file(typed), filter};
    QVERIFY(exportList(*m_grid));
    QCOMPARE(dialogs.offered, (QStringList{"xlsx (*.xlsx)", "txt (*.txt)", "html (*.html)"}));
    QVERIFY(QFile::exists(m_home->file(written)));
    // No row expects the typed name unchanged, so a file under that name would mean the suffix was
    // left off.
    QVERIFY(!QFile::exists(m_home->file(typed)));
    // The dialog moved the current directory; the export moves it back.
    QCOMPARE(QDir::currentPath(), m_home->path());
}

void TestGridExport::workbookReadsBack()
{
    // Only the shown rows go out.
    m_grid->model()->setCriterion(4, ">0");
    QVERIFY(!exportAs("members", 0).isEmpty());
    const QList<QStringList> rows = sheetRows(m_home->file("members.xlsx"));
    // Midnight gives the whole number 46374, which QString::number prints in full within its
    // default six digits. The 10:30 of the stored text must be gone, as this is a date column.
    const QString day = QString::number(serialOf(QDateTime(QDate(2026, 12, 18), QTime(0, 0))));
    const QList<QStringList> expected{
        {"会员姓名", "余额", "会员卡号", "技师 描述", "办卡日期"},
        {"王小明", "12.34", "A001", "<b>A&B \"老\"</b>", day},
    };
    // The title row plus two members: the criterion on logical column 4 keeps 12.34 and 5 and
    // drops -0.5.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], expected[0]);
    QCOMPARE(rows[1], expected[1]);
    // A line break is a plain line feed; a NULL date gives no cell.
    QCOMPARE(rows[2], (QStringList{"李四", "5", "A002", "一\t二\n三"}));
    QVERIFY(!unzipped(m_home->file("members.xlsx"), "xl/sharedStrings.xml").contains("_x000D_"));
    // Money keeps its two-decimal display format in the workbook.
    const QByteArray styles = unzipped(m_home->file("members.xlsx"), "xl/styles.xml");
    // The cells hold plain numbers such as 5, so two decimals on screen depend on this format
    // being in the style sheet.
    QVERIFY(styles.contains("formatCode=\"0.00\""));
}

void TestGridExport::workbookDatesAreDates_data()
{
    QTest::addColumn<bool>("withTime"); // a date-time column, else a date column
    QTest::addColumn<int>("row");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<QString>("format");
    const QDateTime sold(QDate(2026, 12, 18), QTime(10, 30));
    const QDateTime newYear(QDate(2025, 1, 1), QTime(0, 0));
    // The row number counts the rows left after the NULL date is filtered out: 0 is 王小明 with a
    // time, 1 is O'Neil with a bare date.
    QTest::newRow("date of a date-time text")
        << false << 0 << sold.date().startOfDay() << "yyyy-mm-dd";
    QTest::newRow("date") << false << 1 << newYear << "yyyy-mm-dd";
    QTest::newRow("date-time") << true << 0 << sold << "yyyy-mm-dd hh:mm:ss";
    QTest::newRow("date-time of a date text") << true << 1 << newYear << "yyyy-mm-dd hh:mm:ss";
}

void TestGridExport::workbookDatesAreDates()
{
    QFETCH(bool, withTime);
    QFETCH(int, row);
    QFETCH(QDateTime, expected);
    QFETCH(QString, format);
    m_grid->setColumns({text("mingcheng", "会员姓名"),
                        withTime ? dateTime("bkriqi", "办卡时间") : date("bkriqi", "办卡日期")});
    // Without the NULL date each remaining row has a second cell, so value(1) below is the date.
    // The sheet then has three rows: the titles and two members.
    m_grid->open(m_db, "select * from hy where bkriqi is not null order by id");
    const QString path = exportAs("dates", 0) + ".xlsx";
    const QList<QList<SheetCell>> rows = sheetCells(path);
    QCOMPARE(rows.size(), 3);
    // Row 0 of the sheet is the titles, hence row + 1. A missing cell would come back with an
    // empty type as well, and it is the number check that would catch it.
    const SheetCell cell = rows[row + 1].value(1);
    QVERIFY2(cell.type.isEmpty(), "a date is a number, not a string");
    QCOMPARE(cell.text.toDouble(), serialOf(expected));
    QCOMPARE(formatCodeOf(path, cell.style), format);
}

void TestGridExport::textKeepsRowsAndColumns()
{
    const QString path = exportAs("members", 1) + ".txt";
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file opens with the three-byte UTF-8 byte order mark, which mid(3) cuts off so that it
    // does not end up in the first title.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    QCOMPARE(lines.size(), 5); // titles, three rows, and the end of the last line
    QCOMPARE(lines[0], QStringLiteral("会员姓名\t余额\t会员卡号\t技师 描述\t办卡日期"));
    QCOMPARE(lines[1], QStringLiteral("王小明\t12.34\tA001\t<b>A&B \"老\"</b>\t2026-12-18"));
    // Tabs and line breaks separate cells and rows, so inside a cell each such character becomes a
    // space: one for the tab, two for CR LF. The NULL date still leaves its tab, which keeps the
    // column count equal.
    QCOMPARE(lines[2], QStringLiteral("李四\t5.00\tA002\t一 二  三\t"));
    QCOMPARE(lines[3], QStringLiteral("O'Neil\t-0.50\tB003\t\t2025-01-01"));
}

void TestGridExport::htmlEscapesEveryCell()
{
    // New columns take effect on the rows with the open that follows. The caption carries angle
    // brackets because titles need escaping as much as cells do.
    m_grid->setColumns({text("area", "<描述>"), text("mingcheng", "会员姓名")});
    m_grid->open(m_db, "select * from hy order by id");
    const QString html = fileText(exportAs("members", 2) + ".html");
    QVERIFY(html.contains("<meta charset=\"utf-8\">"));
    QVERIFY(html.contains("<th>&lt;描述&gt;</th>"));
    QVERIFY(html.contains("<td>&lt;b&gt;A&amp;B &quot;老&quot;&lt;/b&gt;</td>"));
    QVERIFY(html.contains("<td>O'Neil</td>"));
    // This would also hold for an empty text; the checks above prove that the file was written and
    // read.
    QVERIFY(!html.contains("<b>"));
}

void TestGridExport::cancelOrClosedListWritesNothing()
{
    FakeFileDialogs dialogs;
    // A default FileChoice stands for the operator's cancel.
    dialogs.answer = {};
    QVERIFY(!exportList(*m_grid));
    QCOMPARE(dialogs.asked, 1);
    // The fake has moved the current directory before it answers, so the export must restore it on
    // the cancel path too.
    QCOMPARE(QDir::currentPath(), m_home->path());
    m_grid->close();
    dialogs.answer = {m_home->file("report"), 1};
    QVERIFY(!exportList(*m_grid));
    QCOMPARE(dialogs.asked, 1); // a closed list does not even ask
    QVERIFY(QDir(m_home->path()).entryList(QDir::Files).isEmpty());
}

void TestGridExport::unwritableFileSaysWhy()
{
    FakeMessenger messages;
    for (int filter : {0, 1, 2}) {
        FakeFileDialogs dialogs;
        // The parent folder does not exist, so opening the file fails in each of the three
        // formats, and each failure must give exactly one message.
        dialogs.answer = {m_home->file("no/such/folder/report"), filter};
        QVERIFY(!exportList(*m_grid));
    }
    QCOMPARE(messages.shown().size(), 3);
    QVERIFY(messages.last().startsWith("无法写入文件"));
    QCOMPARE(m_grid->model()->rowCount(), 3);
}

QTEST_MAIN(TestGridExport)
#include "test_grid_export.moc"
