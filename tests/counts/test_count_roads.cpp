/*
 * Tests storing, using up and deleting prepaid counts directly, without any window. A purchase is
 * a positive chongsp row and may move the stock; a consumption is a chongspz header with negative
 * chongsp rows pointing to it through pid. What is left is summed per member, item and price. A
 * case builds its own Shop, runs the functions under test and compares rows or the whole state()
 * text. Refused and failed calls must leave that text unchanged, and checkInvariants looks for
 * sums that no longer agree.
 */
#include "core/Tdm.h"
#include "counts/CountConsumption.h"
#include "counts/CountPurchase.h"
#include "counts/CountViews.h"
#include "goods/GoodsRow.h"
#include "members/CountStore.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QtTest>

namespace
{

// Staff 3 and 4; goods 10 (stock 2) and service 11; member 1 holds 5 of
// item 10 at 20 and member 2 holds nothing.
struct Shop {
    // A new home per Shop gives a case its own database, so it can add triggers or delete staff
    // without disturbing the others.
    TestHome home;
    Shop()
    {
        home.createDatabase();
        home.open();
        logInAs(QStringLiteral("a"));
        home.exec(QStringLiteral("insert into zy (id, mingcheng) values (3, '王'), (4, '李')"));
        home.exec(QStringLiteral("insert into hy (id, cardno, mingcheng, cardkindno) values "
                                 "(1, '8001', '张三', 1), (2, '8002', '李四', 1)"));
        home.exec(QStringLiteral("insert into sp (id, mingcheng, splx, shuliang) values "
                                 "(10, '洗车液', ?, 2), (11, '保养', ?, 0)"),
                  {goods::stockGoods, goods::serviceItem});
        // 5 counts for 100 give the price of 20 that later calls must name to reach this group.
        home.exec(QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, jine, "
                                 "danjia, shuoming) values (1, 10, 5, 100, 20, '会员充次')"));
    }
    Tdm& dm() { return home.dm(); }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        return home.value(sql, binds);
    }
    // Every figure a count road may touch, to tell that nothing changed.
    QString state()
    {
        // In SQL, joining text with NULL gives NULL, and group_concat over an empty table is NULL.
        // Without the ifnull around chongspz the whole text would be lost while no header exists.
        return value(QStringLiteral(
                         "select (select group_concat(id||':'||hybianhao||':'||spbianhao||':'||"
                         "shuliang||':'||danjia||':'||jine||':'||ifnull(pid,0), ';') from chongsp)"
                         "||'|'||ifnull((select group_concat(id||':'||zsl) from chongspz),'')"
                         "||'|'||(select group_concat(shuliang) from sp)"
                         "||'|'||(select count(*) from sendSMS)"))
            .toString();
    }
    // What must hold after every road: no group below 0, each header's total
    // the sum of its rows.
    void checkInvariants()
    {
        // A missing price is grouped as 0. The small tolerance takes up rounding errors of summed
        // doubles and lies far below the two decimals that counts are kept to.
        QCOMPARE(value(QStringLiteral("select count(*) from (select sum(shuliang) s from chongsp "
                                      "group by hybianhao, spbianhao, coalesce(danjia,0) "
                                      "having s < -0.00005)"))
                     .toInt(),
                 0);
        // The rows are negative and the header's zsl is positive, so they must add up to 0: 7 in
        // the header against -5 and -2. A header without rows counts as 0 through coalesce.
        QCOMPARE(value(QStringLiteral("select count(*) from chongspz z where abs(z.zsl + "
                                      "(select coalesce(sum(shuliang),0) from chongsp "
                                      "where pid = z.id)) > 0.00005"))
                     .toInt(),
                 0);
    }
    // The buyer is member 2, who starts with nothing, so the remaining count after a purchase is
    // easy to foretell. The amount is the total paid, not the unit price.
    counts::Purchase purchase(int goodsId, double count, double amount)
    {
        return {.memberId = 2,
                .goodsId = goodsId,
                .count = count,
                .amount = amount,
                .day = QDate(2027, 1, 5),
                .consultantId = 3,
                .handlerId = 4,
                .commissionPercent = 10};
    }
    // The remaining count is read when held() is called and doesn't follow later rows. Cases use
    // this to play a window that was opened earlier.
    counts::HeldGroup held(int memberId, int goodsId, double price)
    {
        return {.goodsId = goodsId,
                .unitPrice = price,
                .remaining = counts::groupRemaining(dm().database(), memberId, goodsId, price),
                .name = QStringLiteral("洗车液")};
    }
};

} // namespace

class TestCountRoads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { clearCurrentOperator(); }

    void typedCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("count");
        // 0.04 is refused although two decimals could hold it, so very small counts meet a
        // stricter limit than the rounding to 2.35 below suggests.
        QTest::newRow("0.04 rounds to nothing") << "0.04" << false << 0.0;
        QTest::newRow("no number") << "x" << false << 0.0;
        QTest::newRow("negative") << "-5" << false << 0.0;
        QTest::newRow("zero") << "0" << false << 0.0;
        QTest::newRow("a half") << "0.5" << true << 0.5;
        QTest::newRow("kept to two decimals") << "2.345" << true << 2.35;
        // The text is a readable number, so it takes an upper limit to refuse it.
        QTest::newRow("too large") << "1e20" << false << 0.0;
    }
    void typedCounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(double, count);
        const core::Result<double> parsed = counts::purchaseCount(text);
        // A refused text has to bring a message for the operator, and value() is read just when
        // the result is ok.
        QCOMPARE(parsed.isOk(), taken);
        if (taken)
            QCOMPARE(parsed.value(), count);
        else
            QVERIFY(!parsed.message().isEmpty());
    }

    void typedAmounts()
    {
        // An empty amount means 0, while an unreadable one is an error. 99.999 is rounded to two
        // decimals and becomes 100.
        QCOMPARE(counts::purchaseAmount(QString()).value(), 0.0);
        QCOMPARE(counts::purchaseAmount(QStringLiteral("99.999")).value(), 100.0);
        // Qt reads "inf" and "nan" as numbers, so a successful conversion alone doesn't make an
        // amount usable.
        for (const char* bad : {"-1", "inf", "nan", "x"})
            QCOMPARE(counts::purchaseAmount(QString::fromLatin1(bad)).message(), counts::badAmount);
        QCOMPARE(counts::amountForCount(QStringLiteral("3"), 20), QStringLiteral("60"));
        // An unreadable count gives the text "0" here, not an error, unlike purchaseCount.
        QCOMPARE(counts::amountForCount(QStringLiteral("x"), 20), QStringLiteral("0"));
        // 10 percent of 150, written with two decimals.
        QCOMPARE(counts::commissionText(QStringLiteral("150"), 10), QStringLiteral("15.00"));
        QCOMPARE(counts::stillHeldQuestion(5),
                 QStringLiteral("本商品还有：5次数未用完,是否继续充次？"));
    }

    void purchaseWritesTheRowAndMovesStock()
    {
        Shop shop;
        const core::Result<counts::PurchaseSaved> saved =
            counts::savePurchase(shop.dm(), shop.purchase(10, 3, 100));
        QVERIFY2(saved.isOk(), qPrintable(saved.message()));
        QCOMPARE(saved->remaining, 3.0);
        // The row for 3 counts at 100 in total: the price is 100 / 3 rounded to 33.33, and the
        // commission is 10 percent of 100, stored as the amount 10. No expiry day was given, so
        // spyxq stays NULL.
        QCOMPARE(shop.value(QStringLiteral("select hybianhao||shuoming||spbianhao||'|'||shuliang||"
                                           "'|'||riqi||'|'||jine||'|'||danjia||'|'||zyid||'|'||"
                                           "zytc||'|'||JingBR||'|'||ifnull(spyxq,'null') from "
                                           "chongsp where id=?"),
                            {saved->rowId})
                     .toString(),
                 QStringLiteral("2会员充次10|3.0|2027-01-05|100.0|33.33|3|10.0|4|null"));
        // The stock goes from 2 to -1. savePurchase doesn't stop at a shortage; asking about it is
        // the form's part, with stockShort.
        QCOMPARE(shop.value(QStringLiteral("select shuliang from sp where id=10")).toDouble(),
                 -1.0);
        shop.checkInvariants();
    }

    void serviceKeepsNoStockAndRemainingCountsEveryGroup()
    {
        Shop shop;
        shop.home.exec(QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, "
                                      "danjia, shuoming) values (2, 11, 2, 30, '会员充次')"));
        // A service is never short, even with 99 wanted and a stock of 0. Goods are short when
        // more is wanted than there is: 3 against 2 is, 2 against 2 is not.
        QVERIFY(!counts::stockShort(shop.dm(), 11, 99));
        QVERIFY(counts::stockShort(shop.dm(), 10, 3));
        QVERIFY(!counts::stockShort(shop.dm(), 10, 2));
        const auto saved = counts::savePurchase(shop.dm(), shop.purchase(11, 4, 100));
        QVERIFY(saved.isOk());
        QCOMPARE(saved->remaining, 6.0); // 2 at 30 and 4 at 25
        // Selling 4 of a service leaves its stock figure at 0 instead of -4.
        QCOMPARE(shop.value(QStringLiteral("select shuliang from sp where id=11")).toDouble(), 0.0);
    }

    void purchaseFailsWholly_data()
    {
        QTest::addColumn<QString>("setup");
        // With the staff table empty the purchase has to fail as a whole rather than be stored
        // without anyone.
        QTest::newRow("no staff at all") << "delete from zy";
        // The trigger makes the database refuse the insert itself. Any stock movement belonging to
        // the purchase must then be undone too.
        QTest::newRow("row refused by the database")
            << "create trigger t before insert on chongsp begin select raise(abort, 'x'); end";
    }
    void purchaseFailsWholly()
    {
        QFETCH(QString, setup);
        Shop shop;
        shop.home.exec(setup);
        const QString before = shop.state();
        const auto saved = counts::savePurchase(shop.dm(), shop.purchase(10, 3, 100));
        // Failed is a different outcome from refused, which is what a card that may not be used
        // gives.
        QVERIFY(saved.outcome().isFailed());
        QCOMPARE(saved.message(), counts::addFailed);
        QCOMPARE(shop.state(), before);
    }

    void consumptionLinesByGroup()
    {
        Shop shop;
        // Member 1 now holds two groups of the same item, 5 at 20 and 2 at 30.
        shop.home.exec(QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, jine, "
                                      "danjia, shuoming) values (1, 10, 2, 60, 30, '会员充次')"));
        counts::ConsumptionList list;
        const counts::HeldGroup at20 = shop.held(1, 10, 20);
        const counts::HeldGroup at30 = shop.held(1, 10, 30);
        // A line's left is what the group still holds after it: 5 - 2 = 3.
        QVERIFY(list.add(at20, {.count = 2, .staff = {3, 0, 0}, .commission = {1, 0, 0}}));
        QCOMPARE(list.lines().first().left, 3.0);
        // Picks of one group add up, so 2 + 4 = 6 is checked against the 5 held, not the 4 alone.
        QCOMPARE(list.add(at20, {.count = 4}).message(), counts::countShort);
        QCOMPARE(list.lines().first().count, 2.0); // the refused pick left the line alone
        // 2 + 3 = 5 uses up the group. The staff of the later pick replace the earlier ones, while
        // the commissions are summed to 1 + 2 = 3.
        QVERIFY(list.add(at20, {.count = 3, .staff = {4, 0, 0}, .commission = {2, 0, 0}}));
        QCOMPARE(list.lines().first().left, 0.0);
        QCOMPARE(list.lines().first().staff[0], 4);
        QCOMPARE(list.lines().first().commission[0], 3.0);
        // The second price is a line of its own, checked against its own group.
        QCOMPARE(list.add(at30, {.count = 3}).message(), counts::countShort);
        // A count of 0 is accepted and opens the line; the next pick of 2 joins it, which is why
        // the list ends with 2 lines.
        QVERIFY(list.add(at30, {.count = 0}));
        QVERIFY(list.add(at30, {.count = 2}));
        QCOMPARE(list.add(at30, {.count = -1}).message(), counts::badCount);
        // NaN compares false with any number, so a plain test for a count below 0 would let it
        // through.
        QCOMPARE(list.add(at30, {.count = qQNaN()}).message(), counts::badCount);
        QCOMPARE(list.lines().size(), 2);
        QCOMPARE(list.lines().last().amount(), 60.0);

        const auto saved = counts::saveConsumption(shop.dm(), {.memberId = 1,
                                                               .day = QDate(2027, 1, 5),
                                                               .note = QStringLiteral("周末"),
                                                               .lines = list.lines()});
        QVERIFY2(saved.isOk(), qPrintable(saved.message()));
        // One entry per line, but counted over the whole item. Both lines are item 10 and both
        // prices are used up, so both entries are 0.
        QCOMPARE(saved->itemRemaining, (QList<double>{0, 0}));
        // Counts are stored negative and amounts positive. JingBR is -1 since no handler was
        // given, and the second line has neither staff nor commission.
        QCOMPARE(shop.value(QStringLiteral("select group_concat(shuliang||'@'||danjia||'='||jine||"
                                           "'/'||zyid||'/'||zytc||'/'||JingBR) from chongsp "
                                           "where pid=?"),
                            {saved->headerId})
                     .toString(),
                 QStringLiteral("-5.0@20.0=100.0/4/3.0/-1,-2.0@30.0=60.0/0/0.0/-1"));
        // The header's total is positive and covers both lines: 5 + 2 = 7.
        QCOMPARE(shop.value(QStringLiteral("select bz||riqi||'|'||zsl from chongspz")).toString(),
                 QStringLiteral("周末2027-01-05|7.0"));
        shop.checkInvariants();
        // Taking out the first line drops its 5 from the total and leaves the 2 of the other
        // group.
        list.remove(0);
        QCOMPARE(list.totalCount(), 2.0);
    }

    void emptyConsumptionStoresAnEmptyHeader()
    {
        Shop shop;
        // Neither a missing day nor an empty list is refused; the result is a header with total 0
        // and no rows.
        const auto saved = counts::saveConsumption(shop.dm(), {.memberId = 1, .day = {}});
        QVERIFY(saved.isOk());
        QCOMPARE(shop.value(QStringLiteral("select zsl from chongspz")).toDouble(), 0.0);
        QCOMPARE(shop.value(QStringLiteral("select count(*) from chongsp where pid>0")).toInt(), 0);
    }

    void consumptionFailsWholly_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        // The row for item 10 comes first and is accepted, then the one for item 11 aborts. The
        // first row and the header must vanish with it.
        QTest::newRow("the second row refused")
            << "create trigger t before insert on chongsp when new.spbianhao = 11 "
               "begin select raise(abort, 'x'); end"
            << counts::addFailed;
        // Another window uses the last count after the line was added. The list can't know this,
        // so saveConsumption has to count the group again.
        QTest::newRow("the group used meanwhile")
            << "insert into chongsp (hybianhao, spbianhao, shuliang, danjia, shuoming) "
               "values (1, 11, -1, 50, '会员消费预存商品')"
            << counts::countShort;
    }
    void consumptionFailsWholly()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        Shop shop;
        // Member 1 gets a single count of item 11 at 50, so one use elsewhere is enough to empty
        // the group.
        shop.home.exec(QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, "
                                      "danjia, shuoming) values (1, 11, 1, 50, '会员充次')"));
        counts::ConsumptionList list;
        QVERIFY(list.add(shop.held(1, 10, 20), {.count = 1}));
        QVERIFY(list.add(shop.held(1, 11, 50), {.count = 1}));
        // This must run after the lines are added, or the list itself would refuse them. The state
        // is taken afterwards so that the change belongs to it.
        shop.home.exec(setup);
        const QString before = shop.state();
        const auto saved = counts::saveConsumption(
            shop.dm(), {.memberId = 1, .day = QDate(2027, 1, 5), .lines = list.lines()});
        QCOMPARE(saved.message(), message);
        QCOMPARE(shop.state(), before);
    }

    // The card is checked when the form opens; what another window did to it
    // since then must still stop both count roads, with nothing written.
    void countRoadsRefuseACardChangedMeanwhile_data()
    {
        // The changes have no where clause and so hit both members: member 2 buys below and member
        // 1 uses counts.
        QTest::addColumn<QString>("change");
        QTest::newRow("refunded") << "update hy set sfyinchang = 3";
        QTest::newRow("stopped") << "update hy set sfyinchang = 2";
        // The day lies well before the one the home's clock shows, 2026-12-18 in the message texts
        // of this class.
        QTest::newRow("expired") << "update hy set yxriqi = '2020-01-01'";
        QTest::newRow("without a card kind") << "update hy set cardkindno = 0";
        QTest::newRow("deleted") << "delete from hy";
    }
    void countRoadsRefuseACardChangedMeanwhile()
    {
        QFETCH(QString, change);
        Shop shop;
        counts::ConsumptionList list;
        QVERIFY(list.add(shop.held(1, 10, 20), {.count = 1}));
        shop.home.exec(change);
        const QString before = shop.state();

        const auto bought = counts::savePurchase(shop.dm(), shop.purchase(11, 3, 90));
        // Refused means that a rule said no; a fault in the database would be reported as failed.
        QVERIFY(bought.outcome().isRefused());
        QVERIFY(!bought.message().isEmpty());
        const auto used = counts::saveConsumption(
            shop.dm(), {.memberId = 1, .day = QDate(2027, 1, 5), .lines = list.lines()});
        QVERIFY(used.outcome().isRefused());
        QVERIFY(!used.message().isEmpty());
        QCOMPARE(shop.state(), before);
    }

    void consumptionMessages_data()
    {
        QTest::addColumn<bool>("perLine");
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<double>("used");
        QTest::addColumn<QStringList>("queued");
        const QString at = QStringLiteral("2026-12-18 10:30:00");
        // Of the 5 held, 2 are used and 3 are left. That is above the threshold of 2, so no
        // reminder follows.
        QTest::newRow("left 3, threshold 2")
            << true << true << 2.0 << QStringList{"张三洗车液2剩3" + at};
        // 3 used leave 2, which equals the threshold and already brings the reminder. It repeats
        // the line's text with a request to top up, and comes second.
        QTest::newRow("left 2: both")
            << true << true << 3.0
            << QStringList{"张三洗车液3剩2" + at, "张三洗车液3剩2" + at + "请及时充值"};
        // The reminder has a switch of its own and is queued even when the message per line is
        // off.
        QTest::newRow("reminder alone")
            << false << true << 3.0 << QStringList{"张三洗车液3剩2" + at + "请及时充值"};
        QTest::newRow("both off") << false << false << 5.0 << QStringList{};
    }
    void consumptionMessages()
    {
        QFETCH(bool, perLine);
        QFETCH(bool, reminder);
        QFETCH(double, used);
        QFETCH(QStringList, queued);
        Shop shop;
        kit::IniStore& ini = shop.dm().settings();
        QVERIFY(ini.writeBool(QStringLiteral("SMSInfo"), QStringLiteral("chongcxf"), perLine));
        QVERIFY(ini.writeBool(QStringLiteral("SMSInfo"), QStringLiteral("chongcSPZD"), reminder));
        // The threshold is kept here, under the reminder switch's name with "info" added. The
        // template set next serves both kinds of message.
        QVERIFY(ini.writeInt(QStringLiteral("SMSInfo"), QStringLiteral("chongcSPZDinfo"), 2));
        QVERIFY(
            ini.writeString(QStringLiteral("SMSInfo"), QStringLiteral("chongcxfinfo"),
                            QStringLiteral("[会员姓名][商品名称][消费次数]剩[剩余次数][时间]")));
        counts::ConsumptionList list;
        QVERIFY(list.add(shop.held(1, 10, 20), {.count = used}));
        const auto saved = counts::saveConsumption(
            shop.dm(), {.memberId = 1, .day = QDate(2027, 1, 5), .lines = list.lines()});
        QVERIFY(saved.isOk());
        // Called after saving because the messages need the remaining counts that saveConsumption
        // returns. Taken from the list, they would miss what was used elsewhere.
        counts::queueConsumptionMessages(shop.dm(), QStringLiteral("13800000000"),
                                         QStringLiteral("张三"), QStringLiteral("8001"),
                                         list.lines(), saved->itemRemaining);
        QSqlQuery rows =
            shop.dm().OpenTempQuery(QStringLiteral("select info from sendSMS order by id"));
        QStringList got;
        while (rows.next())
            got << rows.value(0).toString();
        QCOMPARE(got, queued);
    }

    void copies()
    {
        QCOMPARE(counts::copiesOf(QStringLiteral("2")), 2);
        // An unreadable number and 0 both fall back to one copy.
        QCOMPARE(counts::copiesOf(QStringLiteral("x")), 1);
        QCOMPARE(counts::copiesOf(QStringLiteral("0")), 1);
    }

    void purchaseDeletion()
    {
        Shop shop;
        // Starting from 0, the purchase of 10 brings the stock to -10, and deleting it must bring
        // back exactly 0.
        shop.home.exec(QStringLiteral("update sp set shuliang = 0"));
        // 200 for 10 gives the price 20, so the use at 20 inserted next falls into this group.
        const auto bought = counts::savePurchase(shop.dm(), shop.purchase(10, 10, 200));
        QVERIFY(bought.isOk());
        // Another group of the same item does not cover a used purchase.
        shop.home.exec(QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, "
                                      "danjia, shuoming) values (2, 10, 10, 30, '会员充次'), "
                                      "(2, 10, -4, 20, '会员消费预存商品')"));
        const QString before = shop.state();
        // The group at 20 holds 10 - 4 = 6, fewer than the 10 to be taken back. The further 10 at
        // 30 don't help.
        QCOMPARE(counts::deletePurchase(shop.dm(), bought->rowId).message(),
                 counts::notEnoughToDelete);
        QCOMPARE(shop.state(), before);
        // With the use gone the group holds its full 10 again, so from here on just the operator
        // decides.
        shop.home.exec(QStringLiteral("delete from chongsp where shuliang = -4"));
        // Operator "1" may not delete a purchase while "a" may, and the refusal has to come before
        // anything is removed.
        logInAs(QStringLiteral("1"));
        QVERIFY(counts::deletePurchase(shop.dm(), bought->rowId).isRefused());
        logInAs(QStringLiteral("a"));
        QVERIFY(counts::deletePurchase(shop.dm(), bought->rowId));
        QCOMPARE(shop.value(QStringLiteral("select shuliang from sp where id=10")).toDouble(), 0.0);
        QVERIFY(counts::deletePurchase(shop.dm(), bought->rowId).isRefused()); // gone
        shop.checkInvariants();
    }

    void consumptionRowDeletion()
    {
        Shop shop;
        counts::ConsumptionList list;
        shop.home.exec(QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, "
                                      "danjia, shuoming) values (1, 11, 3, 0, '会员充次')"));
        QVERIFY(list.add(shop.held(1, 10, 20), {.count = 2}));
        // A line with count 0 is stored as a row too, which gives the header a second row that
        // adds nothing to its total.
        QVERIFY(list.add(shop.held(1, 11, 0), {.count = 0}));
        const auto saved = counts::saveConsumption(
            shop.dm(), {.memberId = 1, .day = QDate(2027, 1, 5), .lines = list.lines()});
        QVERIFY(saved.isOk());
        // Saving returns the header's id but not those of its rows, so they are looked up by
        // header and item.
        auto rowOf = [&](int goodsId) {
            return shop
                .value(QStringLiteral("select id from chongsp where pid=? and spbianhao=?"),
                       {saved->headerId, goodsId})
                .toLongLong();
        };
        const qint64 first = rowOf(10);
        const qint64 second = rowOf(11);
        logInAs(QStringLiteral("1"));
        QVERIFY(counts::deleteConsumptionRow(shop.dm(), first).isRefused());
        logInAs(QStringLiteral("a"));
        QVERIFY(counts::deleteConsumptionRow(shop.dm(), first));
        // The line left counts 0, and the header stays with a total of 0.
        QCOMPARE(
            shop.value(QStringLiteral("select count(*)||'/'||max(zsl) from chongspz")).toString(),
            QStringLiteral("1/0.0"));
        // Deleting the use gives the member the 2 counts back: 3 + 2 = 5.
        QCOMPARE(counts::remaining(shop.dm().database(), 1, 10), 5.0);
        // This was the last row, so the header goes with it; an earlier deletion must not remove
        // it.
        QVERIFY(counts::deleteConsumptionRow(shop.dm(), second));
        QCOMPARE(shop.value(QStringLiteral("select count(*) from chongspz")).toInt(), 0);
        shop.checkInvariants();
    }

    // A purchase and a consumption taken back leave every figure as it was.
    void roundTrips()
    {
        Shop shop;
        const QString before = shop.state();
        // A fractional count must come back exactly as well: 70 for 3.5 is again a price of 20.
        const auto bought = counts::savePurchase(shop.dm(), shop.purchase(10, 3.5, 70));
        QVERIFY(bought.isOk());
        QVERIFY(counts::deletePurchase(shop.dm(), bought->rowId));
        QCOMPARE(shop.state(), before);

        counts::ConsumptionList list;
        // Both picks join in one line of 3.25 and so in one stored row. The query for the row
        // below relies on that.
        QVERIFY(list.add(shop.held(1, 10, 20), {.count = 1.25}));
        QVERIFY(list.add(shop.held(1, 10, 20), {.count = 2}));
        const auto used = counts::saveConsumption(
            shop.dm(), {.memberId = 1, .day = QDate(2027, 1, 5), .lines = list.lines()});
        QVERIFY(used.isOk());
        const qint64 row =
            shop.value(QStringLiteral("select id from chongsp where pid=?"), {used->headerId})
                .toLongLong();
        // Deleting the single row must also remove its header, because state() lists the headers
        // too.
        QVERIFY(counts::deleteConsumptionRow(shop.dm(), row));
        QCOMPARE(shop.state(), before);
    }

    void deletionFailureIsTold()
    {
        Shop shop;
        // A new Shop has one chongsp row, the unused purchase of 5. Nothing speaks against
        // deleting it, so the call gets as far as the trigger.
        const qint64 row = shop.value(QStringLiteral("select id from chongsp")).toLongLong();
        shop.home.exec(QStringLiteral(
            "create trigger t before delete on chongsp begin select raise(abort, 'x'); end"));
        const QString before = shop.state();
        const core::Outcome deleted = counts::deletePurchase(shop.dm(), row);
        // An abort in the database must arrive as failed with its own message, and the stock must
        // not keep a change made for the deletion.
        QVERIFY(deleted.isFailed());
        QCOMPARE(deleted.message(), counts::deleteFailed);
        QCOMPARE(shop.state(), before);
    }
};

QTEST_GUILESS_MAIN(TestCountRoads)
#include "test_count_roads.moc"
