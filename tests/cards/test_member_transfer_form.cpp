// The transfer form and its picker as the operator works them: the target
// chosen or cleared, "全部转入", the form staying open on a refusal and
// closing once saved, and a message that cannot be queued after the commit.
#include "TransferFixture.h"
#include "cards/MemberTransfer.h"
#include "cards/forms/Tcard_operate_frm.h"
#include "cards/forms/Thy_selected_frm.h"
#include "cards/forms/TransferForms.h"
#include "grid/ListGrid.h"
#include "kit/forms/Forms.h"
#include "sales/Controls.h"

#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{
// The picker answers with member `id` (0: cancelled).
void pickerAnswers(TransferFixture& f, int id)
{
    // The handler runs later, when the form opens its picker, so it keeps its own copy of id. It
    // is filed under the picker's name and stands in for the real dialog's event loop.
    f.runner.answer(u"Thy_selected_frm"_s, [id](QDialog& picker) {
        if (id == 0)
            return int(QDialog::Rejected);
        // The choice travels back as a property on the dialog. The real picker sets the same one
        // on an accepted double click, as pickerGuardsAndSearch() checks.
        picker.setProperty("pickedMemberId", id);
        return int(QDialog::Accepted);
    });
}

QString box(QWidget& form, const char* name)
{
    return child(form, name)->text();
}
} // namespace

class TestMemberTransferForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before every test function. wholeTransfer() depends on it, since it
    // creates the form by name; the other tests construct their forms directly.
    void init() { cards::forms::registerTransferForms(); }
    void wholeTransfer();
    void cancelledPickerClearsTheTarget();
    void refusalKeepsTheFormOpen();
    void messageFailureIsOnlyAWarning();
    void databaseFailureClosesWithTransferFailed();
    void pickerGuardsAndSearch();
};

// Moves everything from member 1 to member 4: 89.9062 + 10 = 99.9062 in ye and 50 + 5 = 55 in
// DaiJQ, with both of member 1's figures left at zero.
void TestMemberTransferForm::wholeTransfer()
{
    TransferFixture f;
    const std::unique_ptr<QWidget> opened =
        kit::createForm(u"Tcard_operate_frm"_s, nullptr, {{u"memberId"_s, 1}});
    auto* form = qobject_cast<Tcard_operate_frm*>(opened.get());
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), u"会员卡转账"_s);
    QCOMPARE(box(*form, "fkhmc"), u"张三"_s);
    // The box shows the name, while its tooltip carries the member id.
    QCOMPARE(child(*form, "fkhmc")->toolTip(), u"1"_s);
    QCOMPARE(box(*form, "fjine"), u"89.9062"_s);
    QCOMPARE(box(*form, "fdaijq"), u"50"_s);
    pickerAnswers(f, 4);
    click(*form, "RzBitBtn1");
    QCOMPARE(box(*form, "tkhmc"), u"王五"_s);
    QCOMPARE(child(*form, "tkhmc")->toolTip(), u"4"_s);
    QCOMPARE(box(*form, "tcardno"), u"A0004"_s);
    QCOMPARE(box(*form, "tjine"), u"10"_s);
    QCOMPARE(box(*form, "tdaijq"), u"5"_s);
    // The radio button fills both amount boxes from the paying card, with all four decimals kept.
    // A figure cut to 89.91 or 89.90 would not leave exactly 0 behind.
    click(*form, "RzRadioButton1");
    QCOMPARE(box(*form, "RzEdit2"), u"89.9062"_s);
    QCOMPARE(box(*form, "edtdaijq"), u"50"_s);
    click(*form, "RzBitBtn2");
    // Comparing the whole list, not just the last entry, also proves that no warning came before
    // the success message.
    QCOMPARE(f.messages.texts(), QStringList{cards::transferSaved});
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(f.figure("ye", 1), 0.0);
    QCOMPARE(f.figure("DaiJQ", 1), 0.0);
    QCOMPARE(f.figure("ye", 4), 99.9062);
    QCOMPARE(f.figure("DaiJQ", 4), 55.0);
    QCOMPARE(f.count(u"sendSMS"_s), 2);
}

void TestMemberTransferForm::cancelledPickerClearsTheTarget()
{
    TransferFixture f;
    Tcard_operate_frm form(f.dm(), 1);
    pickerAnswers(f, 4);
    click(form, "RzBitBtn1");
    QCOMPARE(box(form, "tkhmc"), u"王五"_s);
    // Cancelling after an earlier choice must undo that choice: the texts go back to empty and the
    // two figures to "0", so nothing of member 4 can be transferred to by mistake.
    pickerAnswers(f, 0);
    click(form, "RzBitBtn1");
    QCOMPARE(box(form, "tkhmc"), QString());
    QCOMPARE(box(form, "tcardno"), QString());
    QCOMPARE(box(form, "tjine"), u"0"_s);
    QCOMPARE(box(form, "tdaijq"), u"0"_s);
    // An amount is entered so that the missing target is what the confirm button has to refuse.
    type(child(form, "RzEdit2"), u"1"_s);
    click(form, "RzBitBtn2");
    QCOMPARE(f.messages.last(), cards::noTransferTarget);
}

void TestMemberTransferForm::refusalKeepsTheFormOpen()
{
    TransferFixture f;
    Tcard_operate_frm form(f.dm(), 1);
    // Shown first because the checks below rely on isVisible(), which would be false for a form
    // that was never opened.
    form.show();
    // Member 1 is also the payer. The choice itself is accepted here and the refusal comes on
    // confirming.
    pickerAnswers(f, 1);
    click(form, "RzBitBtn1");
    type(child(form, "RzEdit2"), u"5"_s);
    click(form, "RzBitBtn2");
    QCOMPARE(f.messages.last(), cards::sameCardTransfer);
    QVERIFY(form.isVisible());
    // Leaving a box that asks more than the card holds warns, and 确定 refuses.
    pickerAnswers(f, 4);
    click(form, "RzBitBtn1");
    type(child(form, "RzEdit2"), u"100"_s);
    // Emits by hand the signal a line edit sends when it loses focus or Enter is pressed, so the
    // balance check runs before the button is clicked: 100 is more than 89.9062.
    emit child(form, "RzEdit2")->editingFinished();
    QCOMPARE(f.messages.last(), cards::transferBalanceShort);
    click(form, "RzBitBtn2");
    QCOMPARE(f.messages.last(), cards::transferBalanceShort);
    QVERIFY(form.isVisible());
    QCOMPARE(f.count(u"changehymoney"_s), 0);
}

void TestMemberTransferForm::messageFailureIsOnlyAWarning()
{
    TransferFixture f;
    // The trigger aborts inserts into sendSMS and nothing else, so the transfer can still be
    // stored: member 4 ends with 10 + 20 = 30.
    f.home.exec(u"create trigger sms_fails before insert on sendSMS "
                "begin select raise(abort, 'injected'); end"_s);
    Tcard_operate_frm form(f.dm(), 1);
    pickerAnswers(f, 4);
    click(form, "RzBitBtn1");
    type(child(form, "RzEdit2"), u"20"_s);
    click(form, "RzBitBtn2");
    QCOMPARE(f.messages.shown().size(), 2);
    // The order matters: the warning about the queue comes first and the success message last, and
    // the form still closes as accepted.
    QVERIFY(f.messages.shown()[0].text.startsWith(u"本次转账已保存，但转账短信没有加入发送队列"_s));
    QCOMPARE(f.messages.last(), cards::transferSaved);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(f.count(u"changehymoney"_s), 1);
    QCOMPARE(f.figure("ye", 4), 30.0);
}

void TestMemberTransferForm::databaseFailureClosesWithTransferFailed()
{
    TransferFixture f;
    f.home.exec(u"create trigger row_fails before insert on changehymoney "
                "begin select raise(abort, 'injected'); end"_s);
    Tcard_operate_frm form(f.dm(), 1);
    form.show();
    pickerAnswers(f, 4);
    click(form, "RzBitBtn1");
    type(child(form, "RzEdit2"), u"20"_s);
    // Must be announced before the click that logs the warning. Qt Test also fails the function if
    // the expected warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not saved: .*injected"_s));
    click(form, "RzBitBtn2");
    QCOMPARE(f.messages.texts(), QStringList{cards::transferFailed});
    // A database failure closes the form, unlike a refusal, and both balances must read as they
    // did before the attempt.
    QVERIFY(!form.isVisible());
    QCOMPARE(f.figure("ye", 1), 89.9062);
    QCOMPARE(f.figure("ye", 4), 10.0);
}

void TestMemberTransferForm::pickerGuardsAndSearch()
{
    TransferFixture f;
    Thy_selected_frm picker(f.dm());
    QCOMPARE(picker.windowTitle(), u"选择要转入的会员"_s);
    // The quote belongs to the search text and must reach the query as data; the search then
    // simply finds nobody.
    child(picker, "sEdit1")->setText(u"没有这人'"_s);
    click(picker, "sBitBtn1");
    QCOMPARE(picker.list()->model()->rowCount(), 0);
    // With zero rows the double click lands on no member, and the picker asks for one.
    QTest::mouseDClick(picker.list()->view()->viewport(), Qt::LeftButton);
    QCOMPARE(f.messages.last(), u"请选择相应的会员进行操作"_s);

    type(child(picker, "sEdit1"), u"A000"_s);
    click(picker, "sBitBtn1");
    const grid::RowSet& rows = picker.list()->model()->rows();
    // Looks rows up by member id, so the test does not depend on the order in which the search
    // returns them; -1 means the member was not found.
    const auto rowOf = [&](int id) {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, u"id"_s).toInt() == id)
                return r;
        return -1;
    };
    const QList<std::pair<int, QString>> refused{{5, u"该会员卡暂停使用，不能进行操作"_s},
                                                 {6, u"该会员已退卡，不能进行操作"_s},
                                                 {7, u"该会员卡已过有效期，不能进行操作"_s}};
    for (const auto& [id, message] : refused) {
        picker.DBGridEh1DblClick(rowOf(id));
        QCOMPARE(f.messages.last(), message);
        // 0 is the result of a dialog that has not been accepted, so a refused member leaves the
        // picker without a choice.
        QCOMPARE(picker.result(), 0);
    }
    picker.DBGridEh1DblClick(rowOf(4));
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.property("pickedMemberId").toInt(), 4);
}

QTEST_MAIN(TestMemberTransferForm)
#include "test_member_transfer_form.moc"
