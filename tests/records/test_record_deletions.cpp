// Deleting a recharge from "会员充值查询" and a bill from "会员结账单查看":
// each record is written by the road that writes it in the program, then
// deleted, and the member's balance, vouchers and points must again be what
// his remaining movements add up to; a deletion that cannot happen changes nothing.

#include "cards/MemberRecharge.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "records/BillRecords.h"
#include "records/RechargeRecords.h"
#include "records/SaleDeletion.h"
#include "sales/MemberSaleSave.h"
#include "sales/SaleFixture.h"
#include "sales/WriteSteps.h"
#include "support/LogIn.h"

#include <QtTest>

namespace
{

const int member = 1; // 张三 "A0001": balance 200, vouchers 50, 100 points
const int walkIn = 2; // 散客: no card kind, no card number

// The three figures in hy that recharges and bills move. Results are built with braces in several
// places, so the order ye, DaiJQ, jifen must stay.
struct Figures {
    double ye = 0;
    double DaiJQ = 0;
    double jifen = 0;
};

Figures figuresOf(SaleFixture& f, int id)
{
    // A column name cannot be bound as a parameter, so it is put into the text; the names are the
    // three literals below, while the id is bound. Nulls count as 0, and rounding to four places
    // removes floating-point remainders.
    const auto v = [&](const char* column) {
        return money::round4(f.value(QStringLiteral("select coalesce(%1, 0) from hy where id = ?")
                                         .arg(QLatin1String(column)),
                                     {id})
                                 .toDouble());
    };
    return {v("ye"), v("DaiJQ"), v("jifen")};
}

// What the member's remaining recharges and bills add up to from where he started.
Figures movementsOf(SaleFixture& f, int id, const Figures& start)
{
    const auto sum = [&](const QString& sql) {
        return money::round4(f.value(sql, {id}).toDouble());
    };
    // Balance and vouchers are start plus recharges less what bills took; points are start plus
    // the points of the sales. After a recharge of 500 is deleted and a bill of 600 remains, ye is
    // 200 + 0 − 600 = −400. Gifts and exchanges of points are not counted, so tests using this
    // must not make any.
    return {
        money::round4(
            start.ye +
            sum(QStringLiteral(
                "select coalesce(sum(czmoney), 0) from hychongmoney where hybianhao = ?")) -
            sum(QStringLiteral(
                "select coalesce(sum(chuzhika), 0) from xsjiezhang where hybianhao = ?"))),
        money::round4(
            start.DaiJQ +
            sum(QStringLiteral(
                "select coalesce(sum(DaiJQ), 0) from hychongmoney where hybianhao = ?")) -
            sum(QStringLiteral(
                "select coalesce(sum(daijinequan), 0) from xsjiezhang where hybianhao = ?"))),
        money::round4(
            start.jifen +
            sum(QStringLiteral("select coalesce(sum(jifen), 0) from xs where hybianhao = ?"))),
    };
}

// A failed QVERIFY2 leaves this helper but not the test that called it: the test is marked as
// failed and runs on. The report points at the lines here, so the messages carry the figure's name
// and both values.
void compareFigures(const Figures& actual, const Figures& expected)
{
    QVERIFY2(money::equal(actual.ye, expected.ye),
             qPrintable(QStringLiteral("ye %1 != %2").arg(actual.ye).arg(expected.ye)));
    QVERIFY2(money::equal(actual.DaiJQ, expected.DaiJQ),
             qPrintable(QStringLiteral("DaiJQ %1 != %2").arg(actual.DaiJQ).arg(expected.DaiJQ)));
    QVERIFY2(money::equal(actual.jifen, expected.jifen),
             qPrintable(QStringLiteral("jifen %1 != %2").arg(actual.jifen).arg(expected.jifen)));
}

// Writes a recharge through the program's own save, so hy and hychongmoney move together, and
// returns the row id that deleteRecharge() takes.
int recharge(SaleFixture& f, double credited, double vouchers)
{
    cards::RechargeRecord record;
    record.memberId = member;
    record.date = kit::clock().today();
    // Paid and credited are equal, so no bonus is involved; the vouchers come on top.
    record.paid = record.credited = credited;
    record.vouchers = vouchers;
    record.handlerId = 1;
    const auto saved = cards::saveRecharge(sales::writeContext(f.dm()), record);
    if (!saved)
        qFatal("recharge not saved: %s", qPrintable(saved.message()));
    return saved->rowId;
}

sales::SaleLine line(int goodsId, const QString& splx, double price, double quantity)
{
    sales::SaleLine l;
    l.spbianhao = goodsId;
    l.splx = splx;
    l.danjia = price;
    l.shuliang = quantity;
    // The amount has no discount in it, so the lines of a sale add up to the plain prices: 30 × 2
    // + 40 × 1 = 100 in sell().
    l.jine = price * quantity;
    l.avgjia = 10;
    return l;
}

// A bill of 100.00 (two 蜡 at 30, one 精洗 at 40) with `points`, paid as given.
int sell(SaleFixture& f, int customer, const sales::jzmx& payment, double points)
{
    sales::MemberSaleRecord sale;
    // Loaded just before the sale, so the save starts from the member's present figures. The
    // result is dereferenced, so the customer must exist.
    sale.member = *sales::loadSaleMember(f.dm(), customer);
    sale.bought = sale.installed = kit::clock().now();
    sale.lines << line(2, QStringLiteral("计库存商品"), 30, 2)
               << line(1, QStringLiteral("服务项目"), 40, 1);
    // Must stay equal to the sum of the lines above and to the total of the payment passed in.
    sale.amount = 100;
    sale.points = points;
    sale.payment = payment;
    const auto saved = sales::saveMemberSale(sales::writeContext(f.dm()), sale);
    if (!saved)
        qFatal("sale not saved: %s", qPrintable(saved.message()));
    // The id of the row in xs. The bill in xsjiezhang has an id of its own, which billOf() looks
    // up.
    return saved->saleId;
}

// One 精洗 of `amount` paid from the card, earning nothing.
void spend(SaleFixture& f, double amount)
{
    sales::MemberSaleRecord sale;
    sale.member = *sales::loadSaleMember(f.dm(), member);
    sale.bought = sale.installed = kit::clock().now();
    sale.lines << line(1, QStringLiteral("服务项目"), amount, 1);
    sale.amount = amount;
    // The whole amount comes from stored value, so ye falls by exactly `amount`. Vouchers are
    // untouched and no points are set.
    sale.payment = sales::memberCardBreakdown(amount, amount);
    const auto saved = sales::saveMemberSale(sales::writeContext(f.dm()), sale);
    if (!saved)
        qFatal("sale not saved: %s", qPrintable(saved.message()));
}

// Paid 80 from stored value and 20 in vouchers.
sales::jzmx cardAndVouchers()
{
    // 80 + 20 covers the bill of 100 made by sell(), so one sale moves both the balance and the
    // vouchers.
    sales::MixedParts parts;
    parts.chuzhika = 80;
    parts.daijinequan = 20;
    return sales::mixedBreakdown(100, 100, parts, {});
}

int billOf(SaleFixture& f, int saleId)
{
    // deleteBill() goes by the id of the bill, not of the sale. A sale without a bill would give 0
    // here.
    return f.value(QStringLiteral("select id from xsjiezhang where xsid = ?"), {saleId}).toInt();
}

double stockOfWax(SaleFixture& f)
{
    return f.value(QStringLiteral("select shuliang from sp where id = 2")).toDouble();
}

} // namespace

class RecordDeletionsTest : public QObject
{
    Q_OBJECT
private slots:
    // Signs an operator in before each test and each data row; the log line checked in
    // billDeletionGivesBackItsSale() carries an operator's name.
    void init() { logInAs(QStringLiteral("a")); }
    void cleanup() { clearCurrentOperator(); }
    void rechargeDeletion_data();
    void rechargeDeletion();
    void packageRechargeIsRefused();
    void aRechargeIsTakenBackOnce();
    void billDeletionGivesBackItsSale();
    void billDeletionMatchesTheSaleDeletion();
    void billDeletionChangesOnlyItsMember_data();
    void billDeletionChangesOnlyItsMember();
    void aFailedLogLineRollsTheBillBack();
};

void RecordDeletionsTest::rechargeDeletion_data()
{
    QTest::addColumn<double>("spentAfter"); // paid from the card after the recharge
    QTest::addColumn<double>("ye");
    // 200 + 500 − 500 = 200: back where the member started.
    QTest::newRow("recharge of 500 with 50 vouchers") << 0.0 << 200.0;
    // 200 + 500 − 600 = 100, and taking back the 500 leaves −400. The deletion is carried out all
    // the same.
    QTest::newRow("spent since: the balance goes below zero") << 600.0 << -400.0;
}

void RecordDeletionsTest::rechargeDeletion()
{
    QFETCH(double, spentAfter);
    QFETCH(double, ye);
    SaleFixture f;
    const Figures start = figuresOf(f, member);
    const int row = recharge(f, 500, 50);
    // Makes sure the recharge arrived first; otherwise a recharge and a deletion that both did
    // nothing would pass.
    compareFigures(figuresOf(f, member), {start.ye + 500, start.DaiJQ + 50, start.jifen});
    if (spentAfter > 0)
        spend(f, spentAfter);

    const auto deleted = records::deleteRecharge(sales::writeContext(f.dm()), row);
    QVERIFY2(deleted.isOk(), qPrintable(deleted.message()));
    // The result reports what was taken back, which is the full recharge even when part of it has
    // been spent.
    QCOMPARE(deleted->credited, 500.0);
    QCOMPARE(deleted->vouchers, 50.0);
    QCOMPARE(
        f.value(QStringLiteral("select count(*) from hychongmoney where id = ?"), {row}).toInt(),
        0);
    // Compared with the fixed numbers first and then with the remaining movements, so an error
    // common to hy and the record tables would still be noticed.
    QVERIFY(money::equal(figuresOf(f, member).ye, ye));
    QVERIFY(money::equal(figuresOf(f, member).DaiJQ, start.DaiJQ));
    compareFigures(figuresOf(f, member), movementsOf(f, member, start));
}

void RecordDeletionsTest::packageRechargeIsRefused()
{
    SaleFixture f;
    // An opening balance deletes like a recharge; a package recharge not at all.
    f.home.exec(QStringLiteral(
        "insert into hychongmoney (id, hybianhao, hycardno, riqi, sfmoney, czmoney, DaiJQ, "
        "shuoming) values (71, 1, 'A0001', '2026-12-01', 0, 150, 0, '会员期初金额'), "
        "(72, 1, 'A0001', '2026-12-01', 300, 300, 30, '套餐充值')"));
    // The rows were inserted directly, so the member is raised by hand to match: 150 + 300 = 450
    // in ye and 30 in vouchers.
    f.home.exec(QStringLiteral("update hy set ye = ye + 450, DaiJQ = DaiJQ + 30 where id = 1"));
    const Figures before = figuresOf(f, member);

    const auto package = records::deleteRecharge(sales::writeContext(f.dm()), 72);
    // A refusal, not a failure: the request is turned down with its own message, and the 300 and
    // 30 stay on the card.
    QVERIFY(package.outcome().isRefused());
    QCOMPARE(package.message(), records::packageRechargeKept);
    compareFigures(figuresOf(f, member), before);

    const auto opening = records::deleteRecharge(sales::writeContext(f.dm()), 71);
    QVERIFY2(opening.isOk(), qPrintable(opening.message()));
    // Only the 150 of the opening balance goes; it brought no vouchers, so DaiJQ stays.
    compareFigures(figuresOf(f, member), {before.ye - 150, before.DaiJQ, before.jifen});

    // Nothing is taken back from a card refunded since.
    const int row = recharge(f, 500, 50);
    f.home.exec(QStringLiteral("update hy set sfyinchang = 3 where id = 1"));
    // Read after the mark is set, so the comparison below sees nothing but what the refused
    // deletion might have done.
    const Figures refunded = figuresOf(f, member);
    QVERIFY(records::deleteRecharge(sales::writeContext(f.dm()), row).outcome().isRefused());
    compareFigures(figuresOf(f, member), refunded);
}

void RecordDeletionsTest::aRechargeIsTakenBackOnce()
{
    // The same row deleted from two open lists: the second finds nothing.
    SaleFixture f;
    const Figures start = figuresOf(f, member);
    const int row = recharge(f, 500, 50);
    QVERIFY(records::deleteRecharge(sales::writeContext(f.dm()), row).isOk());
    const auto again = records::deleteRecharge(sales::writeContext(f.dm()), row);
    // The missing row is answered with a refusal, and the 500 and 50 are not subtracted a second
    // time.
    QVERIFY(again.outcome().isRefused());
    QCOMPARE(again.message(), records::saleAlreadyDeleted);
    compareFigures(figuresOf(f, member), start);
}

void RecordDeletionsTest::billDeletionGivesBackItsSale()
{
    SaleFixture f;
    const Figures start = figuresOf(f, member);
    const double stock = stockOfWax(f);
    const int sale = sell(f, member, cardAndVouchers(), 10);
    // The sale took 80 from 200 and 20 from 50 and added 10 points; the deletion has to undo all
    // three.
    compareFigures(figuresOf(f, member), {start.ye - 80, start.DaiJQ - 20, start.jifen + 10});
    const int bill = billOf(f, sale);

    const auto deleted =
        records::deleteBill(sales::writeContext(f.dm()), bill, QStringLiteral("张三"));
    QVERIFY2(deleted.isOk(), qPrintable(deleted.message()));
    compareFigures(figuresOf(f, member), start);
    compareFigures(figuresOf(f, member), movementsOf(f, member, start));
    // Stock was read before the sale, so the two 蜡 it took must be back.
    QCOMPARE(stockOfWax(f), stock);
    // Sale, lines and bill go together. A header left in xs would still count its 10 points in
    // movementsOf().
    QCOMPARE(f.value(QStringLiteral("select count(*) from xs where id = ?"), {sale}).toInt(), 0);
    QCOMPARE(f.value(QStringLiteral("select count(*) from xsc where pid = ?"), {sale}).toInt(), 0);
    QCOMPARE(
        f.value(QStringLiteral("select count(*) from xsjiezhang where id = ?"), {bill}).toInt(), 0);
    // The log names the member and his card number, and zymc the operator.
    QCOMPARE(sale_checks::row(f, QStringLiteral("select leixing, content, zymc from record")),
             (QVariantList{QStringLiteral("会员结账单"),
                           QStringLiteral("删除账单，会员名称：张三;会员卡号：A0001"),
                           QStringLiteral("admin")}));

    // Deleted again from a list that still shows it: nothing goes back twice.
    const auto again =
        records::deleteBill(sales::writeContext(f.dm()), bill, QStringLiteral("张三"));
    QCOMPARE(again.message(), records::saleAlreadyDeleted);
    compareFigures(figuresOf(f, member), start);
    // The refused second try adds no log line.
    QCOMPARE(f.count(QStringLiteral("record")), 1);
}

void RecordDeletionsTest::billDeletionMatchesTheSaleDeletion()
{
    // The same sale comes out the same way from either list.
    SaleFixture bills;
    // The variable has the same name as the namespace. This works because a name before "::" is
    // looked up among namespaces and types only, so sales::writeContext still finds the namespace.
    SaleFixture sales;
    const int fromBills = sell(bills, member, cardAndVouchers(), 10);
    const int fromSales = sell(sales, member, cardAndVouchers(), 10);
    QVERIFY(records::deleteBill(sales::writeContext(bills.dm()), billOf(bills, fromBills),
                                QStringLiteral("张三"))
                .isOk());
    QVERIFY(records::deleteSale(sales::writeContext(sales.dm()), fromSales).isOk());
    // LeiJJF and cardkind are compared as well, which Figures leaves out. A deletion that handled
    // them differently in the two lists would show up here.
    const QString members =
        QStringLiteral("select ye, DaiJQ, jifen, LeiJJF, cardkind from hy order by id");
    const QString stock = QStringLiteral("select id, shuliang from sp order by id");
    QCOMPARE(sale_checks::row(bills, members), sale_checks::row(sales, members));
    QCOMPARE(sale_checks::row(bills, stock), sale_checks::row(sales, stock));
}

void RecordDeletionsTest::billDeletionChangesOnlyItsMember_data()
{
    QTest::addColumn<int>("customer");
    QTest::addColumn<QString>("setUp"); // run after the sale
    // Both customers have no card number, so a match on the empty number could reach the wrong
    // one.
    QTest::newRow("two walk-in customers without card number")
        << walkIn
        << QStringLiteral("insert into hy (id, mingcheng, cardno, ye, DaiJQ, jifen) values "
                          "(9, '散客2', '', 0, 0, 7)");
    // The sale was made under A0001. Looking the member up by that number afterwards would find
    // nobody and give nothing back.
    QTest::newRow("a card re-issued since")
        << member << QStringLiteral("update hy set cardno = 'B0001' where id = 1");
    // A match on A0001 would now hit both members and also pay 李四 the 80, the 20 and the points.
    QTest::newRow("two members sharing the number")
        << member
        << QStringLiteral("insert into hy (id, mingcheng, cardno, ye, DaiJQ, jifen) values "
                          "(9, '李四', 'A0001', 10, 10, 7)");
}

void RecordDeletionsTest::billDeletionChangesOnlyItsMember()
{
    QFETCH(int, customer);
    QFETCH(QString, setUp);
    SaleFixture f;
    const Figures start = figuresOf(f, customer);
    // The walk-in pays cash, so ye and DaiJQ never move for him and just the 10 points have to be
    // taken back.
    const sales::jzmx payment =
        customer == member ? cardAndVouchers() : sales::cashBreakdown(100, 100, 100);
    const int sale = sell(f, customer, payment, 10);
    // Must run after the sale and before the deletion: the point is that the cards have changed in
    // between.
    f.home.exec(setUp);
    // Taken after the setup, since member 9 is created there. Where the setup adds no such member,
    // both readings look for the same absent row and agree.
    const Figures other = figuresOf(f, 9);

    // The name passed in is "x", which belongs to no member here, so a deletion that went by name
    // would fail the check below.
    QVERIFY(records::deleteBill(sales::writeContext(f.dm()), billOf(f, sale), QStringLiteral("x"))
                .isOk());
    compareFigures(figuresOf(f, customer), start);
    compareFigures(figuresOf(f, 9), other);
}

void RecordDeletionsTest::aFailedLogLineRollsTheBillBack()
{
    SaleFixture f;
    const int sale = sell(f, member, cardAndVouchers(), 10);
    f.home.exec(QStringLiteral("create trigger no_log before insert on record "
                               "begin select raise(abort, 'no log'); end"));
    // Taken after the sale and the trigger are in place, so the deletion is the one thing that
    // could make a difference.
    const QByteArray before = f.databaseBytes();
    const auto deleted =
        records::deleteBill(sales::writeContext(f.dm()), billOf(f, sale), QStringLiteral("张三"));
    // Neither done nor refused: the log insert broke the deletion partway, and that has to be
    // reported as a failure.
    QVERIFY(!deleted.isOk() && !deleted.outcome().isRefused());
    QCOMPARE(deleted.message(), QStringLiteral("删除 张三 的账单失败。"));
    // Compares the whole database instead of single figures, so any row, balance or stock change
    // that escaped the rollback would be seen.
    QCOMPARE(f.databaseBytes(), before);
}

QTEST_MAIN(RecordDeletionsTest)
#include "test_record_deletions.moc"
