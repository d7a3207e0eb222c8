// The package forms as the operator works them: the editor with its item
// dialog and the goods picker, the package sale with its picker, questions
// and message, and the records.

#include "PackageFixture.h"
#include "core/Operator.h"
#include "goods/forms/Tzp_frm.h"
#include "grid/ListGrid.h"
#include "packages/PackageEditor.h"
#include "packages/PackageSale.h"
#include "packages/forms/PackageForms.h"
#include "packages/forms/PackageView.h"
#include "packages/forms/TFrmTaoCSZ.h"
#include "packages/forms/TFrmTaoC_CZCK.h"
#include "packages/forms/TFrmTaoCanCSP.h"
#include "packages/forms/TFrmTaoCan_Add.h"
#include "packages/forms/TFrmTaoCan_CZ.h"
#include "sales/Controls.h"

#include <QComboBox>
#include <QtTest>

namespace
{
// The goods list, asked by the item dialog, hands over goods `goodsId`.
void pickInGoodsList(PackageFixture& f, int goodsId)
{
    // The answer is queued under the dialog's form id and runs only when the code under test opens
    // that dialog, so it has to be registered before the click that leads there.
    f.runner.answer(QStringLiteral("zp_frm"), [goodsId](QDialog& dialog) {
        // The cast is unchecked and rests on the form id alone; this id must belong to a Tzp_frm.
        auto& list = static_cast<Tzp_frm&>(dialog);
        list.show();
        const grid::RowSet& rows = list.goodsGrid()->model()->rows();
        // Rows are matched by id, not by position, so the order of the list does not matter. If no
        // row holds the id nothing is activated, and the caller sees whatever result the list has
        // by itself.
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, QStringLiteral("id")).toInt() == goodsId)
                list.goodsActivated(r);
        return list.result();
    });
}

// The item dialog fills in goods `goodsId` at `quantity`; what it hid is noted.
void answerItem(PackageFixture& f, int goodsId, const QString& quantity,
                bool* priceHidden = nullptr)
{
    // The fixture is captured by reference and priceHidden as a plain pointer, so both must still
    // be alive when the dialog opens, which is later than this call.
    f.runner.answer(QStringLiteral("FrmTaoCanCSP"),
                    [&f, goodsId, quantity, priceHidden](QDialog& d) {
                        // This nested answer must be in place before SpeedButton3 is clicked,
                        // because that button opens the goods list from inside the item dialog.
                        pickInGoodsList(f, goodsId);
                        click(d, "SpeedButton3");
                        // Read while the dialog is open, since the widget is out of the test's
                        // reach once the handler has returned.
                        if (priceHidden)
                            *priceHidden = child(d, "edtDanJ")->isHidden();
                        child(d, "edtshuliang")->setText(quantity);
                        click(d, "RzButton6");
                        return d.result();
                    });
}

// Ties the admin login to a staff member and makes it the current operator. Call it before
// building a form that offers the operator's own name, as the sale form does.
void logInAsStaff(PackageFixture& f, int staffId)
{
    f.home.exec(QStringLiteral("update log set ywyid = ? where name = 'admin'"), {staffId});
    Tlog op;
    // The id is read from the table, so the operator in memory and the log row updated above are
    // the same one.
    op.id = f.value(QStringLiteral("select id from log where name = 'admin'")).toInt();
    op.name = QStringLiteral("admin");
    op.qx = QStringLiteral("a");
    setCurrentOperator(op);
}
} // namespace

// Each slot builds its own PackageFixture, so rows, queued answers and recorded messages are set
// up anew and the slots do not lean on one another's order.
class TestPackageForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formsOpenByTheirIds();
    void editorAddsThenChangesAPackage();
    void itemDialogRefusesWithoutGoods();
    void failedSaveStaysOpenWithItsValues();
    void saleThroughThePicker();
    void stockQuestionAnsweredNoStoresNothing();
    void failingMessageKeepsTheSale();
    void recordsNarrowByMember();
};

void TestPackageForms::formsOpenByTheirIds()
{
    PackageFixture f;
    // Forms are opened below by id alone, so their ids have to be registered first.
    packages::forms::registerPackageForms();
    kit::openForm(QStringLiteral("TFrmTaoCan_Add"), nullptr, {{QStringLiteral("mode"), 0}});
    kit::openForm(QStringLiteral("TFrmTaoCan_CZ"), nullptr, {{QStringLiteral("memberId"), 1}});
    kit::openForm(QStringLiteral("TFrmTaoC_CZCK"), nullptr, {});
    // The count comes first because the loop below would pass without checking anything if no run
    // had been recorded.
    QCOMPARE(f.runner.runs().size(), 3);
    for (const FakeModalRunner::Run& run : f.runner.runs())
        QVERIFY2(!run.placeholder, qPrintable(run.formId));
}

void TestPackageForms::editorAddsThenChangesAPackage()
{
    PackageFixture f;
    // Declared outside the block so that the id outlives the first editor, which is destroyed
    // before the second one loads the stored package.
    int packageId = 0;
    {
        // Mode 0 with id 0 starts a new package; the second editor uses mode 1 with the stored id.
        TFrmTaoCan_Add editor(f.dm(), 0, 0);
        // The name is typed with a space on both sides. The query by the bare name further down
        // finds the package only if the editor trims it.
        child(editor, "edtTaoCMC")->setText(QStringLiteral(" 洗车套餐 "));
        child(editor, "edtTaoCJE")->setText("998");
        child(editor, "edtChongZ")->setText("500");
        answerItem(f, 1, "10");
        click(editor, "RzButton1");
        bool priceHidden = false;
        // Goods 2 goes in through RzButton3, whose item dialog must hide the price box. The grid
        // checked below still has one row afterwards, so this item does not land among the count
        // items.
        answerItem(f, 2, "2", &priceHidden);
        click(editor, "RzButton3");
        QVERIFY(priceHidden);
        QCOMPARE(child<grid::ListGrid>(editor, "DBGridEh1")->model()->rowCount(), 1);
        // 精洗 comes at its cost price, 30, ten times.
        QCOMPARE(child<grid::ListGrid>(editor, "DBGridEh1")->model()->footerValue(3), 300.0);
        click(editor, "RzButton7");
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // A successful save is silent; a message here would mean that some check had objected on
        // the way.
        QVERIFY(f.messages.texts().isEmpty());
        packageId = f.value("select id from TaoC_ZB where MingCheng = '洗车套餐'").toInt();
    }
    // The row id is noted before the change, so that the last check can tell a row updated in
    // place from one deleted and inserted again.
    const int countId =
        f.value("select id from TaoC_CB where TCID = ? and LeiX = '充次'", {packageId}).toInt();
    // One recharge and two items were entered, which makes three rows; the voucher amount was left
    // alone and adds none.
    QCOMPARE(f.countOf("select count(*) from TaoC_CB where TCID = ?", {packageId}), 3);

    TFrmTaoCan_Add editor(f.dm(), 1, packageId);
    QCOMPARE(child(editor, "edtTaoCMC")->text(), QStringLiteral("洗车套餐"));
    QCOMPARE(child(editor, "edtChongZ")->text(), QStringLiteral("500"));
    // RzButton2 works on the current row, so one must be selected first. Goods 1 at 10 then
    // becomes goods 3 at 4.
    child<grid::ListGrid>(editor, "DBGridEh1")->setCurrentViewRow(0);
    answerItem(f, 3, "4");
    click(editor, "RzButton2");
    click(editor, "RzButton7");
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(f.countOf("select count(*) from TaoC_CB where TCID = ?", {packageId}), 3);
    QCOMPARE(
        f.countOf("select count(*) from TaoC_CB where id = ? and SPID = 3 and ShuL = 4", {countId}),
        1);
}

void TestPackageForms::itemDialogRefusesWithoutGoods()
{
    PackageFixture f;
    TFrmTaoCanCSP item(0);
    // The quantity is filled in so that the missing goods are the only reason left to refuse.
    child(item, "edtshuliang")->setText("2");
    click(item, "RzButton6");
    QCOMPARE(f.messages.last(), packages::goodsMissing);
    QVERIFY(item.result() != QDialog::Accepted);
}

void TestPackageForms::failedSaveStaysOpenWithItsValues()
{
    PackageFixture f;
    // The trigger makes the insert fail in the database after the form's own checks have passed. A
    // temp trigger is seen only by the connection that created it, so the form must write over the
    // same connection as f.home.
    f.home.exec("create temp trigger no_package before insert on TaoC_ZB "
                "begin select raise(abort, 'x'); end");
    TFrmTaoCan_Add editor(f.dm(), 0, 0);
    child(editor, "edtTaoCMC")->setText(QStringLiteral("洗车套餐"));
    child(editor, "edtTaoCJE")->setText("998");
    click(editor, "RzButton7");
    QCOMPARE(f.messages.last(), packages::packageNotSaved);
    QVERIFY(editor.result() != QDialog::Accepted);
    // The typed name must survive the failure, so that the operator can try again without entering
    // it anew.
    QCOMPARE(child(editor, "edtTaoCMC")->text(), QStringLiteral("洗车套餐"));
    QCOMPARE(f.count("TaoC_ZB"), 0);
}

void TestPackageForms::saleThroughThePicker()
{
    PackageFixture f;
    logInAsStaff(f, 3);
    // Both the switch and the template are set, since the sale is expected to end with a filled-in
    // text in sendSMS.
    f.dm().settings().writeBool("SMSInfo", "TaoCCZ", true);
    f.dm().settings().writeString("SMSInfo", "TaoCCZinfo",
                                  "[会员姓名]购[套餐名称][套餐价格]:[套餐信息]");
    // Two packages are stored so that picking view row 1, the second, shows that the choice is
    // followed and not just the first row taken.
    f.addPackage(QStringLiteral("甲"), "0", "0");
    const int second = f.addPackage(QStringLiteral("乙"), "500", "50", {}, {}, "450");

    TFrmTaoCan_CZ form(f.dm(), 1);
    // The operator's own name is offered, and another may be chosen.
    auto* handler = child<QComboBox>(form, "cmbJingBR");
    QCOMPARE(handler->currentText(), QStringLiteral("小李"));
    QVERIFY(handler->isEnabled());
    click(form, "sBitBtn1");
    QCOMPARE(f.messages.last(), packages::packageMissing);

    int listed = 0;
    // The handler writes to listed by reference; it runs within the SpeedButton3 click below,
    // while that variable is still in scope.
    f.runner.answer(QStringLiteral("FrmTaoCSZ"), [&](QDialog& d) {
        auto& picker = static_cast<TFrmTaoCSZ&>(d);
        listed = picker.list()->model()->rowCount();
        picker.list()->setCurrentViewRow(1);
        click(d, "btnConfirm");
        return d.result();
    });
    click(form, "SpeedButton3");
    QCOMPARE(listed, 2);
    QCOMPARE(child(form, "edttcmingcheng")->text(), QStringLiteral("乙"));
    QCOMPARE(child(form, "edtJiaG")->text(), QStringLiteral("450.00"));

    // The first entry is staff 1, as the JingBR = 1 check below confirms. The stored handler is
    // thus the one chosen in the box, not operator 3 who is logged in.
    handler->setCurrentIndex(0);
    click(form, "sBitBtn1");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(f.countOf("select count(*) from TaoC_CZJL where TaoCID = ? and JingBR = 1", {second}),
             1);
    // The price appears with two decimals, and the package text lists only the recharge and
    // vouchers because this package has no items.
    QCOMPARE(f.value("select info from sendSMS").toString(),
             QStringLiteral("张三购乙450.00:充值：500，赠送：50"));
}

void TestPackageForms::stockQuestionAnsweredNoStoresNothing()
{
    PackageFixture f;
    // The gift asks for 5 of goods 2 with 3 on the shelf, so the sale has to ask before it goes
    // on.
    const int id =
        f.addPackage(QStringLiteral("套餐"), "500", "0", {}, {PackageFixture::item(2, 0, 5, true)});
    TFrmTaoCan_CZ form(f.dm(), 1);
    // Hands the package to the form directly, without the picker. The result of loadPackage is
    // dereferenced unchecked, so the id must exist.
    form.choosePackage(*packages::loadPackage(f.dm().database(), id));
    child<QComboBox>(form, "cmbJingBR")->setCurrentIndex(0);
    // The answer must be queued before the click, because the question is put while the click is
    // being handled.
    f.messages.answerNext(kit::Answer::No);
    click(form, "sBitBtn1");
    QCOMPARE(f.messages.last(), packages::stockQuestion);
    QVERIFY(form.result() != QDialog::Accepted);
    QCOMPARE(f.count("TaoC_CZJL"), 0);
    QCOMPARE(f.value("select shuliang from sp where id = 2").toDouble(), 3.0);

    // The same form is used again after the No, so a declined question must leave it ready for
    // another try. With Yes the stock runs below zero: 3 - 5 = -2.
    f.messages.answerNext(kit::Answer::Yes);
    click(form, "sBitBtn1");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(f.value("select shuliang from sp where id = 2").toDouble(), -2.0);
}

void TestPackageForms::failingMessageKeepsTheSale()
{
    PackageFixture f;
    f.dm().settings().writeBool("SMSInfo", "TaoCCZ", true);
    f.dm().settings().writeString("SMSInfo", "TaoCCZinfo", "[套餐信息]");
    // Only the message row is made to fail; the tables of the sale itself stay writable.
    f.home.exec("create temp trigger no_sms before insert on sendSMS "
                "begin select raise(abort, 'x'); end");
    const int id = f.addPackage(QStringLiteral("套餐"), "500", "0");
    TFrmTaoCan_CZ form(f.dm(), 1);
    form.choosePackage(*packages::loadPackage(f.dm().database(), id));
    child<QComboBox>(form, "cmbJingBR")->setCurrentIndex(0);
    click(form, "sBitBtn1");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(f.messages.last().contains(QStringLiteral("套餐充值短信没有加入发送队列")));
    QCOMPARE(f.count("TaoC_CZJL"), 1);
    // The balance was 200 and the recharge 500, so 700 shows that the sale stood although its
    // message was not queued.
    QCOMPARE(f.value("select ye from hy where id = 1").toDouble(), 700.0);
}

void TestPackageForms::recordsNarrowByMember()
{
    PackageFixture f;
    const int id = f.addPackage(QStringLiteral("洗车套餐"), "100", "0", {}, {}, "300");
    // Two different members buy the same package at 300, giving two records and a footer sum of
    // 600.
    for (int member : {1, 3})
        QVERIFY(
            packages::savePackageSale(sales::writeContext(f.dm()), {.memberId = member,
                                                                    .packageId = id,
                                                                    .date = kit::clock().today(),
                                                                    .consultantId = 2,
                                                                    .handlerId = 1}));
    TFrmTaoC_CZCK records;
    records.show();
    grid::ListGrid* list = records.grid();
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->footerValue(4), 600.0);
    // No row has been selected, but both records share package and handler, so these two checks
    // hold whichever row is current.
    QCOMPARE(list->currentValue("tcmingcheng").toString(), QStringLiteral("洗车套餐"));
    QCOMPARE(list->currentValue("jbrxm").toString(), QStringLiteral("阿明"));
    records.searchBox()->setText(QStringLiteral("李"));
    QVERIFY(records.search());
    QCOMPARE(list->model()->rowCount(), 1);
    // The card belongs to 张三, whom the search for 李 had just filtered out. Finding him shows that
    // a card search starts from all records and not from the narrowed list.
    records.searchBox()->setText(QStringLiteral("A0001"));
    QVERIFY(records.searchCard());
    QCOMPARE(list->currentValue("hymingcheng").toString(), QStringLiteral("张三"));
}

QTEST_MAIN(TestPackageForms)
#include "test_package_forms.moc"
