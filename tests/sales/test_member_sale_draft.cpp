// The lines of a member-consumption sale before it is saved: barcodes, the
// payment kind's effect on the shares, and the points the form shows.

#include "SaleFixture.h"
#include "core/Tdm.h"
#include "kit/Money.h"
#include "sales/MemberSaleDraft.h"
#include "sales/Payment.h"

#include <QtTest>

namespace
{
// Gives the drafts a card kind with 10 yuan to a point, a remainder rule of 1 that drops what
// falls short of a point, and discounts of 0.9 for services and 0.95 for stock goods. A category's
// own discount can replace these, as barcode 3001 shows.
sales::CardKindTerms memberTerms()
{
    sales::CardKindTerms terms;
    terms.rate = 10;
    terms.remainderRule = 1;
    terms.serviceDiscount = 0.9;
    terms.stockDiscount = 0.95;
    terms.discountMode = sales::byDiscountRate;
    return terms;
}

// Price and amount are set equal and the quantity keeps its default, so no discount or
// multiplication stands between the number given and the one a test expects back.
sales::SaleLine lineOf(int goodsId, double amount)
{
    sales::SaleLine line;
    line.spbianhao = goodsId;
    line.danjia = amount;
    line.jine = amount;
    return line;
}
} // namespace

// Qt Test runs each slot once per row of its _data slot, so every row gets a new draft and, where
// goods are looked up, a new SaleFixture. The last constructor argument of a draft is the points
// mode: 0 goes by card kind, 1 by category.
class TestMemberSaleDraft : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void barcodes_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("total");
        // The price is the one before discount and the total the one after it: 80 x 0.9 = 72, 2 x
        // 45 x 0.95 = 85.5, and 18 x 0.8 = 14.4. Rounding likewise touches the total alone, so 9.9
        // stays the price where the total is cut to 9.
        QTest::newRow("member: member price and discount")
            << true << false << QStringList{"1001"} << "" << 1 << 1.0 << 80.0 << 72.0;
        QTest::newRow("same barcode twice is one line of 2")
            << true << false << QStringList{"2001", "2001"} << "" << 1 << 2.0 << 45.0 << 85.5;
        QTest::newRow("category discount wins on a barcode")
            << true << false << QStringList{"3001"} << "" << 1 << 1.0 << 18.0 << 14.4;
        QTest::newRow("no card kind: non-member price")
            << false << false << QStringList{"1001"} << "" << 1 << 1.0 << 100.0 << 100.0;
        QTest::newRow("rounding off keeps 9.90")
            << false << false << QStringList{"4001"} << "" << 1 << 1.0 << 9.9 << 9.9;
        QTest::newRow("rounding to whole units cuts to 9")
            << false << true << QStringList{"4001"} << "" << 1 << 1.0 << 9.9 << 9.0;
        QTest::newRow("unknown barcode") << true << false << QStringList{"9999"}
                                         << sales::barcodeNotFound << 0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("barcode of two goods") << true << false << QStringList{"5001"}
                                              << sales::barcodeNotFound << 0 << 0.0 << 0.0 << 0.0;
    }
    void barcodes()
    {
        QFETCH(bool, member);
        QFETCH(bool, cut);
        QFETCH(QStringList, codes);
        QFETCH(QString, message);
        QFETCH(int, lines);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, total);
        SaleFixture fixture;
        // Goods 5 and 6 share the barcode 5001, so the lookup finds two rows and has to refuse
        // instead of picking one. The goods behind 1001, 2001 and 3001 come with the fixture.
        fixture.home.exec(QStringLiteral(
            "insert into sp (id, mingcheng, xinghao, xsjia, hyjia, splx, spfl, isjf) values "
            "(4, '小件', '4001', 9.9, 9.9, '计库存商品', '', 0), "
            "(5, '甲', '5001', 1, 1, '计库存商品', '', 0), (6, '乙', '5001', 1, 1, '计库存商品', "
            "'', 0)"));
        // Default-built terms stand for a customer without card kind, who pays 100 for barcode
        // 1001 where a member's price is 80.
        sales::MemberSaleDraft draft(member ? memberTerms() : sales::CardKindTerms{}, {cut, 0}, 0);
        sales::ScanResult scan;
        // The result of the last scan is the one that is checked; the first scan of 2001 shows
        // only in the quantity of 2.
        for (const QString& code : codes)
            scan = draft.scanBarcode(fixture.dm(), code);
        QCOMPARE(scan.message, message);
        QCOMPARE(draft.lines().size(), lines);
        // A refused barcode adds no line, and index 0 below would be out of range.
        if (!lines)
            return;
        QCOMPARE(draft.lines()[0].shuliang, quantity);
        QVERIFY(money::equal(draft.lines()[0].danjia, price));
        QVERIFY2(money::equal(draft.total(), total), qPrintable(QString::number(draft.total())));
    }

    // Mode 0 counts the lines whose goods earn points: 精洗 (1) its own flag,
    // 蜡 (2) as its category, 毛巾 (3) not; goods 4 ask a category they lack.
    void pointsByCardKind_data()
    {
        QTest::addColumn<QList<int>>("goods");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QVariant>("points");
        // Both goods count: 100 + 95 = 195, and 195 / 10 = 19.5 is cut to 19.
        QTest::newRow("own flag and category's flag count")
            << QList<int>{1, 2} << 10.0 << 1 << QVariant(19.0);
        QTest::newRow("no flag, no category: nothing")
            << QList<int>{3, 4} << 10.0 << 1 << QVariant(0.0);
        // Only the 100 counts. If the 5 of goods 3 slipped in, 10.5 would round up to 11.
        QTest::newRow("rounded up") << QList<int>{1, 3} << 10.0 << 0 << QVariant(10.0);
        QTest::newRow("kept") << QList<int>{1} << 40.0 << 2 << QVariant(2.5);
        // In doubles 33 / 1.1 is 29.999999999999996, so plain truncation would lose a point.
        QTest::newRow("33 at 1.1 is 30, not 29") << QList<int>{7} << 1.1 << 1 << QVariant(30.0);
        // A rate of zero or below earns 0 points and must not be divided by. An unknown rule gives
        // no value at all, which is different from 0: the points box is then left alone.
        QTest::newRow("no card kind") << QList<int>{1, 2} << -1.0 << 1 << QVariant(0.0);
        QTest::newRow("rate 0") << QList<int>{1, 2} << 0.0 << 1 << QVariant(0.0);
        QTest::newRow("unknown rule keeps the box") << QList<int>{1} << 10.0 << 5 << QVariant();
    }
    void pointsByCardKind()
    {
        QFETCH(QList<int>, goods);
        QFETCH(double, rate);
        QFETCH(int, rule);
        QFETCH(QVariant, points);
        SaleFixture fixture;
        fixture.home.exec(QStringLiteral("insert into sp (id, mingcheng, splx, spfl, isjf) values "
                                         "(4, '散件', '计库存商品', '', 2), "
                                         "(7, '套餐', '服务项目', 'S1', 1)"));
        // Amounts: 精洗 100, 蜡 95, 毛巾 5, goods 4 50, 套餐 33.
        const QHash<int, double> amounts{{1, 100}, {2, 95}, {3, 5}, {4, 50}, {7, 33}};
        sales::CardKindTerms terms = memberTerms();
        terms.rate = rate;
        terms.remainderRule = rule;
        sales::MemberSaleDraft draft(terms, {}, 0);
        for (int id : goods)
            draft.addLine(lineOf(id, amounts.value(id)));
        const std::optional<double> result = draft.points(fixture.dm());
        // An invalid QVariant in the row means that no value is expected. Presence is compared
        // first, so the result is read only when there is one.
        QCOMPARE(result.has_value(), points.isValid());
        if (result)
            QCOMPARE(*result, points.toDouble());
    }

    // Mode 1: each line by its category, whatever the goods' flags say.
    void pointsByCategory_data()
    {
        // The lines bring 150 and 155 at 10 a point, so only the second has a remainder and the
        // rows differ in what becomes of its half point. memberTerms() has rule 1, so 30.5 and 31
        // can come only from the category's rule.
        QTest::addColumn<int>("rule");
        QTest::addColumn<double>("points");
        QTest::newRow("proportional: 15 + 15.5") << 2 << 30.5;
        QTest::newRow("up: 15 + 16") << 0 << 31.0;
        QTest::newRow("down: 15 + 15") << 1 << 30.0;
    }
    void pointsByCategory()
    {
        QFETCH(int, rule);
        QFETCH(double, points);
        SaleFixture fixture;
        fixture.home.exec(QStringLiteral("update spfl set jifenguize = ? where keyid = 'S1'"),
                          {rule});
        sales::MemberSaleDraft draft(memberTerms(), {}, 1);
        draft.addLine(lineOf(1, 150));
        draft.addLine(lineOf(2, 155));
        draft.addLine(lineOf(3, 80)); // 用品 has no standard
        // A line without an amount still gets an entry, 0 even under the rule that rounds up, so
        // that linePoints() matches lines() index by index.
        draft.addLine(lineOf(1, 0));
        const QList<double> perLine = draft.linePoints(fixture.dm());
        QCOMPARE(perLine.size(), 4);
        QCOMPARE(perLine[2], 0.0);
        QCOMPARE(perLine[3], 0.0);
        QCOMPARE(draft.points(fixture.dm()).value_or(-1), points);
        // Typing an amount changes nothing by category; by card kind it shows
        // the typed amount's points.
        QCOMPARE(draft.pointsWhileTyping(20, perLine).value_or(-1), points);
        sales::MemberSaleDraft byKind(memberTerms(), {}, 0);
        // 95 / 10 = 9.5 is cut to 9 by rule 1; no per-line points are needed in this mode.
        QCOMPARE(byKind.pointsWhileTyping(95, {}).value_or(-1), 9.0);
        // The card kind's rate is the barcode's rule in both modes.
        sales::MemberSaleDraft scanned(memberTerms(), {}, 1);
        QVERIFY(scanned.scanBarcode(fixture.dm(), QStringLiteral("1001")).ok);
        QCOMPARE(scanned.lines()[0].danjia, 80.0);
    }

    // With "会员卡结帐提成" on and 10 percent, stored value takes a tenth off
    // the technician's and the assistant's share, never the helper's; going
    // back gives the unreduced share exactly.
    void paymentKindChangesShares_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("reduced");
        // 1.12 less a tenth is 1.008. At 100 percent the share becomes 0, from which 1.12 could
        // not be worked back, so the unreduced share has to be kept in the Base fields.
        QTest::newRow("10 percent") << 10.0 << 1.008;
        QTest::newRow("100 percent") << 100.0 << 0.0;
    }
    void paymentKindChangesShares()
    {
        QFETCH(double, percent);
        QFETCH(double, reduced);
        // Both settings are global. They are set before the draft gives its reduction and put back
        // at the end, because other tests in this process share them.
        DM_pas::CardPayCommissionFlag = QStringLiteral("1");
        DM_pas::RechargeCommission = percent;
        sales::MemberSaleDraft draft(memberTerms(), {}, 0);
        QCOMPARE(draft.paymentKind(), sales::memberCardPayment);
        sales::SaleLine line = lineOf(1, 100);
        line.zytcBase = 1.12;
        line.zytc2Base = 1.12;
        line.zytc3 = 4.5;
        // The draft starts with the member card kind, so the line is reduced before it is added.
        // zytc and zytc2 come from their Base fields, while zytc3 is set directly and must stay
        // 4.5.
        sales::applyReduction(line, draft.reduction());
        draft.addLine(line);
        QCOMPARE(draft.lines()[0].zytc, reduced);
        // The reduction is entered and left again, and a mixed payment counts as unreduced. Ending
        // on cash makes the commission below the full 1.12.
        for (const QString& kind : {sales::cashPayment, sales::memberCardPayment,
                                    sales::mixedPaymentItem, sales::cashPayment}) {
            draft.setPaymentKind(kind);
            const double expected = kind == sales::memberCardPayment ? reduced : 1.12;
            QCOMPARE(draft.lines()[0].zytc, expected);
            QCOMPARE(draft.lines()[0].zytc2, expected);
            QCOMPARE(draft.lines()[0].zytc3, 4.5);
        }
        QCOMPARE(draft.technicianCommission(), 1.12);
        DM_pas::CardPayCommissionFlag = QStringLiteral("0");
        DM_pas::RechargeCommission = 0;
    }

    void pointsRuleText_data()
    {
        // The text depends on rate and rule alone: a rate of -1 is still printed although it earns
        // no points, while an unknown rule gives an empty text.
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("text");
        QTest::newRow("up") << 10.0 << 0 << "消费10元积一分不满消费金额积一分";
        QTest::newRow("down") << 12.5 << 1 << "消费12.5元积一分不满消费金额不积分";
        QTest::newRow("kept") << 10.0 << 2 << "消费10元积一分不满消费按比例积分";
        QTest::newRow("unknown rule") << 10.0 << 5 << "";
        QTest::newRow("no card kind") << -1.0 << 1 << "消费-1元积一分不满消费金额不积分";
    }
    void pointsRuleText()
    {
        QFETCH(double, rate);
        QFETCH(int, rule);
        QFETCH(QString, text);
        sales::CardKindTerms terms;
        terms.rate = rate;
        terms.remainderRule = rule;
        QCOMPARE(sales::pointsRuleText(terms), text);
    }

    void lineOperations()
    {
        // The arguments of these calls are positions, not goods ids. Removing index 1 drops goods
        // 2, and replacing index 0 leaves goods 7, 3, 4 and 5 with 190 in all; dropping from index
        // 2 then leaves 7 and 3.
        sales::MemberSaleDraft draft(memberTerms(), {}, 0);
        for (int id : {1, 2, 3, 4, 5})
            draft.addLine(lineOf(id, id * 10));
        draft.removeLine(1);
        draft.removeLine(9); // nothing there: nothing happens
        draft.replaceLine(0, lineOf(7, 70));
        QCOMPARE(draft.total(), 70.0 + 30 + 40 + 50);
        // "取消" in the goods list takes back what it added.
        draft.dropLinesFrom(2);
        QCOMPARE(draft.lines().size(), 2);
        QCOMPARE(draft.lines()[1].spbianhao, 3);
        draft.clear();
        QVERIFY(draft.isEmpty());
        QCOMPARE(draft.total(), 0.0);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(TestMemberSaleDraft)
#include "test_member_sale_draft.moc"
