/*
 * Drives the dialogs that take the money for a sale, first each by itself and then through
 * forms::takePayment(), which picks the dialog by payment kind and returns the amounts, or nothing
 * when the payment is refused or cancelled. The mixed payment gets the most cases: a tick unlocks
 * a kind's box, sometimes after a password or a card number, and confirming checks the amounts
 * against the balances and the sum due. FakeMessenger and FakeModalRunner are not handed to the
 * dialogs, so a test creates them before the code that would show a message or open a dialog. The
 * last test covers the dialog that names the custom payment kinds.
 */
#include "Controls.h"
#include "members/MemberPassword.h"
#include "members/forms/Thy_pass_frm.h"
#include "sales/forms/PasswordStep.h"
#include "sales/forms/TakePayment.h"
#include "sales/forms/Thunhejz_jz_frm.h"
#include "sales/forms/Tsz_xsjz_frm.h"
#include "sales/forms/Txianjinejz_frm.h"
#include "sales/forms/Txinyongka_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
// The credit-card dialog as the operator fills it: a number and "确定".
int giveCardNumber(QDialog& dialog)
{
    // The cast is unchecked, so this answer may be registered only under the name xinyongka_frm.
    // The confirm handler is called directly, and the dialog's result goes back to the runner as
    // the outcome of the modal run.
    child(dialog, "sEdit1")->setText(QStringLiteral("6222 0001"));
    static_cast<Txinyongka_frm&>(dialog).btnConfirmClick();
    return dialog.result();
}

// The sum due is 100, the card balance 50 and the vouchers 20. With the default empty password
// step, ticking stored value unlocks its box without a question.
Thunhejz_jz_frm::Input mixedInput(bool hasCard = true, forms::PasswordStep password = {})
{
    return {100, hasCard, 50, 20, std::move(password)};
}

// Refusals are compared as whole texts. The second one is expected both from the mixed dialog and
// from a payment made wholly by member card.
const QString shortOfCash = QStringLiteral("收款金额不够，不能结帐。");
const QString balanceShort = QStringLiteral("卡内剩余金额不足，请选择联合结账");
} // namespace

// The tests use real widgets and handlers; only message boxes and nested dialogs are replaced.
// Those that touch settings or a database work in a temporary directory of their own.
class TestPaymentDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Amount to pay 88, typed into the tendered box; Enter moves to the
    // change box and Enter there confirms.
    void cash_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("accepted");
        // The change is the tendered amount less 88, and confirming needs it to be zero or more:
        // 100 gives 12, while 80 gives -8 and is refused.
        QTest::newRow("tendered above") << "100"
                                        << "12" << true;
        QTest::newRow("tendered exactly") << "88"
                                          << "0" << true;
        QTest::newRow("tendered below") << "80"
                                        << "-8" << false;
        QTest::newRow("cents") << "88.5"
                               << "0.5" << true;
        // The minus and the letter are dropped while typing, so 15 remains and 15 - 88 = -73.
        QTest::newRow("signs and letters do not get in") << "-1e5"
                                                         << "-73" << false;
    }
    void cash()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        FakeMessenger messages;
        Txianjinejz_frm form(88);
        // The form has to be shown for the focus and visibility checks below to mean anything.
        form.show();
        QCOMPARE(child<QLabel>(form, "lbljine")->text(), QStringLiteral("88.00"));
        QLineEdit* tendered = child(form, "sEdit1");
        QCOMPARE(form.focusWidget(), tendered);
        // Real key events pass the box's input filter, which setText() would bypass.
        QTest::keyClicks(tendered, typed);
        QTest::keyClick(tendered, Qt::Key_Return);
        QCOMPARE(form.focusWidget(), child(form, "sEdit2"));
        // QTEST compares with the row's change column itself, so that column needs no QFETCH.
        QTEST(child(form, "sEdit2")->text(), "change");
        QTest::keyClick(child(form, "sEdit2"), Qt::Key_Return);
        QCOMPARE(form.result() == QDialog::Accepted, accepted);
        // A refused amount leaves the dialog open for the operator to correct it, with a single
        // message.
        QCOMPARE(form.isVisible(), !accepted);
        if (accepted) {
            QVERIFY(messages.shown().isEmpty());
        } else {
            QCOMPARE(messages.texts(), QStringList{shortOfCash});
            QCOMPARE(messages.shown().first().caption, QStringLiteral("提示"));
        }
    }

    void cashTextThatIsNoNumberCountsAsZero()
    {
        FakeMessenger messages;
        Txianjinejz_frm form(88);
        // setText() goes around the key filter, so the confirm handler has to cope with the text
        // itself: it takes it as 0, and 0 - 88 = -88. Confirming directly, without Enter, also
        // shows that the handler works out the change anew.
        child(form, "sEdit1")->setText(QStringLiteral("abc"));
        form.btnConfirmClick();
        QCOMPARE(child(form, "sEdit2")->text(), QStringLiteral("-88"));
        QCOMPARE(messages.texts(), QStringList{shortOfCash});
        QVERIFY(form.result() != QDialog::Accepted);
    }

    void creditCardHidesTheAmountForTheMixedPayment()
    {
        // The second argument decides whether the panel with the amount appears. Both forms are
        // shown first, because a child of a hidden window is never visible.
        Txinyongka_frm alone(88, true);
        alone.show();
        QVERIFY(child<QWidget>(alone, "sPanel2")->isVisible());
        Txinyongka_frm inMixed(88, false);
        inMixed.show();
        QVERIFY(!child<QWidget>(inMixed, "sPanel2")->isVisible());
    }

    void mixedStartsEmpty()
    {
        QTemporaryDir dir;
        kit::IniStore settings(dir.filePath(QStringLiteral("sys.ini")));
        // A stored name replaces the caption of its own kind only; zdingyi1 has none and keeps the
        // default caption.
        settings.writeString(QStringLiteral("jzsz"), QStringLiteral("zdingyi2"),
                             QStringLiteral("美团"));
        Thunhejz_jz_frm form(settings, mixedInput());
        QCOMPARE(child<QCheckBox>(form, "chkzdingyi1")->text(), QStringLiteral("自定义结账1"));
        QCOMPARE(child<QCheckBox>(form, "chkzdingyi2")->text(), QStringLiteral("美团"));
        // Nothing is paid yet, so the change starts at 0 - 100.
        QCOMPARE(child<QLabel>(form, "lblzhaoling")->text(), QStringLiteral("-100"));
        for (const char* name : {"edtchuzhika", "edtxianjine", "edtdaijinequan", "edtxinyongka",
                                 "edtzdingyi1", "edtzdingyi2", "edtzdingyi3"}) {
            // A box stays at 0 and locked until its kind is ticked, so an unticked kind cannot add
            // to the sum.
            QCOMPARE(child(form, name)->text(), QStringLiteral("0"));
            QVERIFY(child(form, name)->isReadOnly());
        }
    }

    // Amount 100, balance 50, vouchers 20.
    void mixedConfirm_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        // 40 + 70 = 110 leaves 10 to give back, which the cash covers, and 40 is within the
        // balance of 50.
        QTest::newRow("stored value and cash with change")
            << QStringList{"chuzhika", "xianjine"} << QStringList{"40", "70"} << "10"
            << "";
        // The sum of 110 would be enough, so it is the 60 against a balance of 50 that refuses it.
        QTest::newRow("stored value over the balance")
            << QStringList{"chuzhika", "xianjine"} << QStringList{"60", "50"} << "10"
            << balanceShort;
        // The sum is exactly 100, but 30 is more than the 20 in vouchers.
        QTest::newRow("vouchers over their balance")
            << QStringList{"daijinequan", "xianjine"} << QStringList{"30", "70"} << "0"
            << "卡内代金券金额不足，请选择联合结账";
        // 50 + 30.5 = 80.5 falls 19.5 short of 100.
        QTest::newRow("short of the amount")
            << QStringList{"xianjine", "zdingyi1"} << QStringList{"50", "30.5"} << "-19.5"
            << "支付金额不足，请填写正确的支付金额";
        // 110 + 5 = 115 would give back 15 while only 5 came in as cash. Change may not exceed the
        // cash part, or a payment of another kind would be turned into cash.
        QTest::newRow("change out of a custom kind")
            << QStringList{"zdingyi3", "xianjine"} << QStringList{"110", "5"} << "15"
            << "找零只能从现金部分支付";
        // 50 + 20 + 10 + 20 = 100, with stored value and vouchers both used up to their limits, so
        // an amount equal to its balance is allowed.
        QTest::newRow("exactly, four kinds")
            << QStringList{"chuzhika", "daijinequan", "zdingyi2", "xianjine"}
            << QStringList{"50", "20", "10", "20"} << "0"
            << "";
    }
    void mixedConfirm()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, amounts);
        QFETCH(QString, refusal);
        FakeMessenger messages;
        TestHome home;
        Thunhejz_jz_frm form(kit::IniStore(home.file(QStringLiteral("data/sys.ini"))),
                             mixedInput());
        form.show();
        for (int i = 0; i < ticks.size(); ++i) {
            // The check box and the amount box of a kind share the end of their names, so one word
            // from the row finds both.
            click(form, qPrintable(QStringLiteral("chk") + ticks[i]));
            QLineEdit* box = child(form, qPrintable(QStringLiteral("edt") + ticks[i]));
            QVERIFY(!box->isReadOnly());
            // The box holds a 0, which is selected so that the typed amount replaces it.
            box->selectAll();
            QTest::keyClicks(box, amounts[i]);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QTEST(child<QLabel>(form, "lblzhaoling")->text(), "change");
        click(form, "btnConfirm");
        if (refusal.isEmpty()) {
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QVERIFY(messages.shown().isEmpty());
        } else {
            QVERIFY(form.isVisible());
            // Comparing the whole list also proves that a refusal shows one message and not
            // several.
            QCOMPARE(messages.texts(), QStringList{refusal});
        }
    }

    void mixedWithoutCardKindRefusesStoredValue()
    {
        FakeMessenger messages;
        TestHome home;
        Thunhejz_jz_frm form(kit::IniStore(home.file(QStringLiteral("data/sys.ini"))),
                             mixedInput(false));
        form.show();
        // Without a card kind the tick is taken back at once and the box stays locked, so stored
        // value cannot enter the sum.
        click(form, "chkchuzhika");
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("无卡会员不能用储值卡结账")});
        QVERIFY(!child<QCheckBox>(form, "chkchuzhika")->isChecked());
        QVERIFY(child(form, "edtchuzhika")->isReadOnly());
    }

    // The member's own password through the member password dialog.
    void mixedPasswordStep_data()
    {
        QTest::addColumn<bool>("given");
        QTest::newRow("password given") << true;
        QTest::newRow("password cancelled") << false;
    }
    void mixedPasswordStep()
    {
        QFETCH(bool, given);
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        // The table holds the hash and the dialog gets the plain 1234, so the test goes through
        // the same hashing as a real login of the member.
        home.exec(QStringLiteral("insert into hy (id, mingcheng, cardno, cardkindno, mm) "
                                 "values (5, '张三', 'A5', 1, ?)"),
                  {members::hashMemberPassword(QStringLiteral("1234"))});
        int asked = 0;
        FakeModalRunner runner;
        runner.answer(QStringLiteral("hy_pass_frm"), [&](QDialog& dialog) {
            ++asked;
            // Both returns must be int, because the lambda's return type is deduced from them and
            // a bare QDialog::Rejected would differ from result().
            if (!given)
                return int(QDialog::Rejected);
            dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText("1234");
            static_cast<Thy_pass_frm&>(dialog).btnConfirmClick();
            return dialog.result();
        });
        Thunhejz_jz_frm form(dm.settings(), mixedInput(true, forms::memberPasswordStep(dm, 5)));
        form.show();
        click(form, "chkchuzhika");
        QCOMPARE(asked, 1);
        // Cancelling the password does not take back the tick, but the box stays locked at 0, so
        // nothing can be paid from the card. No message is shown, as the operator cancelled
        // knowingly.
        QVERIFY(child<QCheckBox>(form, "chkchuzhika")->isChecked());
        QCOMPARE(child(form, "edtchuzhika")->text(), QStringLiteral("0"));
        QCOMPARE(child(form, "edtchuzhika")->isReadOnly(), !given);
        QVERIFY(messages.shown().isEmpty());
    }

    void memberWithoutPasswordNeedsNoStep()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        home.exec(
            QStringLiteral("insert into hy (id, cardno, cardkindno, mm) values (6, 'A6', 1, '')"));
        // A member with an empty mm and an id without a row in hy both give a null step, and the
        // payment then asks for no password.
        QVERIFY(!forms::memberPasswordStep(dm, 6));
        QVERIFY(forms::memberPasswordStep(dm, 99) == nullptr);
    }

    void mixedCreditCardKeepsItsNumber()
    {
        FakeMessenger messages;
        FakeModalRunner runner;
        runner.answer(QStringLiteral("xinyongka_frm"), &giveCardNumber);
        TestHome home;
        Thunhejz_jz_frm form(kit::IniStore(home.file(QStringLiteral("data/sys.ini"))),
                             mixedInput());
        form.show();
        click(form, "chkxinyongka");
        QCOMPARE(runner.opened(), QStringList{QStringLiteral("xinyongka_frm")});
        QLineEdit* amount = child(form, "edtxinyongka");
        QVERIFY(!amount->isReadOnly());
        // The amount is filled in so that the untick below has something to clear.
        amount->setText(QStringLiteral("30"));
        click(form, "chkxinyongka"); // unticked: the amount goes, the number stays
        QCOMPARE(amount->text(), QStringLiteral("0"));
        QVERIFY(amount->isReadOnly());
        click(form, "chkxianjine");
        child(form, "edtxianjine")->setText(QStringLiteral("100"));
        click(form, "btnConfirm");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.creditCardNo(), QStringLiteral("6222 0001"));
        // Confirming succeeds on the 100 in cash. The card number is still reported although the
        // card's part is 0, so a caller must not take the number as a sign that the card was
        // charged.
        QCOMPARE(form.parts().xinyongka, 0.0);
        QCOMPARE(form.parts().xianjine, 100.0);
    }

    void mixedCreditCardCancelledClearsTheNumber()
    {
        FakeModalRunner runner;
        runner.answer(QStringLiteral("xinyongka_frm"), &giveCardNumber);
        TestHome home;
        Thunhejz_jz_frm form(kit::IniStore(home.file(QStringLiteral("data/sys.ini"))),
                             mixedInput());
        // The first tick brings in a number and the second click removes the tick, so that the
        // third one asks again with a number already held.
        click(form, "chkxinyongka");
        click(form, "chkxinyongka");
        // Registering an answer under the same name replaces the earlier one. Cancelling this time
        // keeps the tick, locks the box and drops the old number.
        runner.answer(QStringLiteral("xinyongka_frm"), QDialog::Rejected);
        click(form, "chkxinyongka");
        QVERIFY(child<QCheckBox>(form, "chkxinyongka")->isChecked());
        QVERIFY(child(form, "edtxinyongka")->isReadOnly());
        QCOMPARE(form.creditCardNo(), QString());
    }

    // A whole stored-value payment: balance 88.5.
    void memberCardPayment_data()
    {
        QTest::addColumn<bool>("hasCard");
        QTest::addColumn<double>("toPay");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("exactly the balance") << true << 88.5 << true << "";
        // The balance is 88.5, so a limit checked too loosely would let this one cent through.
        QTest::newRow("one cent over the balance") << true << 88.51 << true << balanceShort;
        // 10 is well within the balance, so the missing card kind is the only ground for refusal.
        QTest::newRow("no card kind") << false << 10.0 << true << "无卡客户，不能进行储值卡结账";
        // No message is expected here: a password that is not given ends the payment quietly.
        QTest::newRow("password not given") << true << 10.0 << false << "";
    }
    void memberCardPayment()
    {
        QFETCH(bool, hasCard);
        QFETCH(double, toPay);
        QFETCH(bool, password);
        QFETCH(QString, refusal);
        FakeMessenger messages;
        TestHome home;
        kit::IniStore settings(home.file(QStringLiteral("data/sys.ini")));
        int asked = 0;
        // The sum of the sale is 100 while toPay is what the card is charged, so the two must come
        // back in different fields, xfjine and chuzhika.
        forms::PaymentRequest request{
            QStringLiteral("会员卡结账"), 100, toPay, 0, hasCard, 88.5, 0, [&](QWidget*) {
                ++asked;
                return password;
            }};
        const auto payment = forms::takePayment(settings, request);
        QCOMPARE(payment.has_value(), refusal.isEmpty() && password);
        // Card kind and balance are checked before the password, so a payment that must fail
        // anyway does not trouble the member for it.
        QCOMPARE(asked, refusal.isEmpty() ? 1 : 0);
        QCOMPARE(messages.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        if (payment) {
            QCOMPARE(payment->jzlx, QStringLiteral("会员卡结账"));
            QCOMPARE(payment->xfjine, 100.0);
            QCOMPARE(payment->chuzhika, toPay);
        }
    }

    void cashPaymentThroughItsDialog()
    {
        FakeMessenger messages;
        FakeModalRunner runner;
        runner.answer(QStringLiteral("xianjinejz_frm"), [](QDialog& dialog) {
            child(dialog, "sEdit1")->setText(QStringLiteral("100"));
            static_cast<Txianjinejz_frm&>(dialog).btnConfirmClick();
            return dialog.result();
        });
        TestHome home;
        kit::IniStore settings(home.file(QStringLiteral("data/sys.ini")));
        forms::PaymentRequest request;
        request.kind = QStringLiteral("现金结账");
        // The dialog works with toPay, not with due: 100 tendered would not cover 120 but gives 10
        // change on 90. The prepaid 20 is passed on as it is and not taken off a second time.
        request.due = 120;
        request.toPay = 90;
        request.prepaid = 20;
        const auto payment = forms::takePayment(settings, request);
        QVERIFY(payment);
        QCOMPARE(runner.opened(), QStringList{QStringLiteral("xianjinejz_frm")});
        QCOMPARE(payment->xianjine, 100.0);
        QCOMPARE(payment->zhaoling, 10.0);
        QCOMPARE(payment->gkzhifu, 90.0);
        QCOMPARE(payment->YuFJinE, 20.0);

        // The same request with a cancelled dialog gives no payment and no message, so the caller
        // has nothing to undo.
        runner.answer(QStringLiteral("xianjinejz_frm"), QDialog::Rejected);
        QVERIFY(!forms::takePayment(settings, request));
        QVERIFY(messages.shown().isEmpty());
    }

    void creditCardPaymentThroughItsDialog()
    {
        FakeModalRunner runner;
        runner.answer(QStringLiteral("xinyongka_frm"), &giveCardNumber);
        TestHome home;
        kit::IniStore settings(home.file(QStringLiteral("data/sys.ini")));
        forms::PaymentRequest request;
        request.kind = QStringLiteral("信用卡结账");
        request.due = request.toPay = 66;
        const auto payment = forms::takePayment(settings, request);
        QVERIFY(payment);
        // The dialog supplies only the card number; the amount is the whole of toPay, since the
        // operator does not type one.
        QCOMPARE(payment->yhkkh, QStringLiteral("6222 0001"));
        QCOMPARE(payment->xinyongka, 66.0);
    }

    void naming()
    {
        TestHome home;
        kit::IniStore settings(home.file(QStringLiteral("data/sys.ini")));
        {
            // The inner block ends the first form before the second is built, which then starts
            // from the settings again. Cancelling must not even create the key, because the mixed
            // payment falls back to its own caption while there is none.
            Tsz_xsjz_frm form(settings);
            QCOMPARE(child(form, "edtother1")->text(), QStringLiteral("自定义1"));
            child(form, "edtother1")->setText(QStringLiteral("  团购  "));
            click(form, "btnCancel");
            QVERIFY(!settings.hasKey(QStringLiteral("jzsz"), QStringLiteral("zdingyi1")));
        }
        Tsz_xsjz_frm form(settings);
        // The spaces around the name are trimmed when it is stored.
        child(form, "edtother1")->setText(QStringLiteral("  团购  "));
        click(form, "btnConfirm");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(settings.readString(QStringLiteral("jzsz"), QStringLiteral("zdingyi1")),
                 QStringLiteral("团购"));
        // Confirming writes every name, not just the changed one: the untouched third box is
        // stored with the default it showed.
        QCOMPARE(settings.readString(QStringLiteral("jzsz"), QStringLiteral("zdingyi3")),
                 QStringLiteral("自定义3"));
    }
};

QTEST_MAIN(TestPaymentDialogs)
#include "test_payment_dialogs.moc"
