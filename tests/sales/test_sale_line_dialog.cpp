/*
 * Checks the dialog that prices one sale line, in its two twins Txs_xz_frm and Tmainposxs_xz_frm,
 * both used through SaleLineDialog. A picked goods row and a line go in, the tests type into boxes
 * and choose staff, and the amount and the staff shares are read back from the boxes and from
 * line(). The commission settings are static members of DM_pas, shared by the whole process, so
 * Fixture sets the mode when built and puts the values back when destroyed. The last test runs the
 * whole way through choosePickedLine, with a fake runner answering the dialog.
 */
#include "Controls.h"
#include "core/Tdm.h"
#include "sales/forms/PickedLine.h"
#include "sales/forms/Tmainposxs_xz_frm.h"
#include "sales/forms/Txs_xz_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
// The goods kind decides whether stock counts: the low-stock question is asked for 计库存商品 and not
// for 服务项目.
const QString stockGoods = QStringLiteral("计库存商品");
const QString serviceItem = QStringLiteral("服务项目");
const QString lowStockQuestion = QStringLiteral("库存数量不足，是否继续添加");

// Goods 1: stock goods with 3 in stock; goods 2: a service. Both: price 100,
// base 80, technician 5, assistant 3, cost 60.
goods::GoodsRow goodsRow(int id)
{
    goods::GoodsRow row;
    row.id = id;
    row.mingcheng = QStringLiteral("商品%1").arg(id);
    row.xsjia = 100;
    row.hyjia = 80;
    // In a goods row danjia is the cost; in a sale line the same name holds the selling price,
    // which comes from xsjia here.
    row.danjia = 60;
    row.jztc = 80;
    row.jstc = 5;
    row.zltc = 3;
    // Only the stock goods get a quantity. The service stays at 0 and can still be sold, which the
    // stock test relies on.
    row.shuliang = id == 1 ? 3 : 0;
    row.splx = id == 1 ? stockGoods : serviceItem;
    return row;
}

// A picked line at price 100 with member discount 0.9 and category discount 0.8.
sales::SaleLine pickedLine(int goodsId)
{
    // The terms are price, quantity, member discount and category discount, in that order. The
    // amount comes to 100 x 1 x 0.8 = 80, because the category discount takes the place of the
    // member discount unless ck_dzk is ticked.
    return sales::newLine(goodsRow(goodsId), {100, 1, 0.9, 0.8}, {});
}

// A database with two staff members, the two goods and a default helper share. Both dialogs take
// its dm(), so it must be declared before them and outlive them.
class Fixture
{
public:
    Fixture()
    {
        home.createDatabase();
        home.open();
        // ticheng is the rate used for stock goods and zyfwtc the one for services: 阿明 gets 0.1 of
        // goods 1 and 0.2 of goods 2 in mode 2.
        home.exec(QStringLiteral("insert into zy (id, mingcheng, ticheng, zyfwtc) values "
                                 "(1, '阿明', 0.1, 0.2), (2, '阿芳', 0.05, 0.1)"));
        for (int id : {1, 2}) {
            // Kind and stock are taken from goodsRow, while the prices and shares are repeated as
            // literals below. Change both places together, or the table and the picker's row will
            // disagree.
            const goods::GoodsRow row = goodsRow(id);
            home.exec(QStringLiteral("insert into sp (id, mingcheng, splx, xsjia, hyjia, danjia, "
                                     "jztc, jstc, zltc, shuliang) values (?, ?, ?, 100, 80, 60, "
                                     "80, 5, 3, ?)"),
                      {id, row.mingcheng, row.splx, row.shuliang});
        }
        // The share the helper box is filled with when a helper is picked.
        home.exec(QStringLiteral("insert into xtsz (szname, szvalue) values ('小工提成', '4.5')"));
        // The default for these tests. A test that needs another mode must set it after Fixture is
        // built, or this line overwrites it.
        DM_pas::SaleCommissionMode = 1;
    }
    ~Fixture()
    {
        // These outlive the test, so without the reset a mode or percentage would carry over into
        // the next one. A failed QCOMPARE returns from the slot, so the destructor runs then as
        // well.
        DM_pas::SaleCommissionMode = 0;
        DM_pas::CardPayCommissionFlag = QStringLiteral("0");
        DM_pas::RechargeCommission = 0;
        DM_pas::CountCommission = 0;
    }
    Tdm& dm() { return home.dm(); }

    FakeMessenger messages;
    TestHome home;
};

// The dialog as the goods picker opens it for a new line.
void openForPicker(SaleLineDialog& dialog, int goodsId)
{
    dialog.setNote(SaleLineDialog::Note::NewLine);
    // This row supplies the stock figure that a new line is checked against, 3 for goods 1.
    dialog.setPickedGoods(goodsRow(goodsId));
    dialog.setLine(pickedLine(goodsId));
}
} // namespace

// Slots that check isVisible() call show() first, since a dialog that was not shown reports false
// for itself and its children. The others read widgets and line() without showing it.
class TestSaleLineDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void enterMovesToTheNextField()
    {
        Fixture fixture;
        Txs_xz_frm dialog(fixture.dm());
        openForPicker(dialog, 1);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("销售选择"));
        QCOMPARE(child<QLabel>(dialog, "lbltext")->text(), QStringLiteral("请确认该商品的信息"));
        QVERIFY(child<QCheckBox>(dialog, "chbLeiJ")->isChecked());
        // The order Enter has to follow, which puts the category discount before the member
        // discount. The static type of the array is QWidget because the last stop is a combo box.
        QWidget* chain[] = {child(dialog, "edtdanjia"), child(dialog, "edt_spzk"),
                            child(dialog, "edtzhekou"), child(dialog, "edtshuliang"),
                            child(dialog, "edtjine"),   child<QComboBox>(dialog, "cbbzyxm")};
        chain[0]->setFocus();
        // Five presses for six fields: the focus is checked before each press, and the last field
        // after the loop.
        for (int i = 0; i + 1 < 6; ++i) {
            QCOMPARE(dialog.focusWidget(), chain[i]);
            QTest::keyClick(chain[i], Qt::Key_Return);
        }
        QCOMPARE(dialog.focusWidget(), chain[5]);
        // Enter in a QDialog can press its default button. That the dialog is still open shows the
        // key moved the focus and did not confirm.
        QVERIFY(dialog.isVisible());
    }

    void amountFollowsTheBoxes()
    {
        Fixture fixture;
        Txs_xz_frm dialog(fixture.dm());
        openForPicker(dialog, 1);
        dialog.show();
        QLineEdit* amount = child(dialog, "edtjine");
        QCOMPARE(child(dialog, "edtzhekou")->text(), QStringLiteral("0.90"));
        // 100 x 1 x 0.8: the member discount of 0.90 is shown but not counted while a category
        // discount applies.
        QCOMPARE(amount->text(), QStringLiteral("80"));
        type(child(dialog, "edtshuliang"), QStringLiteral("2"));
        QCOMPARE(amount->text(), QStringLiteral("160"));
        child<QCheckBox>(dialog, "ck_dzk")->click();
        // Ticking ck_dzk counts both discounts: 100 x 2 x 0.8 x 0.9 = 144.
        QCOMPARE(amount->text(), QStringLiteral("144"));
        // Unticked again so that the next amount rests on one discount alone.
        child<QCheckBox>(dialog, "ck_dzk")->click();
        // A discount box holds at most 1; a category discount of 1 is none.
        QLineEdit* category = child(dialog, "edt_spzk");
        type(category, QStringLiteral("1.5"));
        // The limit is checked after Enter, when the box has been left and its text put into
        // two-place form.
        QTest::keyClick(category, Qt::Key_Return);
        QCOMPARE(category->text(), QStringLiteral("1.00"));
        // With the category discount at 1 the member discount comes back: 100 x 2 x 0.9 = 180.
        QCOMPARE(amount->text(), QStringLiteral("180"));
        // The key filter lets no letters or signs in.
        type(child(dialog, "edtdanjia"), QStringLiteral("-5x0"));
        QCOMPARE(child(dialog, "edtdanjia")->text(), QStringLiteral("50"));
    }

    void amountIsCutByTheRoundingSetting()
    {
        Fixture fixture;
        // Both settings are written before the dialog is built. The range "2" means two decimal
        // places, as the expected amount shows.
        fixture.dm().settings().writeBool(QStringLiteral("取整设置"), QStringLiteral("是否取整"),
                                          true);
        fixture.dm().settings().writeString(QStringLiteral("取整设置"), QStringLiteral("取整范围"),
                                            QStringLiteral("2"));
        Txs_xz_frm dialog(fixture.dm());
        sales::SaleLine line = pickedLine(1);
        line.danjia = 1;
        line.shuliang = 38;
        line.zhekou = 0.85;
        // A category discount of 1 counts as none, which lets the 0.85 above price the line.
        line.flzhekou = 1;
        dialog.setLine(line);
        // 38 x 0.85 is exactly 32.3 on paper, but neither 0.85 nor 32.3 has an exact binary form.
        // A plain cut of the product could land just below and give 32.29, so the cut has to allow
        // for that.
        QCOMPARE(child(dialog, "edtjine")->text(), QStringLiteral("32.3"));
    }

    // Price, quantity and discounts take digits and one point, to four
    // decimals, in both twins; typed keys and the box's text alike.
    void numberBoxesTakeFourDecimals_data()
    {
        QTest::addColumn<bool>("frontDesk");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        // Turns the plain literals into the column types. QTest matches << to the columns by
        // position and type, so the order here must stay that of addColumn above.
        const auto row = [](const char* name, bool desk, const char* box, const char* typed,
                            const char* held) {
            QTest::newRow(name) << desk << QByteArray(box) << QString::fromUtf8(typed)
                                << QString::fromUtf8(held);
        };
        row("quantity 0.125", false, "edtshuliang", "0.125", "0.125");
        row("discount 0.875", false, "edtzhekou", "0.875", "0.875");
        row("category discount 0.875", false, "edt_spzk", "0.875", "0.875");
        row("price 12.3456", false, "edtdanjia", "12.3456", "12.3456");
        row("front desk quantity 0.125", true, "edtshuliang", "0.125", "0.125");
        row("front desk price 12.3456", true, "edtdanjia", "12.3456", "12.3456");
        row("a fifth decimal stays out", false, "edtdanjia", "12.34567", "12.3456");
        // The 1 is refused and the zero before it stays: the box holds the keys as typed and does
        // not trim the number.
        row("front desk fifth decimal", true, "edtzhekou", "0.87501", "0.8750");
        row("minus stays out", false, "edtshuliang", "-2", "2");
        row("letters stay out", false, "edtdanjia", "1a2b", "12");
        // The refused point does not end the input; the 5 after it is still taken as a decimal.
        row("a second point stays out", false, "edtshuliang", "1.2.5", "1.25");
        // The thirteenth digit is refused, which leaves 1 with eleven zeros.
        row("10^12 stays out", false, "edtdanjia", "1000000000000", "100000000000");
    }
    void numberBoxesTakeFourDecimals()
    {
        QFETCH(bool, frontDesk);
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        Fixture fixture;
        // Held by the base class so that one body serves both twins, whose boxes have the same
        // names. Declared after fixture, so the dialog is destroyed first.
        std::unique_ptr<SaleLineDialog> dialog;
        if (frontDesk)
            dialog = std::make_unique<Tmainposxs_xz_frm>(fixture.dm());
        else
            dialog = std::make_unique<Txs_xz_frm>(fixture.dm());
        openForPicker(*dialog, 1);
        dialog->show();
        QLineEdit* edit = child(*dialog, box.constData());
        type(edit, typed);
        QCOMPARE(edit->text(), held);
        // The key filter must let editing keys through: Backspace takes off one character, 0.125
        // becoming 0.12.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), held.chopped(1));
    }

    // 100 x 0.125 x 0.875 is 10.9375: shown as it is, cut to 10.93 at two
    // places, and stored to the cent.
    void typedDecimalsPriceTheLine()
    {
        Fixture fixture;
        Txs_xz_frm dialog(fixture.dm());
        openForPicker(dialog, 1);
        dialog.show();
        // Sets the category discount to none, so that the 0.875 typed next is the one that counts.
        type(child(dialog, "edt_spzk"), QStringLiteral("1"));
        type(child(dialog, "edtzhekou"), QStringLiteral("0.875"));
        type(child(dialog, "edtshuliang"), QStringLiteral("0.125"));
        QCOMPARE(child(dialog, "edtjine")->text(), QStringLiteral("10.9375"));
        // The amount is rounded from the unrounded figures. Worked out again from the stored ones
        // it would be 100 x 0.13 x 0.88 = 11.44, so a stored line must not be priced anew from its
        // own columns.
        QCOMPARE(sales::storedLine(dialog.line()).jine, 10.94);
        QCOMPARE(sales::storedLine(dialog.line()).shuliang, 0.13);
        QCOMPARE(sales::storedLine(dialog.line()).zhekou, 0.88);
        dialog.setRounding({true, 2});
        // The new setting acts at once on the amount shown, and it cuts where storing rounds:
        // 10.9375 gives 10.93 here and 10.94 above.
        QCOMPARE(child(dialog, "edtjine")->text(), QStringLiteral("10.93"));
    }

    // Mode 1 (base x quantity): a share is worked out when its picker
    // changes, and again whenever a figure of the line changes afterwards.
    void sharesFollowTheLine()
    {
        Fixture fixture;
        Txs_xz_frm dialog(fixture.dm());
        openForPicker(dialog, 1);
        dialog.show();
        // Entry 0 of a staff picker stands for nobody, so index 1 is 阿明 and index 2 is 阿芳.
        child<QComboBox>(dialog, "cbbzyxm")->setCurrentIndex(1);
        QCOMPARE(dialog.line().zytc, 80.0);
        // The technician is already picked, so this change must bring his share from 80 to 80 x 3
        // = 240. The assistant is picked afterwards and starts from quantity 3.
        type(child(dialog, "edtshuliang"), QStringLiteral("3"));
        child<QComboBox>(dialog, "cbbzyxm2")->setCurrentIndex(2);
        child<QPushButton>(dialog, "btnConfirm")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const sales::SaleLine line = dialog.line();
        QCOMPARE(line.zyid, 1);
        QCOMPARE(line.zyxm, QStringLiteral("阿明"));
        QCOMPARE(line.zytc, 240.0);
        QCOMPARE(line.zyid2, 2);
        QCOMPARE(line.zytc2, 240.0);
        QCOMPARE(line.shuliang, 3.0);
        // Equal to the shares by chance of the figures: the amount is 100 x 3 x 0.8, a share is
        // base 80 x 3.
        QCOMPARE(line.jine, 240.0);
        // A picker left alone gives staff id 0.
        QCOMPARE(line.zyid3, 0);
    }

    // Mode 2 (the staff member's service rate, 20 %): a technician picked at quantity 1,
    // then the quantity, the price and the category discount changed.
    void rateShareFollowsEveryFigure()
    {
        Fixture fixture;
        // Set after Fixture, whose constructor chooses mode 1.
        DM_pas::SaleCommissionMode = 2;
        Tmainposxs_xz_frm desk(fixture.dm());
        openForPicker(desk, 2);
        desk.show();
        child<QComboBox>(desk, "cbbzyxm")->setCurrentIndex(1);
        // The front desk takes the rate of price x quantity, without discounts: 100 x 1 x 0.2 =
        // 20.
        QCOMPARE(desk.line().zytc, 20.0);
        type(child(desk, "edtshuliang"), QStringLiteral("2"));
        QCOMPARE(desk.line().zytc, 40.0);
        type(child(desk, "edtdanjia"), QStringLiteral("50"));
        // 50 x 2 x 0.2. The same figure as at the start, which is why the 40 in between is checked
        // too.
        QCOMPARE(desk.line().zytc, 20.0);

        Txs_xz_frm form(fixture.dm());
        openForPicker(form, 2);
        form.show();
        child<QComboBox>(form, "cbbzyxm")->setCurrentIndex(1);
        QCOMPARE(form.line().zytc, 16.0); // of the amount 80
        type(child(form, "edt_spzk"), QStringLiteral("0.45"));
        QCOMPARE(child(form, "edtjine")->text(), QStringLiteral("45"));
        // Here the share follows the discounted amount: 100 x 0.45 = 45, and 45 x 0.2 = 9.
        QCOMPARE(form.line().zytc, 9.0);
    }

    void helperShareMayBeOverwritten()
    {
        Fixture fixture;
        Txs_xz_frm dialog(fixture.dm());
        // Goods 2 is a service, so confirming cannot bring up the stock question among the
        // messages compared below.
        openForPicker(dialog, 2);
        dialog.show();
        child<QComboBox>(dialog, "cbbzyxm3")->setCurrentIndex(2);
        QLineEdit* helper = child(dialog, "RzEdit1");
        // Filled in from the 小工提成 setting as soon as a helper is picked.
        QCOMPARE(helper->text(), QStringLiteral("4.5"));
        // setText does not pass through key events, so it can put in text that is not a number and
        // reach the check made on confirming.
        helper->setText(QStringLiteral("abc"));
        dialog.btnConfirmClick();
        QVERIFY(dialog.isVisible());
        QCOMPARE(fixture.messages.texts(), QStringList{QStringLiteral("请填写正确的小工提成金额")});
        helper->setText(QStringLiteral("6"));
        dialog.btnConfirmClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.line().zyid3, 2);
        QCOMPARE(dialog.line().zyxm3, QStringLiteral("阿芳"));
        // The typed 6 goes into the line in place of the default 4.5.
        QCOMPARE(dialog.line().zytc3, 6.0);
        child<QComboBox>(dialog, "cbbzyxm3")->setCurrentIndex(0);
        // Choosing nobody takes the share back to 0, the overwritten value included.
        QCOMPARE(helper->text(), QStringLiteral("0"));
    }

    // Goods 1 has 3 in stock by the picker's row.
    void stockQuestion_data()
    {
        QTest::addColumn<int>("goods");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("countMode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("accepted");
        // QTest data needs registered types, so the answer travels as an int and is cast back in
        // the test.
        const int no = int(kit::Answer::No);
        const int yes = int(kit::Answer::Yes);
        QTest::newRow("more than in stock, no")
            << 1 << "5" << false << false << no << true << false;
        QTest::newRow("more than in stock, yes")
            << 1 << "5" << false << false << yes << true << true;
        // The question is for more than the stock, so a quantity equal to it passes. In the rows
        // that expect no question the answer is No, so a question asked by mistake would also keep
        // the dialog open.
        QTest::newRow("all that is in stock") << 1 << "3" << false << false << no << false << true;
        QTest::newRow("services keep no stock")
            << 2 << "5" << false << false << no << false << true;
        QTest::newRow("editing reads the stock again")
            << 1 << "5" << true << false << no << false << true;
        // 11 is more than the 10 in the table, so editing asks as well once the fresh figure is
        // exceeded.
        QTest::newRow("editing beyond the stock read again")
            << 1 << "11" << true << false << no << true << false;
        QTest::newRow("count mode never asks") << 1 << "5" << false << true << no << false << true;
    }
    void stockQuestion()
    {
        QFETCH(int, goods);
        QFETCH(QString, quantity);
        QFETCH(bool, editing);
        QFETCH(bool, countMode);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, accepted);
        Fixture fixture;
        // The table now says 10 while the picker's row still says 3. The two differ so that a
        // quantity of 5 shows which one was used: a new line goes by the row, an edited one by the
        // table.
        fixture.home.exec(QStringLiteral("update sp set shuliang = 10 where id = 1"));
        // Queued before the dialog runs, because the question is asked and answered inside
        // btnConfirmClick.
        fixture.messages.answerNext(kit::Answer(answer));
        Txs_xz_frm dialog(fixture.dm());
        openForPicker(dialog, goods);
        dialog.setEditing(editing);
        if (countMode)
            dialog.setCountMode(goods);
        dialog.show();
        type(child(dialog, "edtshuliang"), quantity);
        dialog.btnConfirmClick();
        QCOMPARE(fixture.messages.texts(), asked ? QStringList(lowStockQuestion) : QStringList());
        // shown() is empty when nothing was asked, and first() must not be called on an empty
        // list.
        if (asked) {
            QCOMPARE(fixture.messages.shown().first().caption, QStringLiteral("提示"));
            QCOMPARE(fixture.messages.shown().first().buttons, kit::Buttons::YesNo);
        }
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // Answering No leaves the dialog open with its figures, so the operator can correct the
        // quantity.
        QCOMPARE(dialog.isVisible(), !accepted);
    }

    void cancelGivesNothingBack()
    {
        Fixture fixture;
        Txs_xz_frm dialog(fixture.dm());
        openForPicker(dialog, 1);
        dialog.show();
        // 9 is more than the 3 in stock, so confirming would ask. Cancelling must skip that check,
        // hence no message below.
        type(child(dialog, "edtshuliang"), QStringLiteral("9"));
        child<QPushButton>(dialog, "btnCancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(fixture.messages.shown().isEmpty());
    }

    // Mode 5 pays the technician 5; paid from stored value with R = 10 he
    // gets 4.5 and the line keeps the 5 for a later change of payment kind.
    void storedValuePaymentReducesTheShares()
    {
        Fixture fixture;
        DM_pas::SaleCommissionMode = 5;
        DM_pas::CardPayCommissionFlag = QStringLiteral("1");
        DM_pas::RechargeCommission = 10;
        Txs_xz_frm dialog(fixture.dm());
        openForPicker(dialog, 1);
        // Given before the staff are picked, and it must hold for the shares worked out
        // afterwards.
        dialog.setReduction(sales::cardPaymentReduction(true));
        child<QComboBox>(dialog, "cbbzyxm")->setCurrentIndex(1);
        child<QComboBox>(dialog, "cbbzyxm2")->setCurrentIndex(1);
        child<QComboBox>(dialog, "cbbzyxm3")->setCurrentIndex(1);
        dialog.btnConfirmClick();
        sales::SaleLine line = dialog.line();
        QCOMPARE(line.zytc, 4.5);
        QCOMPARE(line.zytcBase, 5.0);
        // The assistant's 3 less 10 %.
        QCOMPARE(line.zytc2, 2.7);
        // The helper's share is the 4.5 from the settings, not reduced; with 10 % off it would be
        // 4.05. That it equals the technician's share is chance.
        QCOMPARE(line.zytc3, 4.5);
        // The full share is restored from the kept base, 5 and 3. Working back from the reduced
        // figure is not needed and would gather rounding errors.
        sales::applyReduction(line, sales::cardPaymentReduction(false));
        QCOMPARE(line.zytc, 5.0);
        QCOMPARE(line.zytc2, 3.0);
    }

    void countModeFixesThePriceAndReducesByTheCountPercent()
    {
        Fixture fixture;
        DM_pas::SaleCommissionMode = 5;
        DM_pas::CardPayCommissionFlag = QStringLiteral("1");
        DM_pas::CountCommission = 20;
        Txs_xz_frm dialog(fixture.dm());
        dialog.setLine(pickedLine(2));
        // Comes after setLine, and no setReduction call is made: count mode brings its own
        // percentage.
        dialog.setCountMode(2);
        QVERIFY(child(dialog, "edtdanjia")->isReadOnly());
        QVERIFY(!child(dialog, "edtzhekou")->isEnabled());
        QVERIFY(!child(dialog, "edt_spzk")->isEnabled());
        child<QComboBox>(dialog, "cbbzyxm")->setCurrentIndex(2);
        dialog.btnConfirmClick();
        // 5 less the 20 % of CountCommission.
        QCOMPARE(dialog.line().zytc, 4.0);
    }

    // Editing keeps the line's staff and shares while the pickers stay
    // untouched, whatever the mode would give now.
    void editingKeepsTheStaff()
    {
        Fixture fixture;
        sales::SaleLine line = pickedLine(1);
        line.zyid = 2;
        line.zyxm = QStringLiteral("阿芳");
        // Share and base are set alike because the reduction works from the base. Mode 1 would
        // give 80 now, so a 7 that survives proves that nothing was worked out anew.
        line.zytcBase = line.zytc = 7;
        // No name is set for the assistant, yet the picker must show 阿明: the entry is found by id.
        line.zyid2 = 1;
        line.zytc2Base = line.zytc2 = 3;
        line.zyid3 = 1;
        line.zyxm3 = QStringLiteral("阿明");
        line.zytc3 = 2;
        Tmainposxs_xz_frm dialog(fixture.dm());
        dialog.setNote(SaleLineDialog::Note::EditLine);
        dialog.setEditing(true);
        dialog.setLine(line);
        QCOMPARE(child<QComboBox>(dialog, "cbbzyxm")->currentText(), QStringLiteral("阿芳"));
        QCOMPARE(child<QComboBox>(dialog, "cbbzyxm2")->currentText(), QStringLiteral("阿明"));
        // This twin keeps the helper's share in a spin box, where Txs_xz_frm has the line edit
        // RzEdit1. The 2 is the line's own share, not the default 4.5.
        QCOMPARE(child<QDoubleSpinBox>(dialog, "RzNumericEdit1")->value(), 2.0);
        dialog.btnConfirmClick();
        const sales::SaleLine edited = dialog.line();
        QCOMPARE(edited.zyid, 2);
        QCOMPARE(edited.zytc, 7.0);
        QCOMPARE(edited.zyid2, 1);
        QCOMPARE(edited.zytc2, 3.0);
        QCOMPARE(edited.zyid3, 1);
        QCOMPARE(edited.zytc3, 2.0);
    }

    void editingWithoutTheHelperLeavesHim()
    {
        Fixture fixture;
        sales::SaleLine line = pickedLine(1);
        line.zyid3 = 1;
        line.zyxm3 = QStringLiteral("阿明");
        line.zytc3 = 2;
        Txs_xz_frm dialog(fixture.dm());
        dialog.setEditing(true);
        // The second argument leaves the helper out of the dialog: his boxes are hidden.
        dialog.setLine(line, false);
        dialog.show();
        QVERIFY(!child<QComboBox>(dialog, "cbbzyxm3")->isVisible());
        QVERIFY(!child(dialog, "RzEdit1")->isVisible());
        // Confirming must not read the hidden boxes back as nobody and 0; the helper in the line
        // stays as he was.
        dialog.btnConfirmClick();
        QCOMPARE(dialog.line().zyid3, 1);
        QCOMPARE(dialog.line().zytc3, 2.0);
    }

    // Mode 2 at price 100, discounts 0.9 and 0.8, staff rate 0.1: the sale
    // form takes the amount shown (80), the front desk price x quantity.
    void twinsPriceModeTwoApart()
    {
        Fixture fixture;
        DM_pas::SaleCommissionMode = 2;
        Txs_xz_frm form(fixture.dm());
        openForPicker(form, 1);
        child<QComboBox>(form, "cbbzyxm")->setCurrentIndex(1);
        Tmainposxs_xz_frm desk(fixture.dm());
        openForPicker(desk, 1);
        child<QComboBox>(desk, "cbbzyxm")->setCurrentIndex(1);
        // Goods 1 is a stock item, so the 0.1 rate applies: 80 x 0.1 = 8 against 100 x 1 x 0.1 =
        // 10 at the front desk.
        QCOMPARE(form.line().zytc, 8.0);
        QCOMPARE(desk.line().zytc, 10.0);
        // No row has the id 99, and the result is a share of 0 rather than an error.
        QCOMPARE(form.CalcCommission(QStringLiteral("1"), QStringLiteral("99"), 0), 0.0);
    }

    // The goods picker into the sale form: a new line by the picker rule,
    // then the same goods again, rewritten with "累计" or added without.
    void pickedGoodsBecomeLines()
    {
        Fixture fixture;
        fixture.home.exec(
            QStringLiteral("insert into spfl (keyid, CataName, zk) values ('S1', '洗护', 0.8)"));
        goods::GoodsRow goods = goodsRow(1);
        // Links the goods to the category above, whose zk of 0.8 becomes the line's category
        // discount.
        goods.spfl = QStringLiteral("S1");
        sales::CardKindTerms terms;
        terms.rate = 10;
        terms.discountMode = sales::byDiscountRate;
        // The two differ so that the check on zhekou tells which was used: goods 1 is a stock item
        // and gets 0.95.
        terms.serviceDiscount = 0.9;
        terms.stockDiscount = 0.95;

        FakeModalRunner runner;
        QString note;
        bool accumulate = true;
        // One handler serves the three openings that are confirmed. It reads accumulate by
        // reference, so each pass of the loop below decides the tick box anew.
        runner.answer(QStringLiteral("xs_xz_frm"), [&](QDialog& dialog) {
            note = child<QLabel>(dialog, "lbltext")->text();
            type(child(dialog, "edtshuliang"), QStringLiteral("2"));
            child<QCheckBox>(dialog, "chbLeiJ")->setChecked(accumulate);
            child<QPushButton>(dialog, "btnConfirm")->click();
            return dialog.result();
        });

        QList<sales::SaleLine> lines;
        {
            Txs_xz_frm dialog(fixture.dm());
            const auto first = forms::choosePickedLine(fixture.dm(), dialog, goods, lines, terms);
            // An empty optional means that the dialog was cancelled. It must be checked before
            // first-> is used.
            QVERIFY(first);
            QCOMPARE(note, QStringLiteral("请确认该商品的信息"));
            // -1 stands for a new line; any other value is the index of the line to be rewritten.
            QCOMPARE(first->replaces, -1);
            QCOMPARE(first->line.danjia, 100.0);
            QCOMPARE(first->line.zhekou, 0.95);
            QCOMPARE(first->line.flzhekou, 0.8);
            QCOMPARE(first->line.shuliang, 2.0);
            // 100 x 2 x 0.8: the category discount alone, the 0.95 not being counted on top.
            QCOMPARE(first->line.jine, 160.0);
            // The cost of the goods row, its danjia, is kept here beside the selling price in the
            // line's danjia.
            QCOMPARE(first->line.avgjia, 60.0);
            lines << first->line;
        }
        // lines is not changed in the loop, so both passes meet the same single line: ticked, the
        // result names index 0; unticked, it asks for another line.
        for (bool rewrite : {true, false}) {
            accumulate = rewrite;
            Txs_xz_frm dialog(fixture.dm());
            const auto again = forms::choosePickedLine(fixture.dm(), dialog, goods, lines, terms);
            QVERIFY(again);
            QCOMPARE(note, QStringLiteral("该商品已经存在，请选择要修改的内容"));
            QCOMPARE(again->replaces, rewrite ? 0 : -1);
        }
        // Replaces the handler with a plain refusal. Cancelling gives no line, even though the
        // goods are already in the list.
        runner.answer(QStringLiteral("xs_xz_frm"), QDialog::Rejected);
        Txs_xz_frm dialog(fixture.dm());
        QVERIFY(!forms::choosePickedLine(fixture.dm(), dialog, goods, lines, terms));
    }
};

QTEST_MAIN(TestSaleLineDialog)
#include "test_sale_line_dialog.moc"
