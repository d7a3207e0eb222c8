// The rows a list holds and shows: typed values, the full-text filter, the
// filter row, footers over the shown rows, the local sort and find.
#include "MemoryDatabase.h"
#include "core/SqlError.h"
#include "grid/Find.h"
#include "grid/ListModel.h"
#include "grid/SetupGrid.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace grid;

class TestGridRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsTypedValues();
    void fullTextFilter_data();
    void fullTextFilter();
    void cancellingShowsAllRows();
    void footersFollowFilters_data();
    void footersFollowFilters();
    void filterRowCriteria_data();
    void filterRowCriteria();
    void sortsByTypedValue();
    void findWrapsAround();

private:
    // Each test loads a model of its own, so filters and sorting do not carry over; only the
    // database is shared.
    void openList(ListModel& model);
    QSqlDatabase m_db;
};

void TestGridRows::initTestCase()
{
    // A MONEY column hands back 5 (integer) or 0.1 (real) row by row.
    m_db = memoryDatabase(
        "rows", {"create table hy (id integer primary key, mingcheng text, cardno text,"
                 " area text, pinyin text, jine money, jifen real, bkriqi text, beizhu text)",
                 "insert into hy values"
                 " (1, '王小明', 'A001', '老客户', 'wxm', 5, 10, '2026-12-18 09:15:00', ''),"
                 " (2, '李四', 'A002', '王府井', 'ls', 0.1, 3.5, '2026-12-17', ''),"
                 " (3, 'O''Neil', 'B003', NULL, 'on', 0.2, 2, '2026-12-18 23:59:59', ''),"
                 " (4, '张三', '王8', '', 'zs', 12.34, NULL, NULL, '王'),"
                 " (5, '赵六', 'C005', 'x', 'zl', NULL, 100, '2025-01-01', '')"});
}

// The tests address columns by their position here, from 0 for the name to 7 for the hidden
// calculated one, so inserting a column shifts their numbers. Columns are set before loading.
void TestGridRows::openList(ListModel& model)
{
    // Doubles the row's money. The value is found by field name, so it does not depend on where
    // jine stands.
    auto margin = [](const RowSet& rows, int row) {
        return QVariant(rows.number(row, rows.fieldIndex("jine")) * 2);
    };
    model.setColumns({
        text("mingcheng", "会员姓名").footerLabel("合计"),
        text("cardno", "会员卡号").count(),
        text("area", "描述"),
        money("jine", "金额").sum(),
        number("jifen", "积分").sum(),
        date("bkriqi", "办卡日期"),
        memo("beizhu", "备注"),
        money("double", "双倍").computed(margin).sum().hidden(),
    });
    model.load(m_db, "select * from hy order by id");
}

// The eight declared columns take indexes 0 to 7, then the query's remaining fields follow in
// query order: id is 8 and pinyin 9. Field names are matched without regard to case.
void TestGridRows::loadsTypedValues()
{
    ListModel model;
    openList(model);
    const RowSet& rows = model.rows();
    QCOMPARE(rows.rowCount(), 5);
    // The declared columns first, then the query's other fields.
    QCOMPARE(rows.fieldIndex("PINYIN"), 9);
    // Money shows two decimals whether the database returned the integer 5 or the real 0.1, while
    // a plain number shows no padding.
    QCOMPARE(rows.displayText(0, 3), QStringLiteral("5.00"));
    QCOMPARE(rows.displayText(1, 3), QStringLiteral("0.10"));
    QCOMPARE(rows.displayText(0, 4), QStringLiteral("10"));
    QCOMPARE(rows.displayText(1, 4), QStringLiteral("3.5"));
    // The stored value has the time 09:15:00; a date column shows the day alone.
    QCOMPARE(rows.displayText(0, 5), QStringLiteral("2026-12-18"));
    // NULL stays distinct from zero. The sort and the criteria depend on that.
    QVERIFY(rows.isNull(3, 4));
    QVERIFY(rows.isNull(4, 3));
    QCOMPARE(rows.value(2, "mingcheng").toString(), QStringLiteral("O'Neil"));
    // Calculated from the loaded row: 12.34 * 2.
    QCOMPARE(rows.value(3, "double").toDouble(), 24.68);
    QCOMPARE(model.data(model.index(0, 3), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
}

void TestGridRows::fullTextFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("names");
    const QStringList all{"王小明", "李四", "O'Neil", "张三", "赵六"};
    // 王 in a name, in a description and in a card number; not the memo's 王.
    QTest::newRow("王 in any text field") << "王" << true << QStringList{"王小明", "李四", "张三"};
    // With no hit the filter is not applied: the call returns false and the list stays full
    // instead of going empty.
    QTest::newRow("a text no row holds keeps all rows") << "钱七" << false << all;
    QTest::newRow("empty text removes the filter") << "" << false << all;
    QTest::newRow("blank text removes the filter") << "   " << false << all;
    QTest::newRow("a quote is just a character") << " O'Neil " << true << QStringList{"O'Neil"};
    QTest::newRow("without regard to case") << "o'n" << true << QStringList{"O'Neil"};
    // The pinyin field has no declared column, yet its text is searched too.
    QTest::newRow("hidden query field searched") << "wxm" << true << QStringList{"王小明"};
    QTest::newRow("numbers are not searched") << "12.34" << false << all;
    // If the sign worked as a wildcard, it would match rows and the call would return true.
    QTest::newRow("percent taken literally") << "%" << false << all;
}

void TestGridRows::fullTextFilter()
{
    QFETCH(QString, text);
    QFETCH(bool, on);
    QFETCH(QStringList, names);
    ListModel model;
    openList(model);
    QCOMPARE(DM_pas::FilterAllStringFields(model, text), on);
    QStringList shown;
    // Model rows count only what passes the filter, so this reads the list as the operator sees
    // it.
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.data(model.index(r, 0)).toString();
    QCOMPARE(shown, names);
}

void TestGridRows::cancellingShowsAllRows()
{
    ListModel model;
    openList(model);
    // Points of at least 3 leave rows 1, 2 and 5, and 王 is found in rows 1, 2 and 4. Both
    // conditions must hold, so two rows remain; clearFilters() then drops both at once.
    model.setCriterion(4, ">=3");
    QVERIFY(DM_pas::FilterAllStringFields(model, "王"));
    QCOMPARE(model.rowCount(), 2);
    model.clearFilters();
    QCOMPARE(model.rowCount(), 5);
    QVERIFY(model.fullText().isEmpty());
    // A list that is not open is left alone.
    ListModel closed;
    QVERIFY(!DM_pas::FilterAllStringFields(closed, "王"));
}

// Column -1 stands for no filter-row criterion. The expected texts are the footers of the card,
// money and points columns.
void TestGridRows::footersFollowFilters_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("fullText");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("points");
    // Money adds up as 5 + 0.1 + 0.2 + 12.34, and the NULL of row 5 adds nothing.
    QTest::newRow("all rows") << -1 << ""
                              << ""
                              << "5"
                              << "17.64"
                              << "115.5";
    // Rows 1, 2 and 4 remain: 5 + 0.1 + 12.34 in money and 10 + 3.5 in points.
    QTest::newRow("full-text filter") << -1 << ""
                                      << "王"
                                      << "3"
                                      << "17.44"
                                      << "13.5";
    // Rows 2 and 3 remain. The NULL money of row 5 does not pass as less than 1.
    QTest::newRow("filter row on money") << 3 << "<1"
                                         << ""
                                         << "2"
                                         << "0.30"
                                         << "5.5";
    QTest::newRow("both together") << 3 << "<1"
                                   << "王"
                                   << "1"
                                   << "0.10"
                                   << "3.5";
    // Only row 4 remains and its points are NULL, so the sum shows 0 and not an empty footer.
    QTest::newRow("filter row on text") << 0 << "三"
                                        << ""
                                        << "1"
                                        << "12.34"
                                        << "0";
}

void TestGridRows::footersFollowFilters()
{
    QFETCH(int, column);
    QFETCH(QString, criterion);
    QFETCH(QString, fullText);
    ListModel model;
    openList(model);
    if (column >= 0)
        model.setCriterion(column, criterion);
    // Set after the criterion and without removing it; the footers must reflect both.
    model.setFullText(fullText);
    QTEST(model.footerText(1), "count");
    QTEST(model.footerText(3), "money");
    QTEST(model.footerText(4), "points");
    QCOMPARE(model.footerText(0), QStringLiteral("合计"));
    // The hidden calculated column still sums, exactly.
    QCOMPARE(model.footerValue(7), model.footerValue(3) * 2);
}

void TestGridRows::filterRowCriteria_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<int>("rows");
    // Blanks between the operator and the number are accepted; 10 and 100 qualify.
    QTest::newRow("number with >=") << 4 << ">= 10" << 2;
    QTest::newRow("number, equal by default") << 4 << "3.5" << 1;
    // As in SQL, a NULL satisfies no comparison, so row 4 is left out and 10, 3.5 and 100 remain.
    QTest::newRow("not equal skips NULL") << 4 << "<>2" << 3;
    QTest::newRow("money exact at four decimals") << 3 << "=12.34" << 1;
    // Rows 1 and 3 carry the times 09:15:00 and 23:59:59, so comparing the full value with
    // midnight would find neither.
    QTest::newRow("a date matches the whole day") << 5 << "2026-12-18" << 2;
    QTest::newRow("dates before") << 5 << "<2026-12-18" << 2;
    // A value that cannot be read as a number empties the list, whereas blank text sets no
    // condition at all.
    QTest::newRow("unreadable value matches nothing") << 4 << "abc" << 0;
    QTest::newRow("blank is no criterion") << 4 << "  " << 5;
    QTest::newRow("text anywhere, any case") << 1 << "a00" << 2;
}

void TestGridRows::filterRowCriteria()
{
    QFETCH(int, column);
    QFETCH(QString, criterion);
    ListModel model;
    openList(model);
    model.setCriterion(column, criterion);
    QTEST(model.rowCount(), "rows");
}

void TestGridRows::sortsByTypedValue()
{
    ListModel model;
    openList(model);
    // Reads one column from top to bottom as shown. The model is captured by reference, so each
    // call sees its current order and filter.
    auto column = [&](int c) {
        QStringList values;
        for (int r = 0; r < model.rowCount(); ++r)
            values << model.data(model.index(r, c)).toString();
        return values;
    };
    // The NULL of row 4 comes first when ascending and, in the date sort below, last when
    // descending.
    model.sort(4, Qt::AscendingOrder); // 100 after 10 and 3.5: by number, not by text
    QCOMPARE(column(4), (QStringList{"", "2", "3.5", "10", "100"}));
    model.sort(5, Qt::DescendingOrder);
    QCOMPARE(column(5), (QStringList{"2026-12-18", "2026-12-18", "2026-12-17", "2025-01-01", ""}));
    // Filtering keeps the order; -1 goes back to the loaded order.
    model.setCriterion(4, ">2");
    QCOMPARE(column(0), (QStringList{"王小明", "李四", "赵六"}));
    model.sort(-1);
    QCOMPARE(column(0), (QStringList{"王小明", "李四", "赵六"}));
    // The criterion on points is still active, so only rows 1, 2 and 5 are sorted, with the NULL
    // money of row 5 first.
    model.sort(3, Qt::AscendingOrder);
    QCOMPARE(column(3), (QStringList{"", "0.10", "5.00"}));
}

// The search runs along the given columns row by row, starting beside the given cell, and an empty
// position starts it at the top. From (0, 0) the next 王 is the 王府井 in row 1, column 2.
void TestGridRows::findWrapsAround()
{
    ListModel model;
    openList(model);
    // The memo column 6 is left out, so the 王 in row 4's memo cannot be a hit.
    const QList<int> columns{0, 1, 2};
    CellPos at = findCell(model, columns, {}, "王", false);
    QCOMPARE(at.row, 0);
    QCOMPARE(at.column, 0);
    at = findCell(model, columns, at, "王", false);
    QCOMPARE(at.row, 1);
    QCOMPARE(at.column, 2);
    at = findCell(model, columns, {3, 1}, "王", false); // past the last one: back to the top
    QCOMPARE(at.row, 0);
    // Backwards from the first cell the search wraps to the bottom, passes the last row and stops
    // at the card 王8.
    at = findCell(model, columns, {0, 0}, "王", true);
    QCOMPARE(at.row, 3);
    QCOMPARE(at.column, 1);
    // With no hit the search ends after one round and returns a position whose found() is false.
    QVERIFY(!findCell(model, columns, {}, "钱七", false).found());
}

QTEST_MAIN(TestGridRows)
#include "test_grid_rows.moc"
