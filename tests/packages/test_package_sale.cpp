// Selling a package: every row tied to the sale record, the member's
// balances, counts and the stock moved by exactly the package, or nothing.

#include "PackageFixture.h"
#include "core/SmsQueue.h"
#include "kit/Money.h"
#include "members/CountStore.h"
#include "packages/PackageSale.h"
#include "sales/WriteContext.h"

#include <QtTest>

using packages::PackageItem;

namespace
{
// A complete sale on a fixed date, so that stored dates can be compared as text. The designated
// initializers must keep the order in which PackageSale declares its members.
packages::PackageSale saleOf(int memberId, int packageId)
{
    return {.memberId = memberId,
            .packageId = packageId,
            .date = QDate(2026, 12, 18),
            .consultantId = 2,
            .handlerId = 1};
}

// What a sale moves and writes, as one row of figures.
struct Figures {
    // Figures is filled by position, both in figuresOf and in sales(). Changing the order of the
    // fields, where stock2 stands before stock1, would still compile and compare the wrong
    // figures.
    double ye, daijq, stock2, stock1;
    int czjl, chongmoney, chongsp, zpjl;
};

Figures figuresOf(PackageFixture& f, int memberId)
{
    // coalesce in the balance queries turns NULL into 0, so that a member without balances can be
    // compared by plain addition.
    const auto d = [&](const char* sql, QVariantList binds = {}) {
        return f.value(QString::fromUtf8(sql), binds).toDouble();
    };
    const auto n = [&](const char* table) { return f.count(QString::fromUtf8(table)); };
    return {d("select coalesce(ye, 0) from hy where id = ?", {memberId}),
            d("select coalesce(DaiJQ, 0) from hy where id = ?", {memberId}),
            d("select shuliang from sp where id = 2"),
            d("select shuliang from sp where id = 1"),
            n("TaoC_CZJL"),
            n("hychongmoney"),
            n("chongsp"),
            n("TaoC_ZPJL")};
}

// A failing check returns from this helper only. The test is marked as failed, but the calling
// slot runs on after the call.
void compareFigures(const Figures& a, const Figures& b)
{
    // Balances and stock are compared through money::equal, since sums of doubles need not match
    // bit for bit; the row counts are exact.
    QVERIFY(money::equal(a.ye, b.ye));
    QVERIFY(money::equal(a.daijq, b.daijq));
    QVERIFY(money::equal(a.stock2, b.stock2));
    QVERIFY(money::equal(a.stock1, b.stock1));
    QCOMPARE(a.czjl, b.czjl);
    QCOMPARE(a.chongmoney, b.chongmoney);
    QCOMPARE(a.chongsp, b.chongsp);
    QCOMPARE(a.zpjl, b.zpjl);
}
} // namespace

// Qt Test runs sales() and checks() once for each row of the slot with the same name and the _data
// ending, and each run builds a fresh fixture.
class TestPackageSale : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sales_data();
    void sales();
    void countRowAtTheItemPrice();
    void checks_data();
    void checks();
    void stockQuestionsRunDownTheStock();
    void failedGiftWritesNothing();
    void stoppedCardIsRefused();
    void message();
};

void TestPackageSale::sales_data()
{
    // The values streamed into each row must follow these columns in order and type; a mismatch
    // shows up only when the test runs.
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("recharge");
    QTest::addColumn<QString>("vouchers");
    QTest::addColumn<QList<PackageItem>>("counts");
    QTest::addColumn<QList<PackageItem>>("gifts");
    QTest::addColumn<double>("yeUp");
    QTest::addColumn<double>("daijqUp");
    QTest::addColumn<double>("stock2Down");

    const QList<PackageItem> none;
    // 张三 holds 200 and 50; 李四's balances are NULL. 精洗 (1) is a
    // service, 蜡 (2) stock goods with 3 on the shelf.
    QTest::newRow("recharge only") << 1 << "500"
                                   << "50" << none << none << 500.0 << 50.0 << 0.0;
    QTest::newRow("a NULL balance gets exactly the package")
        << 3 << "500"
        << "50" << none << none << 500.0 << 50.0 << 0.0;
    // Goods 1 is a service, so ten counts of it add a chongsp row but take nothing from stock.
    QTest::newRow("service counts")
        << 1 << "0"
        << "0" << QList{PackageFixture::item(1, 20, 10, false)} << none << 0.0 << 0.0 << 0.0;
    QTest::newRow("service gift") << 1 << "0"
                                  << "0" << none << QList{PackageFixture::item(1, 0, 1, true)}
                                  << 0.0 << 0.0 << 0.0;
    // A gift of stock goods leaves the shelf at the sale, so 2 pieces go down although the member
    // pays nothing extra for them.
    QTest::newRow("stock gift of 2")
        << 1 << "0"
        << "0" << none << QList{PackageFixture::item(2, 30, 2, true)} << 0.0 << 0.0 << 2.0;
    // Stock goods appear both as a count item and as a gift, and both leave the shelf: 1 + 2 = 3,
    // which is all the stock there is.
    QTest::newRow("everything") << 3 << "100"
                                << "10"
                                << QList{PackageFixture::item(1, 20, 10, false),
                                         PackageFixture::item(2, 45, 1, false)}
                                << QList{PackageFixture::item(2, 30, 2, true)} << 100.0 << 10.0
                                << 3.0;
    // Even a package that credits nothing and holds no items must leave its sale record.
    QTest::newRow("no items") << 1 << "0"
                              << "0" << none << none << 0.0 << 0.0 << 0.0;
}

void TestPackageSale::sales()
{
    QFETCH(int, member);
    QFETCH(QString, recharge);
    QFETCH(QString, vouchers);
    QFETCH(QList<PackageItem>, counts);
    QFETCH(QList<PackageItem>, gifts);
    QFETCH(double, yeUp);
    QFETCH(double, daijqUp);
    QFETCH(double, stock2Down);
    PackageFixture f;
    const int packageId = f.addPackage(QStringLiteral("套餐"), recharge, vouchers, counts, gifts);
    // One hychongmoney row carries recharge and vouchers together, so 500 and 50 give one row, not
    // two, and a package with neither gives none.
    const bool credits = money::compare(yeUp, 0) > 0 || money::compare(daijqUp, 0) > 0;
    // Taken after the package is stored and before the sale, so that the differences come from the
    // sale alone.
    const Figures before = figuresOf(f, member);

    const core::Result<packages::SavedSale> saved =
        packages::savePackageSale(sales::writeContext(f.dm()), saleOf(member, packageId));
    // Must stay ahead of the line that reads the record id, because a refused or failed result has
    // no value to read.
    QVERIFY2(saved, qPrintable(saved.message()));
    const int r = saved->recordId;

    // For the row with everything, member 3 goes from 0 and 0 to 100 and 10, stock of goods 2 from
    // 3 to 0, and the tables grow by 1 sale, 1 credit, 2 count rows and 1 gift.
    compareFigures(figuresOf(f, member),
                   {before.ye + yeUp, before.daijq + daijqUp, before.stock2 - stock2Down,
                    before.stock1, before.czjl + 1, before.chongmoney + (credits ? 1 : 0),
                    before.chongsp + int(counts.size()), before.zpjl + int(gifts.size())});
    // This test passes neither the price 998 nor the 10, so both come from the package as
    // addPackage stores it by default.
    QCOMPARE(f.countOf("select count(*) from TaoC_CZJL where id = ? and TaoCID = ? and "
                       "hybianhao = ? and JiaG = 998 and ZYTC = 10 and ZYId = 2 and JingBR = 1",
                       {r, packageId, member}),
             1);
    // Without credits the expected count is 0, so a row of zeros tied to this sale would be caught
    // as well.
    QCOMPARE(f.countOf("select count(*) from hychongmoney where CZID = ? and czmoney = ? and "
                       "DaiJQ = ? and shuoming = '套餐充值'",
                       {r, yeUp, daijqUp}),
             credits ? 1 : 0);
    // Counting by CZID shows that the rows are tied to this very sale, which the growth of the
    // table alone would not.
    QCOMPARE(
        f.countOf("select count(*) from chongsp where CZID = ? and shuoming = '套餐充次'", {r}),
        counts.size());
    QCOMPARE(
        f.countOf("select count(*) from TaoC_ZPJL where CZID = ? and shuoming = '套餐赠送'", {r}),
        gifts.size());
}

// The count row must carry the package's own price for the goods: 10 times at 20 makes 200,
// whatever the goods cost otherwise.
void TestPackageSale::countRowAtTheItemPrice()
{
    PackageFixture f;
    const int packageId =
        f.addPackage(QStringLiteral("套餐"), "0", "0", {PackageFixture::item(1, 20, 10, false)});
    const auto saved = packages::savePackageSale(sales::writeContext(f.dm()), saleOf(1, packageId));
    QVERIFY(saved);
    QCOMPARE(f.countOf("select count(*) from chongsp where hybianhao = 1 and spbianhao = 1 and "
                       "shuliang = 10 and jine = 200 and danjia = 20 and riqi = '2026-12-18' "
                       "and zyid = 0 and CZID = ?",
                       {saved->recordId}),
             1);
    // The count consumption offers them as one group at the package's price.
    const QList<counts::CountGroup> groups = counts::groups(f.dm().database(), 1);
    // The size is checked first, because the lines below index the list.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].goodsId, 1);
    QCOMPARE(groups[0].unitPrice, 20.0);
    QCOMPARE(groups[0].remaining, 10.0);
}

void TestPackageSale::checks_data()
{
    QTest::addColumn<int>("packageId");
    QTest::addColumn<int>("consultant");
    QTest::addColumn<int>("handler");
    QTest::addColumn<QString>("message");

    // A row has one thing wrong at a time, so the message tells which check refused. Package id 1
    // relies on the first package in a fresh database getting that id; 99 exists in none, and -1
    // stands for nobody chosen.
    QTest::newRow("no package") << 0 << 2 << 1 << packages::packageMissing;
    QTest::newRow("package gone") << 99 << 2 << 1 << packages::packageMissing;
    QTest::newRow("no consultant") << 1 << -1 << 1 << packages::consultantMissing;
    QTest::newRow("no handler") << 1 << 2 << -1 << packages::handlerMissing;
}

void TestPackageSale::checks()
{
    QFETCH(int, packageId);
    QFETCH(int, consultant);
    QFETCH(int, handler);
    QFETCH(QString, message);
    PackageFixture f;
    f.addPackage(QStringLiteral("套餐"), "500", "0");
    packages::PackageSale sale = saleOf(1, packageId);
    sale.consultantId = consultant;
    sale.handlerId = handler;
    const auto saved = packages::savePackageSale(sales::writeContext(f.dm()), sale);
    // Refused means turned down by a check; isFailed, used further down, is the outcome when the
    // database gives an error.
    QVERIFY(saved.outcome().isRefused());
    QCOMPARE(saved.message(), message);
    QCOMPARE(f.count("TaoC_CZJL"), 0);
}

void TestPackageSale::stockQuestionsRunDownTheStock()
{
    PackageFixture f;
    // With 5 in stock, the 3 counts leave 2, which is too few for the 3 gifts. Taken singly both
    // would fit, so a question arises only if the items run down the same stock in turn.
    f.home.exec("update sp set shuliang = 5 where id = 2");
    const int packageId =
        f.addPackage(QStringLiteral("套餐"), "0", "0", {PackageFixture::item(2, 45, 3, false)},
                     {PackageFixture::item(1, 0, 9, true), PackageFixture::item(2, 45, 3, true)});
    const auto package = packages::loadPackage(f.dm().database(), packageId);
    const QList<PackageItem> asked = packages::shortOfStock(f.dm().database(), *package);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].leix, packages::giftKind);
    // The 9 pieces of goods 1 raise no question, because a service keeps no stock.
    QCOMPARE(asked[0].spid, 2);
}

void TestPackageSale::failedGiftWritesNothing()
{
    PackageFixture f;
    // The package has credits, a count item and a gift, so that the failing gift row leaves every
    // other kind of write to be undone.
    const int packageId =
        f.addPackage(QStringLiteral("套餐"), "500", "50", {PackageFixture::item(2, 45, 1, false)},
                     {PackageFixture::item(2, 30, 1, true)});
    f.home.exec("create temp trigger no_gifts before insert on TaoC_ZPJL "
                "begin select raise(abort, 'x'); end");
    const Figures before = figuresOf(f, 1);
    const auto saved = packages::savePackageSale(sales::writeContext(f.dm()), saleOf(1, packageId));
    QVERIFY(saved.outcome().isFailed());
    QCOMPARE(saved.message(), packages::saleFailed);
    // The balances, stock and row counts must all be back at their old values, which needs the
    // writes to share one transaction.
    compareFigures(figuresOf(f, 1), before);
}

void TestPackageSale::stoppedCardIsRefused()
{
    PackageFixture f;
    const int packageId = f.addPackage(QStringLiteral("套餐"), "500", "50");
    // The card's state is changed before the figures are taken, so the comparison sees only what
    // the sale attempt did.
    f.home.exec("update hy set sfyinchang = 2 where id = 1");
    const Figures before = figuresOf(f, 1);
    const auto saved = packages::savePackageSale(sales::writeContext(f.dm()), saleOf(1, packageId));
    QVERIFY(saved.outcome().isRefused());
    compareFigures(figuresOf(f, 1), before);
}

void TestPackageSale::message()
{
    PackageFixture f;
    // The unit is set so that the gift reads 蜡2瓶; the count item is worded with 次 instead.
    f.home.exec("update sp set danwei = '瓶' where id = 2");
    const int packageId = f.addPackage(QStringLiteral("洗车套餐"), "500", "50",
                                       {PackageFixture::item(1, 20, 10, false)},
                                       {PackageFixture::item(2, 30, 2, true)});
    const auto saved = packages::savePackageSale(sales::writeContext(f.dm()), saleOf(1, packageId));
    QVERIFY(saved);
    // Only the member's name and the price text are passed in. The card number, the package name
    // and its contents have to come from the saved sale.
    const QString text = sms::fillTemplate(
        QStringLiteral("[会员姓名][会员卡号][套餐名称][套餐价格]:[套餐信息]"),
        packages::saleMessageValues(QStringLiteral("张三"), saved.value(), "998.00"));
    QCOMPARE(text, QStringLiteral("张三A0001洗车套餐998.00:充值：500，赠送：50，商品：精洗，"
                                  "充次：10次，赠送：蜡2瓶"));
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestPackageSale)
#include "test_package_sale.moc"
