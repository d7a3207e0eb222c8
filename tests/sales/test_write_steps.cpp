// The shared write steps as the member-consumption save composes them: a
// failure in any step leaves the database file as it was, and the save
// refuses by itself, against what it reads inside its transaction, every
// record the form's snapshot would have let through.

#include "SaleFixture.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "sales/MemberSaleSave.h"
#include "sales/PaymentChecks.h"
#include "sales/SaleMember.h"
#include "sales/WriteContext.h"
#include "sales/WriteSteps.h"

#include <QtTest>
#include <limits>

namespace
{
// One 精洗 (service, 72) and a quarter bottle of 蜡 (stock goods, 45 x 0.25
// = 11.25), 83.25 in all, paid from stored value (balance 200, vouchers 50).
sales::MemberSaleRecord twoLineSale(SaleFixture& fixture)
{
    sales::MemberSaleRecord sale;
    // Member 1 as read here stays in the record, so a later update of `hy` makes the record's
    // snapshot stale without touching it. The dereference relies on the fixture holding member 1.
    sale.member = *sales::loadSaleMember(fixture.dm(), 1);
    sale.bought = sale.installed = kit::clock().now();
    sales::SaleLine washing;
    washing.spbianhao = 1;
    washing.splx = QStringLiteral("服务项目");
    washing.danjia = 80;
    // 80 x 0.9 = 72 for a quantity of 1, which the line leaves at its default.
    washing.zhekou = 0.9;
    washing.jine = 72;
    sales::SaleLine wax;
    wax.spbianhao = 2;
    wax.splx = QStringLiteral("计库存商品");
    wax.danjia = 45;
    wax.shuliang = 0.25;
    wax.jine = 11.25;
    sale.lines << washing << wax;
    sale.amount = 83.25;
    sale.points = 8;
    // Both figures equal the sum of the two lines, 72 + 11.25. Tests that change a line amount on
    // purpose must rebuild the payment too, or the save refuses the record for not adding up.
    sale.payment = sales::memberCardBreakdown(83.25, 83.25);
    return sale;
}

sales::jzmx mixed(double storedValue, double cash, double vouchers, double creditCard = 0)
{
    // The due amount stays at 83.25 whatever the parts come to, so a caller can pass parts that
    // miss it or exceed it.
    return sales::mixedBreakdown(83.25, 83.25, {storedValue, cash, vouchers, creditCard, 0, 0, 0},
                                 {});
}

// A new fault needs a case in plant() and a row in refusedRecordWritesNothing_data(). Inside this
// file `negativePart` is the fault, while `sales::negativePart` is the refusal message.
enum Fault {
    balanceDropped,
    vouchersDropped,
    partsShort,
    headerAbovePayment,
    negativePart,
    notANumberPart,
    infinitePart,
    hugePart,
    changeFromCreditCard,
    negativePrice,
    negativeAmount,
    zeroQuantity,
    quantityStoredAsZero,
    infinitePoints,
    negativePrepayment,
    prepaymentInPlaceOfPay,
    negativeSaleWithChange,
    dueOtherThanAmount,
};

// The record with its fault; some faults are in the database, not the record.
void plant(SaleFixture& fixture, sales::MemberSaleRecord& sale, Fault fault)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    switch (fault) {
    // One cent under the 83.25 to be paid, while the record's member still shows 200. A check
    // against the record alone would let it through.
    case balanceDropped: // another till spent the balance after the form read it
        fixture.home.exec(QStringLiteral("update hy set ye = 83.24 where id = 1"));
        break;
    // 43.25 + 40 = 83.25, so the parts add up and the stored value is covered. Only the vouchers,
    // one cent short of 40, can cause the refusal.
    case vouchersDropped:
        sale.payment = mixed(43.25, 0, 40);
        fixture.home.exec(QStringLiteral("update hy set DaiJQ = 39.99 where id = 1"));
        break;
    // 80 against 83.25 leaves 3.25 unpaid.
    case partsShort:
        sale.payment.chuzhika = 80;
        break;
    // The lines and the payment still agree on 83.25; only the header says 90.
    case headerAbovePayment:
        sale.amount = 90;
        break;
    // 93.25 - 10 = 83.25: the sum is right, so a check of the total alone would pass it.
    case negativePart:
        sale.payment = mixed(93.25, -10, 0);
        break;
    // Every ordered comparison with NaN is false, so a test such as "part < 0" does not catch it.
    case notANumberPart:
        sale.payment.chuzhika = nan;
        break;
    case infinitePart:
        sale.payment = mixed(0, inf, 0);
        break;
    // Finite, yet expected to be refused with the same message as NaN and infinity.
    case hugePart:
        sale.payment = mixed(0, 1e12, 0);
        break;
    // 100 by credit card for 83.25 would mean 16.75 in change with no cash handed over.
    case changeFromCreditCard:
        sale.payment = mixed(0, 0, 0, 100);
        break;
    // The line amount stays at 11.25, so the totals still agree and the price has to be checked by
    // itself.
    case negativePrice:
        sale.lines[1].danjia = -45;
        break;
    case negativeAmount:
        sale.lines[1].jine = -11.25;
        break;
    case zeroQuantity:
        sale.lines[1].shuliang = 0;
        break;
    // Above zero as given, but 0.004 becomes 0.00 at two decimals, so a plain "greater than 0"
    // test is not enough.
    case quantityStoredAsZero:
        sale.lines[1].shuliang = 0.004;
        break;
    case infinitePoints:
        sale.points = inf;
        break;
    // 183.25 - 100 = 83.25 balances, and the balance of 200 covers 183.25, so neither the sum nor
    // the balance gives this one away.
    case negativePrepayment: // would take 183.25 from stored value for 83.25
        sale.payment.YuFJinE = -100;
        sale.payment.gkzhifu = sale.payment.chuzhika = 183.25;
        break;
    // Nothing is paid, but 0 + 83.25 prepaid would equal the amount if the prepayment were simply
    // added in.
    case prepaymentInPlaceOfPay: // the goods for nothing
        sale.payment = sales::memberCardBreakdown(83.25, 0);
        sale.payment.YuFJinE = 83.25;
        break;
    // 0 received less 50 in change equals the amount of -50, so the figures agree with each other.
    case negativeSaleWithChange: // change paid out of nothing
        sale.amount = -50;
        sale.payment = sales::cashBreakdown(-50, -50, 0);
        sale.payment.zhaoling = 50;
        break;
    case dueOtherThanAmount:
        sale.payment.xfjine = 100;
        break;
    }
}
} // namespace

// Each test builds its own SaleFixture, so no database change carries over to the next test or
// data row. Qt Test pairs a test with its data by the `_data` suffix, not by position, so the two
// may stand apart.
class TestWriteSteps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void failingStepRollsEverythingBack_data()
    {
        QTest::addColumn<QString>("trigger");
        // SQLite's raise(abort) undoes only the statement that fired the trigger and leaves the
        // transaction open. Unchanged bytes therefore show that the save itself rolled back the
        // steps before it.
        const auto failing = [](const char* when) {
            return QStringLiteral("create trigger planted %1 begin select raise(abort, "
                                  "'planted failure'); end")
                .arg(QLatin1String(when));
        };
        QTest::newRow("header") << failing("before insert on xs");
        QTest::newRow("member") << failing("before update on hy");
        QTest::newRow("payment") << failing("before insert on xsjiezhang");
        QTest::newRow("lines") << failing("before insert on xsc");
        // Reached because the wax line is stock goods; a sale of services alone would not update
        // `sp`.
        QTest::newRow("stock") << failing("before update on sp");
    }
    void failingStepRollsEverythingBack()
    {
        QFETCH(QString, trigger);
        SaleFixture fixture;
        const sales::MemberSaleRecord sale = twoLineSale(fixture);
        fixture.home.exec(trigger);
        // Taken after the trigger is created, since that changes the file as well.
        const QByteArray before = fixture.databaseBytes();

        // Must be registered before the save. Qt Test also fails the test if the warning never
        // comes, so this checks that the failure is logged with its cause.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("not saved.*planted failure")));
        const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), sale);
        QVERIFY(saved.outcome().isFailed());
        // The operator gets the general message; SQLite's own text goes into the detail.
        QCOMPARE(saved.message(), sales::saleNotSaved);
        QVERIFY2(saved.outcome().detail().contains(QStringLiteral("planted failure")),
                 qPrintable(saved.outcome().detail()));
        QCOMPARE(fixture.databaseBytes(), before);
    }

    void refusedRecordWritesNothing_data()
    {
        // The enum travels as an int, which needs no metatype registration, and is cast back in
        // the test.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("stored value above the balance read inside")
            << int(balanceDropped) << sales::balanceShort;
        QTest::newRow("vouchers above DaiJQ read inside")
            << int(vouchersDropped) << sales::vouchersShort;
        QTest::newRow("parts short of the amount") << int(partsShort) << sales::doesNotAddUp;
        QTest::newRow("header above what is paid")
            << int(headerAbovePayment) << sales::doesNotAddUp;
        QTest::newRow("a negative part") << int(negativePart) << sales::negativePart;
        QTest::newRow("a part that is no number") << int(notANumberPart) << sales::notANumber;
        QTest::newRow("an infinite part") << int(infinitePart) << sales::notANumber;
        QTest::newRow("a part of 10^12") << int(hugePart) << sales::notANumber;
        QTest::newRow("change out of the credit card")
            << int(changeFromCreditCard) << sales::changeNotCash;
        QTest::newRow("a negative price") << int(negativePrice) << sales::negativeLine;
        QTest::newRow("a negative line amount") << int(negativeAmount) << sales::negativeLine;
        QTest::newRow("quantity 0") << int(zeroQuantity) << sales::noQuantity;
        QTest::newRow("a quantity stored as 0") << int(quantityStoredAsZero) << sales::noQuantity;
        QTest::newRow("infinite points") << int(infinitePoints) << sales::badNumber;
        QTest::newRow("a negative prepayment") << int(negativePrepayment) << sales::doesNotAddUp;
        QTest::newRow("a prepayment in place of the pay")
            << int(prepaymentInPlaceOfPay) << sales::doesNotAddUp;
        QTest::newRow("a negative sale paying change")
            << int(negativeSaleWithChange) << sales::negativePart;
        QTest::newRow("due other than the amount")
            << int(dueOtherThanAmount) << sales::doesNotAddUp;
    }

    // The step reads whether goods keep stock: a line made while the goods
    // were a service still lowers the stock they keep now, and the reverse.
    void stockFollowsTheGoodsTypeReadInside()
    {
        SaleFixture fixture;
        // Built before the types are swapped, so its lines still carry the old `splx`.
        sales::MemberSaleRecord sale = twoLineSale(fixture);
        fixture.home.exec(
            QStringLiteral("update sp set splx = '计库存商品', shuliang = 5 where id = 1"));
        fixture.home.exec(QStringLiteral("update sp set splx = '服务项目' where id = 2"));
        QVERIFY(sales::saveMemberSale(sales::writeContext(fixture.dm()), sale));
        // 5 - 1 = 4 for the former service. The wax stays at 3; going by the line's type would
        // have left 2.75.
        QCOMPARE(fixture.value(QStringLiteral("select shuliang from sp where id = 1")).toDouble(),
                 4.0);
        QCOMPARE(fixture.value(QStringLiteral("select shuliang from sp where id = 2")).toDouble(),
                 3.0);
    }
    void refusedRecordWritesNothing()
    {
        QFETCH(int, fault);
        QFETCH(QString, refusal);
        SaleFixture fixture;
        sales::MemberSaleRecord sale = twoLineSale(fixture);
        plant(fixture, sale, Fault(fault));
        // Must follow plant(), because some faults update the database.
        const QByteArray before = fixture.databaseBytes();

        const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), sale);
        QVERIFY(saved.outcome().isRefused());
        // The exact message matters: a record refused for some other reason would also write
        // nothing, and the intended check would go untested.
        QCOMPARE(saved.message(), refusal);
        QCOMPARE(fixture.databaseBytes(), before);
    }

    // The balance is the one read inside: spending it to the cent is no refusal.
    void balanceSpentToTheCent()
    {
        SaleFixture fixture;
        const sales::MemberSaleRecord sale = twoLineSale(fixture);
        fixture.home.exec(QStringLiteral("update hy set ye = 83.25 where id = 1"));
        const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), sale);
        QVERIFY(saved);
        // The record's member was loaded with 200, so 83.25 can only come from the read inside the
        // transaction.
        QCOMPARE(saved->balanceBefore, 83.25);
        // QCOMPARE's tolerance is relative, so against 0.0 the result must be exactly zero, with
        // no rounding residue.
        QCOMPARE(saved->balanceAfter, 0.0);
    }

    // A sale of 0.125 stores 0.13 and takes 0.13 from the stock; raising the
    // stock by the same lines, as a deletion does, gives back exactly that.
    void stockMovesByTheStoredQuantity()
    {
        SaleFixture fixture;
        sales::MemberSaleRecord sale = twoLineSale(fixture);
        sale.lines[1].shuliang = 0.125;
        // 45 x 0.125 = 5.625, rounded to 5.63; with the washing's 72 that makes 77.63.
        sale.lines[1].jine = 5.63;
        sale.amount = 77.63;
        sale.payment = sales::memberCardBreakdown(77.63, 77.63);
        const sales::WriteContext context = sales::writeContext(fixture.dm());
        QVERIFY(sales::saveMemberSale(context, sale));
        QCOMPARE(fixture.value(QStringLiteral("select shuliang from xsc where spbianhao = 2"))
                     .toDouble(),
                 0.13);
        // 3 - 0.13 = 2.87; the unrounded quantity would give 2.875.
        QCOMPARE(fixture.value(QStringLiteral("select shuliang from sp where id = 2")).toDouble(),
                 2.87);

        core::Transaction transaction(context.db);
        // The lines still hold 0.125, so moveStock has to round again: 2.87 + 0.13 = 3.00, where
        // the raw figure would end at 2.995. Committing is left to the caller.
        sales::moveStock(transaction, context, sale.lines, sales::StockMove::Up);
        transaction.commit();
        QCOMPARE(fixture.value(QStringLiteral("select shuliang from sp where id = 2")).toDouble(),
                 3.0);
        QCOMPARE(fixture.value(QStringLiteral("select shuliang from sp where id = 1")).toDouble(),
                 0.0); // a service keeps no stock
    }

    // A return composes the same steps with their negative figures.
    void returnWritesTheNegativeTwin()
    {
        SaleFixture fixture;
        const sales::WriteContext context = sales::writeContext(fixture.dm());
        sales::SaleLine wax;
        wax.spbianhao = 2;
        wax.splx = QStringLiteral("计库存商品");
        wax.danjia = 50;
        wax.shuliang = 2;
        wax.zhekou = 0.9;
        // 50 x 2 x 0.9 = 90. The line keeps positive figures and SaleKind::Return turns the sign,
        // whereas the header below is given its negative figures directly.
        wax.jine = 90;
        sales::SaleHeader header;
        header.memberId = 1;
        header.cardNo = QStringLiteral("A0001");
        header.others[0] = QStringLiteral("退货");
        header.amount = -90;
        header.points = -9;
        header.bought = header.installed = kit::clock().now();

        core::Transaction transaction(context.db);
        // Comes first because the payment and the lines are stored under the id it returns.
        const auto saleId = sales::insertSaleHeader(transaction, context, header);
        QVERIFY(saleId);
        QVERIFY(sales::moveMember(transaction, context, sales::returnMovement(1, 9)));
        QVERIFY(sales::insertSalePayment(transaction, context, saleId.value(), header,
                                         sales::returnBreakdown(90), sales::SaleKind::Return));
        QVERIFY(sales::insertSaleLines(transaction, context, saleId.value(), {wax},
                                       sales::SaleKind::Return));
        sales::moveStock(transaction, context, {wax}, sales::StockMove::Up);
        transaction.commit();

        QCOMPARE(fixture.value(QStringLiteral("select shuliang from xsc")).toDouble(), -2.0);
        // A returned line stores no amount at all, neither -90 nor 0.
        QVERIFY(fixture.value(QStringLiteral("select jine from xsc")).isNull());
        QCOMPARE(fixture.value(QStringLiteral("select xianjine from xsjiezhang")).toDouble(),
                 -90.0);
        QCOMPARE(fixture.value(QStringLiteral("select shuliang from sp where id = 2")).toDouble(),
                 5.0);
        // The 9 points come off both `jifen` and `LeiJJF`, while the stored value stays as it was:
        // the 90 went back in cash.
        QCOMPARE(fixture.value(QStringLiteral("select jifen from hy where id = 1")).toDouble(),
                 91.0);
        QCOMPARE(fixture.value(QStringLiteral("select LeiJJF from hy where id = 1")).toInt(), 981);
        QCOMPARE(fixture.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 200.0);
    }

    // Points a sale accumulates and a deletion takes back cancel exactly,
    // halves and the running total's parity included; the floor is 0.
    void accumulatedPointsComeBackExactly_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("afterSale");
        // The expected totals fit rounding the points alone, halves to even, before adding: 0.5
        // gives 0 and 991 stays, 1.5 gives 2 and 991 becomes 993. Rounding the sum 991.5 that way
        // would give 992, making the movement depend on the total's parity.
        QTest::newRow("half on an odd total") << 991 << 0.5 << 991;
        QTest::newRow("one and a half on an odd total") << 991 << 1.5 << 993;
        QTest::newRow("whole points") << 990 << 10.0 << 1000;
    }
    void accumulatedPointsComeBackExactly()
    {
        QFETCH(int, start);
        QFETCH(double, points);
        QFETCH(int, afterSale);
        SaleFixture fixture;
        fixture.home.exec(QStringLiteral("update hy set LeiJJF = ? where id = 1"), {start});
        const sales::WriteContext context = sales::writeContext(fixture.dm());
        core::Transaction transaction(context.db);
        const auto sold =
            sales::moveMember(transaction, context, sales::saleMovement(1, points, 0, 0));
        QVERIFY(sold);
        QCOMPARE(sold->after.LeiJJF, qint64(afterSale));
        // The whole number really added, 0 for 0.5 points and 2 for 1.5. The undo passes this
        // figure back instead of rounding the points a second time.
        const qint64 moved = sold->after.LeiJJF - sold->before.LeiJJF;
        const auto undone = sales::moveMember(transaction, context, {1, -points, -moved});
        QVERIFY(undone);
        QCOMPARE(undone->after.LeiJJF, qint64(start));
        // Taken back from less than the sale gave, the figure stops at 0.
        const auto floor = sales::moveMember(transaction, context, {1, 0, -10 * qint64(start)});
        QVERIFY(floor);
        // From 991, taking 9910 would leave -8919; the total is held at 0 instead.
        QCOMPARE(floor->after.LeiJJF, qint64(0));
    }
};

// The moc include has to follow because the Q_OBJECT class is defined in this .cpp file and not in
// a header.
QTEST_MAIN(TestWriteSteps)
#include "test_write_steps.moc"
