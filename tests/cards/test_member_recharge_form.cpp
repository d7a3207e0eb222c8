// The recharge form as the operator works it: the boxes that follow the
// amount paid, the pickers, and a whole recharge with its receipt and message.

#include "RechargeFixture.h"
#include "cards/forms/RechargeForms.h"
#include "cards/forms/Thychongmoney_frm.h"
#include "core/Operator.h"
#include "kit/forms/Forms.h"
#include "sales/Controls.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace
{
// The text is compared exactly as shown, so formatting counts: "0.00", "0" and an empty box are
// three different results in the tests below.
QString box(Thychongmoney_frm& form, const char* name)
{
    return child(form, name)->text();
}

// Types into the paid box key by key, as the operator does.
void typePaid(Thychongmoney_frm& form, const QString& text)
{
    QLineEdit* paid = child(form, "edtsfmoney");
    // Clearing is a change of its own, so the form first sees an empty box and then one change per
    // key. With an empty `text` no key follows, which is how the emptied box is tested.
    paid->clear();
    QTest::keyClicks(paid, text);
}

// Logs in as admin, who is staff member `staffId` (0: none).
void logInAs(RechargeFixture& fixture, int staffId)
{
    // The staff link goes into the log row alone: the Tlog below gets an id, a name and qx, but no
    // staff id. The form has to find the link in the database, so call this before building it.
    fixture.home.exec(QStringLiteral("update log set ywyid = ? where name = 'admin'"), {staffId});
    Tlog op;
    op.id = fixture.value(QStringLiteral("select id from log where name = 'admin'")).toInt();
    op.name = QStringLiteral("admin");
    op.qx = QStringLiteral("a");
    setCurrentOperator(op);
}

int count(RechargeFixture& fixture, const char* sql)
{
    // toInt() gives 0 for a null or a value that is no number, so a count of 0 rests on the query
    // itself being right.
    return fixture.value(QString::fromUtf8(sql)).toInt();
}

} // namespace

// Each test slot builds its own RechargeFixture, so rows, settings and messages changed in one do
// not reach the next. DM_pas::RechargeCommission is set outside the fixture, so a test that
// expects a commission sets the rate itself before it builds the form.
class TestMemberRechargeForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensForTheMemberHandedOver();
    void pickers_data();
    void pickers();
    void keySequences_data();
    void keySequences();
    void manualUntickedFollowsPaidAgain();
    void bonusFollowsEveryChangeOfPaid_data();
    void bonusFollowsEveryChangeOfPaid();
    void bonusFollowsARuleChangedMeanwhile();
    void unreadableRulesKeepTheBonusShown();
    void wholeRecharge();
    void failedSaveKeepsTheFormOpen();
    void printSettingWrittenOnEveryClick();
    void receiptAsPdf();
    void failingPrinterIsAWarningOnly();
};

void TestMemberRechargeForm::opensForTheMemberHandedOver()
{
    RechargeFixture fixture;
    // The caption of the card number comes from this setting and has to be stored before the form
    // is made. The form adds the full-width colon: "卡号" is stored and "卡号：" is looked for below.
    fixture.dm().settings().writeString(QStringLiteral("hy"), QStringLiteral("cardno"),
                                        QStringLiteral("卡号"));
    // createForm() finds the form by its class name in a string, so the registration has to come
    // first.
    cards::forms::registerRechargeForms();
    const std::unique_ptr<QWidget> opened = kit::createForm(
        QStringLiteral("Thychongmoney_frm"), nullptr, {{QStringLiteral("memberId"), 3}});
    // `opened` keeps ownership and `form` is only a view of it. The cast gives null for a form of
    // another class, and the check after it stops the test before null is used.
    auto* form = qobject_cast<Thychongmoney_frm*>(opened.get());
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("会员充值"));
    QCOMPARE(box(*form, "edtcardno"), QStringLiteral("A0003"));
    QCOMPARE(box(*form, "edtmingcheng"), QStringLiteral("李四"));
    QCOMPARE(box(*form, "edtbkriqi"), QStringLiteral("2024-05-06"));
    QCOMPARE(box(*form, "edtdianhua"), QStringLiteral("13900000003"));
    QCOMPARE(box(*form, "edtdizhi"), QStringLiteral("西街3号"));
    QCOMPARE(box(*form, "edtarea"), QStringLiteral("新客户"));
    // The captions are compared as whole strings, because QStringList::contains() does not match
    // parts. A missing colon is enough to fail.
    QStringList labels;
    for (const QLabel* label : form->findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("卡号：")));
    QVERIFY(labels.contains(QStringLiteral("会员姓名：")));
    QVERIFY(child(*form, "edtczmoney")->isReadOnly());
    // With nothing paid yet the commission already reads as a zero with two decimals, not as an
    // empty box.
    QCOMPARE(box(*form, "edtzytc"), QStringLiteral("0.00"));
}

void TestMemberRechargeForm::pickers_data()
{
    QTest::addColumn<int>("memberId");
    QTest::addColumn<int>("ownStaff"); // log.ywyid of the operator
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("handlerLocked");
    QTest::addColumn<QString>("consultant");

    // An operator linked to staff member 3 is preselected as handler and cannot pick another one.
    // The consultant is the member's own, 阿芳, and does not depend on the operator.
    QTest::newRow("operator is staff, member has a consultant")
        << 3 << 3 << "小李" << true << "阿芳";
    // Without a staff link the handler starts empty and the picker stays open, while the
    // consultant falls back to the first staff member.
    QTest::newRow("operator is nobody, no consultant: the first staff")
        << 1 << 0 << "" << false << "阿明";
    // Staff id 9 is in the log row but matches no staff member. That has to end like no link at
    // all, not in a locked and empty picker.
    QTest::newRow("operator's staff member gone") << 1 << 9 << "" << false << "阿明";
}

void TestMemberRechargeForm::pickers()
{
    QFETCH(int, memberId);
    QFETCH(int, ownStaff);
    QFETCH(QString, handler);
    QFETCH(bool, handlerLocked);
    QFETCH(QString, consultant);
    RechargeFixture fixture;
    logInAs(fixture, ownStaff);
    Thychongmoney_frm form(fixture.dm(), memberId);
    auto* handlers = child<QComboBox>(form, "cbbJingBR");
    QCOMPARE(handlers->currentText(), handler);
    QCOMPARE(handlers->isEnabled(), !handlerLocked);
    // The count is 3 in every row, locked or not, so locking only disables the picker and does not
    // shorten its list.
    QCOMPARE(handlers->count(), 3);
    QCOMPARE(child<QComboBox>(form, "cbbzyxm")->currentText(), consultant);
}

void TestMemberRechargeForm::keySequences_data()
{
    // Steps: "paid:X" types X over the paid box key by key, "key:X" adds one
    // key to it, "enter" presses Enter in it, "manual" clicks "手动修改",
    // "credited:X" and "vouchers:X" type over those boxes, "rule" raises the
    // 1000-3000 band's bonus to 500 behind the form's back.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("credited");
    QTest::addColumn<QString>("vouchers");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("saved"); // hychongmoney czmoney|DaiJQ|shuoming

    const QString band1 = QStringLiteral("充值在1000到3000之间赠送400");
    const QString band2 = QStringLiteral("充值在3000.01到5000之间赠送1000");
    // The box drops trailing zeros, so 1000.50 shows as 1000.5. The saved figures are joined to
    // text by SQLite, which writes a real 400 as 400.0, hence the two spellings of the same
    // amount.
    QTest::newRow("credited follows paid") << QStringList{"paid:1000.50"} << "1000.5"
                                           << "400" << band1 << "1000.5|400.0|" + band1;
    // The bonus depends on the amount paid, not on the credit: 1100 is credited, yet the vouchers
    // stay at the 400 that 1000 paid earns.
    QTest::newRow("manual credit is saved as typed")
        << QStringList{"paid:1000", "manual", "credited:1100"} << "1100"
        << "400" << band1 << "1100.0|400.0|" + band1;
    // The added 0 turns 100 into 1000. The credit goes from 1200 to 1000 although "手动修改" is still
    // ticked, so the tick opens the box for typing but does not hold a value against a new amount.
    QTest::newRow("the next key in paid takes the manual credit back")
        << QStringList{"paid:100", "manual", "credited:1200", "key:0"} << "1000"
        << "400" << band1 << "1000.0|400.0|" + band1;
    // The same key resets the credit to 1000, but the box is still open, so 1050 typed afterwards
    // is what gets saved.
    QTest::newRow("a credit typed again after that key stays")
        << QStringList{"paid:100", "manual", "credited:1200", "key:0", "credited:1050"} << "1050"
        << "400" << band1 << "1050.0|400.0|" + band1;
    // The description goes on naming the rule's 400 while 450 is saved: it tells which rule
    // applied, not how many vouchers were given.
    QTest::newRow("typed vouchers stay while paid stays")
        << QStringList{"paid:1000", "vouchers:450"} << "1000"
        << "450" << band1 << "1000.0|450.0|" + band1;
    // 4000 lies in the second band, so its bonus of 1000 replaces the 450 typed for the earlier
    // amount.
    QTest::newRow("a new amount paid takes typed vouchers back to its bonus")
        << QStringList{"paid:1000", "vouchers:450", "paid:4000"} << "4000"
        << "1000" << band2 << "4000.0|1000.0|" + band2;
    QTest::newRow("one more key in paid does too")
        << QStringList{"paid:400", "vouchers:450", "key:0"} << "4000"
        << "1000" << band2 << "4000.0|1000.0|" + band2;
    // The amount stays at 1000, so no change of text can cause the new lookup. Enter alone has to
    // bring 450 back to 400.
    QTest::newRow("Enter in paid asks the rules again over typed vouchers")
        << QStringList{"paid:1000", "vouchers:450", "enter"} << "1000"
        << "400" << band1 << "1000.0|400.0|" + band1;
    QTest::newRow("Enter in paid finds a rule changed meanwhile")
        << QStringList{"paid:1000", "rule", "enter"} << "1000"
        << "500"
        << "充值在1000到3000之间赠送500"
        << "1000.0|500.0|充值在1000到3000之间赠送500";
}

void TestMemberRechargeForm::keySequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, credited);
    QFETCH(QString, vouchers);
    QFETCH(QString, description);
    QFETCH(QString, saved);
    RechargeFixture fixture;
    logInAs(fixture, 1);
    Thychongmoney_frm form(fixture.dm(), 1);
    QLineEdit* paid = child(form, "edtsfmoney");
    // The steps run in the order listed, and the order matters: the credited box is read-only
    // until "manual" has been clicked. An unknown step fails the test with its own text, so a
    // misspelt one cannot pass as doing nothing.
    for (const QString& step : steps) {
        // section() from index 1 returns all that follows the first colon, and an empty string for
        // steps without one, such as "enter".
        const QString value = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QStringLiteral("paid:")))
            typePaid(form, value);
        else if (step.startsWith(QStringLiteral("key:")))
            QTest::keyClicks(paid, value);
        else if (step == QStringLiteral("enter"))
            QTest::keyClick(paid, Qt::Key_Return);
        else if (step == QStringLiteral("manual"))
            click(form, "chkManual");
        else if (step.startsWith(QStringLiteral("credited:")))
            type(child(form, "edtczmoney"), value);
        else if (step.startsWith(QStringLiteral("vouchers:")))
            type(child(form, "edtdaijq"), value);
        else if (step == QStringLiteral("rule"))
            fixture.home.exec(
                QStringLiteral("update chongmoneygz set zengsong = 500 where zengsong = 400"));
        else
            QFAIL(qPrintable(step));
    }
    // The boxes are read before the confirm click and the row after it, so a value that is shown
    // right but saved wrong fails at the last comparison.
    QCOMPARE(box(form, "edtczmoney"), credited);
    QCOMPARE(box(form, "edtdaijq"), vouchers);
    QCOMPARE(box(form, "edtshuoming"), description);
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The descending id puts the newest recharge of member 1 first, which is the one just
    // confirmed.
    QCOMPARE(fixture
                 .value(QStringLiteral("select czmoney || '|' || DaiJQ || '|' || shuoming "
                                       "from hychongmoney where hybianhao = 1 order by id desc"))
                 .toString(),
             saved);
}

void TestMemberRechargeForm::manualUntickedFollowsPaidAgain()
{
    RechargeFixture fixture;
    // The rate is a percentage of the amount paid: 5 on 900 gives the 45.00 expected below.
    DM_pas::RechargeCommission = 5;
    Thychongmoney_frm form(fixture.dm(), 1);
    QVERIFY(child(form, "edtczmoney")->isReadOnly());
    typePaid(form, QStringLiteral("900"));
    QCOMPARE(box(form, "edtzytc"), QStringLiteral("45.00"));
    click(form, "chkManual");
    QVERIFY(!child(form, "edtczmoney")->isReadOnly());
    type(child(form, "edtczmoney"), QStringLiteral("1200"));
    // The second click unticks the box. The typed 1200 is dropped for the 900 still in the paid
    // box, and the credit is locked again.
    click(form, "chkManual");
    QCOMPARE(box(form, "edtczmoney"), QStringLiteral("900"));
    QVERIFY(child(form, "edtczmoney")->isReadOnly());
}

void TestMemberRechargeForm::bonusFollowsEveryChangeOfPaid_data()
{
    QTest::addColumn<int>("mode"); // the xtsz row; 0 = none
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("vouchers");
    QTest::addColumn<QString>("description");

    const QString none = QStringLiteral("不再赠送区间内，无优惠充值");
    // Without a mode row the form works as with mode 1: the bonus is the rule's fixed figure.
    QTest::newRow("fixed, no mode row") << 0 << QStringList{"1000"} << "400"
                                        << "充值在1000到3000之间赠送400";
    // 100 lies in no band. The 400 shown for 1000 must fall to 0 and the description must say so,
    // or the old bonus would be saved with the new amount.
    QTest::newRow("fixed: 1000 then 100 leaves no bonus of 400")
        << 1 << QStringList{"1000", "100"} << "0" << none;
    // In ratio mode the figure is a percentage: 10% of 1000 is 100. The amount matches a band
    // whose upper limit reads -1, so that limit does not cap the band, and the description prints
    // it as it is.
    QTest::newRow("ratio of the amount paid") << -1 << QStringList{"1000"} << "100"
                                              << "充值在500到-1之间赠送10%";
    // Both the band and the base change with the amount: 200 falls in the band below 500, and 15%
    // of it is 30.
    QTest::newRow("ratio follows a lower amount") << -1 << QStringList{"1000", "200"} << "30"
                                                  << "充值在0到499.99之间赠送15%";
    // An empty paid box clears the vouchers and the description. It is not treated as an amount of
    // 0 outside the bands, which would show "0" and a text.
    QTest::newRow("emptied paid box offers nothing") << 1 << QStringList{"1000", ""} << ""
                                                     << "";
}

void TestMemberRechargeForm::bonusFollowsEveryChangeOfPaid()
{
    QFETCH(int, mode);
    QFETCH(QStringList, typed);
    QFETCH(QString, vouchers);
    QFETCH(QString, description);
    RechargeFixture fixture;
    if (mode != 0)
        fixture.setMode(mode);
    Thychongmoney_frm form(fixture.dm(), 1);
    // typePaid() clears the box first, so each entry replaces the one before instead of being
    // appended to it.
    for (const QString& paid : typed)
        typePaid(form, paid);
    QCOMPARE(box(form, "edtdaijq"), vouchers);
    QCOMPARE(box(form, "edtshuoming"), description);
}

void TestMemberRechargeForm::bonusFollowsARuleChangedMeanwhile()
{
    RechargeFixture fixture;
    Thychongmoney_frm form(fixture.dm(), 1);
    typePaid(form, QStringLiteral("1000"));
    QCOMPARE(box(form, "edtdaijq"), QStringLiteral("400"));
    // The rules form, open beside this one, raises the band's bonus.
    fixture.home.exec(
        QStringLiteral("update chongmoneygz set zengsong = 500 where zengsong = 400"));
    // The event is sent by hand, so the test needs no second window and no window manager.
    // sendEvent() returns only after the form has handled it, so the boxes can be read at once.
    // The amount paid is not touched, so activation alone must renew the bonus.
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activated);
    QCOMPARE(box(form, "edtdaijq"), QStringLiteral("500"));
    QCOMPARE(box(form, "edtshuoming"), QStringLiteral("充值在1000到3000之间赠送500"));
}

void TestMemberRechargeForm::unreadableRulesKeepTheBonusShown()
{
    RechargeFixture fixture;
    Thychongmoney_frm form(fixture.dm(), 1);
    typePaid(form, QStringLiteral("1000"));
    // Renaming the table makes the next lookup of the rules fail. The form is built and its first
    // bonus is found before that, so there is a 400 to keep.
    fixture.home.exec(QStringLiteral("alter table chongmoneygz rename to chongmoneygz_gone"));
    fixture.messages.clear();
    // A single key is a single change of the box, from 1000 to 10000, and so gives exactly one
    // message. typePaid() would cause a lookup for each key and several messages.
    QTest::keyClick(child(form, "edtsfmoney"), Qt::Key_0);
    QCOMPARE(fixture.messages.shown().size(), 1);
    QCOMPARE(box(form, "edtdaijq"), QStringLiteral("400"));
    QCOMPARE(box(form, "edtshuoming"), QStringLiteral("充值在1000到3000之间赠送400"));
    // The amounts still follow what is typed.
    QCOMPARE(box(form, "edtczmoney"), QStringLiteral("10000"));
}

void TestMemberRechargeForm::wholeRecharge()
{
    RechargeFixture fixture;
    DM_pas::RechargeCommission = 5;
    logInAs(fixture, 1);
    Thychongmoney_frm form(fixture.dm(), 3);
    typePaid(form, QStringLiteral("1000"));
    child(form, "edtbz")->setText(QStringLiteral("年卡"));
    fixture.messages.clear();
    click(form, "btnConfirm");

    // The whole list is compared, so a warning shown along with the success message would fail
    // here too.
    QCOMPARE(fixture.messages.texts(), QStringList{QStringLiteral("充值成功")});
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The 50.0 is the 5% commission on 1000. The 2 is the consultant of member 3, and the last 1
    // is the handler, taken from the staff member logged in above.
    QCOMPARE(fixture
                 .value(QStringLiteral("select sfmoney || '|' || czmoney || '|' || DaiJQ || "
                                       "'|' || zytc || '|' || zyid || '|' || JingBR || '|' || "
                                       "bz from hychongmoney where hybianhao = 3"))
                 .toString(),
             QStringLiteral("1000.0|1000.0|400.0|50.0|2|1|年卡"));
    QCOMPARE(
        fixture.value(QStringLiteral("select ye || '|' || DaiJQ from hy where id = 3")).toString(),
        QStringLiteral("1000.0|400.0"));
    QVERIFY(fixture.balancesMatchRows(3));
    // The message holds the balance before and after, 0 and 1000, and a fixed time. The comparison
    // holds only while the time used for saving is the fixture's fixed one.
    QCOMPARE(
        fixture.value(QStringLiteral("select shouji || '|' || info from sendSMS")).toString(),
        QStringLiteral("13900000003|李四(A0003)付1000充1000，余额0->1000，2026-12-18 10:30:00"));
    // "是否直接打印" is off by default.
    QVERIFY(fixture.outputs.prints.isEmpty());
    // Saved and closed: another press credits nothing more.
    click(form, "btnConfirm");
    QCOMPARE(count(fixture, "select count(*) from hychongmoney where hybianhao = 3"), 1);
}

void TestMemberRechargeForm::failedSaveKeepsTheFormOpen()
{
    RechargeFixture fixture;
    logInAs(fixture, 1);
    // Printing is switched on so that the empty print list below means something: a failed save
    // must not give a receipt even when one is wanted.
    fixture.dm().settings().writeBool(QStringLiteral("option"), QStringLiteral("czprint"), true);
    // The trigger makes every update of hy fail, and with it the change of the balance. Whatever
    // the save wrote before that point has to be rolled back as well.
    fixture.home.exec(QStringLiteral("create trigger hy_fails before update on hy "
                                     "begin select raise(abort, 'injected'); end"));
    // The copy is taken after the trigger is created, because the trigger itself changes the
    // database. From here on the bytes may not differ at all.
    const QByteArray before = fixture.databaseBytes();
    Thychongmoney_frm form(fixture.dm(), 1);
    typePaid(form, QStringLiteral("1000"));
    fixture.messages.clear();
    // This has to stand before the click that logs the warning. It also works as a check, since
    // QtTest fails the test when the announced message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not saved: .*injected")));
    click(form, "btnConfirm");

    QCOMPARE(fixture.messages.texts(), QStringList{QStringLiteral("充值失败")});
    // Rejected is also the result of a dialog that was never closed, so this shows that the form
    // did not accept. The second click below shows it can still be used.
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(fixture.databaseBytes(), before);
    QVERIFY(fixture.outputs.prints.isEmpty());
    QCOMPARE(count(fixture, "select count(*) from sendSMS"), 0);
    // Nothing was saved, so the same recharge goes through once the fault is gone.
    fixture.home.exec(QStringLiteral("drop trigger hy_fails"));
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(fixture.outputs.prints.size(), 1);
    // 200 held plus 1000 is 1200. A first attempt that had left its credit behind would give 2200.
    QCOMPARE(fixture.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 1200.0);
}

void TestMemberRechargeForm::printSettingWrittenOnEveryClick()
{
    RechargeFixture fixture;
    Thychongmoney_frm form(fixture.dm(), 1);
    auto* print = child<QCheckBox>(form, "chkczprint");
    QVERIFY(!print->isChecked());
    // The setting is read anew at each call, so every comparison sees what the click just before
    // it has stored. No recharge is confirmed in between.
    const auto stored = [&] {
        return fixture.dm().settings().readString(QStringLiteral("option"),
                                                  QStringLiteral("czprint"));
    };
    print->click();
    QCOMPARE(stored(), QStringLiteral("1"));
    print->click();
    QCOMPARE(stored(), QStringLiteral("0"));
    // The third click leaves the setting on, so the second form has to start ticked from the
    // stored value.
    print->click();
    Thychongmoney_frm again(fixture.dm(), 1);
    QVERIFY(child<QCheckBox>(again, "chkczprint")->isChecked());
}

void TestMemberRechargeForm::receiptAsPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext missing: install poppler-utils to read the PDF back");
    RechargeFixture fixture;
    DM_pas::RechargeCommission = 5;
    logInAs(fixture, 1);
    fixture.outputs.pdfPath = fixture.home.file(QStringLiteral("recharge.pdf"));
    Thychongmoney_frm form(fixture.dm(), 1);
    // Printing is off by default, so this click is what makes the confirmed recharge print.
    click(form, "chkczprint");
    typePaid(form, QStringLiteral("1000"));
    click(form, "btnConfirm");
    QCOMPARE(form.result(), int(QDialog::Accepted));

    QCOMPARE(fixture.outputs.prints.size(), 1);
    QCOMPARE(fixture.outputs.prints[0].printer, QStringLiteral("POS58 Printer"));
    QCOMPARE(fixture.outputs.prints[0].copies, 1);
    // The text is read back only after the confirm click, because the print writes the file. Each
    // expected piece is looked up separately, and the failure names the piece that is missing.
    const QString text = pdfText(fixture.outputs.pdfPath);
    // Vouchers: 50 held, 400 credited, 450 after; balance 200 to 1200.
    for (const char* expected :
         {"会员充值单", "A0001", "张三", "办卡日期：2025-03-01", "充值日期：2026-12-18",
          "实际交付：1000.00", "充值金额：1000.00", "代金券充入：400.00", "充值前余额：200.00",
          "充值后余额：1200.00", "代金券余额：450.00", "会籍顾问：阿明", "职员提成：50.00",
          "现金付款", "充值在1000到3000"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
}

void TestMemberRechargeForm::failingPrinterIsAWarningOnly()
{
    RechargeFixture fixture;
    logInAs(fixture, 1);
    fixture.outputs.printerWorks = false;
    fixture.dm().settings().writeBool(QStringLiteral("option"), QStringLiteral("czprint"), true);
    Thychongmoney_frm form(fixture.dm(), 1);
    typePaid(form, QStringLiteral("100"));
    fixture.messages.clear();
    click(form, "btnConfirm");
    // The order counts: the warning about the receipt comes before the success message. The
    // recharge itself stands, so the balance goes from 200 to 300.
    QCOMPARE(fixture.messages.texts(),
             (QStringList{QStringLiteral("本次充值已保存，但小票没有打印。"),
                          QStringLiteral("充值成功")}));
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(fixture.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 300.0);
}

// The forms are widgets and need a QApplication, which QTEST_MAIN creates when QtWidgets is in
// use.
QTEST_MAIN(TestMemberRechargeForm)
#include "test_member_recharge_form.moc"
