/*
 * Checks how the prepaid counts of a member are worked out from the movements in chongsp:
 * purchases are positive rows, uses and refunds negative ones, and what remains is their sum. The
 * same small set of movements is read as groups by item and price, as single totals and as lists
 * for display. Tests that need other figures write them under member 3, who starts with no
 * movements.
 */
#include "core/Transaction.h"
#include "members/CountStore.h"
#include "support/TestHome.h"

#include <QtTest>

namespace
{

// Member 1 holds item 10 at 20 (3 left) and at 30 (5 left), a refunded
// group of item 11 at 50, a row of item 12 at a negative price and item 13
// used up; member 2 holds item 10 too.
struct CountsHome {
    TestHome home;
    CountsHome()
    {
        home.createDatabase();
        home.open();
        home.exec(QStringLiteral("insert into sp (id, mingcheng) values (10, '洗车'), "
                                 "(11, '保养'), (12, '打蜡'), (13, '抛光')"));
        // Member 1 comes to 4 - 1 = 3 of item 10 at 20, 5 at 30, 2 - 2 = 0 of item 11, 3 of item
        // 12 and 1 - 1 = 0 of item 13. Member 2's 7 of item 10 must not show up in any of these
        // sums. The dearer purchase of item 10 comes first, so the order expected later cannot be
        // the order of insertion.
        home.exec(QStringLiteral(
            "insert into chongsp (hybianhao, spbianhao, shuliang, danjia, shuoming) values "
            "(1, 10, 5, 30, '会员充次'), (1, 10, 4, 20, '会员充次'), "
            "(1, 10, -1, 20, '会员消费预存商品'), (1, 11, 2, 50, '套餐充次'), "
            "(1, 11, -2, 50, '会员退卡'), (1, 12, 3, -5, '会员充次'), "
            "(1, 13, 1, null, '会员充次'), (1, 13, -1, null, '会员消费预存商品'), "
            "(2, 10, 7, 20, '会员充次')"));
    }
};

// Writes each group as item@price=remaining, so 3 left of item 10 at 20 reads 10@20=3. One string
// then checks the groups, their figures and their order together.
QString text(const QList<counts::CountGroup>& groups)
{
    QStringList parts;
    for (const counts::CountGroup& g : groups)
        parts << QStringLiteral("%1@%2=%3").arg(g.goodsId).arg(g.unitPrice).arg(g.remaining);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestCountStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void groups_data()
    {
        QTest::addColumn<bool>("withoutRefunds");
        QTest::addColumn<bool>("nonNegativePrice");
        QTest::addColumn<int>("goodsId"); // 0 = every item
        QTest::addColumn<QString>("expected");
        // By item then price, the cheaper group first; the refund row
        // cancels item 11 unless it is left out.
        QTest::newRow("all") << false << false << 0 << "10@20=3 10@30=5 12@-5=3";
        QTest::newRow("no negative price") << false << true << 0 << "10@20=3 10@30=5";
        // With the refund row left out, item 11 is back at its 2 purchased.
        QTest::newRow("without refunds") << true << true << 0 << "10@20=3 10@30=5 11@50=2";
        QTest::newRow("one item") << false << true << 10 << "10@20=3 10@30=5";
        // Purchase and use cancel out, and a group with nothing left is not listed at all.
        QTest::newRow("used up item") << false << false << 13 << "";
    }
    void groups()
    {
        QFETCH(bool, withoutRefunds);
        QFETCH(bool, nonNegativePrice);
        QFETCH(int, goodsId);
        QFETCH(QString, expected);
        CountsHome f;
        counts::GroupOptions options{.withoutRefunds = withoutRefunds,
                                     .nonNegativePrice = nonNegativePrice};
        // The option stays unset for 0, which means every item; passing 0 on would ask for an item
        // with that id.
        if (goodsId)
            options.goodsId = goodsId;
        QCOMPARE(text(counts::groups(f.home.dm().database(), 1, options)), expected);
    }

    void remainingOverEveryGroupAndOneGroup()
    {
        CountsHome f;
        const QSqlDatabase db = f.home.dm().database();
        // 3 at the price of 20 plus 5 at 30; the total does not look at the price.
        QCOMPARE(counts::remaining(db, 1, 10), 8.0);
        QCOMPARE(counts::remaining(db, 1, 11), 0.0);
        QCOMPARE(counts::groupRemaining(db, 1, 10, 20), 3.0);
        QCOMPARE(counts::groupRemaining(db, 1, 10, 30), 5.0);
        QCOMPARE(counts::groupRemaining(db, 1, 13, 0), 0.0); // a missing price is 0
    }

    void movementKeepsItsFigures()
    {
        CountsHome f;
        core::Transaction tx(f.home.dm().database());
        // A use is stored with a negative count, while amount and unit price stay positive: 2 x
        // 33.33 = 66.66.
        const qint64 id = counts::insertMovement(tx, {.memberId = 3,
                                                      .kind = counts::consumptionKind,
                                                      .goodsId = 10,
                                                      .count = -2,
                                                      .day = QDate(2027, 1, 5),
                                                      .amount = 66.66,
                                                      .unitPrice = 33.33,
                                                      .headerId = 9,
                                                      .staff = {4, 5, 0},
                                                      .commission = {1.5, 0.25, 0},
                                                      .handlerId = -1});
        tx.commit();
        // Each || yields null as soon as one part is null, hence the ifnull around the missing
        // use-by date. Staff ids and the first three columns are joined without a separator, so
        // 450 stands for staff 4, 5 and 0.
        QCOMPARE(f.home
                     .value(QStringLiteral(
                                "select hybianhao||shuoming||spbianhao||'|'||shuliang||'|'||riqi||"
                                "'|'||jine||'|'||danjia||'|'||pid||'|'||zyid||zyid2||zyid3||'|'||"
                                "zytc||'|'||zytc2||'|'||JingBR||'|'||ifnull(spyxq,'null') "
                                "from chongsp where id=?"),
                            {id})
                     .toString(),
                 QStringLiteral("3会员消费预存商品10|-2.0|2027-01-05|66.66|33.33|9|450|1.5|0.25|-1|"
                                "null"));
        // Member 3 never bought this item, so the use alone leaves -2: the figure is not held at
        // zero.
        QCOMPARE(counts::groupRemaining(f.home.dm().database(), 3, 10, 33.33), -2.0);
    }

    void storedGoodsLists()
    {
        CountsHome f;
        auto rows = [&](const grid::Statement& st) {
            QSqlQuery q = f.home.dm().OpenTempQuery(st.sql, st.binds);
            QStringList out;
            while (q.next())
                out << q.value(QStringLiteral("mingcheng")).toString() +
                           QString::number(q.value(QStringLiteral("tempsl")).toDouble());
            return out.join(QLatin1Char(' '));
        };
        // By price, item 10 gives a line for each of its prices. Item 11, which was refunded, and
        // item 12 with its negative price are missing.
        QCOMPARE(rows(counts::storedGoodsByPrice(1)), QStringLiteral("洗车3 洗车5"));
        // By item, the prices are added up to 8. Here the refund is not counted, so 保养 shows 2,
        // and the negative price does not keep 打蜡 out.
        QCOMPARE(rows(counts::storedGoodsByItem(1)), QStringLiteral("洗车8 保养2 打蜡3"));
    }

    // Uses carry no use-by date, so the list by use-by date must still count
    // them against the dated purchases: one line per item, at its latest date.
    void storedGoodsByUseByCountsUsesAgainstDatedPurchases()
    {
        CountsHome f;
        // Item 10 comes to 5 + 2 - 4 = 3 across two dates and one undated use. Item 11 comes to 1
        // - 1 = 0 and must vanish; grouping by date alone would keep its dated purchase as a line
        // of 1.
        f.home.exec(QStringLiteral(
            "insert into chongsp (hybianhao, spbianhao, shuliang, danjia, shuoming, spyxq) values "
            "(3, 10, 5, 20, '会员充次', '2027-03-01'), (3, 10, 2, 20, '会员充次', '2027-06-01'), "
            "(3, 10, -4, 20, '会员消费预存商品', null), (3, 11, 1, 50, '会员充次', '2027-03-01'), "
            "(3, 11, -1, 50, '会员消费预存商品', null)"));
        auto rows = [&](int memberId) {
            const grid::Statement st = counts::storedGoodsByUseBy(memberId);
            QSqlQuery q = f.home.dm().OpenTempQuery(st.sql, st.binds);
            QStringList out;
            while (q.next())
                out << q.value(QStringLiteral("mingcheng")).toString() +
                           QString::number(q.value(QStringLiteral("tempsl")).toDouble()) + '|' +
                           q.value(QStringLiteral("spyxq")).toString();
            return out.join(QLatin1Char(' '));
        };
        QCOMPARE(rows(3), QStringLiteral("洗车3|2027-06-01"));
        // None of member 1's movements has a use-by date, so the date part is empty, but the 8
        // left of item 10 are still listed.
        QCOMPARE(rows(1), QStringLiteral("洗车8|"));
    }
};

QTEST_GUILESS_MAIN(TestCountStore)
#include "test_count_store.moc"
