/*
 * Checks how a sale line gets its price, discounts and amount, from the moment goods are entered
 * to the stored settings and card kinds behind the sums. The table tests feed one row at a time
 * into the pricing functions: startLine picks the starting price and discounts, lineAmount turns
 * them into money, and newLine and addOneByScan apply the same rule to a whole line. Two small
 * builders supply goods and card terms with distinct numbers, so a wrong pick shows in the result.
 * The last two tests read their values from a database of their own, which has to be created
 * before it is opened.
 */
#include "sales/Customer.h"
#include "sales/LinePricing.h"
#include "sales/SaleLine.h"
#include "support/TestHome.h"

#include <QtTest>

using sales::EntryPath;

// Test tables keep each cell under a metatype, so the enum needs one before it can be a column or
// be fetched.
Q_DECLARE_METATYPE(sales::EntryPath)

namespace
{
// Non-member price 100, member price 80.
goods::GoodsRow goodsOf(const QString& type, int notzk)
{
    // The three prices differ on purpose: a result of 100, 80 or 30 tells which field was read.
    // Only the type and notzk vary between tests.
    goods::GoodsRow row;
    row.id = 7;
    row.xsjia = 100;
    row.hyjia = 80;
    row.danjia = 30;
    row.splx = type;
    row.notzk = notzk;
    return row;
}

// A card kind with 0.9 on services and 0.95 on stock goods.
sales::CardKindTerms cardKind(int mode, double rate)
{
    // Services and stock goods get different discounts, so 0.9 or 0.95 in a result shows which of
    // the two was chosen.
    sales::CardKindTerms terms;
    terms.rate = rate;
    terms.serviceDiscount = 0.9;
    terms.stockDiscount = 0.95;
    terms.discountMode = mode;
    return terms;
}

const QString service = QStringLiteral("服务项目");
const QString stock = QStringLiteral("计库存商品");
} // namespace

// A slot with a _data twin runs once per row of that twin. The names and types in its QFETCH lines
// must match the columns.
class TestLinePricing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every road by card kind (mode -1 = no card kind), notzk and category discount.
    void startValues_data()
    {
        // Values are streamed in column order and must have exactly the column's type, hence 10.0
        // and not 10 for a rate. zk is the category discount going in; category is the one the
        // line comes out with.
        QTest::addColumn<EntryPath>("path");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("notzk");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("zk");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("member");
        QTest::addColumn<double>("category");

        const auto picker = EntryPath::Picker;
        const auto barcode = EntryPath::Barcode;
        const auto back = EntryPath::Return;
        QTest::newRow("picker, rates, no category discount")
            << picker << service << 0 << 0 << 10.0 << 1.0 << 100.0 << 0.9 << 1.0;
        // Both discounts come back side by side. Choosing between them is left to lineAmount.
        QTest::newRow("picker, rates beside a category discount, stock goods")
            << picker << stock << 0 << 0 << 10.0 << 0.8 << 100.0 << 0.95 << 0.8;
        // A category discount of 0 is turned into 1, otherwise the goods would cost nothing.
        QTest::newRow("picker, category discount 0 is none")
            << picker << service << 0 << 0 << 10.0 << 0.0 << 100.0 << 0.9 << 1.0;
        // With mode 1 the lower price replaces the member discount: 80 at 1.0, not 80 at 0.9.
        QTest::newRow("picker, member price without category discount")
            << picker << service << 0 << 1 << 10.0 << 1.0 << 80.0 << 1.0 << 1.0;
        // The two reductions do not stack: the price returns to 100 and only the 0.8 stays.
        QTest::newRow("picker, member price gives way to a category discount")
            << picker << service << 0 << 1 << 10.0 << 0.8 << 100.0 << 1.0 << 0.8;
        QTest::newRow("picker, notzk takes no discount")
            << picker << stock << 1 << 0 << 10.0 << 0.8 << 100.0 << 1.0 << 1.0;
        QTest::newRow("picker, notzk takes no member price")
            << picker << stock << 1 << 1 << 10.0 << 1.0 << 100.0 << 1.0 << 1.0;
        QTest::newRow("picker, no card kind, category discount only")
            << picker << service << 0 << -1 << -1.0 << 0.8 << 100.0 << 1.0 << 0.8;
        // Same result as with rate 10. The barcode rows below differ here, because there the rate
        // decides the price.
        QTest::newRow("picker, rate does not matter")
            << picker << service << 0 << 0 << 0.0 << 1.0 << 100.0 << 0.9 << 1.0;

        // Price and discount both apply on this road: 80 x 0.9 makes 72 for one piece, where the
        // picker comes to 100 x 0.9 = 90.
        QTest::newRow("barcode, points rate gives the member price")
            << barcode << service << 0 << 0 << 10.0 << 1.0 << 80.0 << 0.9 << 1.0;
        QTest::newRow("barcode, rate 0 keeps the non-member price")
            << barcode << service << 0 << 0 << 0.0 << 1.0 << 100.0 << 0.9 << 1.0;
        // Here the category discount pushes the member discount to 1.0, while the picker keeps
        // 0.95 beside it.
        QTest::newRow("barcode, rates only without category discount")
            << barcode << stock << 0 << 0 << 10.0 << 0.8 << 80.0 << 1.0 << 0.8;
        QTest::newRow("barcode, member price by the discount mode")
            << barcode << service << 0 << 1 << 0.0 << 1.0 << 80.0 << 1.0 << 1.0;
        QTest::newRow("barcode, member price mode beside a category discount")
            << barcode << service << 0 << 1 << 0.0 << 0.8 << 100.0 << 1.0 << 0.8;
        // notzk clears both discounts but not the choice of price, so the line starts at 80. The
        // picker starts at 100 for the same goods.
        QTest::newRow("barcode, notzk still starts from the member price")
            << barcode << stock << 1 << 0 << 10.0 << 0.8 << 80.0 << 1.0 << 1.0;
        QTest::newRow("barcode, no card kind")
            << barcode << service << 0 << -1 << -1.0 << 1.0 << 100.0 << 1.0 << 1.0;

        // Mode 1 would drop the member discount on the other two roads; a return keeps 0.95 and
        // the price of 80 as well.
        QTest::newRow("return, rates whatever the discount mode")
            << back << stock << 0 << 1 << 10.0 << 0.8 << 80.0 << 0.95 << 0.8;
        QTest::newRow("return, notzk")
            << back << stock << 1 << 0 << 10.0 << 0.8 << 80.0 << 1.0 << 1.0;
        // Without a card kind the price is 100, yet the category discount still counts.
        QTest::newRow("return, no card kind")
            << back << service << 0 << -1 << -1.0 << 0.8 << 100.0 << 1.0 << 0.8;
        QTest::newRow("a type that is neither takes the service discount")
            << picker << QStringLiteral("其他") << 0 << 0 << 10.0 << 1.0 << 100.0 << 0.9 << 1.0;
    }
    void startValues()
    {
        QFETCH(EntryPath, path);
        QFETCH(QString, type);
        QFETCH(int, notzk);
        QFETCH(int, mode);
        QFETCH(double, rate);
        QFETCH(double, zk);
        // A negative mode stands for a customer without a card kind: default terms are used and
        // the row's rate is not read.
        sales::CardKindTerms terms = mode < 0 ? sales::CardKindTerms{} : cardKind(mode, rate);
        const sales::LineStart start = sales::startLine(path, goodsOf(type, notzk), zk, terms);
        QTEST(start.price, "price");
        QTEST(start.memberDiscount, "member");
        QTEST(start.categoryDiscount, "category");
        QCOMPARE(start.quantity, 1.0);
    }

    void amount_data()
    {
        // cut and place form the rounding setting. A positive place counts decimals kept, 0 keeps
        // whole units, -1 tens and -2 hundreds.
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("member");
        QTest::addColumn<double>("category");
        QTest::addColumn<bool>("both");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<int>("place");
        QTest::addColumn<double>("expected");

        // The category discount is taken alone: 100 x 0.8 = 80, and the 0.9 is left out.
        QTest::newRow("category discount wins")
            << 1.0 << 100.0 << 0.9 << 0.8 << false << false << 0 << 80.0;
        QTest::newRow("折上折 takes both")
            << 1.0 << 100.0 << 0.9 << 0.8 << true << false << 0 << 72.0;
        QTest::newRow("category 1 leaves the member discount")
            << 1.0 << 100.0 << 0.9 << 1.0 << false << false << 0 << 90.0;
        QTest::newRow("category 0 leaves the member discount")
            << 1.0 << 100.0 << 0.9 << 0.0 << false << false << 0 << 90.0;
        // Multiplying by the 0 would give 0 instead of 90, so 0 has to mean no discount here too.
        QTest::newRow("折上折 with category 0 is the member discount")
            << 1.0 << 100.0 << 0.9 << 0.0 << true << false << 0 << 90.0;
        QTest::newRow("quantity times price")
            << 3.0 << 12.5 << 1.0 << 1.0 << false << false << 0 << 37.5;
        // place is 0 but cut is off, so the place must be ignored.
        QTest::newRow("cut off keeps four decimals")
            << 1.0 << 12.345 << 1.0 << 1.0 << false << false << 0 << 12.345;
        QTest::newRow("cut to one decimal")
            << 1.0 << 12.345 << 1.0 << 1.0 << false << true << 1 << 12.3;
        QTest::newRow("cut to tens") << 1.0 << 12.345 << 1.0 << 1.0 << false << true << -1 << 10.0;
        QTest::newRow("cut to hundreds")
            << 1.0 << 1999.0 << 1.0 << 1.0 << false << true << -2 << 1900.0;
        // Cutting drops the rest and does not round: 9.9 becomes 9, as 1999 becomes 1900 above.
        QTest::newRow("cut to whole units")
            << 1.0 << 9.9 << 1.0 << 1.0 << false << true << 0 << 9.0;
        // In binary 100 x 0.57 is slightly under 57, so a bare floor at cents would give 56.99.
        // The cut has to absorb that error first.
        QTest::newRow("100 x 0.57 cut to cents stays 57")
            << 100.0 << 1.0 << 0.57 << 1.0 << false << true << 2 << 57.0;
        QTest::newRow("38 x 0.85 cut to cents stays 32.30")
            << 38.0 << 1.0 << 0.85 << 1.0 << false << true << 2 << 32.3;
        QTest::newRow("100 x 0.29 cut to units stays 29")
            << 1.0 << 100.0 << 0.29 << 1.0 << false << true << 0 << 29.0;
        QTest::newRow("the category discount is cut too")
            << 1.0 << 38.0 << 1.0 << 0.85 << false << true << 2 << 32.3;
        // QCOMPARE on doubles allows only a tiny relative difference, so the stray 0.00004 must
        // really be gone.
        QTest::newRow("price read to four decimals")
            << 1.0 << 10.00004 << 1.0 << 1.0 << false << false << 0 << 10.0;
    }
    void amount()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, member);
        QFETCH(double, category);
        QFETCH(bool, both);
        QFETCH(bool, cut);
        QFETCH(int, place);
        QFETCH(double, expected);
        const double result =
            sales::lineAmount({quantity, price, member, category, both}, {cut, place});
        QCOMPARE(result, expected);
    }

    // A scan of a picked line's barcode keeps the line rule: the category
    // discount alone unless 折上折 is ticked.
    void repeatedScanKeepsTheLineRule_data()
    {
        QTest::addColumn<bool>("both");
        QTest::addColumn<double>("expected");
        QTest::newRow("category discount only") << false << 160.0;
        QTest::newRow("折上折") << true << 144.0;
    }
    void repeatedScanKeepsTheLineRule()
    {
        QFETCH(bool, both);
        goods::GoodsRow goods = goodsOf(stock, 0);
        // One piece at 100 starts at 80. newLine leaves DoubleZK off, so it is ticked afterwards
        // and the scan must work the amount out afresh: 2 x 100 x 0.8 = 160, or 2 x 100 x 0.9 x
        // 0.8 = 144.
        sales::SaleLine line = sales::newLine(goods, {100, 1, 0.9, 0.8}, {});
        line.DoubleZK = both;
        sales::addOneByScan(line, {});
        QCOMPARE(line.shuliang, 2.0);
        QTEST(line.jine, "expected");
    }

    void newLineCarriesTheGoods()
    {
        goods::GoodsRow goods = goodsOf(stock, 0);
        goods.mingcheng = QStringLiteral("洗发水");
        goods.jztc = 5;
        const sales::SaleLine line = sales::newLine(goods, {100, 1, 0.9, 0.8}, {true, 0});
        QCOMPARE(line.spbianhao, 7);
        QCOMPARE(line.jine, 80.0);
        // The line's avgjia is taken from the goods' danjia, not from either selling price.
        QCOMPARE(line.avgjia, 30.0);
        QCOMPARE(line.mingcheng, goods.mingcheng);
        QCOMPARE(line.splx, stock);
        QCOMPARE(line.jztc, 5.0);
        QCOMPARE(line.zyid, 0);
        QVERIFY(!line.DoubleZK);
    }

    void goodsTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("stockDiscount");
        QTest::addColumn<bool>("keepsStock");
        QTest::newRow("stock goods") << stock << true << true;
        QTest::newRow("service item") << service << false << false;
        // The two questions are not opposites: a type matching neither text gets no stock discount
        // but still has its stock kept.
        QTest::newRow("neither text") << QString() << false << true;
    }
    void goodsTypes()
    {
        QFETCH(QString, type);
        QTEST(sales::takesStockDiscount(type), "stockDiscount");
        QTEST(sales::keepsStock(type), "keepsStock");
    }

    void hasCard_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("cardNo");
        QTest::addColumn<bool>("expected");
        // A card needs both a kind other than 0 and a number that, with blanks trimmed, is neither
        // empty nor 0.
        QTest::newRow("member") << 1 << "A0001" << true;
        QTest::newRow("walk-in customer") << 0 << "A0001" << false;
        QTest::newRow("temporary customer without number") << 1 << "" << false;
        QTest::newRow("card number 0") << 1 << "0" << false;
        QTest::newRow("card number 0 with blanks") << 1 << " 0 " << false;
        QTest::newRow("blank card number") << 1 << "   " << false;
    }
    void hasCard()
    {
        QFETCH(int, kind);
        QFETCH(QString, cardNo);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QTEST((sales::Customer{kind, cardNo}.hasCard()), "expected");
    }

    void roundingSettings()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        // Read before anything is written, so these are the defaults: no cutting, place 0.
        sales::Rounding rounding = sales::readRounding(dm.settings());
        QVERIFY(!rounding.on);
        QCOMPARE(rounding.place, 0);
        dm.settings().writeBool(QStringLiteral("取整设置"), QStringLiteral("是否取整"), true);
        dm.settings().writeString(QStringLiteral("取整设置"), QStringLiteral("取整范围"),
                                  QStringLiteral("-1"));
        // The struct is a copy of the settings, so it must be read again after a write. The place
        // is stored as text and comes back as a number.
        rounding = sales::readRounding(dm.settings());
        QVERIFY(rounding.on);
        QCOMPARE(rounding.place, -1);
    }

    void cardKindTerms()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        // The stored 0 and 0.85 are the service and stock discounts; spdzoption becomes the
        // discount mode and jifen the rate.
        home.exec(QStringLiteral("insert into hycard (id, kaleixing, jifen, jifencz, spdzoption, "
                                 "spdz, spdz_jkc) values (3, '金卡', 10, 0, 1, 0, 0.85)"));

        const sales::CardKindTerms member = sales::loadCardKindTerms(dm, {3, "A1"});
        QCOMPARE(member.rate, 10.0);
        QCOMPARE(member.remainderRule, 0);
        QCOMPARE(member.discountMode, 1);
        QCOMPARE(member.serviceDiscount, 1.0); // a stored 0 reads as 1
        QCOMPARE(member.stockDiscount, 0.85);

        // Three ways to end up without terms: kind 0, card number 0, and a kind for which no row
        // was inserted. The neutral discounts of 1 leave a price unchanged, and mode -1 cannot be
        // mistaken for mode 0.
        for (const sales::Customer& walkIn :
             {sales::Customer{0, "A1"}, sales::Customer{3, "0"}, sales::Customer{9, "A1"}}) {
            const sales::CardKindTerms none = sales::loadCardKindTerms(dm, walkIn);
            QCOMPARE(none.rate, -1.0);
            QCOMPARE(none.remainderRule, 1);
            QCOMPARE(none.discountMode, -1);
            QCOMPARE(none.serviceDiscount, 1.0);
            QCOMPARE(none.stockDiscount, 1.0);
        }
    }
};

QTEST_MAIN(TestLinePricing)
#include "test_line_pricing.moc"
