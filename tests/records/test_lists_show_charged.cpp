/*
 * Checks that three lists (staff sales, the member page of commissions, sales detail) show for
 * each sale line the amount stored with it instead of working it out again from price and
 * discounts. Each data row wraps one list's query and columns in a ListUnderTest; the test builds
 * a fresh ChargedShop, loads the list from it and compares sorted amounts and, where the list has
 * them, margins. The amounts must also add up to the sale headers in xs.
 */
#include "grid/rules/RowSet.h"
#include "kit/Money.h"
#include "records/SalesDetailQuery.h"
#include "staff/CommissionQuery.h"
#include "staff/StaffSalesQuery.h"
#include "support/TestHome.h"

#include <QtTest>
#include <algorithm>
#include <functional>

namespace
{

// The range takes in all four sales of the shop, which run from 10 to 13 December.
const QDate kFrom{2026, 12, 1};
const QDate kTo{2026, 12, 18};

// Sales whose lines were charged otherwise than price × quantity × member
// discount: a category discount (taken instead of the member's), a "折上折"
// line (both together), a plain member discount, a return of a category-
// discounted line, and a line from before amounts were kept beside lines.
// Goods cost 8 (洗发水) and 5 (剪发); 甲 handled and served everything.
struct ChargedShop {
    TestHome home;

    ChargedShop()
    {
        // The tables have to exist before the rows below can be inserted, so creating and opening
        // the database come first.
        home.createDatabase();
        home.open();
        const QStringList rows = {
            "insert into zy (id, mingcheng) values (1, '甲')",
            "insert into sp (id, mingcheng, danjia, splx) values "
            "(1, '洗发水', 8, '计库存商品'), (2, '剪发', 5, '服务项目')",
            "insert into hy (id, mingcheng, cardno) values (1, '张三', '1001')",
            "insert into xs (id, hybianhao, buyriqi, jine, zyid, KeHZDH) values "
            "(1, 1, '2026-12-10 10:00:00', 30, 1, 'A'), (2, 1, '2026-12-11 10:00:00', 54, 1, 'B'), "
            "(3, 1, '2026-12-12 10:00:00', -10, 1, ''), (4, 1, '2026-12-13 10:00:00', 10, 1, 'D')",
            "insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, Flzhekou, DoubleZK, jine, "
            "zyid, zytc) values "
            "(1, 1, 12.5, 3, 0.9, 0.8, 0, 30, 1, 3), "
            "(2, 1, 20, 2, 0.9, 0.5, 1, 18, 1, 2), "
            "(2, 2, 40, 1, 0.9, 1, 0, 36, 1, 4), "
            "(3, 1, 12.5, -1, 0.9, 0.8, 0, -10, 1, -1), "
            "(4, 2, 10, 1, 1, 1, 0, null, 1, 1)",
            "insert into xsjiezhang (xsid, jzlx) values (1, '现金'), (2, '现金'), (4, '现金')",
        };
        for (const QString& row : rows)
            home.exec(row);
    }
};

grid::RowSet load(Tdm& dm, const grid::Statement& statement, const QList<grid::Column>& columns)
{
    grid::RowSet rows;
    rows.setColumns(columns);
    rows.load(dm.database(), statement.sql, statement.binds);
    return rows;
}

// One list over the shop: its rows, and the names of its amount and margin.
struct ListUnderTest {
    // Held as a function because the data rows are built before any shop exists; the query runs
    // when the test hands over its Tdm.
    std::function<grid::RowSet(Tdm&)> rows;
    QString amount;
    QString margin; // empty: the list shows none
};

} // namespace

// Lets the struct travel through addColumn and QFETCH as a QVariant. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ListUnderTest)

class TestListsShowCharged : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saleLinesShowTheirStoredAmount_data()
    {
        QTest::addColumn<ListUnderTest>("list");
        QTest::newRow("staff sales") << ListUnderTest{
            [](Tdm& dm) {
                return load(dm, staff::staffSales(kFrom, kTo, 0), staff::staffSalesColumns());
            },
            "xjjine", "spml"};
        QTest::newRow("staff commissions, member page") << ListUnderTest{
            [](Tdm& dm) {
                return load(dm,
                            staff::memberCommissions({kFrom, kTo, 1}, staff::StaffRole::Any, {}),
                            staff::memberCommissionColumns());
            },
            "jine",
            {}};
        QTest::newRow("sales detail") << ListUnderTest{
            [](Tdm& dm) {
                return load(dm, records::salesDetail(kFrom, kTo), records::salesDetailColumns());
            },
            "jine", "spml"};
    }
    void saleLinesShowTheirStoredAmount()
    {
        QFETCH(ListUnderTest, list);
        ChargedShop shop;
        // A new shop for each data row, so no list can see what an earlier one did.
        const grid::RowSet rows = list.rows(shop.home.dm());
        QList<double> amounts;
        QList<double> margins;
        for (int r = 0; r < rows.rowCount(); ++r) {
            amounts << rows.number(r, rows.fieldIndex(list.amount));
            if (!list.margin.isEmpty())
                margins << rows.number(r, rows.fieldIndex(list.margin));
        }
        // Sorting makes the comparison independent of the order in which a list returns its rows.
        std::sort(amounts.begin(), amounts.end());
        QCOMPARE(amounts, (QList<double>{-10, 10, 18, 30, 36}));
        // The headers add up to 30 + 54 − 10 + 10 = 84, the same as −10 + 10 + 18 + 30 + 36.
        const double headers = shop.home.value("select sum(jine) from xs").toDouble();
        QVERIFY(money::equal(money::sumOf(amounts, [](double a) { return a; }), headers));
        if (list.margin.isEmpty())
            return;
        // Each amount less cost × quantity: 30 − 24, 18 − 16, 36 − 5, −10 + 8, 10 − 5.
        std::sort(margins.begin(), margins.end());
        // Already in ascending order, to match the sorted margins. value(i) yields 0 past the end
        // instead of asserting, and the size check after the loop catches a list with too few
        // rows.
        QList<double> expected{-2, 2, 5, 6, 31};
        for (int i = 0; i < margins.size(); ++i)
            QVERIFY2(money::equal(margins[i], expected.value(i)), qPrintable(QString::number(i)));
        QCOMPARE(margins.size(), expected.size());
    }
};

// Starts a core application without a GUI, which is enough for queries and row sets.
QTEST_GUILESS_MAIN(TestListsShowCharged)
#include "test_lists_show_charged.moc"
