// Deleting a sale from "会员消费查看" on the small shop of the sales tests:
// each sale is made by the save that writes it in the program, then
// deleted, and the member's figures, the stock and the rows must be exactly
// as before the sale; a deletion that cannot happen changes nothing.

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/schema/SchemaUpgrade.h"
#include "desk/Checkout.h"
#include "desk/CheckoutSave.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "members/AutoUpgrade.h"
#include "records/SaleDeletion.h"
#include "sales/CustomerReturn.h"
#include "sales/MemberSaleSave.h"
#include "sales/SaleFixture.h"
#include "sales/WriteSteps.h"

#include <QMap>
#include <QtTest>

namespace
{

using sale_checks::row;

enum class Road { cardSale, frontDesk, vouchers, customerReturn, noPaymentRow, goodsGone };

sales::SaleLine line(int goodsId, const QString& splx, double price, double quantity)
{
    sales::SaleLine l;
    l.spbianhao = goodsId;
    l.splx = splx;
    l.danjia = price;
    l.shuliang = quantity;
    l.jine = price * quantity;
    l.avgjia = 10;
    return l;
}

const QString service = QStringLiteral("服务项目");
const QString stock = QStringLiteral("计库存商品");

const int member = 1; // 张三: 普通卡, 990 accumulated points, balance 200, vouchers 50
const int walkIn =
    2; // 散客: no card kind, nothing on the card (the round trip gives him 40 points)
const int newcomer = 3; // 新客: no card kind, never earned a point (the round trip adds him)

// A sale of 100.00 with `points`: two 蜡 (stock goods) at 30 and one 精洗 (service) at 40.
sales::MemberSaleRecord memberSale(SaleFixture& f, const sales::jzmx& payment,
                                   int customer = member, double points = 10)
{
    sales::MemberSaleRecord sale;
    sale.member = *sales::loadSaleMember(f.dm(), customer);
    sale.bought = sale.installed = kit::clock().now();
    sale.lines << line(2, stock, 30, 2) << line(1, service, 40, 1);
    sale.amount = 100;
    sale.points = points;
    sale.payment = payment;
    return sale;
}

int saveSale(SaleFixture& f, const sales::MemberSaleRecord& sale)
{
    const auto saved = sales::saveMemberSale(sales::writeContext(f.dm()), sale);
    if (!saved)
        qFatal("sale not saved: %s", qPrintable(saved.message()));
    return saved->saleId;
}

// A member pays from his card, a walk-in customer in cash.
sales::jzmx paymentOf(int customer)
{
    return customer == member ? sales::memberCardBreakdown(100, 100)
                              : sales::cashBreakdown(100, 100, 100);
}

// The customer at the front desk with bill 5001: 精洗 60 and two 蜡 at 20.
int checkOut(SaleFixture& f, int customer = member, double points = 10)
{
    f.home.exec(QStringLiteral("update hy set state = 1, temppid = 5001 where id = ?"), {customer});
    f.home.exec(QStringLiteral(
        "insert into tempxsc (pid, spbianhao, danjia, shuliang, zhekou, Flzhekou, DoubleZK, jine, "
        "avgjia, zyid, zytc, zyxm, zyid2, zytc2, zyxm2, zyid3, zytc3, zyxm3) values "
        "(5001, 1, 60, 1, 1, 1, 0, 60, 30, 0, 0, '', 0, 0, '', 0, 0, ''), "
        "(5001, 2, 20, 2, 1, 1, 0, 40, 25, 0, 0, '', 0, 0, '', 0, 0, '')"));
    const auto bill = desk::loadOpenBill(f.dm(), customer, 5001);
    if (!bill || !bill.value())
        qFatal("bill not open: %s", qPrintable(bill.message()));
    desk::CheckoutRecord record;
    record.customer = bill.value()->customer;
    record.billNumber = 5001;
    record.lines = bill.value()->lines;
    record.lineIds = bill.value()->lineIds;
    record.due = 100;
    record.points = points;
    record.bought = kit::clock().now();
    record.payment = paymentOf(customer);
    const auto saved = desk::saveCheckout(sales::writeContext(f.dm()), record);
    if (!saved)
        qFatal("checkout not saved: %s", qPrintable(saved.message()));
    return saved->sale.saleId;
}

// Two 蜡 at 25 taken back from the customer, `points` with them.
int takeBack(SaleFixture& f, int customer = member, double points = 5)
{
    sales::CustomerReturnRecord record;
    record.member = *sales::loadSaleMember(f.dm(), customer);
    record.bought = record.installed = kit::clock().now();
    record.lines << line(2, stock, 25, 2);
    record.amount = 50;
    record.points = points;
    const auto saved = sales::saveCustomerReturn(sales::writeContext(f.dm()), record);
    if (!saved)
        qFatal("return not saved: %s", qPrintable(saved.message()));
    return saved->saleId;
}

int makeSale(SaleFixture& f, Road road, int customer = member, double points = 10)
{
    switch (road) {
    case Road::cardSale:
        return saveSale(f, memberSale(f, paymentOf(customer), customer, points));
    case Road::frontDesk:
        return checkOut(f, customer, points);
    case Road::vouchers: {
        sales::MixedParts parts;
        parts.chuzhika = 60;
        parts.daijinequan = 40;
        return saveSale(f, memberSale(f, sales::mixedBreakdown(100, 100, parts, {})));
    }
    case Road::customerReturn:
        return takeBack(f, customer, points / 2);
    case Road::noPaymentRow: {
        const int id = saveSale(f, memberSale(f, sales::cashBreakdown(100, 100, 100)));
        f.home.exec(QStringLiteral("delete from xsjiezhang where xsid = ?"), {id});
        return id;
    }
    case Road::goodsGone: {
        sales::MemberSaleRecord sale = memberSale(f, sales::memberCardBreakdown(100, 100));
        sale.lines = {line(3, stock, 50, 2)};
        const int id = saveSale(f, sale);
        f.home.exec(QStringLiteral("delete from sp where id = 3"));
        return id;
    }
    }
    return 0;
}

// What a deletion must put back: the customers' figures, the stock of every
// goods still there, and how many rows each table holds.
QMap<QString, QVariant> figures(SaleFixture& f)
{
    QMap<QString, QVariant> all;
    QSqlQuery customers = core::runQuery(
        f.dm().database(),
        QStringLiteral("select id, ye, jifen, LeiJJF, DaiJQ, cardkind, cardkindno from hy"));
    while (customers.next())
        for (const char* field : {"ye", "jifen", "LeiJJF", "DaiJQ", "cardkind", "cardkindno"})
            all.insert(QStringLiteral("hy%1.%2").arg(customers.value(0).toInt()).arg(field),
                       customers.value(QString::fromLatin1(field)));
    QSqlQuery goods =
        core::runQuery(f.dm().database(), QStringLiteral("select id, shuliang from sp"));
    while (goods.next())
        all.insert(QStringLiteral("sp%1").arg(goods.value(0).toInt()), goods.value(1));
    for (const QString table : {"xs", "xsc", "xsjiezhang"})
        all.insert(table, f.count(table));
    return all;
}

void compareFigures(const QMap<QString, QVariant>& actual, const QMap<QString, QVariant>& expected)
{
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        const QVariant want = expected.value(it.key());
        const bool same = it.value().typeId() == QMetaType::QString
                              ? it.value() == want
                              : money::equal(it.value().toDouble(), want.toDouble());
        QVERIFY2(same, qPrintable(QStringLiteral("%1: %2, expected %3")
                                      .arg(it.key(), it.value().toString(), want.toString())));
    }
}

// A sale of someone else that every deletion must leave standing.
int bystanderSale(SaleFixture& f)
{
    sales::MemberSaleRecord sale = cardSale(f);
    return saveSale(f, sale);
}

} // namespace

class SaleDeletionTest : public QObject
{
    Q_OBJECT
private slots:
    void putsEverythingBack_data();
    void putsEverythingBack();
    void roundTripLeavesEveryFigure_data();
    void roundTripLeavesEveryFigure();
    void undoesWhatTheSaleReallyMoved();
    void refundedCardGetsNothingBack();
    void secondDeletionChangesNothing();
    void failureLeavesEverything();
};

void SaleDeletionTest::putsEverythingBack_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("paymentRows");
    QTest::addColumn<double>("storedValueBack");
    QTest::addColumn<double>("vouchersBack");
    QTest::addColumn<double>("pointsTaken");
    QTest::newRow("member-card sale, goods x2 and a service")
        << Road::cardSale << 2 << 1 << 100.0 << 0.0 << 10.0;
    QTest::newRow("front-desk checkout") << Road::frontDesk << 2 << 1 << 100.0 << 0.0 << 10.0;
    QTest::newRow("paid partly in vouchers") << Road::vouchers << 2 << 1 << 60.0 << 40.0 << 10.0;
    QTest::newRow("customer return of -2") << Road::customerReturn << 1 << 1 << 0.0 << 0.0 << -5.0;
    QTest::newRow("no payment row") << Road::noPaymentRow << 2 << 0 << 0.0 << 0.0 << 10.0;
    QTest::newRow("goods deleted since") << Road::goodsGone << 1 << 1 << 100.0 << 0.0 << 10.0;
}

void SaleDeletionTest::putsEverythingBack()
{
    QFETCH(Road, road);
    QFETCH(int, lines);
    QFETCH(int, paymentRows);
    QFETCH(double, storedValueBack);
    QFETCH(double, vouchersBack);
    QFETCH(double, pointsTaken);
    SaleFixture f;
    const int bystander = bystanderSale(f);
    QMap<QString, QVariant> before = figures(f);
    const int saleId = makeSale(f, road);
    QVERIFY(figures(f) != before);
    if (road == Road::goodsGone)
        before.remove(QStringLiteral("sp3"));

    const auto deleted = records::deleteSale(sales::writeContext(f.dm()), saleId);
    QVERIFY2(deleted.isOk(), qPrintable(deleted.message()));
    QCOMPARE(deleted->lines, lines);
    QCOMPARE(deleted->paymentRows, paymentRows);
    QVERIFY(money::equal(deleted->storedValueBack, storedValueBack));
    QVERIFY(money::equal(deleted->vouchersBack, vouchersBack));
    QVERIFY(money::equal(deleted->pointsTaken, pointsTaken));
    compareFigures(figures(f), before);
    QCOMPARE(f.value(QStringLiteral("select count(*) from xs where id = ?"), {bystander}).toInt(),
             1);
    QCOMPARE(f.value(QStringLiteral("select count(*) from xsc where pid = ?"), {saleId}).toInt(),
             0);
}

// Every sale road and its deletion, for a member and a walk-in customer,
// points as the card kind gives them (whole) and as a category gives them
// (kept to cents, 12.5 a half), with the automatic card-kind upgrade off and
// on (张三 at 990 passes 1,000, the band of 金卡): the sale moves each
// customer's points and accumulated points by the one rule, the deletion
// puts every figure back, and a start of the program in between or after
// changes none of them.
void SaleDeletionTest::roundTripLeavesEveryFigure_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("customer");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("autoUdp");
    QTest::addColumn<qint64>("accumulated"); // what the road moves LeiJJF by
    QTest::addColumn<QString>("kindAfter");  // the customer's card kind after the road
    const struct {
        Road road;
        const char* name;
    } roads[] = {{Road::cardSale, "member sale"},
                 {Road::frontDesk, "checkout"},
                 {Road::customerReturn, "return"}};
    for (const auto& road : roads)
        for (const int customer : {member, walkIn, newcomer})
            for (const double points : {10.0, 12.5})
                for (const bool autoUdp : {false, true}) {
                    const bool isReturn = road.road == Road::customerReturn;
                    // A return takes back half the row's points: 5, or 6.25
                    // made whole; from nothing accumulated it takes nothing.
                    const qint64 accumulated = !isReturn              ? qint64(points)
                                               : customer == newcomer ? 0
                                                                      : -(points == 10 ? 5 : 6);
                    const QString kind = customer != member     ? QStringLiteral("非会员散客")
                                         : autoUdp && !isReturn ? QStringLiteral("金卡")
                                                                : QStringLiteral("普通卡");
                    QTest::addRow("%s, %s, points %s, autoUdp %s", road.name,
                                  customer == member   ? "member"
                                  : customer == walkIn ? "walk-in"
                                                       : "walk-in who never earned",
                                  points == 10 ? "by card kind" : "by category",
                                  autoUdp ? "on" : "off")
                        << road.road << customer << points << autoUdp << accumulated << kind;
                }
}

void SaleDeletionTest::roundTripLeavesEveryFigure()
{
    QFETCH(Road, road);
    QFETCH(int, customer);
    QFETCH(double, points);
    QFETCH(bool, autoUdp);
    QFETCH(qint64, accumulated);
    QFETCH(QString, kindAfter);
    SaleFixture f;
    QVERIFY(members::storeAutoUpgrade(f.dm(), autoUdp));
    // The walk-in customer has earned before, so a return has points to take.
    f.home.exec(QStringLiteral("update hy set jifen = 40, LeiJJF = 40 where id = ?"), {walkIn});
    f.home.exec(QStringLiteral("insert into hy (id, mingcheng, cardno, cardkind, cardkindno, "
                               "jifen, LeiJJF, ye, DaiJQ, sfyinchang, state) values "
                               "(?, '新客', '', '非会员散客', 0, 0, 0, 0, 0, 0, 0)"),
                {newcomer});
    const QString accumulatedNow = QStringLiteral("hy%1.LeiJJF").arg(customer);
    // A start of the program: the data module's upgrade runs on the database.
    const auto restartChangesNothing = [&f] {
        const QMap<QString, QVariant> now = figures(f);
        return schema::runUpgrade(f.dm(), {}).isOk() && figures(f) == now;
    };
    const QMap<QString, QVariant> before = figures(f);

    const int saleId = makeSale(f, road, customer, points);
    const QMap<QString, QVariant> sold = figures(f);
    QCOMPARE(sold.value(accumulatedNow).toLongLong(),
             before.value(accumulatedNow).toLongLong() + accumulated);
    QCOMPARE(sold.value(QStringLiteral("hy%1.cardkind").arg(customer)).toString(), kindAfter);
    QVERIFY2(restartChangesNothing(), "a start after the road");

    const auto deleted = records::deleteSale(sales::writeContext(f.dm()), saleId);
    QVERIFY2(deleted.isOk(), qPrintable(deleted.message()));
    QCOMPARE(deleted->accumulatedOff, accumulated);
    compareFigures(figures(f), before);
    QVERIFY2(restartChangesNothing(), "a start after the deletion");
    compareFigures(figures(f), before);
}

// The deletion moves back what the sale moved, not what its points would
// give now: a kind the sale gave goes back unless the operator changed it
// since, accumulated points stop at 0, and a return that found fewer
// accumulated points than its own gives back only what it took.
void SaleDeletionTest::undoesWhatTheSaleReallyMoved()
{
    SaleFixture f;
    QVERIFY(members::storeAutoUpgrade(f.dm(), true));
    const QString kindSql = QStringLiteral("select cardkind, cardkindno from hy where id = 1");
    const QString accumulatedSql = QStringLiteral("select LeiJJF from hy where id = 1");
    const int lifted = makeSale(f, Road::cardSale);
    const int liftedAgain = makeSale(f, Road::cardSale);
    QCOMPARE(row(f, kindSql), (QVariantList{QStringLiteral("金卡"), 2}));
    // The second sale found 金卡 and left it: its deletion leaves it too.
    QVERIFY(records::deleteSale(sales::writeContext(f.dm()), liftedAgain).isOk());
    QCOMPARE(row(f, kindSql), (QVariantList{QStringLiteral("金卡"), 2}));
    f.home.exec(QStringLiteral("update hy set LeiJJF = 3 where id = 1"));
    const auto deleted = records::deleteSale(sales::writeContext(f.dm()), lifted);
    QVERIFY2(deleted.isOk(), qPrintable(deleted.message()));
    QCOMPARE(deleted->accumulatedOff, qint64(3));
    QCOMPARE(f.value(accumulatedSql).toLongLong(), 0);
    QCOMPARE(row(f, kindSql), (QVariantList{QStringLiteral("普通卡"), 1}));

    // Given 金卡 by the sale, then another kind by the operator: that one stays.
    f.home.exec(QStringLiteral("update hy set LeiJJF = 990 where id = 1"));
    const int again = makeSale(f, Road::cardSale);
    f.home.exec(QStringLiteral("insert into hycard (id, kaleixing, jifen, jifencz, JFXX, JFSX) "
                               "values (3, '钻石卡', 10, 1, 5000, -1)"));
    f.home.exec(QStringLiteral("update hy set cardkind = '钻石卡', cardkindno = 3 where id = 1"));
    QVERIFY(records::deleteSale(sales::writeContext(f.dm()), again).isOk());
    QCOMPARE(row(f, kindSql), (QVariantList{QStringLiteral("钻石卡"), 3}));

    // 3 accumulated points, a return of 5: it takes 3, and its deletion gives 3 back.
    f.home.exec(QStringLiteral("update hy set LeiJJF = 3 where id = 1"));
    const int returned = takeBack(f, member, 5);
    QCOMPARE(f.value(accumulatedSql).toLongLong(), 0);
    QVERIFY(records::deleteSale(sales::writeContext(f.dm()), returned).isOk());
    QCOMPARE(f.value(accumulatedSql).toLongLong(), 3);

    // Rows kept before their move was recorded: a sale takes its whole
    // points back, a return gives nothing back (what it took is not known).
    f.home.exec(QStringLiteral("update hy set LeiJJF = 500 where id = 1"));
    const int oldSale = makeSale(f, Road::cardSale);
    const int oldReturn = takeBack(f, member, 5);
    f.home.exec(QStringLiteral("update xs set LeiJJF = null, YuanKLBH = null, XinKLBH = null"));
    const qint64 now = f.value(accumulatedSql).toLongLong();
    QVERIFY(records::deleteSale(sales::writeContext(f.dm()), oldReturn).isOk());
    QCOMPARE(f.value(accumulatedSql).toLongLong(), now);
    QVERIFY(records::deleteSale(sales::writeContext(f.dm()), oldSale).isOk());
    QCOMPARE(f.value(accumulatedSql).toLongLong(), now - 10);
}

// The card was refunded after the sale and the return: neither deletion
// puts anything back on it.
void SaleDeletionTest::refundedCardGetsNothingBack()
{
    SaleFixture f;
    const int sale = makeSale(f, Road::vouchers);
    const int returned = makeSale(f, Road::customerReturn);
    f.home.exec(QStringLiteral("update hy set sfyinchang = 3, ye = 0, DaiJQ = 0 where id = 1"));
    const QByteArray before = f.databaseBytes();
    for (const int id : {sale, returned}) {
        const auto deleted = records::deleteSale(sales::writeContext(f.dm()), id);
        QVERIFY(deleted.outcome().isRefused());
        QCOMPARE(deleted.message(), QStringLiteral("该会员已退卡，不能进行操作"));
        QCOMPARE(f.databaseBytes(), before);
    }
}

// The same row deleted again, as from a second window still showing it:
// nothing is given back twice, and the operator is told why.
void SaleDeletionTest::secondDeletionChangesNothing()
{
    SaleFixture f;
    const int saleId = makeSale(f, Road::vouchers);
    QVERIFY(records::deleteSale(sales::writeContext(f.dm()), saleId).isOk());
    const QByteArray once = f.databaseBytes();

    const auto again = records::deleteSale(sales::writeContext(f.dm()), saleId);
    QVERIFY(again.outcome().isRefused());
    QCOMPARE(again.message(), records::saleAlreadyDeleted);
    QCOMPARE(f.databaseBytes(), once);
}

// The last statement fails: the member, the stock, the payment row and the
// lines all stay, and the operator reads "删除失败". A NULL in the points or
// the payment must not be what stops it.
void SaleDeletionTest::failureLeavesEverything()
{
    SaleFixture f;
    const int saleId = makeSale(f, Road::cardSale);
    f.home.exec(QStringLiteral("update xs set jifen = null where id = ?"), {saleId});
    f.home.exec(QStringLiteral("update xsjiezhang set daijinequan = null where xsid = ?"),
                {saleId});
    f.home.exec(QStringLiteral("create temp trigger refuse_xs before delete on xs begin "
                               "select raise(abort, 'planted'); end"));
    const QByteArray before = f.databaseBytes();

    const auto deleted = records::deleteSale(sales::writeContext(f.dm()), saleId);
    QVERIFY(deleted.outcome().isFailed());
    QCOMPARE(deleted.message(), records::saleNotDeleted);
    QVERIFY(deleted.outcome().detail().contains(QStringLiteral("planted")));
    QCOMPARE(f.databaseBytes(), before);

    f.home.exec(QStringLiteral("drop trigger refuse_xs"));
    const auto retried = records::deleteSale(sales::writeContext(f.dm()), saleId);
    QVERIFY2(retried.isOk(), qPrintable(retried.message()));
    QVERIFY(money::equal(retried->pointsTaken, 0));
    QVERIFY(
        money::equal(f.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 200));
}

QTEST_MAIN(SaleDeletionTest)
#include "test_sale_deletion.moc"
