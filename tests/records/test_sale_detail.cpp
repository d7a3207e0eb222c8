/*
 * Checks what the detail of one sale reads from the database: its lines through saleLinesQuery and
 * its header through readSaleHeader. Each test builds its own SaleDetailShop, so the ids 1, 2 and
 * 4 are rows of that fixture and 99 is a key it does not hold. The DetailKind handed in goes with
 * the sign of the result: sale 1 is read as stored, while return 2 is stored negative and expected
 * positive.
 */
#include "grid/rules/RowSet.h"
#include "records/SaleDetail.h"
#include "test_sale_detail_fixture.h"

#include <QtTest>

namespace
{
grid::RowSet linesOf(SaleDetailShop& shop, int saleId, records::DetailKind kind)
{
    grid::RowSet rows;
    rows.setColumns(records::saleLineColumns());
    const grid::Statement lines = records::saleLinesQuery(saleId, kind);
    rows.load(shop.home.dm().database(), lines.sql, lines.binds);
    return rows;
}
} // namespace

class TestSaleDetail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A line shows what was charged: 12.50 × 3 × 0.9 would be 33.75, the
    // category discount made it 30.00; a return reads positive.
    void linesShowTheStoredAmount_data()
    {
        QTest::addColumn<int>("saleId");
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::newRow("sale charged 30.00") << 1 << false << 3.0 << 30.0;
        // Stored as quantity -2 and amount -16; read as a Return they become 2 and 16.
        QTest::newRow("return with signs turned") << 2 << true << 2.0 << 16.0;
    }
    void linesShowTheStoredAmount()
    {
        QFETCH(int, saleId);
        QFETCH(bool, isReturn);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        SaleDetailShop shop;
        const auto kind = isReturn ? records::DetailKind::Return : records::DetailKind::Sale;
        const grid::RowSet rows = linesOf(shop, saleId, kind);
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.value(0, "mingcheng").toString(), QStringLiteral("洗发水"));
        QCOMPARE(rows.number(0, rows.fieldIndex("shuliang")), quantity);
        QCOMPARE(rows.number(0, rows.fieldIndex("jine")), amount);
    }

    void headerReadsTheSaleAndTheMemberNow()
    {
        SaleDetailShop shop;
        const records::SaleHeader sale =
            records::readSaleHeader(shop.home.dm().database(), 1, records::DetailKind::Sale);
        QVERIFY(sale.found);
        QCOMPARE(sale.billNumber, QStringLiteral("20261218001"));
        // This is the zyid of the sale row itself (2). The staff on its line, 甲 and 丙, must not
        // turn up here.
        QCOMPARE(sale.staffName, QStringLiteral("乙"));
        QCOMPARE(sale.memberName, QStringLiteral("张三"));
        QCOMPARE(sale.cardDate, QDate(2025, 6, 1));
        // Stored as 23:59:59 of that day; the header keeps the day only.
        QCOMPARE(sale.boughtOn, QDate(2026, 12, 18));
        QCOMPARE(sale.amount, 30.0);
        QCOMPARE(sale.points, 3.0);
        QCOMPARE(sale.rating, 1);
        QCOMPARE(sale.balance, 500.5);
        QCOMPARE(sale.memberPoints, 120.0);

        const records::SaleHeader back =
            records::readSaleHeader(shop.home.dm().database(), 2, records::DetailKind::Return);
        QCOMPARE(back.amount, 16.0);
        QCOMPARE(back.points, 2.0);
        // KeHPJ is NULL for this return. A plain toInt() on it would give 0, so -1 has to be set
        // on purpose.
        QCOMPARE(back.rating, -1);
    }

    // A rating the list does not hold, and a key without a sale, show nothing.
    void unknownRatingAndMissingSaleShowNothing()
    {
        SaleDetailShop shop;
        const QSqlDatabase db = shop.home.dm().database();
        // Sale 4 stores the rating 7.
        QCOMPARE(records::readSaleHeader(db, 4, records::DetailKind::Sale).rating, -1);
        QVERIFY(!records::readSaleHeader(db, 99, records::DetailKind::Sale).found);
        QCOMPARE(linesOf(shop, 99, records::DetailKind::Sale).rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSaleDetail)
#include "test_sale_detail.moc"
