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
    unzip.start("unzip", {"-p", archive, member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

// A cell's text with the workbook's "_x000D_" escapes of control characters undone.
QString cellText(QXmlStreamReader& xml)
{
    QString text = xml.readElementText();
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    QRegularExpressionMatch match;
    while ((match = escape.match(text)).hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(),
                     QChar(match.captured(1).toUShort(nullptr, 16)));
    return text;
}

// The first sheet's cells as text, row by row, with shared or inline strings.
QList<QStringList> sheetRows(const QString& workbook)
{
    QStringList shared;
    QXmlStreamReader strings(unzipped(workbook, "xl/sharedStrings.xml"));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << cellText(strings);
    QList<QStringList> rows;
    QXmlStreamReader sheet(unzipped(workbook, "xl/worksheets/sheet1.xml"));
    QString type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"row")
            rows << QStringList();
        else if (sheet.name() == u"c")
            type = sheet.attributes().value("t").toString();
        else if (sheet.name() == u"v")
            rows.last() << (type == "s" ? shared.value(sheet.readElementText().toInt())
                                        : sheet.readElementText());
        else if (sheet.name() == u"t" && type == "inlineStr")
            rows.last() << cellText(sheet);
    }
    return rows;
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestGridExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void namesTheFileByFilter_data();
    void namesTheFileByFilter();
    void workbookReadsBack();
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
    m_home.reset();
    m_home = std::make_unique<TestHome>();
    makeGrid();
}

void TestGridExport::makeGrid()
{
    m_grid = std::make_unique<ListGrid>();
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
    QTest::newRow("report.xlsx + xlsx") << "report.xlsx" << 0 << "report.xlsx.xlsx";
    QTest::newRow("report.html + html") << "report.html" << 2 << "report.html.htm";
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
    const QList<QStringList> expected{
        {"会员姓名", "余额", "会员卡号", "技师 描述", "办卡日期"},
        {"王小明", "12.34", "A001", "<b>A&B \"老\"</b>", "2026-12-18"},
    };
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], expected[0]);
    QCOMPARE(rows[1], expected[1]);
    QCOMPARE(rows[2], (QStringList{"李四", "5", "A002", "一\t二\r\n三"})); // NULL date: no cell
    // Money keeps its two-decimal display format in the workbook.
    const QByteArray styles = unzipped(m_home->file("members.xlsx"), "xl/styles.xml");
    QVERIFY(styles.contains("formatCode=\"0.00\""));
}

void TestGridExport::textKeepsRowsAndColumns()
{
    const QString path = exportAs("members", 1) + ".txt";
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    QCOMPARE(lines.size(), 5); // titles, three rows, and the end of the last line
    QCOMPARE(lines[0], QStringLiteral("会员姓名\t余额\t会员卡号\t技师 描述\t办卡日期"));
    QCOMPARE(lines[1], QStringLiteral("王小明\t12.34\tA001\t<b>A&B \"老\"</b>\t2026-12-18"));
    QCOMPARE(lines[2], QStringLiteral("李四\t5.00\tA002\t一 二  三\t"));
    QCOMPARE(lines[3], QStringLiteral("O'Neil\t-0.50\tB003\t\t2025-01-01"));
}

void TestGridExport::htmlEscapesEveryCell()
{
    m_grid->setColumns({text("area", "<描述>"), text("mingcheng", "会员姓名")});
    m_grid->open(m_db, "select * from hy order by id");
    const QString html = fileText(exportAs("members", 2) + ".htm");
    QVERIFY(html.contains("<meta charset=\"utf-8\">"));
    QVERIFY(html.contains("<th>&lt;描述&gt;</th>"));
    QVERIFY(html.contains("<td>&lt;b&gt;A&amp;B &quot;老&quot;&lt;/b&gt;</td>"));
    QVERIFY(html.contains("<td>O'Neil</td>"));
    QVERIFY(!html.contains("<b>"));
}

void TestGridExport::cancelOrClosedListWritesNothing()
{
    FakeFileDialogs dialogs;
    dialogs.answer = {};
    QVERIFY(!exportList(*m_grid));
    QCOMPARE(dialogs.asked, 1);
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
        dialogs.answer = {m_home->file("no/such/folder/report"), filter};
        QVERIFY(!exportList(*m_grid));
    }
    QCOMPARE(messages.shown().size(), 3);
    QVERIFY(messages.last().startsWith("无法写入文件"));
    QCOMPARE(m_grid->model()->rowCount(), 3);
}

QTEST_MAIN(TestGridExport)
#include "test_grid_export.moc"
