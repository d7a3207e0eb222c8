/*
 * Exercises bills at the front desk: seating members and temporary customers, listing and
 * searching them, putting lines on a bill, cancelling it, and loading card kind values. A customer
 * is tied to his bill by hy.temppid, and TempXS and the bill's lines hang on the same number, so
 * the tests read these rows back after a call. Data functions supply rows, and the test of the
 * same name builds a new DeskFixture for each. Refusals by a rule are told apart from database
 * failures, and several cases compare databaseBytes() to show that nothing was written. Fixed
 * dates count from the fixture's clock, 2026-12-18.
 */
#include "../sales/SaleFixture.h"
#include "core/Tdm.h"
#include "desk/BillCancel.h"
#include "desk/BillLines.h"
#include "desk/BillList.h"
#include "desk/TempCustomer.h"
#include "kit/NumberParse.h"
#include "support/LogIn.h"
#include "support/WildFigures.h"

#include <QtTest>

namespace
{
// 张三 (hy 1) comes to the desk in his 轿车 unless a case says otherwise.
struct DeskFixture : SaleFixture {
    // Puts the existing hy rows off the desk: temppid 0 means no bill, and personsex carries the
    // car type that the desk's tabs filter by. A case that needs a member already seated changes
    // his row afterwards.
    DeskFixture()
    {
        logInAs(QStringLiteral("a"));
        home.exec(QStringLiteral("update hy set personsex = '轿车', temppid = 0"));
    }
    // The current operator is held outside the fixture, so it has to be cleared here or it would
    // carry over into the next case.
    ~DeskFixture() { clearCurrentOperator(); }
    // Taken from the fixture's clock and not the computer's, so the rows with dates around
    // 2026-12-18 give the same answer on whatever day the tests run.
    QDate today() const { return home.clock.now().date(); }
    // An empty car type asks for the bills of all cars. The ids keep the order listBills gives
    // them, so comparing more than one id would test the order too.
    QList<int> listed(const QString& carType = {})
    {
        QList<int> ids;
        for (const desk::Bill& bill : desk::listBills(dm().database(), carType, today()))
            ids << bill.memberId;
        return ids;
    }
    // Reads hy.temppid: the bill number while the customer has a bill, 0 when he has none.
    int billOf(int memberId)
    {
        return value(QStringLiteral("select temppid from hy where id = ?"), {memberId}).toInt();
    }
    // The states met here are 0 for a free member, 1 for a member at the desk and 2 for a
    // temporary customer, with or without a bill.
    int stateOf(int memberId)
    {
        return value(QStringLiteral("select state from hy where id = ?"), {memberId}).toInt();
    }
    // Returns the new hy id and not the bill number; a case that needs the bill passes the id on
    // to billOf().
    int addTemporary(double prepaid, const QString& carType = QStringLiteral("跑车"))
    {
        // The number is drawn before the customer exists and also ends his name, so two temporary
        // customers in one case would not share a name.
        const int bill = dm().NewSerialId();
        const core::Result<int> added = desk::addTemporaryCustomer(
            dm(), bill, {QStringLiteral("临时客户") + QString::number(bill), carType, prepaid});
        // QVERIFY leaves a function by a bare return, which does not fit one that returns int, so
        // a failure in this helper stops the program with the message instead.
        if (!added)
            qFatal("temporary customer: %s", qPrintable(added.message()));
        return added.value();
    }
};
// Goods 2 (蜡) at 50, nobody serving.
sales::SaleLine waxLine()
{
    // Quantity and discount keep SaleLine's defaults. The amount is set by hand and does not
    // follow the price or quantity, so a test can alter one figure and leave the rest as they are.
    sales::SaleLine line;
    line.spbianhao = 2;
    line.danjia = 50;
    line.jine = 50;
    line.avgjia = 25;
    return line;
}
} // namespace

class TestBillOperations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // memberRow is the set clause of an update on hy 1. An empty text means the row is left alone,
    // the tab shows all cars, or no message is expected, depending on the column.
    void attachingAMember_data()
    {
        QTest::addColumn<QString>("memberRow");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("attached");
        const QString none;
        QTest::newRow("all car types") << none << none << none << true;
        QTest::newRow("his own tab") << none << QStringLiteral("轿车") << none << true;
        // A tab for other cars gives neither a refusal nor a bill: the message is empty just as
        // after a success, so the message alone does not tell whether he was seated.
        QTest::newRow("tab mismatch: nothing, no message")
            << none << QStringLiteral("跑车") << none << false;
        // A card is good through the whole of its last day: with the clock on the 18th, 2026-12-18
        // still seats him and 2026-12-17 does not.
        QTest::newRow("expires today")
            << QStringLiteral("yxriqi = '2026-12-18'") << none << none << true;
        QTest::newRow("expired yesterday")
            << QStringLiteral("yxriqi = '2026-12-17'") << none
            << QStringLiteral("该会员卡已过有效期，不能进行操作") << false;
        QTest::newRow("stopped") << QStringLiteral("sfyinchang = 2") << none
                                 << QStringLiteral("该会员卡已经暂停使用") << false;
        QTest::newRow("refunded") << QStringLiteral("sfyinchang = 3") << none
                                  << QStringLiteral("该会员已退卡，不能进行操作") << false;
        // He already holds bill 77, and the refusal must leave that number in his row; overwriting
        // it would cut the old bill off from its customer.
        QTest::newRow("already at the desk") << QStringLiteral("state = 1, temppid = 77") << none
                                             << desk::memberAlreadyServed << false;
    }
    void attachingAMember()
    {
        QFETCH(QString, memberRow);
        QFETCH(QString, tab);
        QFETCH(QString, refusal);
        QFETCH(bool, attached);
        DeskFixture f;
        if (!memberRow.isEmpty())
            f.home.exec(QStringLiteral("update hy set ") + memberRow +
                        QStringLiteral(" where id = 1"));
        // Read after the row's change, so it is 77 for the member already at the desk and 0 in the
        // other rows.
        const int billBefore = f.billOf(1);
        const core::Result<int> bill = desk::attachMember(f.dm(), 1, tab);
        QCOMPARE(bill.message(), refusal);
        QCOMPARE(bill.outcome().isRefused(), !refusal.isEmpty());
        if (!attached) {
            QCOMPARE(f.billOf(1), billBefore);
            return;
        }
        // The number handed back has to be the one stored in hy, because later calls reach the
        // bill by it.
        QVERIFY(bill.value() > 0);
        QCOMPARE(f.billOf(1), bill.value());
        QCOMPARE(f.stateOf(1), 1);
        // Listed the same day, under his tab and under "全部".
        QCOMPARE(f.listed(), QList<int>{1});
        QCOMPARE(f.listed(QStringLiteral("轿车")), QList<int>{1});
        QVERIFY(f.listed(QStringLiteral("跑车")).isEmpty());
    }

    void aBillWhoseCardLapsesStaysListed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<desk::CardFlag>("flag");
        QTest::newRow("stopped") << QStringLiteral("sfyinchang = 2") << desk::CardFlag::Stopped;
        QTest::newRow("refunded") << QStringLiteral("sfyinchang = 3") << desk::CardFlag::Refunded;
        QTest::newRow("expired overnight")
            << QStringLiteral("yxriqi = '2026-12-17'") << desk::CardFlag::Expired;
        // The counterpart to the row above: one day later in yxriqi and the card carries no flag.
        QTest::newRow("valid today")
            << QStringLiteral("yxriqi = '2026-12-18'") << desk::CardFlag::None;
    }
    void aBillWhoseCardLapsesStaysListed()
    {
        QFETCH(QString, change);
        QFETCH(desk::CardFlag, flag);
        DeskFixture f;
        QVERIFY(desk::attachMember(f.dm(), 1, {}).isOk());
        // Changed after the seating, because attachMember refuses a stopped, refunded or expired
        // card and there would be no bill left to list.
        f.home.exec(QStringLiteral("update hy set ") + change + QStringLiteral(" where id = 1"));
        const QList<desk::Bill> bills = desk::listBills(f.dm().database(), {}, f.today());
        QCOMPARE(bills.size(), 1);
        QCOMPARE(bills.first().flag, flag);
        QCOMPARE(bills.first().caption().startsWith(QStringLiteral("张三")), true);
        // Works in both directions: a flagged card must show more than the bare name, and a card
        // without a flag must show the name and nothing else.
        QCOMPARE(bills.first().caption() == QStringLiteral("张三"), flag == desk::CardFlag::None);
    }

    void theSearchFindsOnlyFreeMembers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("found");
        // An empty box asks for nobody, not for everybody free.
        QTest::newRow("empty text") << QString() << QList<int>{};
        QTest::newRow("blanks only") << QStringLiteral("   ") << QList<int>{};
        // The blanks around the text are dropped and a part of the name is enough: "王" finds 王五.
        QTest::newRow("name, trimmed") << QStringLiteral("  王 ") << QList<int>{4};
        QTest::newRow("card number") << QStringLiteral("B00") << QList<int>{4};
        // Case does not matter for the initials: "wW" finds the stored "ww".
        QTest::newRow("initials") << QStringLiteral("wW") << QList<int>{4};
        QTest::newRow("phone") << QStringLiteral("139") << QList<int>{4};
        QTest::newRow("a member at the desk") << QStringLiteral("张三") << QList<int>{};
        QTest::newRow("a temporary customer") << QStringLiteral("临时") << QList<int>{};
        // Put into a LIKE pattern unescaped, "%" would match every free member; taken as a plain
        // character it matches none of them.
        QTest::newRow("wildcards taken literally") << QStringLiteral("%") << QList<int>{};
        // The quote must stay part of the searched text. If it ended the SQL string, the rest
        // would turn the condition true for every row.
        QTest::newRow("quote in the text") << QStringLiteral("' or 1=1 --") << QList<int>{};
    }
    void theSearchFindsOnlyFreeMembers()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, found);
        DeskFixture f;
        // Seats 张三, so that searching his name tests the exclusion of members at the desk and not
        // a missing row.
        QVERIFY(desk::attachMember(f.dm(), 1, {}).isOk());
        const int temporary = f.addTemporary(0);
        // Pins the id of the temporary customer, because the insert below takes 4 for itself and
        // the rows expect that number.
        QCOMPARE(temporary, 3);
        // The one member meant to be found: state 0 and temppid 0 make him free, and name,
        // initials, card number and phone each serve one row of the data.
        f.home.exec(QStringLiteral(
            "insert into hy (id, mingcheng, pinyin, cardno, dianhua, state, temppid) "
            "values (4, '王五', 'ww', 'B0002', '13900000002', 0, 0)"));
        QList<int> ids;
        for (const desk::FoundMember& member : desk::searchFreeMembers(f.dm().database(), text))
            ids << member.id;
        QCOMPARE(ids, found);
    }

    void cancellingABill()
    {
        DeskFixture f;
        // A temporary customer's prepaid row goes with his bill; he stays one.
        const int temporary = f.addTemporary(30.5);
        const int bill = f.billOf(temporary);
        QCOMPARE(desk::prepaidOf(f.dm().database(), bill), 30.5);
        // The result carries the prepaid amount that belonged to the bill, 30.5 here. The TempXS
        // row is deleted by the same call, so afterwards this value is the only place to learn it
        // from.
        const core::Result<double> back = desk::cancelBill(f.dm(), temporary, bill);
        QVERIFY(back.isOk());
        QCOMPARE(back.value(), 30.5);
        QCOMPARE(f.value(QStringLiteral("select count(*) from TempXS")).toInt(), 0);
        // State 2 stays while temppid falls to 0: he is still a temporary customer but no longer
        // on the list. A member goes back to 0 instead, as checked further down.
        QCOMPARE(f.stateOf(temporary), 2);
        QCOMPARE(f.billOf(temporary), 0);
        QVERIFY(f.listed().isEmpty());

        // A member with a line keeps his bill; without it he is free again.
        const int memberBill = desk::attachMember(f.dm(), 1, {}).value();
        sales::SaleLine line;
        line.spbianhao = 1;
        line.danjia = 100;
        line.jine = 100;
        QVERIFY(desk::addBillLine(f.dm(), memberBill, line).isOk());
        QCOMPARE(desk::cancelBill(f.dm(), 1, memberBill).message(), desk::billHasLines);
        // Lines are deleted by their own id, which the database gave when the line was added, so
        // the bill is loaded to find it.
        const int lineId = desk::loadBillLines(f.dm().database(), memberBill).first().id;
        QVERIFY(desk::deleteBillLine(f.dm(), lineId).isOk());
        const core::Result<double> freed = desk::cancelBill(f.dm(), 1, memberBill);
        QVERIFY(freed.isOk());
        // No prepayment was stored for this member, and that counts as 0 and not as an error.
        QCOMPARE(freed.value(), 0.0);
        QCOMPARE(f.stateOf(1), 0);
        QCOMPARE(f.billOf(1), 0);
        // The bill is nobody's now.
        QCOMPARE(desk::addBillLine(f.dm(), memberBill, line).message(), desk::billGone);
    }

    // The operator reads the road's own words when the database fails;
    // its text is kept for the log, and the member stays free.
    void aFailedSeatingTellsItsOwnMessage()
    {
        DeskFixture f;
        // The trigger fires on any update that names temppid. The fixture's constructor does so
        // itself, which is why the trigger can only be created after it.
        f.home.exec(QStringLiteral("create trigger no_seat before update of temppid on hy "
                                   "begin select raise(abort, 'disk I/O planted'); end"));
        const core::Result<int> bill = desk::attachMember(f.dm(), 1, {});
        // A database error counts as failed and not as refused, and its two texts stay apart:
        // message() is for the operator, detail() carries what the database said.
        QVERIFY(bill.outcome().isFailed());
        QCOMPARE(bill.message(), desk::memberNotSeated);
        QVERIFY(bill.outcome().detail().contains(QStringLiteral("disk I/O planted")));
        QCOMPARE(f.billOf(1), 0);
        QCOMPARE(f.stateOf(1), 0);
    }

    void aFailingPrepaidRowLeavesNothing()
    {
        DeskFixture f;
        // Breaks the insert into TempXS alone, so the customer's hy row has to be undone together
        // with it.
        f.home.exec(QStringLiteral("create trigger fail_tempxs before insert on TempXS "
                                   "begin select raise(abort, 'planted'); end"));
        const QByteArray before = f.databaseBytes();
        const int bill = f.dm().NewSerialId();
        // Drawing a serial number writes to the database by itself, so the state to come back to
        // is the one after the draw. The last check of this test proves that the two states
        // differ.
        const QByteArray afterSerial = f.databaseBytes();
        const core::Result<int> added =
            desk::addTemporaryCustomer(f.dm(), bill, {QStringLiteral("临时客户"), {}, 10});
        QVERIFY(added.outcome().isFailed());
        QCOMPARE(added.message(), desk::temporaryCustomerFailed);
        QVERIFY(added.outcome().detail().contains(QStringLiteral("planted")));
        QCOMPARE(f.databaseBytes(), afterSerial);
        QVERIFY(before != afterSerial);
    }

    // The checkout pays the prepaid amount back by cents, so it is kept in
    // cents from the start; what is no amount is refused, whatever the
    // dialog let through.
    void prepaidIsKeptInCents_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("refusal");
        // Rounding is to the nearest cent with the half going up: 10.005 becomes 10.01, while
        // 10.004 becomes 10.00.
        QTest::newRow("half a cent up") << 10.005 << 10.01 << "";
        QTest::newRow("below half a cent") << 10.004 << 10.0 << "";
        QTest::newRow("nothing prepaid") << 0.0 << 0.0 << "";
        QTest::newRow("a cent below 0") << -0.01 << 0.0 << desk::negativePrepaid;
        // Runs parallel to wildFigures: one entry for each figure, in the same order. The empty
        // text marks the figure that is accepted, 12.34567, which is stored as 12.35; the refused
        // rows do not use the stored column.
        const QString refusals[] = {desk::negativePrepaid, desk::negativePrepaid,
                                    desk::negativePrepaid, kit::numberTooLarge, QString()};
        for (size_t i = 0; i < wildFigures.size(); ++i)
            QTest::newRow(wildFigures[i].name) << wildFigures[i].value << 12.35 << refusals[i];
    }
    void prepaidIsKeptInCents()
    {
        QFETCH(double, typed);
        QFETCH(double, stored);
        QFETCH(QString, refusal);
        DeskFixture f;
        const int bill = f.dm().NewSerialId();
        // Taken after the serial number is drawn, so a refusal has to leave these bytes exactly as
        // they are.
        const QByteArray before = f.databaseBytes();
        const core::Result<int> added =
            desk::addTemporaryCustomer(f.dm(), bill, {QStringLiteral("临时客户"), {}, typed});
        if (!refusal.isEmpty()) {
            QVERIFY(added.outcome().isRefused());
            QCOMPARE(added.message(), refusal);
            QCOMPARE(f.databaseBytes(), before);
            return;
        }
        QVERIFY(added.isOk());
        QCOMPARE(
            f.value(QStringLiteral("select YuFJinE from TempXS where PID = ?"), {bill}).toDouble(),
            stored);
    }

    // A bill takes no line its checkout would refuse: a wild price or
    // quantity is refused with nothing written, 12.34567 kept to the cent.
    void aBillLineHoldsOnlyWhatItsCheckoutTakes_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("refusal");
        // Price and quantity go through the same figures and differ at the third alone, where a
        // price is called negative and a quantity is called missing. The comparison with
        // QLatin1String compares the text; two plain char pointers would compare addresses.
        for (const char* figure : {"price", "quantity"}) {
            const QString refusals[] = {desk::badLineFigure, desk::badLineFigure,
                                        figure == QLatin1String("price") ? desk::negativeLineFigure
                                                                         : desk::noLineQuantity,
                                        desk::badLineFigure, QString()};
            for (size_t i = 0; i < wildFigures.size(); ++i)
                QTest::addRow("%s %s", figure, wildFigures[i].name)
                    << QString::fromLatin1(figure) << wildFigures[i].value << refusals[i];
        }
        // The quantity is judged after rounding to two decimals: 0.004 would be stored as 0.00,
        // which is no quantity at all.
        QTest::newRow("quantity below a cent") << "quantity" << 0.004 << desk::noLineQuantity;
        QTest::newRow("amount below 0") << "amount" << -0.01 << desk::negativeLineFigure;
    }
    void aBillLineHoldsOnlyWhatItsCheckoutTakes()
    {
        QFETCH(QString, figure);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        DeskFixture f;
        const int bill = desk::attachMember(f.dm(), 1, {}).value();
        sales::SaleLine line = waxLine();
        QVERIFY(desk::addBillLine(f.dm(), bill, line).isOk());
        const int lineId = desk::loadBillLines(f.dm().database(), bill).first().id;
        // A reference into the line, so the one assignment below changes just the figure under
        // test.
        double& changed = figure == QLatin1String("price")      ? line.danjia
                          : figure == QLatin1String("quantity") ? line.shuliang
                                                                : line.jine;
        changed = value;
        const QByteArray before = f.databaseBytes();
        // The same line is offered as a new one and as an edit of the stored one, since both ways
        // must keep to the same limits.
        const core::Outcome added = desk::addBillLine(f.dm(), bill, line);
        const core::Outcome edited = desk::changeBillLine(f.dm(), lineId, line);
        QCOMPARE(added.message(), refusal);
        QCOMPARE(edited.message(), refusal);
        if (!refusal.isEmpty()) {
            QVERIFY(added.isRefused() && edited.isRefused());
            QCOMPARE(f.databaseBytes(), before);
            return;
        }
        // Two lines are on the bill by now, the edited one and the added one, and both must hold
        // 12.35. Amount has no accepted row, so price and quantity are the only cases here.
        for (const desk::BillLine& stored : desk::loadBillLines(f.dm().database(), bill))
            QCOMPARE(figure == QLatin1String("price") ? stored.line.danjia : stored.line.shuliang,
                     12.35);
    }

    void aTemporaryCustomerIsStoredWhole()
    {
        DeskFixture f;
        const int id = f.addTemporary(12.34567, QStringLiteral("越野车"));
        // The join on TempXS.PID = hy.temppid finds a row only if customer and prepayment were
        // stored under the same bill number.
        QSqlQuery row = f.home.dm().database().exec(
            QStringLiteral(
                "select hy.cardkind, hy.cardkindno, hy.state, hy.personsex, hy.pinyin, "
                "TempXS.YuFJinE, TempXS.XiaFRQ from hy join TempXS on TempXS.PID = hy.temppid "
                "where hy.id = ") +
            QString::number(id));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("非会员散客"));
        QCOMPARE(row.value(1).toInt(), 0);
        QCOMPARE(row.value(2).toInt(), 2);
        QCOMPARE(row.value(3).toString(), QStringLiteral("越野车"));
        // The initials of 临时客户. The name goes on with the bill number, so only the first four
        // letters are compared.
        QCOMPARE(row.value(4).toString().left(4), QStringLiteral("lskh"));
        QCOMPARE(row.value(5).toDouble(), 12.35);
        QCOMPARE(row.value(6).toString(), QStringLiteral("2026-12-18"));
        QCOMPARE(f.value(QStringLiteral("select count(*) from record where content like "
                                        "'增加临时会员：临时客户%'"))
                     .toInt(),
                 1);
        QCOMPARE(f.listed(QStringLiteral("越野车")), QList<int>{id});
    }

    void anEditIsStoredToTwoDecimals()
    {
        DeskFixture f;
        const int bill = desk::attachMember(f.dm(), 1, {}).value();
        sales::SaleLine line = waxLine();
        QVERIFY(desk::addBillLine(f.dm(), bill, line).isOk());
        const desk::BillLine stored = desk::loadBillLines(f.dm().database(), bill).first();
        line.zhekou = 0.876;
        line.shuliang = 2;
        // 50 × 2 × 0.876 = 87.6, worked with the discount as typed and not with the 0.88 that is
        // stored.
        line.jine = 87.6;
        line.DoubleZK = true;
        line.zyid = 1;
        line.zyxm = QStringLiteral("阿明");
        line.zytc = 8.765;
        line.zyid3 = 3;
        line.zyxm3 = QStringLiteral("小李");
        line.zytc3 = 1.5;
        QVERIFY(desk::changeBillLine(f.dm(), stored.id, line).isOk());
        const sales::SaleLine after = desk::loadBillLines(f.dm().database(), bill).first().line;
        QCOMPARE(after.zhekou, 0.88);
        QCOMPARE(after.zytc, 8.77);
        // zytcBase is not set on the edited line; after loading it equals the stored commission,
        // 8.77.
        QCOMPARE(after.zytcBase, 8.77);
        QCOMPARE(after.DoubleZK, true);
        QCOMPARE(after.zyxm3, QStringLiteral("小李"));
        QCOMPARE(after.zytc3, 1.5);
        QCOMPARE(after.avgjia, 25.0);
        // waxLine() gives neither name nor goods type, yet the loaded line has both.
        QCOMPARE(after.mingcheng, QStringLiteral("蜡"));
        QCOMPARE(after.splx, QStringLiteral("计库存商品"));
    }

    void cardKindValuesAndRuleText_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<double>("service");
        QTest::addColumn<double>("stock");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("rule");
        // The fixture's card kind as it stands. The remainder rule is 0 for up, 1 for down and 2
        // for keeping the fraction, and the last sentence of the rule text follows it.
        QTest::newRow("card kind, rounded down")
            << QString() << 10.0 << 1 << 0.9 << 0.95 << 0
            << QStringLiteral("消费10元积一分不满消费金额不积分");
        QTest::newRow("rounded up, member price")
            << QStringLiteral("update hycard set jifencz = 0, spdzoption = 1 where id = 1") << 10.0
            << 0 << 0.9 << 0.95 << 1 << QStringLiteral("消费10元积一分不满消费金额积一分");
        // A discount is a factor on the price, so a stored 0 taken literally would make the goods
        // free; it is read as 1, no discount.
        QTest::newRow("kept, discounts of 0 read as 1")
            << QStringLiteral("update hycard set jifen = 12.5, jifencz = 2, spdz = 0, spdz_jkc = 0 "
                              "where id = 1")
            << 12.5 << 2 << 1.0 << 1.0 << 0 << QStringLiteral("消费12.5元积一分不满消费按比例积分");
        // Without a card kind the rate and the discount mode are -1 and both discounts are 1. The
        // rule text still prints the rate, hence "消费-1元".
        QTest::newRow("card kind gone")
            << QStringLiteral("update hy set cardkindno = 9 where id = 1") << -1.0 << 1 << 1.0
            << 1.0 << -1 << QStringLiteral("消费-1元积一分不满消费金额不积分");
        // An empty card number counts the same as a missing card kind, although cardkindno is left
        // untouched.
        QTest::newRow("no card number")
            << QStringLiteral("update hy set cardno = '' where id = 1") << -1.0 << 1 << 1.0 << 1.0
            << -1 << QStringLiteral("消费-1元积一分不满消费金额不积分");
    }
    void cardKindValuesAndRuleText()
    {
        QFETCH(QString, change);
        QFETCH(double, rate);
        QFETCH(int, rounding);
        QFETCH(double, service);
        QFETCH(double, stock);
        QFETCH(int, mode);
        QFETCH(QString, rule);
        DeskFixture f;
        // Here change is a whole statement and not a set clause, because some rows alter hycard
        // and others hy.
        if (!change.isEmpty())
            f.home.exec(change);
        // The values are loaded by customer; he needs no open bill for it.
        const desk::BillTerms terms = desk::loadBillTerms(f.dm(), 1);
        QCOMPARE(terms.terms.rate, rate);
        QCOMPARE(terms.terms.remainderRule, rounding);
        QCOMPARE(terms.terms.serviceDiscount, service);
        QCOMPARE(terms.terms.stockDiscount, stock);
        QCOMPARE(terms.terms.discountMode, mode);
        QCOMPARE(terms.pointsRule, rule);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here, or its
// meta-object code would be missing at link time.
QTEST_MAIN(TestBillOperations)
#include "test_bill_operations.moc"
