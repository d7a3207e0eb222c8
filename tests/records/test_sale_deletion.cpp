// Deleting a sale from "会员消费查看" on the small shop of the sales tests:
// each sale is made by the save that writes it in the program, then
// deleted, and the member's figures, the stock and the rows must be exactly
// as before the sale; a deletion that cannot happen changes nothing.

#include "core/SqlError.h"
#include "core/Statement.h"
#include "desk/Checkout.h"
#include "desk/CheckoutSave.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "records/SaleDeletion.h"
#include "sales/CustomerReturn.h"
#include "sales/MemberSaleSave.h"
#include "sales/SaleFixture.h"
#include "sales/WriteSteps.h"

#include <QMap>
#include <QtTest>

namespace
{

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

// 张三's sale of 100.00 with 10 points: two 蜡 (stock goods) at 30 and one 精洗 (service) at 40.
sales::MemberSaleRecord memberSale(SaleFixture& f, const sales::jzmx& payment)
{
    sales::MemberSaleRecord sale;
    sale.member = *sales::loadSaleMember(f.dm(), 1);
    sale.bought = sale.installed = kit::clock().now();
    sale.lines << line(2, stock, 30, 2) << line(1, service, 40, 1);
    sale.amount = 100;
    sale.points = 10;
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

// 张三 at the front desk with bill 5001: 精洗 60 and two 蜡 at 20, paid from the card.
int checkOut(SaleFixture& f)
{
    f.home.exec(QStringLiteral("update hy set state = 1, temppid = 5001 where id = 1"));
    f.home.exec(QStringLiteral(
        "insert into tempxsc (pid, spbianhao, danjia, shuliang, zhekou, Flzhekou, DoubleZK, jine, "
        "avgjia, zyid, zytc, zyxm, zyid2, zytc2, zyxm2, zyid3, zytc3, zyxm3) values "
        "(5001, 1, 60, 1, 1, 1, 0, 60, 30, 0, 0, '', 0, 0, '', 0, 0, ''), "
        "(5001, 2, 20, 2, 1, 1, 0, 40, 25, 0, 0, '', 0, 0, '', 0, 0, '')"));
    const auto bill = desk::loadOpenBill(f.dm(), 1, 5001);
    if (!bill || !bill.value())
        qFatal("bill not open: %s", qPrintable(bill.message()));
    desk::CheckoutRecord record;
    record.customer = bill.value()->customer;
    record.billNumber = 5001;
    record.lines = bill.value()->lines;
    record.lineIds = bill.value()->lineIds;
    record.due = 100;
    record.points = 10;
    record.bought = kit::clock().now();
    record.payment = sales::memberCardBreakdown(100, 100);
    const auto saved = desk::saveCheckout(sales::writeContext(f.dm()), record);
    if (!saved)
        qFatal("checkout not saved: %s", qPrintable(saved.message()));
    return saved->sale.saleId;
}

// Two 蜡 at 25 taken back from 张三, 5 points with them.
int takeBack(SaleFixture& f)
{
    sales::CustomerReturnRecord record;
    record.member = *sales::loadSaleMember(f.dm(), 1);
    record.bought = record.installed = kit::clock().now();
    record.lines << line(2, stock, 25, 2);
    record.amount = 50;
    record.points = 5;
    const auto saved = sales::saveCustomerReturn(sales::writeContext(f.dm()), record);
    if (!saved)
        qFatal("return not saved: %s", qPrintable(saved.message()));
    return saved->saleId;
}

int makeSale(SaleFixture& f, Road road)
{
    switch (road) {
    case Road::cardSale:
        return saveSale(f, memberSale(f, sales::memberCardBreakdown(100, 100)));
    case Road::frontDesk:
        return checkOut(f);
    case Road::vouchers: {
        sales::MixedParts parts;
        parts.chuzhika = 60;
        parts.daijinequan = 40;
        return saveSale(f, memberSale(f, sales::mixedBreakdown(100, 100, parts, {})));
    }
    case Road::customerReturn:
        return takeBack(f);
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

// What a deletion must put back: the member's figures, the stock of every
// goods still there, and how many rows each table holds.
QMap<QString, QVariant> figures(SaleFixture& f)
{
    QMap<QString, QVariant> all;
    QSqlQuery member = core::runQuery(
        f.dm().database(),
        QStringLiteral("select ye, jifen, LeiJJF, DaiJQ, cardkind from hy where id = 1"));
    member.next();
    for (const char* field : {"ye", "jifen", "LeiJJF", "DaiJQ", "cardkind"})
        all.insert(QString::fromLatin1(field), member.value(QString::fromLatin1(field)));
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
    void accumulatedPointsStopAtZeroAndTheKindStays();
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
    // A sale's accumulated points go back to where they were before it; a
    // return's deletion leaves them as they are now (never raised).
    if (pointsTaken < 0)
        before.insert(QStringLiteral("LeiJJF"),
                      f.value(QStringLiteral("select LeiJJF from hy where id = 1")).toLongLong());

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

// A sale lifts 张三 over 1,000 accumulated points into 金卡; his accumulated
// points were then lowered below what the sale gave. The deletion takes the
// points back to 0, no lower, and leaves him his card kind.
void SaleDeletionTest::accumulatedPointsStopAtZeroAndTheKindStays()
{
    SaleFixture f;
    sales::WriteContext context = sales::writeContext(f.dm());
    context.autoUpgrade = true;
    const auto saved =
        sales::saveMemberSale(context, memberSale(f, sales::memberCardBreakdown(100, 100)));
    QVERIFY2(saved.isOk(), qPrintable(saved.message()));
    QCOMPARE(f.value(QStringLiteral("select cardkind from hy where id = 1")).toString(),
             QStringLiteral("金卡"));
    f.home.exec(QStringLiteral("update hy set LeiJJF = 3 where id = 1"));

    const auto deleted = records::deleteSale(context, saved->saleId);
    QVERIFY2(deleted.isOk(), qPrintable(deleted.message()));
    QCOMPARE(deleted->accumulatedOff, qint64(3));
    QCOMPARE(f.value(QStringLiteral("select LeiJJF from hy where id = 1")).toLongLong(), 0);
    QCOMPARE(f.value(QStringLiteral("select cardkind from hy where id = 1")).toString(),
             QStringLiteral("金卡"));
    QVERIFY(
        money::equal(f.value(QStringLiteral("select jifen from hy where id = 1")).toDouble(), 100));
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
