// The list grid as an operator uses it: the saved layout in data/config.ini,
// the sort by title clicks, the filter row with its footers and refresh.
#include "MemoryDatabase.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace grid;

class TestGridLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fitsColumnsWithoutLayoutFile();
    void layoutRoundTrip();
    void savingOneGridLeavesOthersAlone();
    void defaultWidthsShowTitlesAndDates();
    void menuItemsPerGrid_data();
    void menuItemsPerGrid();
    void failedSaveSaysSo();
    void titleClicksSortUpThenDown();
    void filterRowNarrowsRowsAndFooters();
    void refreshKeepsCurrentRow();

private:
    // The section is the name under which the grid's layout is looked up in and saved to
    // config.ini; two grids with the same section share one layout.
    std::unique_ptr<ListGrid> makeGrid(const QString& section);
    // A second list, of dates over no rows, as a page shows it before a member is read.
    std::unique_ptr<ListGrid> makeDateGrid(const QString& section);
    // Widths by logical column, so lists taken from two grids can be compared even if the columns
    // were moved.
    static QList<int> widths(const ListGrid& grid);
    QString configPath() const { return m_home->file("data/config.ini"); }
    void writeConfig(const QByteArray& bytes);
    QByteArray readConfig() const;

    std::unique_ptr<TestHome> m_home;
    // Shared by all tests of the class, unlike the home, so a test that changes rows has to put
    // them back.
    QSqlDatabase m_db;
};

void TestGridLayout::initTestCase()
{
    // Five rows with amounts of 1.5 times the id: 1.5, 3, 4.5, 6 and 7.5, in total 22.5. The
    // footer, filter and sort checks below rest on these numbers.
    QStringList sql{"create table xs (id integer primary key, czhymc text, hycardno text,"
                    " beizhu text, jine money)"};
    for (int i = 1; i <= 5; ++i)
        sql << QStringLiteral("insert into xs values (%1, '会员%1', 'A00%1', "
                              "'一段很长很长很长很长很长很长很长很长的描述文字', %2)")
                   .arg(i)
                   .arg(i * 1.5);
    m_db = memoryDatabase("layout", sql);
}

void TestGridLayout::init()
{
    m_home.reset(); // the old home would unset the new one when it goes
    m_home = std::make_unique<TestHome>();
}

std::unique_ptr<ListGrid> TestGridLayout::makeGrid(const QString& section)
{
    auto grid = std::make_unique<ListGrid>();
    // Logical indexes used throughout: 0 id, 1 name, 2 card number, 3 description, 4 amount. The
    // 60 on id is a design width that its one-digit values do not need.
    grid->setColumns({
        integer("id", "编号").withWidth(60),
        text("czhymc", "会员姓名").footerLabel("合计"),
        text("hycardno", "会员卡号").count(),
        text("beizhu", "描述"),
        money("jine", "金额").sum(),
    });
    grid->resize(900, 400);
    grid->open(m_db, "select * from xs order by id");
    DM_pas::SetupGrid(grid.get(), section);
    return grid;
}

std::unique_ptr<ListGrid> TestGridLayout::makeDateGrid(const QString& section)
{
    // There is no open call, so the model has columns and no rows, and the widths can come only
    // from the titles and the column kinds.
    auto grid = std::make_unique<ListGrid>();
    grid->setColumns({
        text("hycardno", "卡号"),
        date("buyriqi", "购买日期"),
        dateTime("lrsj", "录入时间"),
        money("jine", "本次消费金额"),
        text("beizhu", "技师|姓名"),
    });
    grid->resize(900, 400);
    DM_pas::SetupGrid(grid.get(), section);
    return grid;
}

QList<int> TestGridLayout::widths(const ListGrid& grid)
{
    QList<int> sizes;
    // A hidden column reports width 0 here.
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        sizes << grid.view()->columnWidth(c);
    return sizes;
}

void TestGridLayout::writeConfig(const QByteArray& bytes)
{
    QFile file(configPath());
    // WriteOnly truncates, so the bytes given replace the whole file. A failing QVERIFY in a
    // helper marks the test as failed but returns only from the helper.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TestGridLayout::readConfig() const
{
    QFile file(configPath());
    // A missing file reads as empty, the same as a file without content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestGridLayout::fitsColumnsWithoutLayoutFile()
{
    auto grid = makeGrid("xs_ck_frm");
    QHeaderView* header = grid->view()->horizontalHeader();
    // The long description is wider than its design width; the number narrower.
    QVERIFY(header->sectionSize(3) > 200);
    // All five rows hold the same description, so the first one serves as the longest.
    const QString longest = grid->model()->data(grid->model()->index(0, 3)).toString();
    QVERIFY(header->sectionSize(3) >= grid->view()->fontMetrics().horizontalAdvance(longest));
    QVERIFY(header->sectionSize(0) < 60);
    QVERIFY(!QFile::exists(configPath())); // only "保存布局" writes the file
    QCOMPARE(grid->view()->palette().color(QPalette::AlternateBase), QColor(235, 235, 235));
    QCOMPARE(grid->view()->selectionBehavior(), QAbstractItemView::SelectRows);
}

void TestGridLayout::layoutRoundTrip()
{
    FakeMessenger messages;
    const QByteArray other = "[MainForm_frmDBGrideh1]\r\nColumn.jine=0,77,1,0,7,0\r\n";
    // Taken before any config file exists, as the reference for a width nobody changed. The
    // temporary grid is gone at the end of the line.
    const int fitted = makeGrid("xs_ck_frm")->view()->columnWidth(3);
    writeConfig(other);
    {
        auto grid = makeGrid("xs_ck_frm"); // no section yet: as without the file
        QHeaderView* header = grid->view()->horizontalHeader();
        QCOMPARE(header->sectionSize(3), fitted);
        // moveSection takes screen positions, while resizeSection, setColumnHidden and
        // setSortIndicator take logical indexes. Here the two still agree; after this move the
        // order is 3, 0, 1, 2, 4.
        header->moveSection(3, 0); // 描述 to the front
        header->resizeSection(1, 150);
        grid->view()->setColumnHidden(2, true);
        header->setSortIndicator(4, Qt::DescendingOrder);
        QVERIFY(grid->saveLayout());
        QCOMPARE(messages.last(), QStringLiteral("列状态保存成功!"));
    }
    // Compared as bytes from the start of the file, so the foreign section has to keep its place,
    // its line ends and the spelling of its name.
    QVERIFY(readConfig().startsWith(other)); // the other grid's section is untouched

    auto grid = makeGrid("XS_CK_FRM"); // found without regard to case
    QHeaderView* header = grid->view()->horizontalHeader();
    // The hidden column 2 keeps its place in the order, so it would reappear where it was.
    QCOMPARE(grid->columnsInOrder(), (QList<int>{3, 0, 1, 2, 4}));
    QCOMPARE(header->sectionSize(1), 150);
    QCOMPARE(header->sectionSize(3), fitted);
    QVERIFY(header->isSectionHidden(2));
    QCOMPARE(header->sortIndicatorSection(), 4);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The restored sort must reach the rows and not just the arrow: descending by amount puts 5 *
    // 1.5 = 7.50 first.
    QCOMPARE(grid->model()->data(grid->model()->index(0, 4)).toString(), QStringLiteral("7.50"));

    // Saving again replaces the section: one entry per key, nothing left over.
    header->moveSection(0, 4);
    QVERIFY(grid->saveLayout());
    const QString text = QString::fromUtf8(readConfig());
    QCOMPARE(text.count("Column.czhymc"), 1);
    // The grid was opened as XS_CK_FRM, yet count is case-sensitive, so the section must keep its
    // first spelling and not gain a second one in capitals.
    QCOMPARE(text.count("[xs_ck_frm]"), 1);
    auto again = makeGrid("xs_ck_frm");
    // Moving screen position 0 to 4 took the description from the front to the end: 3, 0, 1, 2, 4
    // became 0, 1, 2, 4, 3.
    QCOMPARE(again->columnsInOrder(), (QList<int>{0, 1, 2, 4, 3}));
}

void TestGridLayout::savingOneGridLeavesOthersAlone()
{
    FakeMessenger messages;
    // Both references are measured while no layout file exists, one for a grid with rows and one
    // for a grid without.
    const QList<int> names = widths(*makeGrid("xs_ck_frm"));
    const QList<int> dates = widths(*makeDateGrid("MainForm_frmDBGridEh2"));
    {
        auto saved = makeGrid("MainForm_frmDBGridEh1");
        saved->view()->horizontalHeader()->resizeSection(1, 40);
        QVERIFY(saved->saveLayout()); // creates data/config.ini
    }
    QVERIFY(QFile::exists(configPath()));
    // The file now exists but has no section for these two grids, so their widths must equal those
    // measured without it.
    QCOMPARE(widths(*makeGrid("xs_ck_frm")), names);
    QCOMPARE(widths(*makeDateGrid("MainForm_frmDBGridEh2")), dates);
    QCOMPARE(makeGrid("MainForm_frmDBGridEh1")->view()->columnWidth(1), 40);

    // A column the saved section does not name keeps its default width too.
    writeConfig("[MainForm_frmDBGridEh2]\r\nColumn.hycardno=0,55,1,0,7,0\r\n");
    const QList<int> partly = widths(*makeDateGrid("MainForm_frmDBGridEh2"));
    // The second number of a Column entry is the width, here 55 for hycardno. The other four
    // columns are not named and must match the earlier defaults.
    QCOMPARE(partly.first(), 55);
    QCOMPARE(partly.mid(1), dates.mid(1));
}

void TestGridLayout::defaultWidthsShowTitlesAndDates()
{
    // A file holding only a foreign section, so the defaults are tested with a layout file
    // present.
    writeConfig("[tceshi_frm]\r\nRowHeight=20\r\n");
    auto grid = makeDateGrid("xs_ck_frm");
    const QFontMetrics metrics = grid->view()->fontMetrics();
    QHeaderView* header = grid->view()->horizontalHeader();
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                 qPrintable(grid->columns()[c].caption));
    // The grid has no rows to measure, so room for a full date, and for a date with time in the
    // next column, must come from the column kind.
    QVERIFY(header->sectionSize(1) > metrics.horizontalAdvance("2026-12-31"));
    QVERIFY(header->sectionSize(2) > metrics.horizontalAdvance("2026-12-31 23:59:59"));

    // Rows fit, up to a width that leaves room for the other columns.
    auto rows = makeGrid("xs_ck_frm");
    QVERIFY(rows->view()->columnWidth(3) >=
            metrics.horizontalAdvance(rows->model()->data(rows->model()->index(0, 3)).toString()));
    // The grid is 900 wide; a fitted column may take at most 400 of it, however long its text.
    QVERIFY(rows->view()->columnWidth(3) <= 400);
}

void TestGridLayout::menuItemsPerGrid_data()
{
    QTest::addColumn<int>("declared"); // -1: the grid declares nothing
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("default") << -1
                             << QStringList{"保存布局", "查看明细", "显示过滤栏", "取消过滤栏"};
    // The form's own 查看明细 is not part of the declared set and shows in every case, between the
    // save item and the filter items.
    QTest::newRow("save only") << int(MenuItem::SaveLayout) << QStringList{"保存布局", "查看明细"};
    QTest::newRow("own items only") << 0 << QStringList{"查看明细"};
    QTest::newRow("filter, no save") << int(MenuItem::ShowFilter | MenuItem::CancelFilter)
                                     << QStringList{"查看明细", "显示过滤栏", "取消过滤栏"};
}

void TestGridLayout::menuItemsPerGrid()
{
    QFETCH(int, declared);
    QFETCH(QStringList, captions);
    auto grid = makeGrid("xs_ck_frm");
    // Added before the menu is declared, so the test also shows that setMenuItems keeps actions
    // the form has already added.
    grid->addMenuAction("查看明细");
    if (declared >= 0)
        grid->setMenuItems(MenuItems::fromInt(declared));
    QCOMPARE(grid->menuCaptions(), captions);
    // Declaring the menu leaves the grid's other behaviour alone.
    grid->showFilterRow();
    QVERIFY(grid->filterRowVisible());
}

void TestGridLayout::failedSaveSaysSo()
{
    FakeMessenger messages;
    // mkpath creates a directory named config.ini, which cannot be opened as a file for writing.
    // Building the grid must still work with it in place.
    QVERIFY(QDir(m_home->path()).mkpath("data/config.ini")); // a folder where the file goes
    auto grid = makeGrid("xs_ck_frm");
    const int width = grid->view()->columnWidth(1);
    QVERIFY(!grid->saveLayout());
    // The whole list is compared, so a second message, or a success message beside the failure,
    // would fail the test.
    QCOMPARE(messages.texts(), QStringList{"列状态保存失败!"});
    QCOMPARE(grid->view()->columnWidth(1), width);
}

void TestGridLayout::titleClicksSortUpThenDown()
{
    auto grid = makeGrid("xs_ck_frm");
    // The header must be laid out and visible before mouse clicks at its coordinates can hit a
    // title.
    grid->show();
    QHeaderView* header = grid->view()->horizontalHeader();
    auto clickTitle = [&](int logical) {
        // A point five pixels inside the title's left edge and halfway down the header, in
        // viewport coordinates, where the click is sent.
        const QPoint at(header->sectionViewportPosition(logical) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    // Reads the id in the first shown row, which changes with the sort: id 1 has the smallest
    // amount, 1.50, and id 5 the largest, 7.50.
    auto firstId = [&] { return grid->model()->data(grid->model()->index(0, 0)).toString(); };
    clickTitle(4);
    QCOMPARE(header->sortIndicatorSection(), 4);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(firstId(), QStringLiteral("1"));
    clickTitle(4);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(firstId(), QStringLiteral("5"));
}

void TestGridLayout::filterRowNarrowsRowsAndFooters()
{
    auto grid = makeGrid("xs_ck_frm");
    grid->show();
    QStringList captions;
    for (QAction* action : grid->popupMenu()->actions())
        captions << action->text();
    // Without an action of the form's own, the menu is just the three built-in items, so index 1
    // below is the show-filter item.
    QCOMPARE(captions, (QStringList{"保存布局", "显示过滤栏", "取消过滤栏"}));
    grid->setShortFilterCaptions(true);
    QCOMPARE(grid->popupMenu()->actions().at(1)->text(), QStringLiteral("显示过滤"));

    grid->showFilterRow();
    QLineEdit* amount = grid->filterEditor("jine");
    QVERIFY(amount && amount->isVisible());
    // No Enter is sent, so the typed text alone has to narrow the rows. 4.5, 6 and 7.5 remain,
    // which gives the count 3 and the sum 18.00.
    QTest::keyClicks(amount, ">=4.5");
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->footerText("hycardno"), QStringLiteral("3"));
    QCOMPARE(grid->footerText("jine"), QStringLiteral("18.00"));
    // The text occurs in one row only, the name of id 5, so the sum falls to its 7.50.
    QVERIFY(DM_pas::FilterAllStringFields(grid.get(), "会员5"));
    QCOMPARE(grid->footerText("jine"), QStringLiteral("7.50"));

    // Has to undo both the amount criterion and the text search: with either left active the
    // footer could not return to 22.50.
    grid->cancelFilters();
    QVERIFY(!grid->filterRowVisible());
    QVERIFY(!amount->isVisible());
    QVERIFY(amount->text().isEmpty());
    QCOMPARE(grid->model()->rowCount(), 5);
    QCOMPARE(grid->footerText("jine"), QStringLiteral("22.50"));
}

void TestGridLayout::refreshKeepsCurrentRow()
{
    auto grid = makeGrid("xs_ck_frm");
    // View rows count from 0 and the list is ordered by id, so row 2 is id 3.
    grid->setCurrentViewRow(2);
    QCOMPARE(grid->currentValue("id").toLongLong(), 3);
    QSqlQuery q(m_db);
    QVERIFY(q.exec("delete from xs where id = 2"));
    grid->refresh();
    QCOMPARE(grid->model()->rowCount(), 4);
    // With id 2 gone, id 3 has moved from view row 2 to row 1. The current row must follow the
    // record and not the position, which would now give id 4.
    QCOMPARE(grid->currentValue("id").toLongLong(), 3);
    QVERIFY(q.exec("delete from xs where id = 3"));
    grid->refresh();
    // The current record itself is gone now, so the grid falls back to the first row.
    QCOMPARE(grid->currentValue("id").toLongLong(), 1);
    // Restores the shared table's ids and amounts, 3 and 4.5, on which the sums of the other tests
    // depend.
    QVERIFY(
        q.exec("insert into xs values (2, '会员2', 'A002', '', 3), (3, '会员3', 'A003', '', 4.5)"));
}

QTEST_MAIN(TestGridLayout)
#include "test_grid_layout.moc"
