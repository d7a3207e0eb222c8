/*
 * Runs the sales detail statement on the SaleDetailShop data and checks its rows without a form.
 * salesDetailOf loads a day range into a RowSet, and rowsOf turns the rows of one kind and goods
 * into short texts that a data table can list. The remaining tests check names, the ends of the
 * range and the day on which the range opens.
 */
#include "grid/rules/RowSet.h"
#include "records/SalesDetailQuery.h"
#include "test_sale_detail_fixture.h"

#include <QtTest>

namespace
{

// The columns are set before the load, and the tests then read the cells by those field names.
grid::RowSet salesDetailOf(SaleDetailShop& shop, const QDate& from, const QDate& to)
{
    grid::RowSet rows;
    rows.setColumns(records::salesDetailColumns());
    const grid::Statement detail = records::salesDetail(from, to);
    rows.load(shop.home.dm().database(), detail.sql, detail.binds);
    return rows;
}

// The rows of one kind and goods, as "price quantity discount amount margin" lines.
QStringList rowsOf(const grid::RowSet& rows, const QString& kind, const QString& goods)
{
    QStringList found;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.value(r, "xflx").toString() != kind || rows.value(r, "czspmc").toString() != goods)
            continue;
        QStringList cells;
        // A NULL becomes "-", so that a missing price cannot pass for a price of 0.
        // QString::number drops trailing zeros: 12.50 gives "12.5".
        for (const char* field : {"danjia", "shuliang", "zhekou", "jine", "spml"})
            cells << (rows.isNull(r, rows.fieldIndex(field))
                          ? QStringLiteral("-")
                          : QString::number(rows.value(r, field).toDouble()));
        found << cells.join(QLatin1Char(' '));
    }
    return found;
}

} // namespace

class TestSalesDetailQuery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The last figure is the amount less quantity × cost: the return gives -16 - (-2 × 8) = 0, a
    // haircut 40 - 5 = 35, the counts 200 - 10 × 6 = 140. The purchase of 0 counts has a stored
    // price of 0 but is expected with none.
    void rowsOfEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QStringList>("expected");
        // Charged 30.00 after the category discount, less 3 × 8 of cost.
        QTest::newRow("a sale at 23:59:59 of the to-day")
            << "会员消费"
            << "洗发水" << QStringList{"12.5 3 0.9 30 6", "8 -2 1 -16 0"};
        // Nothing in the result tells the two lines apart, so a statement that drops duplicate
        // rows would lose 40 of sales.
        QTest::newRow("two identical lines are two rows")
            << "会员消费"
            << "剪发" << QStringList{"40 1 1 40 35", "40 1 1 40 35"};
        // The zero-count purchase has no price, and no error.
        QTest::newRow("a count purchase of 10 for 200.00")
            << "会员充次"
            << "护理卡" << QStringList{"20 10 1 200 140", "- 0 1 0 0"};
        // Goods given away bring in nothing, so their cost is a loss: 0 - 2 × 8 = -16.
        QTest::newRow("a package gift costs its goods") << "套餐赠送"
                                                        << "洗发水" << QStringList{"0 2 0 0 -16"};
        // This row has the same count, price, amount and time as the purchase of 200.00; its
        // shuoming is what must keep it out.
        QTest::newRow("package recharges are not counts bought") << "套餐充次"
                                                                 << "护理卡" << QStringList{};
        QTest::newRow("card refunds are not counts bought") << "会员退卡"
                                                            << "护理卡" << QStringList{};
        QTest::newRow("count consumptions are not counts bought") << "会员消费预存商品"
                                                                  << "护理卡" << QStringList{};
    }
    void rowsOfEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, goods);
        QFETCH(QStringList, expected);
        SaleDetailShop shop;
        const grid::RowSet rows = salesDetailOf(shop, shop.from, shop.to);
        // The statement fixes no order: the list sorts itself.
        QStringList found = rowsOf(rows, kind, goods);
        // Both sides are sorted as text, which evens out the order but still counts duplicates.
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
        // The total is checked for each kind, so a row that slips in under a kind not asked for
        // here fails as well.
        QCOMPARE(rows.rowCount(), 7);
    }

    // The to-day alone holds just the one line of sale 1. Its staff come from the line: 甲 from
    // zyid, 丙 from zyid2, and an empty name for the 0 in zyid3. 乙, who handled the sale, is in
    // none of them.
    void rowsNameTheirStaffAndMember()
    {
        SaleDetailShop shop;
        const grid::RowSet rows = salesDetailOf(shop, shop.to, shop.to);
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.value(0, "jsMC").toString(), QStringLiteral("甲"));
        QCOMPARE(rows.value(0, "zlMC").toString(), QStringLiteral("丙"));
        QVERIFY(rows.value(0, "xgMC").toString().isEmpty());
        QCOMPARE(rows.value(0, "jstc").toDouble(), 2.0);
        QCOMPARE(rows.value(0, "czhymc").toString(), QStringLiteral("张三"));
        QCOMPARE(rows.value(0, "cardno").toString(), QStringLiteral("1001"));
        QCOMPARE(rows.value(0, "KeHZDH").toString(), QStringLiteral("20261218001"));
    }

    // The day after the to-day begins at midnight; the from-day from its midnight.
    void rangeEndsAreWholeDays()
    {
        SaleDetailShop shop;
        // The single row is sale 3, at 00:00:00 of that day; the from-day below holds the two
        // lines of sale 4, also at midnight.
        QCOMPARE(salesDetailOf(shop, shop.to.addDays(1), shop.to.addDays(1)).rowCount(), 1);
        QCOMPARE(salesDetailOf(shop, shop.from, shop.from).rowCount(), 2);
        QCOMPARE(salesDetailOf(shop, shop.from.addDays(-1), shop.from.addDays(-1)).rowCount(), 0);
    }

    // A day that the month before does not have falls back to its last day: February has no 31st,
    // so it is the 28th in 2027 and the 29th in 2028.
    void openingMonthEndsToday_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        QTest::newRow("same day of the month before") << QDate(2026, 12, 18) << QDate(2026, 11, 18);
        QTest::newRow("31 March falls back to 28 February")
            << QDate(2027, 3, 31) << QDate(2027, 2, 28);
        QTest::newRow("31 March of a leap year") << QDate(2028, 3, 31) << QDate(2028, 2, 29);
        QTest::newRow("across the year") << QDate(2027, 1, 15) << QDate(2026, 12, 15);
    }
    void openingMonthEndsToday()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        QCOMPARE(records::salesDetailStart(today), from);
    }
};

// No widget is created in these tests, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestSalesDetailQuery)
#include "test_sales_detail_query.moc"
