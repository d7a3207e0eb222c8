// Whole member-consumption sales through the sale form, against a small
// shop: every row written and every balance moved exactly once, or nothing
// at all.

#include "Controls.h"
#include "SaleFixture.h"
#include "core/SqlError.h"
#include "grid/ListGrid.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "members/AutoUpgrade.h"
#include "sales/MemberSaleSave.h"
#include "sales/SaleMember.h"
#include "sales/WriteContext.h"
#include "sales/forms/Txs_xs_frm.h"
#include "support/FakePrinters.h"
#include "support/PdfText.h"

#include <QProcess>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QtTest>

namespace
{
using namespace sale_checks;

} // namespace

// Drives the sale form as an operator would and checks what a press of its confirm button leaves
// in the database, at the printer and in the messages. The form tests enter goods, choose a
// payment kind, prepare the payment dialog's answer and then click, in that order, because the
// dialog, the save and the receipt have run when the click returns. Tests of the save itself skip
// the form: they take a record from cardSale, alter it and hand it to sales::saveMemberSale. Each
// test function creates its own SaleFixture, so sales do not add up from one row to the next.
class TestMemberSale : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeSales_data();
    void wholeSales();
    void failedLineLeavesTheDatabaseAsItWas();
    void receiptHoldsLinesTotalsAndChange();
    void consumptionMessage_data();
    void consumptionMessage();
    void failingPrinterStillClosesTheSavedSale();
    void missingPrinterIsToldOnce_data();
    void missingPrinterIsToldOnce();
    void emptySaleIsRefused();
    void amountStartsAtTheStoredLines();
    void emptyCountsCountAsZero();
    void vanishedMemberWritesNothing();
    void cardChangedMeanwhilePaysNothing_data();
    void cardChangedMeanwhilePaysNothing();
    void linesAndStockKeepTwoDecimals();
    void saleWithoutLines();
    void balanceSpentElsewhereIsRefusedAtTheSave();
};

// A row describes one sale from entry to storage: what is scanned or picked, what is typed over,
// how it is paid, and the figures expected in the tables. Where refusal is filled, the lists for
// header, paid and member stay empty, because wholeSales returns before it reads them.
void TestMemberSale::wholeSales_data()
{
    QTest::addColumn<int>("memberId");
    QTest::addColumn<double>("balance");
    QTest::addColumn<QStringList>("barcodes");
    QTest::addColumn<int>("picked"); // goods picked in the goods list, 0 none
    QTest::addColumn<QString>("pickedQuantity");
    QTest::addColumn<QString>("amount"); // typed over the amount box; empty keeps it
    QTest::addColumn<QString>("points"); // typed over the points box; empty keeps it
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("payment");
    // With 0 the card kind's rule works on the amount: 114.75 / 10 rounded down is 11. With 1 the
    // goods categories decide: 72 / 10 = 7.2 for the wash, nothing for the towel, and lowering the
    // amount to 80 does not change that.
    QTest::addColumn<int>("pointsMode");
    QTest::addColumn<bool>("autoUpgrade");
    QTest::addColumn<QString>("refusal");
    // yhjine is what the lines come to less the amount charged: 72 + 14.4 = 86.4 charged at 80
    // gives 6.4.
    QTest::addColumn<QVariantList>("header"); // xs: jine, jifen, yhjine
    // xianjine is the cash handed over, not the cash kept: 100 given for 72 is stored as 100 with
    // a zhaoling of 28. The means of payment therefore add up to the sum due plus the change, as
    // in 50 + 70 = 114.75 + 5.25.
    QTest::addColumn<QVariantList>(
        "paid"); // xfjine gkzhifu zhaoling chuzhika xianjine daijinequan xinyongka
    // The same points move both counters, but LeiJJF is kept whole: 7.2 points take jifen from 100
    // to 107.2 and LeiJJF from 990 to 997. The card kind changes when LeiJJF passes 999 with the
    // upgrade switched on; in the mixed sale it reaches 1001 with the switch off and the kind
    // stays 1.
    QTest::addColumn<QVariantList>("member"); // hy: ye, DaiJQ, jifen, LeiJJF, cardkindno
    QTest::addColumn<QVariantList>("stock");  // sp 1, 2, 3
    QTest::addColumn<int>("lines");

    const QStringList none;
    const QStringList washing{QStringLiteral("1001")};
    // The service sp 1 holds no stock, so selling it leaves all three figures as the fixture set
    // them.
    const QVariantList stockAsItWas{0, 3, 10};
    // 精洗 by barcode: member price 80 x service discount 0.9 = 72, 7 points.
    QTest::newRow("cash with change")
        << 1 << 200.0 << washing << 0 << ""
        << ""
        << "" << int(cash) << QStringList{"100"} << 0 << false << "" << QVariantList{72, 7, 0}
        << QVariantList{72, 72, 28, 0, 100, 0, 0} << QVariantList{200, 50, 107, 997, 1}
        << stockAsItWas << 1;
    // 72 against a balance of 72 passes and leaves 0. With the next row, 72 against 71.99, this
    // pins the comparison to the cent with equality allowed.
    QTest::newRow("member card at exactly the balance")
        << 1 << 72.0 << washing << 0 << ""
        << ""
        << "" << int(card) << none << 0 << false << "" << QVariantList{72, 7, 0}
        << QVariantList{72, 72, 0, 72, 0, 0, 0} << QVariantList{0, 50, 107, 997, 1} << stockAsItWas
        << 1;
    QTest::newRow("member card one cent over the balance")
        << 1 << 71.99 << washing << 0 << ""
        << ""
        << "" << int(card) << none << 0 << false << "卡内剩余金额不足，请选择联合结账"
        << QVariantList{} << QVariantList{} << QVariantList{} << stockAsItWas << 0;
    // 精洗 72 + 蜡 (stock goods, 45 x 0.95) 42.75; 蜡 earns by its category.
    QTest::newRow("mixed: stored value and cash with change")
        << 1 << 200.0 << QStringList{"1001", "2001"} << 0 << ""
        << ""
        << "" << int(mixed) << QStringList{"chuzhika", "50", "xianjine", "70"} << 0 << false << ""
        << QVariantList{114.75, 11, 0} << QVariantList{114.75, 114.75, 5.25, 50, 70, 0, 0}
        << QVariantList{150, 50, 111, 1001, 1} << QVariantList{0, 2, 10} << 2;
    // 毛巾: the category's 0.8 wins over the member discount; it earns no points.
    QTest::newRow("vouchers") << 1 << 200.0 << QStringList{"3001"} << 0 << ""
                              << ""
                              << "" << int(mixed) << QStringList{"daijinequan", "14.4"} << 0
                              << false << "" << QVariantList{14.4, 0, 0}
                              << QVariantList{14.4, 14.4, 0, 0, 0, 14.4, 0}
                              << QVariantList{200, 35.6, 100, 990, 1} << QVariantList{0, 3, 9} << 1;
    // By category: 72 / 10 kept to cents is 7.2; 用品 has no standard.
    QTest::newRow("points by category, amount lowered, credit card")
        << 1 << 200.0 << QStringList{"1001", "3001"} << 0 << ""
        << "80"
        << "" << int(creditCard) << QStringList{"6222 0001"} << 1 << false << ""
        << QVariantList{80, 7.2, 6.4} << QVariantList{80, 80, 0, 0, 0, 0, 80}
        << QVariantList{200, 50, 107.2, 997, 1} << QVariantList{0, 3, 9} << 2;
    // 990 + 12.5 keeps 1002 in the accumulated points: halves go to even.
    QTest::newRow("typed points, accumulated rounded half to even")
        << 1 << 200.0 << washing << 0 << ""
        << ""
        << "12.5" << int(cash) << QStringList{"72"} << 0 << false << "" << QVariantList{72, 12.5, 0}
        << QVariantList{72, 72, 0, 0, 72, 0, 0} << QVariantList{200, 50, 112.5, 1002, 1}
        << stockAsItWas << 1;
    // Two scans are one line of 2: 144, 14 points, 990 + 14 crosses 999.
    QTest::newRow("automatic upgrade crosses a band")
        << 1 << 200.0 << QStringList{"1001", "1001"} << 0 << ""
        << ""
        << "" << int(card) << none << 0 << true << "" << QVariantList{144, 14, 0}
        << QVariantList{144, 144, 0, 144, 0, 0, 0} << QVariantList{56, 50, 114, 1004, 2}
        << stockAsItWas << 1;
    // Picked: price 50 x stock discount 0.95 x 5 = 237.5 with 3 in stock.
    QTest::newRow("stock goes below zero after the question")
        << 1 << 200.0 << none << 2 << "5"
        << ""
        << "" << int(cash) << QStringList{"300"} << 0 << false << "" << QVariantList{237.5, 23, 0}
        << QVariantList{237.5, 237.5, 62.5, 0, 300, 0, 0} << QVariantList{200, 50, 123, 1013, 1}
        << QVariantList{0, -2, 10} << 1;
    // No card kind: the non-member price, no points, no upgrade.
    QTest::newRow("walk-in customer in cash")
        << 2 << 0.0 << washing << 0 << ""
        << ""
        << "" << int(cash) << QStringList{"100"} << 0 << true << "" << QVariantList{100, 0, 0}
        << QVariantList{100, 100, 0, 0, 100, 0, 0} << QVariantList{0, 0, 0, 0, 0} << stockAsItWas
        << 1;
    // The balance of 0 would not cover the sale either, but the text is about the missing card, so
    // that check has to come before the one on the balance.
    QTest::newRow("walk-in customer refused stored value")
        << 2 << 0.0 << washing << 0 << ""
        << ""
        << "" << int(card) << none << 0 << false << "无卡客户，不能进行储值卡结账" << QVariantList{}
        << QVariantList{} << QVariantList{} << stockAsItWas << 0;
}

// Enters the sale, clicks confirm once and then follows one of two paths. A refused sale must
// leave the tables and the member as they were and keep its lines in the form; a saved one must
// appear once in xs and xsjiezhang and move the member and the stock by exactly its own figures.
void TestMemberSale::wholeSales()
{
    QFETCH(int, memberId);
    QFETCH(double, balance);
    QFETCH(QStringList, barcodes);
    QFETCH(int, picked);
    QFETCH(QString, pickedQuantity);
    QFETCH(QString, amount);
    QFETCH(QString, points);
    QFETCH(int, kind);
    QFETCH(QStringList, payment);
    QFETCH(int, pointsMode);
    QFETCH(bool, autoUpgrade);
    QFETCH(QString, refusal);
    QFETCH(QVariantList, header);
    QFETCH(QVariantList, paid);
    QFETCH(QVariantList, member);
    QFETCH(QVariantList, stock);
    QFETCH(int, lines);

    SaleFixture fixture;
    // The balance is set before the form opens, because the form works on the member as it read
    // him then; balanceSpentElsewhereIsRefusedAtTheSave shows what a later change does.
    fixture.home.exec(QStringLiteral("update hy set ye = ? where id = ?"), {balance, memberId});
    // The mode is not held by the fixture object, so it is set for every row, 0 included;
    // otherwise a row could run under the mode of the one before it.
    DM_pas::PointsMode = pointsMode;
    members::storeAutoUpgrade(fixture.dm(), autoUpgrade);
    // Kept for the refusal path, where the member has to read the same afterwards.
    const QVariantList memberBefore = row(
        fixture, QStringLiteral("select ye, DaiJQ, jifen, LeiJJF, cardkindno from hy where id = ?"),
        {memberId});

    Txs_xs_frm form(fixture.dm(), memberId);
    for (const QString& code : barcodes)
        scan(form, code);
    if (picked)
        pickGoods(fixture, form, picked, pickedQuantity);
    // The boxes are typed over once the lines are in, since the amount box starts from the sum of
    // the lines. Text set earlier could be replaced by that sum.
    if (!amount.isEmpty())
        child(form, "edtjine")->setText(amount);
    if (!points.isEmpty())
        child(form, "edtjifen")->setText(points);
    choosePaymentKind(form, kind);
    // The answer has to be ready before the click, because the payment dialog opens and closes
    // inside it.
    answerPayment(fixture.runner, kind, payment);
    // Drops what was said while the goods were entered, such as the question about stock running
    // below zero, so that the texts compared below come from the click alone.
    fixture.messages.clear();
    click(form, "btnConfirm");

    if (!refusal.isEmpty()) {
        QCOMPARE(fixture.messages.texts(), QStringList{refusal});
        // The form is not run with exec(), and a QDialog's result is Rejected until it is
        // accepted. This therefore says that the form did not close itself as a finished sale.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        // sendSMS is in the list because a refused sale must not queue a message to the member
        // either.
        for (const char* table : {"xs", "xsjiezhang", "xsc", "sendSMS"})
            QCOMPARE(fixture.count(QString::fromLatin1(table)), 0);
        compareAmounts(row(fixture,
                           QStringLiteral("select ye, DaiJQ, jifen, LeiJJF, cardkindno from hy "
                                          "where id = ?"),
                           {memberId}),
                       memberBefore, "hy");
        // The lines stay, and "确定" may be pressed again.
        QVERIFY(!form.draft().isEmpty());
        // Cleared again, so that the second click has to produce the refusal anew.
        fixture.messages.clear();
        click(form, "btnConfirm");
        QCOMPARE(fixture.messages.texts(), QStringList{refusal});
        return;
    }

    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The draft is emptied by a saved sale, so its lines cannot be sold a second time from the
    // same form.
    QVERIFY(form.draft().isEmpty());
    QCOMPARE(fixture.count(QStringLiteral("xs")), 1);
    QCOMPARE(fixture.count(QStringLiteral("xsjiezhang")), 1);
    QCOMPARE(fixture.count(QStringLiteral("xsc")), lines);
    QCOMPARE(fixture.count(QStringLiteral("sendSMS")), 0);
    QCOMPARE(fixture.outputs.prints.size(), 1);
    // The drawer stays shut because this test does not turn on its switch in the settings;
    // failingPrinterStillClosesTheSavedSale does.
    QCOMPARE(fixture.outputs.drawerKicks, 0);

    // No condition is needed: the count above has just shown that xs holds a single row.
    const int saleId = fixture.value(QStringLiteral("select id from xs")).toInt();
    compareAmounts(row(fixture, QStringLiteral("select jine, jifen, yhjine from xs")), header,
                   "xs");
    const QVariantList xs =
        row(fixture, QStringLiteral("select hybianhao, hycardno, zytc, buyriqi, state from xs"));
    QCOMPARE(xs.value(0).toInt(), memberId);
    QCOMPARE(xs.value(1).toString(), form.member().cardno);
    QCOMPARE(xs.value(2).toDouble(), 0.0);
    // The expected time is a fixed text, so the sale has to take its time from the test's clock
    // and not from the system's.
    QCOMPARE(xs.value(3).toString(), QStringLiteral("2026-12-18 10:30:00"));
    // The text names the rate of the card kind, 10 for member 1. The walk-in customer has no card
    // kind, and his sale is stored with -1 in its place.
    QCOMPARE(xs.value(4).toString(), memberId == 1
                                         ? QStringLiteral("消费10元积一分不满消费金额不积分")
                                         : QStringLiteral("消费-1元积一分不满消费金额不积分"));

    compareAmounts(row(fixture,
                       QStringLiteral("select xfjine, gkzhifu, zhaoling, chuzhika, xianjine, "
                                      "daijinequan, xinyongka from xsjiezhang where xsid = ?"),
                       {saleId}),
                   paid, "xsjiezhang");
    // Indexed by the Kind enum, so the order must stay card, cash, creditCard, mixed.
    const QStringList kinds{"会员卡结账", "现金结账", "信用卡结账", "联合结账"};
    QCOMPARE(fixture.value(QStringLiteral("select jzlx from xsjiezhang")).toString(), kinds[kind]);
    // The bank card number is stored for a credit card payment alone; for the other kinds the
    // column must read as empty.
    QCOMPARE(fixture.value(QStringLiteral("select yhkkh from xsjiezhang")).toString(),
             kind == creditCard ? payment.value(0) : QString());

    compareAmounts(row(fixture,
                       QStringLiteral("select ye, DaiJQ, jifen, LeiJJF, cardkindno from hy "
                                      "where id = ?"),
                       {memberId}),
                   member, "hy");
    // Looks at the member who took no part. An update of hy without its condition on the id would
    // pass the checks on the buyer and show here.
    const QVariantList other = row(fixture, QStringLiteral("select ye, jifen from hy where id = ?"),
                                   {memberId == 1 ? 2 : 1});
    QVERIFY(other.value(0).toDouble() == (memberId == 1 ? 0.0 : 200.0)); // the other member stays
    compareAmounts(row(fixture, QStringLiteral("select (select shuliang from sp where id = 1), "
                                               "(select shuliang from sp where id = 2), "
                                               "(select shuliang from sp where id = 3)")),
                   stock, "sp");
    // The lines and the discount make up the amount, to the cent.
    QVERIFY(money::equal(
        fixture.value(QStringLiteral("select sum(jine) from xsc where pid = ?"), {saleId})
            .toDouble(),
        header[0].toDouble() + header[2].toDouble()));
}

// Two different goods give two lines, and the second one fails. Everything the sale had written by
// then has to go back, and the form must stay usable for another try.
void TestMemberSale::failedLineLeavesTheDatabaseAsItWas()
{
    SaleFixture fixture;
    // The condition counts the lines this sale already has: 0 lets the first insert through, 1
    // aborts the second. The trigger is part of the database file, so it has to exist before the
    // bytes are taken.
    fixture.home.exec(QStringLiteral("create trigger second_line_fails before insert on xsc "
                                     "when (select count(*) from xsc where pid = new.pid) >= 1 "
                                     "begin select raise(abort, 'injected'); end"));
    const QByteArray before = fixture.databaseBytes();

    Txs_xs_frm form(fixture.dm(), 1);
    scan(form, QStringLiteral("1001"));
    scan(form, QStringLiteral("2001"));
    choosePaymentKind(form, cash);
    answerPayment(fixture.runner, cash, {QStringLiteral("200")});
    fixture.messages.clear();
    // The warning has to be announced before the click that causes it, or Qt Test would not match
    // it. The injected text belongs to the log; the operator reads only the general message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not saved: injected")));
    click(form, "btnConfirm");

    QCOMPARE(fixture.messages.texts(), QStringList{QStringLiteral("添加失败")});
    QCOMPARE(fixture.databaseBytes(), before);
    // Both lines are still in the draft, which is what makes the retry below possible without
    // scanning again.
    QCOMPARE(form.draft().lines().size(), 2);
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(fixture.outputs.prints.isEmpty());
    // Nothing was saved, so "确定" takes the same lines again.
    fixture.home.exec(QStringLiteral("drop trigger second_line_fails"));
    // The first answer was used up by the failed attempt, as the dialog had already run when the
    // save broke off. The second click opens it again and needs an answer of its own.
    answerPayment(fixture.runner, cash, {QStringLiteral("200")});
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // One row after two clicks: the failed attempt left no header behind.
    QCOMPARE(fixture.count(QStringLiteral("xs")), 1);
    QCOMPARE(fixture.count(QStringLiteral("xsc")), 2);
}

// Writes the receipt to a PDF and reads its text back, so the real layout is checked and not just
// the values passed to it. The test is skipped where the pdftotext tool is not installed.
void TestMemberSale::receiptHoldsLinesTotalsAndChange()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext missing: install poppler-utils to read the PDF back");
    SaleFixture fixture;
    fixture.dm().ShopMarker = QStringLiteral("城东店");
    // The number of copies is stored as text under the printing section and comes back below as
    // the 2 copies asked of the printer.
    fixture.dm().settings().writeString(QStringLiteral("打印"), QStringLiteral("打印份数"),
                                        QStringLiteral("2"));
    // Setting the path makes the fake outputs write the receipt as a PDF besides recording the
    // print.
    fixture.outputs.pdfPath = fixture.home.file(QStringLiteral("receipt.pdf"));
    // Five washes bought ahead, two used: three remain.
    fixture.home.exec(QStringLiteral(
        "insert into chongsp (hybianhao, spbianhao, shuliang, danjia, shuoming, spyxq) values "
        "(1, 1, 5, 20, '会员充次', '2027-06-30'), (1, 1, -2, null, '会员消费预存商品', "
        "'2027-06-30')"));

    Txs_xs_frm form(fixture.dm(), 1);
    scan(form, QStringLiteral("1001"));
    // Two scans of the same goods become one line with a quantity of 2, which the receipt shows as
    // 85.50.
    scan(form, QStringLiteral("2001"));
    scan(form, QStringLiteral("2001"));
    choosePaymentKind(form, cash);
    answerPayment(fixture.runner, cash, {QStringLiteral("200")});
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));

    QCOMPARE(fixture.outputs.prints.size(), 1);
    QCOMPARE(fixture.outputs.prints[0].printer, QStringLiteral("POS58 Printer"));
    QCOMPARE(fixture.outputs.prints[0].copies, 2);
    const QString text = pdfText(fixture.outputs.pdfPath);
    // 精洗 72 + 2 x 45 x 0.95 = 157.5; 200 received, 42.5 back.
    for (const char* expected : {"城东店", "流水号：1", "A0001", "张三", "80.00", "72.00", "45.00",
                                 "85.50", "消费金额：157.50", "优惠金额：0.00", "收款金额：200.00",
                                 "找零：42.50", "上次余额：200.00", "可用余额：200.00",
                                 "可用积分：115", "现金结账", "剩余计次商品", "有效期：2027-06-30"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    // Finding the figures somewhere is not enough, so these patterns tie them to their rows: name,
    // quantity, price and amount must follow one another. The last one wants the 3 at the end of
    // its line, which is the count of prepaid washes left, 5 - 2.
    for (const char* pattern : {R"(精洗\s+1\s+80\.00\s+72\.00)", R"(蜡\s+2\s+45\.00\s+85\.50)",
                                R"(合计\s+3\s+157\.50)", R"(精洗\s+3\n)"})
        QVERIFY2(QRegularExpression(QString::fromUtf8(pattern)).match(text).hasMatch(),
                 qPrintable(QString::fromUtf8(pattern) + QLatin1Char('\n') + text));
}

// The message depends on two things, the switch and a phone number. The sale itself goes through
// in all three rows.
void TestMemberSale::consumptionMessage_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<int>("queued");
    QTest::newRow("switch on, member has a phone") << "13800000001" << true << 1;
    QTest::newRow("switch on, no phone") << "" << true << 0;
    QTest::newRow("switch off") << "13800000001" << false << 0;
}

void TestMemberSale::consumptionMessage()
{
    QFETCH(QString, phone);
    QFETCH(bool, switchedOn);
    QFETCH(int, queued);
    SaleFixture fixture;
    fixture.home.exec(QStringLiteral("update hy set dianhua = ? where id = 1"), {phone});
    kit::IniStore& settings = fixture.dm().settings();
    settings.writeBool(QStringLiteral("SMSInfo"), QStringLiteral("xf"), switchedOn);
    // The words in brackets are placeholders that the sale fills in. Two of them are balances,
    // which lets the test see whether they are taken before or after the payment.
    settings.writeString(QStringLiteral("SMSInfo"), QStringLiteral("xfinfo"),
                         QStringLiteral("[会员姓名]([会员卡号])于[时间]消费[消费金额]元，余额"
                                        "[会员余额]元，代金券[会员代金券余额]元"));

    Txs_xs_frm form(fixture.dm(), 1);
    scan(form, QStringLiteral("1001"));
    scan(form, QStringLiteral("3001"));
    choosePaymentKind(form, mixed);
    // 60 from the stored value and 26.4 in vouchers cover 72 + 14.4 = 86.4 exactly, so both
    // balances move and there is no change.
    answerPayment(fixture.runner, mixed,
                  {QStringLiteral("chuzhika"), QStringLiteral("60"), QStringLiteral("daijinequan"),
                   QStringLiteral("26.4")});
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));

    // An empty phone number with the switch on must not queue a message that has nowhere to go.
    QCOMPARE(fixture.count(QStringLiteral("sendSMS")), queued);
    if (!queued)
        return;
    const QVariantList message =
        row(fixture, QStringLiteral("select shouji, info, flag from sendSMS"));
    QCOMPARE(message.value(0).toString(), phone);
    // Both balances as they are after the sale: 200 - 60 and 50 - 26.4.
    QCOMPARE(message.value(1).toString(),
             QStringLiteral("张三(A0001)于2026-12-18 10:30:00消费86.4元，余额140元，代金券23.6元"));
    // The row is queued as not yet sent; the sale leaves it at that state.
    QCOMPARE(message.value(2).toString(), QStringLiteral("未发"));
}

// The sale is stored before the receipt is printed, so a printer error can no longer undo it. The
// form has to close as after any saved sale; if it kept its lines, the operator could sell them
// twice.
void TestMemberSale::failingPrinterStillClosesTheSavedSale()
{
    SaleFixture fixture;
    fixture.outputs.printerWorks = false;
    // Turns the cash drawer on, so that the test can see it open in spite of the printer error.
    fixture.dm().settings().writeBool(QStringLiteral("CashBoxSetting"), QStringLiteral("Avaiable"),
                                      true);
    Txs_xs_frm form(fixture.dm(), 1);
    scan(form, QStringLiteral("1001"));
    choosePaymentKind(form, cash);
    answerPayment(fixture.runner, cash, {QStringLiteral("100")});
    fixture.messages.clear();
    click(form, "btnConfirm");

    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(form.draft().isEmpty());
    QCOMPARE(fixture.count(QStringLiteral("xs")), 1);
    QCOMPARE(fixture.count(QStringLiteral("xsc")), 1);
    // One attempt is made and not repeated.
    QCOMPARE(fixture.outputs.prints.size(), 1);
    QCOMPARE(fixture.outputs.drawerKicks, 1); // the money goes into the drawer all the same
    QCOMPARE(fixture.messages.texts(),
             QStringList{QStringLiteral("本次消费已保存，但小票没有打印。")});
}

// Through the report layer's own printing: whatever keeps the receipt from
// the printer, the operator reads one message, saying the sale was saved
// and why nothing printed.
void TestMemberSale::missingPrinterIsToldOnce_data()
{
    QTest::addColumn<bool>("templateThere");
    QTest::addColumn<QString>("message");
    // In this row the template is in place and the printer list holds a different printer, so the
    // message names the printer that was looked for.
    QTest::newRow("no such printer")
        << true
        << QStringLiteral("本次消费已保存，但小票没有打印（找不到打印机“POS58 Printer”）。");
    // The printer is missing in this row too, as the list is the same for both. The operator still
    // reads about the template alone, so the two reasons are not told one after the other.
    QTest::newRow("no template") << false
                                 << QStringLiteral(
                                        "本次消费已保存，但小票没有打印（表格文件不存在）。");
}

void TestMemberSale::missingPrinterIsToldOnce()
{
    QFETCH(bool, templateThere);
    QFETCH(QString, message);
    SaleFixture fixture;
    // The fake would otherwise just record the print. This sends the receipt on to the report
    // layer, which looks for the printer in the list that FakePrinters replaces.
    fixture.outputs.realPrinting = true;
    FakePrinters printers;
    printers.entries = {{QStringLiteral("Office"), QStringLiteral("Office Laser")}};
    // The removal is verified, because with a wrong path the template would stay and the row would
    // test the other case.
    if (!templateThere)
        QVERIFY(QFile::remove(fixture.home.file(QStringLiteral("report/提货单.fr3"))));
    Txs_xs_frm form(fixture.dm(), 1);
    scan(form, QStringLiteral("1001"));
    fixture.messages.clear();
    // No payment kind is chosen and no answer is prepared: the form starts on stored value, and
    // the balance of 200 covers the 72.
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(fixture.count(QStringLiteral("xs")), 1);
    QCOMPARE(fixture.messages.texts(), QStringList{message});
}

// No lines and an amount of 0 (or what rounds to it) sell nothing: refused
// at the form before any payment dialog, and at the save for any other road.
void TestMemberSale::emptySaleIsRefused()
{
    SaleFixture fixture;
    fixture.dm().settings().writeBool(QStringLiteral("SMSInfo"), QStringLiteral("xf"), true);
    const QByteArray before = fixture.databaseBytes();
    Txs_xs_frm form(fixture.dm(), 1);
    // 0.004 is not zero as typed but is 0.00 in whole cents, so the check has to look at the
    // rounded amount.
    for (const QString& amount : {QStringLiteral("0"), QStringLiteral("0.004")}) {
        child(form, "edtjine")->setText(amount);
        choosePaymentKind(form, cash);
        fixture.messages.clear();
        click(form, "btnConfirm");
        QCOMPARE(fixture.messages.texts(), QStringList{sales::emptySaleRefused});
        // No dialog may have opened: the refusal has to come before the operator is asked for
        // money.
        QCOMPARE(fixture.runner.opened(), QStringList());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    // Starts from a valid record and takes away the lines, the amount and the payment, so nothing
    // but the missing content can cause the refusal.
    sales::MemberSaleRecord sale = cardSale(fixture);
    sale.lines.clear();
    sale.amount = 0;
    sale.payment = sales::memberCardBreakdown(0, 0);
    const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), sale);
    QVERIFY(saved.outcome().isRefused());
    QCOMPARE(saved.message(), sales::emptySaleRefused);
    QCOMPARE(fixture.databaseBytes(), before);
    QCOMPARE(fixture.outputs.prints.size(), 0);

    // Lines given away for nothing are a sale all the same.
    QVERIFY(sales::checkSaleHasContent(cardSale(fixture).lines, 0));
}

// Five lines of 33.5 at the stock discount 0.95 come to 31.825 each, stored
// as 31.83: the amount box starts at their stored sum, 159.15 (not 159.125,
// which the save would round to 159.13 and record 0.02 of discount nobody gave).
void TestMemberSale::amountStartsAtTheStoredLines()
{
    SaleFixture fixture;
    // The goods carry three prices, and the expected sums hold only if the line takes hyjia: 33.5
    // x 0.95 = 31.825. Each gets its own number, 4004 to 4008, so that the scans make five lines
    // and not one line of five, which would round just once.
    for (int id = 4; id <= 8; ++id)
        fixture.home.exec(
            QStringLiteral("insert into sp (id, mingcheng, xinghao, danjia, shuliang, hyjia, "
                           "xsjia, splx, jztc, notzk, isjf) values (?, ?, ?, 20, 10, 33.5, 40, "
                           "'计库存商品', 0, 0, 1)"),
            {id, QStringLiteral("商品%1").arg(id), QString::number(4000 + id)});
    Txs_xs_frm form(fixture.dm(), 1);
    for (int id = 4; id <= 8; ++id)
        scan(form, QString::number(4000 + id));
    QCOMPARE(form.draft().lines().size(), 5);
    QCOMPARE(form.draft().total(), 159.15);
    QCOMPARE(child(form, "edtjine")->text(), QStringLiteral("159.15"));
    // The lines' footer says the same.
    auto* lines = form.findChild<grid::ListGrid*>(QStringLiteral("DBGridEh1"));
    QVERIFY(lines);
    // The grid adds up its footer itself, so it is checked apart from the draft's total.
    QVERIFY(money::equal(lines->footerValue(QStringLiteral("jine")), 159.15));

    choosePaymentKind(form, cash);
    answerPayment(fixture.runner, cash, {QStringLiteral("200")});
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // A yhjine of 0 is the point here: lines and amount were rounded the same way.
    compareAmounts(row(fixture, QStringLiteral("select jine, yhjine from xs")), {159.15, 0}, "xs");
    compareAmounts(row(fixture, QStringLiteral("select sum(jine) from xsc")), {159.15}, "xsc");
    compareAmounts(row(fixture, QStringLiteral("select xfjine, zhaoling from xsjiezhang")),
                   {159.15, 40.85}, "xsjiezhang");
}

// In SQL null + 7 is null, so adding the points without treating null as 0 would lose them. After
// a sale of 72 the counters read 7 and the vouchers 0, while the balance goes from 200 to 128.
void TestMemberSale::emptyCountsCountAsZero()
{
    SaleFixture fixture;
    fixture.home.exec(
        QStringLiteral("update hy set jifen = null, LeiJJF = null, DaiJQ = null where id = 1"));
    const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), cardSale(fixture));
    QVERIFY(saved);
    compareAmounts(
        row(fixture, QStringLiteral("select ye, DaiJQ, jifen, LeiJJF from hy where id = 1")),
        {128, 0, 7, 7}, "hy");
    QCOMPARE(saved->pointsAfter, 7.0);
}

// The same missing member is noticed at two stages. Paying from the card needs him first, so that
// sale is refused with a reason; the cash sale gets as far as writing and then fails, which must
// take back what it wrote.
void TestMemberSale::vanishedMemberWritesNothing()
{
    SaleFixture fixture;
    // Both records are made while the member still exists, since cardSale sells to him.
    sales::MemberSaleRecord sale = cardSale(fixture);
    sales::MemberSaleRecord inCash = cardSale(fixture);
    inCash.payment = sales::cashBreakdown(72, 72, 100);
    fixture.home.exec(QStringLiteral("delete from hy where id = 1"));
    const QByteArray before = fixture.databaseBytes();
    const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), sale);
    QVERIFY(saved.outcome().isRefused());
    QCOMPARE(saved.message(), QStringLiteral("没有找到该会员，不能进行操作"));
    // Announced just before the cash sale: the refusal above it logs no such warning, the failure
    // below does.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not saved")));
    const auto paid = sales::saveMemberSale(sales::writeContext(fixture.dm()), inCash);
    QVERIFY(paid.outcome().isFailed());
    QCOMPARE(paid.message(), QStringLiteral("添加失败"));
    // The operator sees the general text, and the detail keeps the actual cause.
    QVERIFY(paid.outcome().detail().contains(QStringLiteral("不存在")));
    QCOMPARE(fixture.databaseBytes(), before);
}

// The card is stopped, refunded or expires while the sale form stands open:
// stored value and vouchers are refused at the save with the guard's text,
// nothing written; cash still settles the sale.
void TestMemberSale::cardChangedMeanwhilePaysNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("stopped") << "update hy set sfyinchang = 2 where id = 1"
                             << "该会员卡暂停使用，不能进行操作";
    // The balance is emptied too, yet the expected text is about the refunded card. The state of
    // the card therefore has to be checked before the balance.
    QTest::newRow("refunded") << "update hy set sfyinchang = 3, ye = 0 where id = 1"
                              << "该会员已退卡，不能进行操作";
    // The card's last day lies one day before the day the test's clock shows.
    QTest::newRow("expired") << "update hy set yxriqi = '2026-12-17' where id = 1"
                             << "该会员卡已过有效期，不能进行操作";
}

void TestMemberSale::cardChangedMeanwhilePaysNothing()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    SaleFixture fixture;
    // The three records differ in payment alone and are built before the change, so they carry the
    // member as he was when the form opened.
    const sales::MemberSaleRecord byCard = cardSale(fixture);
    sales::MemberSaleRecord byVouchers = cardSale(fixture);
    sales::MixedParts parts;
    // 22 in vouchers and 50 in cash make the 72 with no stored value involved, so the vouchers by
    // themselves must be enough to bring the refusal.
    parts.daijinequan = 22;
    parts.xianjine = 50;
    byVouchers.payment = sales::mixedBreakdown(72, 72, parts, {});
    sales::MemberSaleRecord inCash = cardSale(fixture);
    inCash.payment = sales::cashBreakdown(72, 72, 100);
    fixture.home.exec(change);
    const QByteArray before = fixture.databaseBytes();
    for (const sales::MemberSaleRecord& sale : {byCard, byVouchers}) {
        const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), sale);
        QVERIFY(saved.outcome().isRefused());
        QCOMPARE(saved.message(), refusal);
        QCOMPARE(fixture.databaseBytes(), before);
    }
    // Cash takes nothing from the card, so the same sale goes through in the state that has just
    // been refused twice.
    const auto paid = sales::saveMemberSale(sales::writeContext(fixture.dm()), inCash);
    QVERIFY2(paid.isOk(), qPrintable(paid.message()));
}

// The record is filled in by hand with more decimals than the tables keep, to see where the
// rounding happens. It has to come before the stock and the balance move, so that they move by the
// stored figures.
void TestMemberSale::linesAndStockKeepTwoDecimals()
{
    SaleFixture fixture;
    sales::MemberSaleRecord sale = cardSale(fixture);
    sales::SaleLine wax;
    wax.spbianhao = 2;
    wax.splx = QStringLiteral("计库存商品");
    wax.danjia = 45;
    // 0.125 lies exactly halfway between two cents and is stored as 0.13. Halves go up here,
    // unlike in the accumulated points, where they go to the even number.
    wax.shuliang = 0.125;
    wax.zhekou = 0.875;
    wax.jine = 4.9219; // 0.125 x 45 x 0.875, to four decimals
    wax.zyid = 1;
    wax.zytc = 0.3333;
    sale.lines << wax;
    // 72 for the wash plus 4.9219 for the wax. Stored as 76.92 it equals 72 + 4.92, so no discount
    // appears.
    sale.amount = 76.9219;
    sale.payment = sales::memberCardBreakdown(76.9219, 76.9219);
    const auto saved = sales::saveMemberSale(sales::writeContext(fixture.dm()), sale);
    QVERIFY(saved);
    // The line's amount is rounded from the given 4.9219. Working it out again from the rounded
    // values, 0.13 x 45 x 0.88, would give 5.15.
    compareAmounts(row(fixture, QStringLiteral("select shuliang, zhekou, jine, zytc from xsc "
                                               "where spbianhao = 2")),
                   {0.13, 0.88, 4.92, 0.33}, "xsc");
    // The stock falls by the quantity as stored, so a deletion can put it back.
    QCOMPARE(fixture.value(QStringLiteral("select shuliang from sp where id = 2")).toDouble(),
             2.87);
    // The amount went in whole cents everywhere, and the balance moved by it.
    compareAmounts(row(fixture, QStringLiteral("select jine, yhjine from xs")), {76.92, 0}, "xs");
    compareAmounts(row(fixture, QStringLiteral("select xfjine, chuzhika from xsjiezhang")),
                   {76.92, 76.92}, "xsjiezhang");
    // 200 - 76.92 = 123.08: the balance moves by the rounded amount.
    QCOMPARE(fixture.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 123.08);
}

// An amount without goods is a sale as long as it is not zero. The lines come to 0, so yhjine is 0
// - 30 = -30; a payment is stored, but there is no line and the stock stays as it was.
void TestMemberSale::saleWithoutLines()
{
    SaleFixture fixture;
    Txs_xs_frm form(fixture.dm(), 1);
    child(form, "edtjine")->setText(QStringLiteral("30"));
    choosePaymentKind(form, cash);
    answerPayment(fixture.runner, cash, {QStringLiteral("30")});
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    compareAmounts(row(fixture, QStringLiteral("select jine, yhjine from xs")), {30, -30}, "xs");
    QCOMPARE(fixture.count(QStringLiteral("xsjiezhang")), 1);
    QCOMPARE(fixture.count(QStringLiteral("xsc")), 0);
    compareAmounts(row(fixture, QStringLiteral("select shuliang from sp where id = 2")), {3}, "sp");
}

// Another till spends the balance while the form is open: the form's
// snapshot lets the payment through, the save reads the balance again and
// refuses; nothing is written and the operator may pay another way.
void TestMemberSale::balanceSpentElsewhereIsRefusedAtTheSave()
{
    SaleFixture fixture;
    Txs_xs_frm form(fixture.dm(), 1);
    scan(form, QStringLiteral("1001")); // 72, the form shows a balance of 200
    fixture.home.exec(QStringLiteral("update hy set ye = 50 where id = 1"));
    const QByteArray before = fixture.databaseBytes();
    fixture.messages.clear();
    // Confirmed without choosing a kind, so the sale goes against the stored value. By the form's
    // figures 200 covers 72; by the database 50 does not.
    click(form, "btnConfirm");
    QCOMPARE(fixture.messages.texts(),
             QStringList{QStringLiteral("卡内剩余金额不足，请选择联合结账")});
    QCOMPARE(fixture.databaseBytes(), before);
    QCOMPARE(form.result(), int(QDialog::Rejected));

    choosePaymentKind(form, cash);
    answerPayment(fixture.runner, cash, {QStringLiteral("100")});
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The balance is still 50 after the cash sale. Writing the form's 200 back would have undone
    // what the other till took.
    QCOMPARE(fixture.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 50.0);
}

// QTEST_MAIN creates the application object that the form's widgets need before they can be built.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestMemberSale)
#include "test_member_sale.moc"
