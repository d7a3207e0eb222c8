// The customer-return form and its line dialog, worked as the operator
// works them on the small shop of SaleFixture.

#include "Controls.h"
#include "SaleFixture.h"
#include "grid/rules/RowSet.h"
#include "kit/forms/Forms.h"
#include "sales/CustomerReturn.h"
#include "sales/forms/ReturnForms.h"
#include "sales/forms/Tkhth_frm.h"
#include "sales/forms/Tkhth_xz_frm.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QtTest>

namespace
{
// Plays a barcode scanner: the code is typed as keys and ended with Return, which makes the form
// look it up.
void scan(Tkhth_frm& form, const QString& barcode)
{
    QLineEdit* box = child(form, "sEdit1");
    // Typing replaces the selection, so text left in the box cannot run together with the new
    // barcode.
    box->selectAll();
    QTest::keyClicks(box, barcode);
    QTest::keyClick(box, Qt::Key_Return);
}

// Hands the goods row straight to the slot, so no goods list has to be opened. The id must exist,
// since row 0 is taken unchecked.
void pick(SaleFixture& fixture, Tkhth_frm& form, int goodsId)
{
    grid::RowSet row;
    row.load(fixture.dm().database(), QStringLiteral("select * from sp where id = ?"), {goodsId});
    form.goodsPicked(goods::goodsRowAt(row, 0));
}

// Serves line edits only; labels are fetched with child<QLabel>.
QString text(QWidget& form, const char* name)
{
    return child(form, name)->text();
}
} // namespace

class TestCustomerReturnForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensForTheMemberById();
    void scansCountUpAndRefuseUnknownBarcodes();
    void walkInCustomerReturnsAtSalePriceWithoutPoints();
    void pickedLinesAreConfirmedThenRewritten();
    void editRefusesWhatIsNoNumber_data();
    void editRefusesWhatIsNoNumber();
    void emptyListIsRefused();
    void typedAmountIsChecked_data();
    void typedAmountIsChecked();
    void savesTheTypedAmountAndCloses();
};

void TestCustomerReturnForm::opensForTheMemberById()
{
    SaleFixture fixture;
    // Has to come before createForm, which finds the form by its class name.
    forms::registerReturnForms();
    const auto widget =
        kit::createForm(QStringLiteral("Tkhth_frm"), nullptr, {{QStringLiteral("memberId"), 1}});
    // A borrowed pointer: widget keeps ownership and must outlive it.
    auto* form = qobject_cast<Tkhth_frm*>(widget.get());
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("客户退货"));
    QCOMPARE(form->member().id, 1);
    QCOMPARE(text(*form, "edthycardno"), QStringLiteral("A0001"));
    QVERIFY(child(*form, "edthymingcheng")->isReadOnly());
}

void TestCustomerReturnForm::scansCountUpAndRefuseUnknownBarcodes()
{
    SaleFixture fixture;
    Tkhth_frm form(fixture.dm(), 1);
    scan(form, QStringLiteral("2001"));
    scan(form, QStringLiteral("2001"));
    // The same barcode scanned twice stays one line, and its quantity goes up.
    QCOMPARE(form.returnLines().size(), 1);
    QCOMPARE(form.returnLines()[0].shuliang, 2.0);
    // Member price 45 at the stock discount 0.95, twice; 10 yuan a point, down.
    QCOMPARE(text(form, "edtjine"), QStringLiteral("85.5"));
    QCOMPARE(text(form, "edtjifen"), QStringLiteral("8"));

    // An unknown barcode gives a message and empties the box for the next scan, leaving the list
    // as it was.
    scan(form, QStringLiteral("9999"));
    QCOMPARE(fixture.messages.last(), sales::barcodeNotFound);
    QVERIFY(text(form, "sEdit1").isEmpty());
    QCOMPARE(form.returnLines().size(), 1);
}

// The same goods cost a member 45 at 0.95; member 2 gets them back at 50 with factor 1 and loses
// no points.
void TestCustomerReturnForm::walkInCustomerReturnsAtSalePriceWithoutPoints()
{
    SaleFixture fixture;
    Tkhth_frm form(fixture.dm(), 2);
    scan(form, QStringLiteral("2001"));
    QCOMPARE(form.returnLines()[0].danjia, 50.0);
    QCOMPARE(form.returnLines()[0].zhekou, 1.0);
    QCOMPARE(text(form, "edtjifen"), QStringLiteral("0"));
}

void TestCustomerReturnForm::pickedLinesAreConfirmedThenRewritten()
{
    SaleFixture fixture;
    Tkhth_frm form(fixture.dm(), 1);
    QStringList notes;
    QStringList totals;
    QStringList categories;
    QString quantity = QStringLiteral("2");
    // The answer runs each time the dialog opens. It holds quantity by reference, so changing that
    // variable between two picks changes what the second dialog is given.
    fixture.runner.answer(QStringLiteral("khth_xz_frm"), [&](QDialog& dialog) {
        notes << child<QLabel>(dialog, "lbltext")->text();
        categories << text(dialog, "RzEdit1");
        // Set before the total is read, because the total shown follows the quantity.
        child(dialog, "edtshuliang")->setText(quantity);
        totals << text(dialog, "edtjine");
        static_cast<Tkhth_xz_frm&>(dialog).btnConfirmClick();
        return dialog.result();
    });
    // 毛巾: member price 18 at 0.95, in a category of discount 0.8.
    pick(fixture, form, 3);
    // For a quantity of 2 the dialog shows 18 * 0.95 * 0.8 * 2 = 27.36, while the line comes to 18
    // * 0.95 * 2 = 34.2.
    QCOMPARE(form.returnLines().size(), 1);
    // The dialog's total takes the category discount; the line does not.
    QCOMPARE(totals.last(), QStringLiteral("27.36"));
    QCOMPARE(sales::returnLineAmount(form.returnLines()[0]), 34.2);
    QCOMPARE(text(form, "edtjine"), QStringLiteral("34.2"));

    // Picking goods already listed rewrites their line: the quantity becomes 3, not 2 + 3, and the
    // amount 18 * 0.95 * 3 = 51.3.
    quantity = QStringLiteral("3");
    pick(fixture, form, 3);
    QCOMPARE(notes, (QStringList{QStringLiteral("请确认该商品的信息"),
                                 QStringLiteral("该商品已经存在，请选择要修改的内容")}));
    QCOMPARE(form.returnLines().size(), 1);
    QCOMPARE(form.returnLines()[0].shuliang, 3.0);
    QCOMPARE(text(form, "edtjine"), QStringLiteral("51.3"));
    QCOMPARE(categories, (QStringList{QStringLiteral("0.8"), QStringLiteral("0.8")}));
}

void TestCustomerReturnForm::editRefusesWhatIsNoNumber_data()
{
    // Holds the box's object name as bytes, because child takes a plain C string.
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty price") << QByteArray("edtdanjia") << QString()
                                 << QStringLiteral("请输入正确的单价");
    QTest::newRow("discount no number")
        << QByteArray("edtzhekou") << QStringLiteral("abc") << QStringLiteral("请输入正确的折扣");
    QTest::newRow("negative quantity")
        << QByteArray("edtshuliang") << QStringLiteral("-2") << QStringLiteral("请输入大于0的数量");
    QTest::newRow("zero quantity")
        << QByteArray("edtshuliang") << QStringLiteral("0") << QStringLiteral("请输入大于0的数量");
}

// One box of the edit dialog is spoilt and confirmed. The dialog must not be accepted, and the
// line in the form must keep its quantity of 1.
void TestCustomerReturnForm::editRefusesWhatIsNoNumber()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    SaleFixture fixture;
    Tkhth_frm form(fixture.dm(), 1);
    // Editing needs a line in the list, so one is scanned first.
    scan(form, QStringLiteral("2001"));
    // Starts as true so that the test fails if the dialog never opens.
    bool accepted = true;
    QString note;
    fixture.runner.answer(QStringLiteral("khth_xz_frm"), [&](QDialog& dialog) {
        note = child<QLabel>(dialog, "lbltext")->text();
        child(dialog, box.constData())->setText(value);
        static_cast<Tkhth_xz_frm&>(dialog).btnConfirmClick();
        accepted = dialog.result() == QDialog::Accepted;
        return dialog.result();
    });
    click(form, "btnEdit");
    QCOMPARE(note, QStringLiteral("请填写要修改的内容"));
    QVERIFY(!accepted);
    QCOMPARE(fixture.messages.last(), message);
    QCOMPARE(form.returnLines()[0].shuliang, 1.0);
}

void TestCustomerReturnForm::emptyListIsRefused()
{
    SaleFixture fixture;
    const QByteArray before = fixture.databaseBytes();
    Tkhth_frm form(fixture.dm(), 1);
    click(form, "btnConfirm");
    // Compares the whole list of messages, so a second message would fail the test too.
    QCOMPARE(fixture.messages.texts(), QStringList{QStringLiteral("请添加退货商品")});
    // Rejected is also the result of a dialog that was never closed, so this shows only that the
    // form did not accept.
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(fixture.databaseBytes(), before);
}

// "1e5" and "inf" both convert to a double in Qt, so a successful conversion is not enough for the
// form to take them.
void TestCustomerReturnForm::typedAmountIsChecked_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty amount") << QByteArray("edtjine") << QString() << sales::badReturnAmount;
    QTest::newRow("amount no number")
        << QByteArray("edtjine") << QStringLiteral("1e5") << sales::badReturnAmount;
    QTest::newRow("negative points")
        << QByteArray("edtjifen") << QStringLiteral("-3") << sales::badReturnPoints;
    QTest::newRow("points infinite")
        << QByteArray("edtjifen") << QStringLiteral("inf") << sales::badReturnPoints;
}

// The scanned line is valid and fills both boxes, so only the one overwritten below can be the
// cause of the refusal. The list must survive it, so the operator can correct the value and go on.
void TestCustomerReturnForm::typedAmountIsChecked()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    SaleFixture fixture;
    Tkhth_frm form(fixture.dm(), 1);
    scan(form, QStringLiteral("2001"));
    const QByteArray before = fixture.databaseBytes();
    // Pasted or set past the box's filter.
    child(form, box.constData())->setText(value);
    click(form, "btnConfirm");
    QCOMPARE(fixture.messages.last(), message);
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(form.returnLines().size(), 1);
    QCOMPARE(fixture.databaseBytes(), before);
}

// The lines are worth 85.5 and 79 is typed. The points become 7.9 rounded down to 7, the discount
// 85.5 - 79 = 6.5, the member's points 100 - 7 = 93 and the stock 3 + 2 = 5.
void TestCustomerReturnForm::savesTheTypedAmountAndCloses()
{
    SaleFixture fixture;
    Tkhth_frm form(fixture.dm(), 1);
    scan(form, QStringLiteral("2001"));
    scan(form, QStringLiteral("2001"));
    QLineEdit* amount = child(form, "edtjine");
    type(amount, QStringLiteral("79"));
    // Leaving the box takes back the points of the amount typed.
    QFocusEvent leave(QEvent::FocusOut);
    // Delivered at once, so the points are already worked out on the next line, and the form need
    // not be shown or hold the focus.
    QApplication::sendEvent(amount, &leave);
    QCOMPARE(text(form, "edtjifen"), QStringLiteral("7"));
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // A successful save empties the list, whereas the refusals above leave it.
    QVERIFY(form.returnLines().isEmpty());
    QCOMPARE(fixture.value(QStringLiteral("select jine from xs")).toDouble(), -79.0);
    QCOMPARE(fixture.value(QStringLiteral("select jifen from xs")).toDouble(), -7.0);
    QCOMPARE(fixture.value(QStringLiteral("select yhjine from xs")).toDouble(), 6.5);
    QCOMPARE(fixture.value(QStringLiteral("select jifen from hy where id = 1")).toDouble(), 93.0);
    QCOMPARE(fixture.value(QStringLiteral("select shuliang from sp where id = 2")).toDouble(), 5.0);
}

QTEST_MAIN(TestCustomerReturnForm)
#include "test_customer_return_form.moc"
