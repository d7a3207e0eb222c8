// List printing: the column-title variables 列1..列N in the grid's current
// order, and the list's rows handed to its template.
#include "MemoryDatabase.h"
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "grid/SetupGrid.h"
#include "report/DefaultTemplates.h"
#include "report/Report.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QHeaderView>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace grid;

namespace
{

// The second text is the name under which the report holds the list's rows; listPrintsItsShownRows
// fetches the dataset by it.
const ListReport kRecords{"report\\3_会员消费查看.fr3", "3_会员消费查看", TitleLevels::Whole};

// The position in this list is the column's index and, until a layout is saved, its place in the
// grid. The hidden 编号 comes last and so becomes 列12.
QList<Column> twelveColumns()
{
    return {
        text("czhymc", "会员姓名"), text("hycardno", "会员卡号"),  date("buyriqi", "购买日期"),
        text("KeHZDH", "客户账单"), text("area", "描述"),          text("dianhua", "电话"),
        text("dizhi", "地址"),      text("cpbianhao", "消费描述"), money("jine", "金额").sum(),
        number("jifen", "积分"),    date("bkriqi", "办卡日期"),    integer("id", "编号").hidden()};
}

} // namespace

class TestGridPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void variablesFollowTheColumnOrder();
    void twoLevelTitles_data();
    void twoLevelTitles();
    void missingTemplateOpensNothing();
    void listPrintsItsShownRows();

private:
    std::unique_ptr<ListGrid> openRecords(const QString& section = "xs_ck_frm");

    // Held by pointer so that init() can replace it between tests.
    std::unique_ptr<TestHome> m_home;
    QSqlDatabase m_db;
};

// The database lives in memory, apart from the TestHome, so it outlasts the replacement of the
// home before each test.
void TestGridPrinting::initTestCase()
{
    m_db = memoryDatabase(
        "printing",
        {"create table xs (id integer primary key, czhymc text, hycardno text, buyriqi text,"
         " KeHZDH text, area text, dianhua text, dizhi text, cpbianhao text, jine money,"
         " jifen real, bkriqi text)",
         "insert into xs values (1, '王小明', 'A001', '2026-12-18 10:30:00', 'K1', '', '138',"
         " '', '洗剪吹', 88.5, 8, '2026-01-02'), (2, '李四', 'A002', '2026-12-18 11:00:00',"
         " 'K2', '', '139', '', '烫发', 100, 10, '2026-03-04')"});
}

void TestGridPrinting::init()
{
    // The old home must be gone before the next one is built. The assignment alone would construct
    // the new one while the old one still existed.
    m_home.reset();
    m_home = std::make_unique<TestHome>();
}

// Columns and rows are in place before SetupGrid runs with the section name. A layout saved under
// the same section comes back on the next call, which variablesFollowTheColumnOrder depends on.
// The caller owns the grid.
std::unique_ptr<ListGrid> TestGridPrinting::openRecords(const QString& section)
{
    auto grid = std::make_unique<ListGrid>();
    grid->setColumns(twelveColumns());
    grid->open(m_db, "select * from xs order by id");
    DM_pas::SetupGrid(grid.get(), section);
    return grid;
}

void TestGridPrinting::variablesFollowTheColumnOrder()
{
    FakeMessenger messages;
    report::Variables variables;
    // A leftover from an earlier fill, there to show that filling clears the old variables first.
    variables.set("店别", "旧值");
    {
        // This grid is destroyed at the end of the block, so the order seen by the second grid can
        // come only from the saved layout.
        auto grid = openRecords();
        FillColumnVariables(variables, grid->columns(), grid->columnsInOrder());
        QCOMPARE(variables.count(), 12); // the hidden 编号 counts; 店别 is cleared
        QCOMPARE(variables.names("列标题").size(), 12);
        // Each title ends in a carriage return and line feed, which belong to the value.
        QCOMPARE(variables.value("列1").toString(), QStringLiteral("会员姓名\r\n"));
        QCOMPARE(variables.value("列12").toString(), QStringLiteral("编号\r\n"));
        QVERIFY(!variables.contains("店别"));
        // The operator moves the third column to the front and saves the layout.
        grid->view()->horizontalHeader()->moveSection(2, 0);
        QVERIFY(grid->saveLayout());
    }
    auto grid = openRecords();
    // The same variables are filled again: 购买日期 has moved from place 3 to 1, and the two columns
    // before it slide to 2 and 3.
    FillColumnVariables(variables, grid->columns(), grid->columnsInOrder());
    QCOMPARE(variables.value("列1").toString(), QStringLiteral("购买日期\r\n"));
    QCOMPARE(variables.value("列2").toString(), QStringLiteral("会员姓名\r\n"));
    QCOMPARE(variables.value("列3").toString(), QStringLiteral("会员卡号\r\n"));
    QCOMPARE(variables.categoryOf("列3"), QStringLiteral("列标题"));
}

void TestGridPrinting::twoLevelTitles_data()
{
    // The level is passed as an int, which needs no metatype declaration, and is cast back in the
    // test.
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("first");
    QTest::newRow("whole title") << int(TitleLevels::Whole) << "转出会员|会员姓名\r\n";
    QTest::newRow("after the bar") << int(TitleLevels::AfterBar) << "会员姓名\r\n";
}

void TestGridPrinting::twoLevelTitles()
{
    QFETCH(int, levels);
    report::Variables variables;
    // The second title has no bar, so it must come out whole at either level.
    const QList<Column> columns{text("a", "转出会员|会员姓名"), text("b", "金额")};
    FillColumnVariables(variables, columns, {0, 1}, TitleLevels(levels));
    QTEST(variables.value("列1").toString(), "first");
    QCOMPARE(variables.value("列2").toString(), QStringLiteral("金额\r\n"));
}

// init() has just made a new home and no templates are installed in it, so preparing fails.
// Preparing, printing and designing each report this once, which makes three messages.
void TestGridPrinting::missingTemplateOpensNothing()
{
    FakeMessenger messages;
    auto grid = openRecords();
    report::Report report;
    QVERIFY(!prepareListReport(report, *grid, kRecords));
    QCOMPARE(messages.texts(), QStringList{"表格文件不存在"});
    printList(*grid, kRecords); // no preview opens: this would block otherwise
    designList(*grid, kRecords);
    QCOMPARE(messages.shown().size(), 3);
}

void TestGridPrinting::listPrintsItsShownRows()
{
    // The templates go into the home's report folder, matching the folder at the start of the path
    // in kRecords.
    QVERIFY(report::installDefaultTemplates(m_home->file("report")));
    auto grid = openRecords();
    // Only the first record has 王 in a text field, so one row must reach both the dataset and the
    // printed page.
    QVERIFY(DM_pas::FilterAllStringFields(grid.get(), "王"));
    report::Report report;
    QVERIFY(prepareListReport(report, *grid, kRecords));
    const report::Dataset* rows = report.dataset("3_会员消费查看");
    QVERIFY(rows);
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->value(0, "id").toLongLong(), 1); // hidden fields go too
    const QString pdf = m_home->file("list.pdf");
    QVERIFY(report.exportPdf(pdf));
    QProcess text;
    // Needs the pdftotext program on the path; without it waitForFinished() returns false and the
    // test fails. The final "-" sends the text to standard output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains("会员姓名") && printed.contains("购买日期"), qPrintable(printed));
    QVERIFY(printed.contains("王小明"));
    // The stored 88.5 is printed with two decimals, as a money column.
    QVERIFY(printed.contains("88.50"));
    QVERIFY(!printed.contains("李四"));
}

QTEST_MAIN(TestGridPrinting)
#include "test_grid_printing.moc"
