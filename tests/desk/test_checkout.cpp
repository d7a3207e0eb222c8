// Whole front-desk checkouts through the "结账" dialog, on the small shop of
// the sales tests with two open bills: every row written, every balance and
// stock moved exactly once and the bill gone, or nothing at all.

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "desk/Checkout.h"
#include "desk/CheckoutSave.h"
#include "desk/forms/Tpos_jz_frm.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "sales/Controls.h"
#include "sales/NumberText.h"
#include "sales/SaleFixture.h"
#include "sales/WriteSteps.h"
#include "support/WildFigures.h"
#include "support/PdfText.h"

#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QtTest>

namespace
{
using namespace sale_checks;

// The rows of billChangedMeanwhile and openBills' own texts rely on these numbers; 5001 is also
// written out inside SQL strings, so a change here has to be made there too.
constexpr int memberBill = 5001;
constexpr int walkInBill = 5002;
constexpr int walkInId = 3;

// 张三 (hy 1) at the desk with bill 5001, a walk-in customer (hy 3, no card,
// empty figures) with bill 5002. Each bill: 精洗 60 served by 阿明 (20),
// 阿芳 (10) and 小李 (5), and two 蜡 at 20 = 40; 应收 100.
void openBills(SaleFixture& f, double walkInPrepaid)
{
    // temppid makes the bill his, and state 1 marks him as at the desk. Without both the customer
    // and the lines below would not belong together.
    f.home.exec(QStringLiteral("update hy set state = 1, temppid = ? where id = 1"), {memberBill});
    f.home.exec(
        QStringLiteral(
            "insert into hy (id, mingcheng, cardno, cardkind, cardkindno, jifen, ye, "
            "DaiJQ, dianhua, bkriqi, sfyinchang, state, temppid, mm) values (?, '临时客户', "
            "'', '', 0, null, null, null, '', '2026-12-18', 0, 2, ?, '')"),
        {walkInId, walkInBill});
    // The walk-in gets a prepaid row even for 0, while the member gets none. So the cases also
    // cover a bill without any row in TempXS.
    f.home.exec(QStringLiteral("insert into TempXS (PID, YuFJinE, XiaFRQ) values (?, ?, "
                               "'2026-12-18')"),
                {walkInBill, walkInPrepaid});
    // Both bills get the same two lines, 60 × 1 and 20 × 2. Whatever a checkout takes from the
    // wrong bill shows up in the counts of the other one.
    for (int bill : {memberBill, walkInBill})
        f.home.exec(QStringLiteral(
                        "insert into tempxsc (pid, spbianhao, danjia, shuliang, zhekou, Flzhekou, "
                        "DoubleZK, jine, avgjia, zyid, zytc, zyxm, zyid2, zytc2, zyxm2, zyid3, "
                        "zytc3, zyxm3) values (?, 1, 60, 1, 1, 1, 0, 60, 30, 1, 20, '阿明', 2, "
                        "10, '阿芳', 3, 5, '小李'), (?, 2, 20, 2, 1, 1, 0, 40, 25, 0, 0, '', 0, 0, "
                        "'', 0, 0, '')"),
                    {bill, bill});
}

void choosePaymentKind(QDialog& form, int kind)
{
    // The button is picked by its place among the group's children, so their order has to match
    // the payment kinds. click() also sends the clicked signal, as the operator's mouse would.
    child<QGroupBox>(form, "sRadioGroup1")->findChildren<QRadioButton*>().at(kind)->click();
}

// The dialog for a bill, worked as the operator does, "确定" pressed.
void checkOut(SaleFixture& f, Tpos_jz_frm& form, const QString& discount, int kind,
              const QStringList& payment)
{
    // An empty discount leaves the box as the dialog filled it, which is not the same as typing 0.
    if (!discount.isEmpty())
        child(form, "edtjine")->setText(discount);
    choosePaymentKind(form, kind);
    // The answers must be ready before the click, because the whole checkout, payment included,
    // runs inside it. Clearing the messages drops what was said up to now, so that a test sees
    // just those of the confirmation.
    answerPayment(f.runner, kind, payment);
    f.messages.clear();
    click(form, "btnConfirm");
}

const QString bothBillsSql = QStringLiteral("select (select count(*) from tempxsc), "
                                            "(select count(*) from TempXS)");
} // namespace

// Each case builds its own shop with openBills(), opens Tpos_jz_frm on one bill and looks at the
// rows afterwards. The settings in DM_pas are static and not part of the fixture, so a test that
// varies one sets it for each of its rows.
class TestCheckout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeCheckouts_data();
    void wholeCheckouts();
    void badInputChangesNothing_data();
    void badInputChangesNothing();
    void billChangedMeanwhile_data();
    void billChangedMeanwhile();
    void lapsedCardPaysNoStoredValue_data();
    void lapsedCardPaysNoStoredValue();
    void wildFiguresAtTheSave_data();
    void wildFiguresAtTheSave();
    void headerNamesTheMemberAsHisRowStands();
    void pointsAccumulateAsTheRowStands();
    void anEmptyBillIsNotCheckedOut();
    void pictureThatIsNoImage();
    void failedLineLeavesTheDatabaseAsItWas();
    void failingPrinterLeavesNoSecondCheckout();
    void commissionRoundTrip_data();
    void commissionRoundTrip();
    void receiptAndMessage();
};

void TestCheckout::wholeCheckouts_data()
{
    QTest::addColumn<int>("customer");
    QTest::addColumn<double>("balance");     // 张三's hy.ye
    QTest::addColumn<double>("prepaid");     // TempXS.YuFJinE of the bill
    QTest::addColumn<QVariantList>("terms"); // hycard 1: jifen, jifencz
    QTest::addColumn<int>("pointsMode");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("payment");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QVariantList>("shown");  // 实收, 积分 as the dialog shows them
    QTest::addColumn<QVariantList>("header"); // xs: jine, jifen, yhjine
    // xsjiezhang: xfjine gkzhifu zhaoling chuzhika xianjine daijinequan xinyongka YuFJinE
    QTest::addColumn<QVariantList>("paid");
    QTest::addColumn<QVariantList>("after"); // hy: ye, DaiJQ, jifen

    // One point for each 10 yuan, the remainder dropped. An empty list stands for a part that is
    // not compared because the checkout is refused before it.
    const QVariantList tenDown{10, 1};
    const QVariantList none;
    const int member = 1;
    // The balance may go down to exactly 0. 100 yuan give 10 points on top of the 100 he has, and
    // his vouchers of 50 stay untouched.
    QTest::newRow("member card at exactly the balance")
        << member << 100.0 << 0.0 << tenDown << 0 << "" << int(card) << QStringList() << ""
        << QVariantList{100, 10} << QVariantList{100, 10, 0}
        << QVariantList{100, 100, 0, 100, 0, 0, 0, 0} << QVariantList{0, 50, 110};
    // 99.99 against 100 is refused, although the dialog has already shown the amount and the
    // points; showing them does not mean the payment will go through.
    QTest::newRow("member card one cent over the balance")
        << member << 99.99 << 0.0 << tenDown << 0 << "" << int(card) << QStringList()
        << "卡内剩余金额不足，请选择联合结账" << QVariantList{100, 10} << none << none << none;
    // xianjine keeps the 150 handed over and zhaoling the 50 given back, while gkzhifu is the 100
    // that the shop keeps.
    QTest::newRow("cash with change")
        << member << 200.0 << 0.0 << tenDown << 0 << "" << int(cash) << QStringList{"150"} << ""
        << QVariantList{100, 10} << QVariantList{100, 10, 0}
        << QVariantList{100, 100, 50, 0, 150, 0, 0, 0} << QVariantList{200, 50, 110};
    QTest::newRow("credit card") << member << 200.0 << 0.0 << tenDown << 0 << "" << int(creditCard)
                                 << QStringList{"6222000011112222"} << "" << QVariantList{100, 10}
                                 << QVariantList{100, 10, 0}
                                 << QVariantList{100, 100, 0, 0, 0, 0, 100, 0}
                                 << QVariantList{200, 50, 110};
    // 60 from the card, 20 in vouchers and 20 in cash make 100, so the balance falls from 200 to
    // 140 and the vouchers from 50 to 30.
    QTest::newRow("mixed") << member << 200.0 << 0.0 << tenDown << 0 << "" << int(mixed)
                           << QStringList{"chuzhika", "60", "daijinequan", "20", "xianjine", "20"}
                           << "" << QVariantList{100, 10} << QVariantList{100, 10, 0}
                           << QVariantList{100, 100, 0, 60, 20, 20, 0, 0}
                           << QVariantList{140, 30, 110};
    // 应收 100, 优惠 10, 预付 20: 实收 70, points by the card kind's rate and rule.
    const struct {
        // The rates give 70 / 10 = 7 and 70 / 15 = 4.6667, which becomes 5 rounded up, 4 rounded
        // down, or stays as it is. Points count on the 70 collected, while xs.jine is 90: the
        // discount lowers the sale, the prepayment is only another way of paying it.
        const char* name;
        double rate;
        int rule;
        double points;
    } rates[] = {{"rate 10, up", 10, 0, 7},
                 {"rate 15, up", 15, 0, 5},
                 {"rate 15, down", 15, 1, 4},
                 {"rate 15, kept", 15, 2, 4.6667}};
    for (const auto& r : rates)
        QTest::newRow(r.name) << member << 200.0 << 20.0 << QVariantList{r.rate, r.rule} << 0
                              << "10" << int(card) << QStringList() << ""
                              << QVariantList{70, r.points} << QVariantList{90, r.points, 10}
                              << QVariantList{100, 70, 0, 70, 0, 0, 0, 20}
                              << QVariantList{130, 50, 100 + r.points};
    // By category: 60 / 10 and 40 / 10, kept to cents; the discount still
    // comes off what is collected.
    QTest::newRow("points by category")
        << member << 200.0 << 0.0 << tenDown << 1 << "10" << int(card) << QStringList() << ""
        << QVariantList{90, 10} << QVariantList{90, 10, 10}
        << QVariantList{100, 90, 0, 90, 0, 0, 0, 0} << QVariantList{110, 50, 110};
    // With more discount than bill there is no amount to collect, so that box is blank, while the
    // points stay at the 10 worked out for the full bill.
    QTest::newRow("discount above the bill")
        << member << 200.0 << 0.0 << tenDown << 0 << "110" << int(card) << QStringList()
        << "优惠金额不能大于应收金额" << QVariantList{QString(), 10} << none << none << none;
    // 100 less 30 prepaid leaves 70, and 100 in cash gives 30 back. Without a card kind he earns
    // no points.
    QTest::newRow("no card kind, prepaid below the bill")
        << walkInId << 0.0 << 30.0 << tenDown << 0 << "" << int(cash) << QStringList{"100"} << ""
        << QVariantList{70, 0} << QVariantList{100, 0, 0}
        << QVariantList{100, 70, 30, 0, 100, 0, 0, 30} << QVariantList{0, 0, 0};
    QTest::newRow("no card kind pays no card")
        << walkInId << 0.0 << 30.0 << tenDown << 0 << "" << int(card) << QStringList()
        << "无卡客户，不能进行储值卡结账" << QVariantList{70, 0} << none << none << none;
    // The surplus goes back only as cash change.
    QTest::newRow("prepaid above the bill")
        << walkInId << 0.0 << 150.0 << tenDown << 0 << "" << int(cash) << QStringList{"0"} << ""
        << QVariantList{-50, 0} << QVariantList{100, 0, 0}
        << QVariantList{100, -50, 50, 0, 0, 0, 0, 150} << QVariantList{0, 0, 0};
    // The amount to collect is -50, and a credit card cannot pay money out, so the checkout is
    // refused and the bill stays open.
    QTest::newRow("prepaid surplus on a credit card")
        << walkInId << 0.0 << 150.0 << tenDown << 0 << "" << int(creditCard) << QStringList{"6222"}
        << "支付金额不能为负数" << QVariantList{-50, 0} << none << none << none;
}

void TestCheckout::wholeCheckouts()
{
    QFETCH(int, customer);
    QFETCH(double, balance);
    QFETCH(double, prepaid);
    QFETCH(QVariantList, terms);
    QFETCH(int, pointsMode);
    QFETCH(QString, discount);
    QFETCH(int, kind);
    QFETCH(QStringList, payment);
    QFETCH(QString, refusal);
    QFETCH(QVariantList, shown);
    QFETCH(QVariantList, header);
    QFETCH(QVariantList, paid);
    QFETCH(QVariantList, after);

    SaleFixture f;
    // openBills() takes the prepayment of the walk-in alone. For a member's row it gets 0, and his
    // own prepaid row is added just below.
    openBills(f, customer == walkInId ? prepaid : 0);
    const int bill = customer == walkInId ? walkInBill : memberBill;
    if (customer != walkInId && prepaid > 0)
        f.home.exec(QStringLiteral("insert into TempXS (PID, YuFJinE) values (?, ?)"),
                    {bill, prepaid});
    f.home.exec(QStringLiteral("update hy set ye = ? where id = 1"), {balance});
    f.home.exec(QStringLiteral("update hycard set jifen = ?, jifencz = ? where id = 1"), terms);
    // Set for each row, 0 included, because the value is static and would otherwise stay as the
    // row before left it.
    DM_pas::PointsMode = pointsMode;
    // Compared later as a difference, so the test does not depend on the total the fixture gives
    // him; an empty total counts as 0.
    const qint64 accumulatedBefore =
        f.value(QStringLiteral("select coalesce(LeiJJF, 0) from hy where id = ?"), {customer})
            .toLongLong();
    // Taken before the dialog opens, so a refused row also proves that opening it and typing into
    // it write nothing.
    const QByteArray before = f.databaseBytes();

    Tpos_jz_frm form(f.dm(), customer, bill);
    QCOMPARE(child(form, "edtzjine")->text(), QStringLiteral("100"));
    QCOMPARE(child(form, "edtYuFJinE")->text(), sales::plainNumber(prepaid));
    checkOut(f, form, discount, kind, payment);
    // A blank text in shown means the box must be blank. A number, 0 included, has a text of its
    // own and is compared in the form the dialog writes it.
    QCOMPARE(child(form, "edtWFJinE")->text(),
             shown[0].toString().isEmpty() ? QString() : sales::plainNumber(shown[0].toDouble()));
    QCOMPARE(child(form, "edtjifen")->text(), sales::plainNumber(shown[1].toDouble()));

    // A refusal means exactly one message, a dialog that was not accepted and the same bytes in
    // the database, so the rest of the checks does not apply.
    if (!refusal.isEmpty()) {
        QCOMPARE(f.messages.texts(), QStringList{refusal});
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.databaseBytes(), before);
        return;
    }
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(f.count(QStringLiteral("xs")), 1);
    QCOMPARE(f.count(QStringLiteral("xsjiezhang")), 1);
    QCOMPARE(f.count(QStringLiteral("xsc")), 2);
    const int saleId = f.value(QStringLiteral("select id from xs")).toInt();

    compareAmounts(row(f, QStringLiteral("select jine, jifen, yhjine from xs")), header, "xs");
    const QVariantList xs =
        row(f, QStringLiteral("select hybianhao, hycardno, zytc, buyriqi, state from xs"));
    // The header carries the customer's id even without a card; the card number is then an empty
    // text.
    QCOMPARE(xs.value(0).toInt(), customer);
    QCOMPARE(xs.value(1).toString(), customer == walkInId ? QString() : QStringLiteral("A0001"));
    QCOMPARE(xs.value(2).toDouble(), 0.0);
    // The time of sale comes from the fixture's clock, which is why it can be compared to the
    // second.
    QCOMPARE(xs.value(3).toString(), QStringLiteral("2026-12-18 10:30:00"));
    QVERIFY(xs.value(4).toString().startsWith(QStringLiteral("消费")));

    compareAmounts(row(f,
                       QStringLiteral("select xfjine, gkzhifu, zhaoling, chuzhika, xianjine, "
                                      "daijinequan, xinyongka, YuFJinE from xsjiezhang where "
                                      "xsid = ?"),
                       {saleId}),
                   paid, "xsjiezhang");
    // In the order of the payment kinds, since the kind is used as the index: card, cash, credit
    // card, mixed.
    const QStringList kinds{"会员卡结账", "现金结账", "信用卡结账", "联合结账"};
    // jzlx stores the name of the payment kind as text.
    QCOMPARE(f.value(QStringLiteral("select jzlx from xsjiezhang")).toString(), kinds[kind]);
    // The header, the lines and the payment add up, to the cent.
    QVERIFY(money::equal(
        f.value(QStringLiteral("select sum(jine) from xsc where pid = ?"), {saleId}).toDouble(),
        header[0].toDouble() + header[2].toDouble()));
    // What the customer pays plus what he had prepaid is the amount of the sale: 70 + 20 = 90 with
    // a discount of 10, and -50 + 150 = 100 where money goes back.
    QVERIFY(money::equal(paid[1].toDouble() + paid[7].toDouble(), header[0].toDouble()));
    // Without a member card payment the commissions are the bill's.
    compareAmounts(row(f, QStringLiteral("select zyid, zytc, zyid2, zytc2, zyid3, zytc3 from xsc "
                                         "where spbianhao = 1")),
                   {1, 20, 2, 10, 3, 5}, "xsc");

    // The walk-in's figures start as null, so they are read as 0 where the checkout had nothing to
    // add.
    compareAmounts(row(f,
                       QStringLiteral("select coalesce(ye, 0), coalesce(DaiJQ, 0), "
                                      "coalesce(jifen, 0) from hy where id = ?"),
                       {customer}),
                   after, "hy");
    // Every customer's points also accumulate, as at any sale, so deleting
    // the sale later takes back what it gave.
    const qint64 accumulated = sales::wholePoints(header[1].toDouble());
    QCOMPARE(f.value(QStringLiteral("select coalesce(LeiJJF, 0) from hy where id = ?"), {customer})
                 .toLongLong(),
             accumulatedBefore + accumulated);
    // One piece is left once the two 蜡 on this bill are taken from stock. Taking them twice, or
    // taking those of the other bill as well, would give another number.
    compareAmounts(row(f, QStringLiteral("select shuliang from sp where id = 2")), {1}, "stock");
    // This bill is gone, the customer free; the other bill stays as it was.
    const QVariantList released =
        row(f, QStringLiteral("select state, temppid from hy where id = ?"), {customer});
    // A member is free again with state 0, while a walk-in keeps 2; both lose the bill number.
    QCOMPARE(released.value(0).toInt(), customer == walkInId ? 2 : 0);
    QCOMPARE(released.value(1).toInt(), 0);
    QCOMPARE(f.value(QStringLiteral("select count(*) from tempxsc where pid = ?"), {bill}).toInt(),
             0);
    QCOMPARE(f.value(QStringLiteral("select count(*) from TempXS where PID = ?"), {bill}).toInt(),
             0);
    QCOMPARE(f.value(QStringLiteral("select count(*) from tempxsc where pid <> ?"), {bill}).toInt(),
             2);
    // The customer of the other bill must still hold his number, or his two remaining lines would
    // belong to nobody.
    const int other = customer == walkInId ? 1 : walkInId;
    QCOMPARE(f.value(QStringLiteral("select temppid from hy where id = ?"), {other}).toInt(),
             customer == walkInId ? memberBill : walkInBill);
}

// A row either types a bad text into the named box or, with an empty box name, puts a bad
// prepayment into the database before the dialog opens.
void TestCheckout::badInputChangesNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("prepaid"); // of the member's bill; -1 stores text
    QTest::addColumn<QString>("message");
    QTest::newRow("discount not a number") << "edtjine"
                                           << "abc" << 0.0 << "请输入正确的优惠金额";
    QTest::newRow("negative discount") << "edtjine"
                                       << "-5" << 0.0 << "请输入正确的优惠金额";
    QTest::newRow("points as text") << "edtjifen"
                                    << "abc" << 0.0 << "请输入正确的积分";
    QTest::newRow("negative points") << "edtjifen"
                                     << "-100" << 0.0 << "请输入正确的积分";
    // Qt reads "inf" as a number, so checking that the text converts is not enough; the value has
    // to be finite as well.
    QTest::newRow("infinite points") << "edtjifen"
                                     << "inf" << 0.0 << "请输入正确的积分";
    QTest::newRow("negative prepaid") << ""
                                      << "" << -20.0 << "预付金额不正确，不能结账";
    // -1 is a marker for the test body and is not stored: it stands for the text 'abc' in YuFJinE,
    // which SQLite accepts in a number column.
    QTest::newRow("prepaid not a number") << ""
                                          << "" << -1.0 << "预付金额不正确，不能结账";
}

void TestCheckout::badInputChangesNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(double, prepaid);
    QFETCH(QString, message);
    SaleFixture f;
    // The member has no prepaid row yet, so the bad one inserted below is the only one the dialog
    // can find.
    openBills(f, 0);
    if (prepaid == -1)
        f.home.exec(QStringLiteral("insert into TempXS (PID, YuFJinE) values (?, 'abc')"),
                    {memberBill});
    else if (prepaid < 0)
        f.home.exec(QStringLiteral("insert into TempXS (PID, YuFJinE) values (?, ?)"),
                    {memberBill, prepaid});
    const QByteArray before = f.databaseBytes();

    // Cleared before the dialog opens, so whatever it says while loading counts too: opening and
    // confirming together may give one message and no more.
    f.messages.clear();
    Tpos_jz_frm form(f.dm(), 1, memberBill);
    if (!box.isEmpty())
        child(form, box.toLatin1().constData())->setText(text);
    // Pressed directly and not through checkOut(), since no payment should be asked for; the empty
    // list of opened forms confirms that the input is refused earlier.
    click(form, "btnConfirm");
    QCOMPARE(f.messages.texts(), QStringList{message});
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(f.runner.opened().isEmpty());
    // The print copies went to the settings, never to the database.
    QCOMPARE(f.databaseBytes(), before);
}

// Each change runs while the dialog is open on the bill as it was. Most rows keep the customer on
// his bill and must be noticed from its contents.
void TestCheckout::billChangedMeanwhile_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("a line added") << "insert into tempxsc (pid, spbianhao, danjia, shuliang, jine) "
                                     "values (5001, 3, 20, 1, 20)"
                                  << "账单已变化，请重新结账";
    QTest::newRow("prepaid handed over") << "insert into TempXS (PID, YuFJinE) values (5001, 10)"
                                         << "账单已变化，请重新结账";
    // Here the customer has been released, so there is no bill to compare with and the message
    // says so, although the lines are still in the table.
    QTest::newRow("checked out elsewhere") << "update hy set state = 0, temppid = 0 where id = 1"
                                           << "该客户没有未结账的消费单";
    // The same 应收 made of other lines: only a line-by-line check sees it.
    QTest::newRow("other goods, same total")
        << "update tempxsc set spbianhao = 3 where pid = 5001 and spbianhao = 2"
        << "账单已变化，请重新结账";
    // The contents are the same and only the id differs, so the comparison has to include the ids
    // of the lines.
    QTest::newRow("line replaced by an identical one")
        << "update tempxsc set id = id + 100 where pid = 5001 and spbianhao = 2"
        << "账单已变化，请重新结账";
    // 20 × 2 and 40 × 1 both make 40, so comparing the amounts of the lines would miss it.
    QTest::newRow("price and quantity swapped, same amount")
        << "update tempxsc set danjia = 40, shuliang = 1 where pid = 5001 and spbianhao = 2"
        << "账单已变化，请重新结账";
    QTest::newRow("another technician")
        << "update tempxsc set zyid = 2 where pid = 5001 and spbianhao = 1"
        << "账单已变化，请重新结账";
    // Commission is not part of what the customer pays, but it is copied to the sale, so saving
    // the old 10 in place of 12 would pay 阿芳 wrongly.
    QTest::newRow("commission changed")
        << "update tempxsc set zytc2 = 12 where pid = 5001 and spbianhao = 1"
        << "账单已变化，请重新结账";
    // An emptied bill is told the same as one that was empty from the start, not as a changed one.
    QTest::newRow("every line removed") << "delete from tempxsc where pid = 5001"
                                        << "该消费单没有消费项目，请使用取消结账";
}

void TestCheckout::lapsedCardPaysNoStoredValue_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("beforeOpening");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("payment");
    QTest::addColumn<QString>("message"); // empty: saved

    const QString stop = QStringLiteral("update hy set sfyinchang = 2 where id = 1");
    // In these rows the card lapses after the dialog has read the customer, so the dialog's own
    // copy still shows a good card.
    QTest::newRow("stopped, member card")
        << stop << false << int(card) << QStringList() << "该会员卡已经暂停使用";
    QTest::newRow("refunded, stored value in a mixed payment")
        << "update hy set sfyinchang = 3 where id = 1" << false << int(mixed)
        << QStringList{"chuzhika", "60", "xianjine", "40"} << "该会员已退卡，不能进行操作";
    // Vouchers alone are enough for the refusal: the payment takes nothing from the balance, yet a
    // lapsed card may not spend them either.
    QTest::newRow("expired, vouchers in a mixed payment")
        << "update hy set yxriqi = '2026-12-17' where id = 1" << false << int(mixed)
        << QStringList{"daijinequan", "20", "xianjine", "80"} << "该会员卡已过有效期，不能进行操作";
    // Money from outside the card is still taken, so a customer whose card was stopped can pay and
    // leave.
    QTest::newRow("stopped, cash still settles the bill")
        << stop << false << int(cash) << QStringList{"100"} << "";
    QTest::newRow("stopped, credit card still settles the bill")
        << stop << false << int(creditCard) << QStringList{"6222"} << "";
    QTest::newRow("card kind gone meanwhile")
        << "delete from hycard where id = 1" << false << int(card) << QStringList()
        << "无卡客户，不能进行储值卡结账";
    // The dialog refuses it itself, as the member sale does.
    QTest::newRow("card kind gone before the dialog opened")
        << "delete from hycard where id = 1" << true << int(card) << QStringList()
        << "无卡客户，不能进行储值卡结账";
}

// The guards ran when the customer was seated; the save asks them again.
void TestCheckout::lapsedCardPaysNoStoredValue()
{
    QFETCH(QString, change);
    QFETCH(bool, beforeOpening);
    QFETCH(int, kind);
    QFETCH(QStringList, payment);
    QFETCH(QString, message);
    SaleFixture f;
    openBills(f, 0);
    // Balance and vouchers cover every payment in the rows, so a refusal comes from the card and
    // not from too little money on it.
    f.home.exec(QStringLiteral("update hy set ye = 200, DaiJQ = 50 where id = 1"));
    // The change runs once, either before the dialog reads the customer or behind its back
    // afterwards.
    if (beforeOpening)
        f.home.exec(change);
    Tpos_jz_frm form(f.dm(), 1, memberBill);
    if (!beforeOpening)
        f.home.exec(change);
    const QByteArray before = f.databaseBytes();

    checkOut(f, form, {}, kind, payment);

    if (!message.isEmpty()) {
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.databaseBytes(), before);
        return;
    }
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(f.count(QStringLiteral("xs")), 1);
    // Settled with cash or a credit card, so the balance and the vouchers must still be there in
    // full.
    compareAmounts(row(f, QStringLiteral("select ye, DaiJQ from hy where id = 1")), {200, 50},
                   "hy");
}

// A card re-issued or a name corrected while the dialog was open: the sale
// records the member as he now is.
// The save checks the record it is handed, whoever built it: a wild figure
// is refused with nothing written; 12.34567 points are kept to four places,
// a discount or a prepayment of 12.34567 to the cent in every row alike.
void TestCheckout::wildFiguresAtTheSave_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("refusal");
    const std::pair<const char*, QString> figures[] = {
        {"points", desk::badCheckoutPoints},
        {"discount", desk::badDiscount},
        {"prepaid", desk::badPrepaid},
    };
    // The last of the wild figures, 12.34567, is the one that is accepted. The others share a
    // single message for each field, whatever is wrong with them.
    for (const auto& [figure, refusal] : figures)
        for (size_t i = 0; i < wildFigures.size(); ++i)
            QTest::addRow("%s %s", figure, wildFigures[i].name)
                << QString::fromLatin1(figure) << wildFigures[i].value
                << (i + 1 < wildFigures.size() ? refusal : QString());
}

void TestCheckout::wildFiguresAtTheSave()
{
    QFETCH(QString, figure);
    QFETCH(double, value);
    QFETCH(QString, refusal);
    SaleFixture f;
    openBills(f, 0);
    // The save compares the record's prepayment with the stored one, so the accepted figure needs
    // its row. It holds 12.35, what 12.34567 comes to in cents.
    if (figure == QLatin1String("prepaid") && refusal.isEmpty())
        f.home.exec(QStringLiteral("insert into TempXS (PID, YuFJinE) values (?, 12.35)"),
                    {memberBill});
    const auto bill = desk::loadOpenBill(f.dm(), 1, memberBill);
    // Two questions: whether the loading worked, and whether the customer has an open bill at all.
    QVERIFY(bill && bill.value());
    desk::CheckoutRecord record;
    record.customer = bill.value()->customer;
    record.billNumber = memberBill;
    // Lines and ids are passed on as loaded, since the save compares them with the bill in the
    // database and would otherwise refuse for that reason.
    record.lines = bill.value()->lines;
    record.lineIds = bill.value()->lineIds;
    record.due = 100;
    record.bought = kit::clock().now();
    (figure == QLatin1String("points")     ? record.points
     : figure == QLatin1String("discount") ? record.discount
                                           : record.prepaid) = value;
    // Paid as the sane figures ask; only the one under test is wild.
    const auto sane = [](double v) {
        // A figure that cannot be held or is below 0 counts as 0 here, so the payment stays in
        // order and the refusal can only come from the figure under test.
        return kit::isHoldable(v) && v >= 0 ? money::roundTo(v, 2) : 0;
    };
    // For the accepted discount this is 100 - 12.35 = 87.65, which is then paid in cash without
    // change.
    const double toPay = desk::amountToCollect(100, sane(record.discount), sane(record.prepaid));
    record.payment = sales::cashBreakdown(100, toPay, toPay);
    record.payment.YuFJinE = sane(record.prepaid);
    const QByteArray before = f.databaseBytes();

    const core::Result<desk::CheckedOut> saved =
        desk::saveCheckout(sales::writeContext(f.dm()), record);
    QCOMPARE(saved.message(), refusal);
    if (!refusal.isEmpty()) {
        QVERIFY(saved.outcome().isRefused());
        QCOMPARE(f.databaseBytes(), before);
        return;
    }
    QVERIFY(saved.isOk());
    // In order: amount, discount, points, prepayment and the member's points afterwards. Points
    // keep four decimals, so 100 + 12.3457 = 112.3457. A prepayment leaves the amount at 100, a
    // discount lowers it to 87.65.
    const QVariantList expected =
        figure == QLatin1String("points")     ? QVariantList{100.0, 0.0, 12.3457, 0.0, 112.3457}
        : figure == QLatin1String("discount") ? QVariantList{87.65, 12.35, 0.0, 0.0, 100.0}
                                              : QVariantList{100.0, 0.0, 0.0, 12.35, 100.0};
    compareAmounts(
        row(f, QStringLiteral("select x.jine, x.yhjine, x.jifen, j.YuFJinE, h.jifen from xs x "
                              "join xsjiezhang j on j.xsid = x.id join hy h on h.id = "
                              "x.hybianhao")),
        expected, "sale, payment and member");
}

void TestCheckout::headerNamesTheMemberAsHisRowStands()
{
    SaleFixture f;
    openBills(f, 0);
    Tpos_jz_frm form(f.dm(), 1, memberBill);
    // The dialog has already read A0001 and the old name; the two rows written must not be filled
    // from that copy.
    f.home.exec(
        QStringLiteral("update hy set cardno = 'B0009', mingcheng = '张三丰' where id = 1"));

    checkOut(f, form, {}, cash, {QStringLiteral("100")});

    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(row(f, QStringLiteral("select hycardno, hymingcheng from xs")),
             (QVariantList{QStringLiteral("B0009"), QStringLiteral("张三丰")}));
    // The payment row carries the card number too and has to agree with the header.
    QCOMPARE(f.value(QStringLiteral("select hycardno from xsjiezhang")).toString(),
             QStringLiteral("B0009"));
}

// The dialog opened on a customer without card kind; the counter gave him
// one meanwhile. The points typed accumulate as for every member, whatever
// the dialog's copy of him said.
void TestCheckout::pointsAccumulateAsTheRowStands()
{
    SaleFixture f;
    openBills(f, 0);
    Tpos_jz_frm form(f.dm(), walkInId, walkInBill);
    // From now on his row has a card kind, while the dialog still treats him as a customer without
    // one and offers no points of its own.
    f.home.exec(QStringLiteral("update hy set cardkind = '普通卡', cardkindno = 1 where id = ?"),
                {walkInId});
    type(child(form, "edtjifen"), QStringLiteral("10"));

    checkOut(f, form, {}, cash, {QStringLiteral("100")});

    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(row(f,
                 QStringLiteral("select coalesce(jifen, 0), coalesce(LeiJJF, 0) from hy "
                                "where id = ?"),
                 {walkInId}),
             (QVariantList{10, 10}));
}

void TestCheckout::anEmptyBillIsNotCheckedOut()
{
    SaleFixture f;
    openBills(f, 0);
    // The customer keeps state and bill number; only the lines are gone, so the bill is open but
    // empty.
    f.home.exec(QStringLiteral("delete from tempxsc where pid = ?"), {memberBill});
    const QByteArray before = f.databaseBytes();
    f.messages.clear();

    Tpos_jz_frm form(f.dm(), 1, memberBill);
    click(form, "btnConfirm");

    // One message over opening and confirming together, and no payment form opened.
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("该消费单没有消费项目，请使用取消结账")});
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(f.runner.opened().isEmpty());
    QCOMPARE(f.databaseBytes(), before);
}

// The dialog's figures are checked against the bill inside the transaction.
void TestCheckout::billChangedMeanwhile()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    SaleFixture f;
    openBills(f, 0);
    Tpos_jz_frm form(f.dm(), 1, memberBill);
    f.home.exec(change);
    // Taken after the change, because that change belongs to somebody else and has to survive;
    // only the refused checkout must leave no trace.
    const QByteArray before = f.databaseBytes();
    // Cash of 100 would settle the bill as the dialog shows it, so the payment itself gives no
    // cause for a refusal.
    checkOut(f, form, {}, cash, {QStringLiteral("100")});
    QCOMPARE(f.messages.texts(), QStringList{message});
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(f.databaseBytes(), before);
}

void TestCheckout::pictureThatIsNoImage()
{
    SaleFixture f;
    openBills(f, 0);
    // The name ends in .jpg, so the refusal has to come from reading the contents and not from the
    // extension.
    const QString path = f.home.file(QStringLiteral("not-a-picture.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain text, no picture");
    // Closing writes out what is still buffered, so the dialog finds the text in the file and not
    // an empty file.
    file.close();

    Tpos_jz_frm form(f.dm(), 1, memberBill);
    f.messages.clear();
    QVERIFY(!form.loadPicture(path));
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY(f.messages.last().startsWith(QStringLiteral("图片无法载入")));
    QVERIFY(!form.hasPicture());
}

void TestCheckout::failedLineLeavesTheDatabaseAsItWas()
{
    SaleFixture f;
    openBills(f, 0);
    // Lets the first line of a sale through and aborts at the second, so the failure comes after
    // part of the sale has already been written and has to be rolled back.
    f.home.exec(QStringLiteral("create trigger second_line_fails before insert on xsc "
                               "when (select count(*) from xsc where pid = new.pid) >= 1 "
                               "begin select raise(abort, 'injected'); end"));
    const QByteArray before = f.databaseBytes();

    Tpos_jz_frm form(f.dm(), 1, memberBill);
    // Has to be announced before the click. It also works as a check: QTest fails the case if the
    // warning with the database's text does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not saved: injected")));
    checkOut(f, form, QStringLiteral("5"), cash, {QStringLiteral("100")});
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("添加失败")});
    QCOMPARE(f.databaseBytes(), before);
    QCOMPARE(form.result(), int(QDialog::Rejected));
    // The receipt belongs to a saved sale, so after a failure nothing may have gone to the
    // printer.
    QVERIFY(f.outputs.prints.isEmpty());

    // Nothing was saved, so the same dialog checks the bill out.
    f.home.exec(QStringLiteral("drop trigger second_line_fails"));
    // The payment is asked for again, but discount and payment kind are still set in the dialog,
    // so the button is pressed directly. The 95 at the end shows that the discount of 5 was kept.
    answerPayment(f.runner, cash, {QStringLiteral("100")});
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(f.count(QStringLiteral("xsc")), 2);
    QCOMPARE(f.value(QStringLiteral("select jine from xs")).toDouble(), 95.0);
}

void TestCheckout::failingPrinterLeavesNoSecondCheckout()
{
    SaleFixture f;
    openBills(f, 0);
    // The printer fails after the sale is saved, so the checkout still counts as done and the
    // operator is only told about the receipt.
    f.outputs.printerWorks = false;
    {
        Tpos_jz_frm form(f.dm(), 1, memberBill);
        checkOut(f, form, {}, card, {});
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("本次消费已保存，但小票没有打印。")});
    }
    // The failed attempt is recorded as well, so 1 means that printing was tried once and not
    // repeated.
    QCOMPARE(f.outputs.prints.size(), 1);
    QCOMPARE(f.count(QStringLiteral("xs")), 1);
    // The card paid 100 out of 200.
    QCOMPARE(f.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 100.0);

    // The bill went with the sale: a second "结账" has nothing to take.
    f.messages.clear();
    Tpos_jz_frm again(f.dm(), 1, memberBill);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("该客户没有未结账的消费单")});
    // The message comes from opening the dialog; the button is disabled as well, so that the
    // operator cannot go on.
    QVERIFY(!child<QPushButton>(again, "btnConfirm")->isEnabled());
    // click() does nothing on a disabled button, so the handler is called directly to show that it
    // takes nothing on its own account either.
    again.btnConfirmClick();
    QCOMPARE(f.count(QStringLiteral("xs")), 1);
    QCOMPARE(f.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 100.0);
    QCOMPARE(f.value(QStringLiteral("select shuliang from sp where id = 2")).toDouble(), 1.0);
}

void TestCheckout::commissionRoundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("payment");
    QTest::addColumn<QVariantList>("stored"); // xsc: zytc, zytc2, zytc3 of 精洗
    // With 10 percent off, 20 becomes 18 and 10 becomes 9. The third commission stays at 5: the
    // share is taken from the first two only.
    QTest::newRow("member card takes the recharge share off")
        << int(card) << QStringList() << QVariantList{18, 9, 5};
    QTest::newRow("cash keeps the bill's share")
        << int(cash) << QStringList{"100"} << QVariantList{20, 10, 5};
}

void TestCheckout::commissionRoundTrip()
{
    QFETCH(int, kind);
    QFETCH(QStringList, payment);
    QFETCH(QVariantList, stored);
    SaleFixture f;
    openBills(f, 0);
    // Both settings are needed: the flag turns the deduction on for card payments and the second
    // value is its percentage.
    DM_pas::CardPayCommissionFlag = QStringLiteral("1");
    DM_pas::RechargeCommission = 10;
    const QString lineSql = QStringLiteral("select zytc, zytc2, zytc3 from tempxsc where pid = ? "
                                           "and spbianhao = 1");
    {
        // 现金 picked, then cancelled: the bill keeps its commissions.
        Tpos_jz_frm form(f.dm(), 1, memberBill);
        // Going back and forth between the kinds would add up if each choice changed the stored
        // commissions. They must stay 20, 10 and 5, since the deduction belongs to the saved sale
        // and not to the open bill.
        choosePaymentKind(form, cash);
        choosePaymentKind(form, card);
        choosePaymentKind(form, cash);
        click(form, "btnCancel");
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
    compareAmounts(row(f, lineSql, {memberBill}), {20, 10, 5}, "tempxsc");

    Tpos_jz_frm form(f.dm(), 1, memberBill);
    checkOut(f, form, {}, kind, payment);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // Only one bill is checked out, so the goods number is enough to find the line of 精洗.
    compareAmounts(row(f, QStringLiteral("select zytc, zytc2, zytc3 from xsc where spbianhao = 1")),
                   stored, "xsc");
}

void TestCheckout::receiptAndMessage()
{
    SaleFixture f;
    openBills(f, 0);
    f.dm().ShopMarker = QStringLiteral("城东店");
    kit::IniStore& settings = f.dm().settings();
    // Written before the dialog is made, because it reads the number of copies when it opens and
    // shows it in edt1.
    settings.writeString(QStringLiteral("打印"), QStringLiteral("Pos打印份数"),
                         QStringLiteral("2"));
    settings.writeBool(QStringLiteral("SMSInfo"), QStringLiteral("xf"), true);
    // The names in brackets are replaced by the figures of the sale, and the text around them is
    // sent as it stands.
    settings.writeString(QStringLiteral("SMSInfo"), QStringLiteral("xfinfo"),
                         QStringLiteral("[会员姓名]([会员卡号])于[时间]消费[消费金额]元，余额"
                                        "[会员余额]元，代金券[会员代金券余额]元"));
    f.outputs.pdfPath = f.home.file(QStringLiteral("receipt.pdf"));

    Tpos_jz_frm form(f.dm(), 1, memberBill);
    QCOMPARE(child(form, "edt1")->text(), QStringLiteral("2"));
    // 100 less 10 leaves 90, paid with 60 from the card and 30 in vouchers, so 140 of 200 and 20
    // of 50 remain.
    checkOut(f, form, QStringLiteral("10"), mixed,
             {QStringLiteral("chuzhika"), QStringLiteral("60"), QStringLiteral("daijinequan"),
              QStringLiteral("30")});
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(f.outputs.prints.size(), 1);
    QCOMPARE(f.outputs.prints[0].copies, 2);
    // The message names the 90 after the discount, while the receipt below prints the 100 and the
    // discount of 10 separately.
    QCOMPARE(f.value(QStringLiteral("select info from sendSMS")).toString(),
             QStringLiteral("张三(A0001)于2026-12-18 10:30:00消费90元，余额140元，代金券20元"));

    // Everything that does not need the PDF is checked above this point, so a machine without the
    // tool still tests the copies and the message.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext missing: install poppler-utils to read the PDF back");
    const QString text = pdfText(f.outputs.pdfPath);
    for (const char* expected :
         {"城东店", "A0001", "张三", "精洗", "60.00", "消费金额：100.00", "优惠金额：10.00",
          "上次余额：200.00", "可用余额：140.00", "混合结账"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    // The row is matched as a whole, with free space between the columns, because reading a PDF
    // back as text does not keep their exact distance. Quantity, price and amount thereby have to
    // stand in one row.
    QVERIFY2(
        QRegularExpression(QStringLiteral(R"(蜡\s+2\s+20\.00\s+40\.00)")).match(text).hasMatch(),
        qPrintable(text));
    // No counted goods take part in this sale, so the heading for them must not be printed either.
    QVERIFY2(!text.contains(QStringLiteral("剩余计次商品")), qPrintable(text));
}

// In a program built with Qt Widgets this main creates a QApplication, which the dialogs need
// before the first of them is made.
QTEST_MAIN(TestCheckout)
#include "test_checkout.moc"
