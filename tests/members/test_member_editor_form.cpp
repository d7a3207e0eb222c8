/*
 * Drives the real editor dialogs through their named controls and checks what they show, what they
 * report and what lands in the database. The forms are handed neither database nor messenger, so a
 * test first creates a FormHome, or a FakeMessenger alone, and then the form. Fields are filled
 * and the confirm button is clicked without running the dialog; the outcome is read from its
 * result, the recorded messages and SQL queries. Opening forms by id goes through a
 * FakeModalRunner, which answers in place of a user. The receipt template is also painted to a
 * PDF.
 */
#include "core/Operator.h"
#include "members/MemberEditorSave.h"
#include "members/forms/Thy_add_frm.h"
#include "members/forms/Thy_tempadd_frm.h"
#include "report/DefaultTemplates.h"
#include "report/Report.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QtTest>

namespace
{

// The messenger is declared first, so it exists before the database is opened and goes after it.
// Tests declare this object ahead of their forms for the same reason.
struct FormHome {
    FakeMessenger messages;
    TestHome home;
    FormHome()
    {
        home.createDatabase();
        home.open();
        Tlog op;
        op.id = 1;
        op.name = QStringLiteral("admin");
        op.qx = QStringLiteral("a");
        setCurrentOperator(op);
        home.exec(QStringLiteral("insert into hycard (id, kaleixing, jifen, JFXX, JFSX) "
                                 "values (1, '普通卡', 100, 0, -1)"));
    }
    int count(const QString& sql) { return home.value(sql).toInt(); }
};

// Sets the text without key events, so it reaches a read-only field too; a test has to ask for
// isReadOnly() itself.
void type(QObject& form, const char* name, const QString& text)
{
    child<QLineEdit>(form, name)->setText(text);
}

// Picks the kind by its number, kept as item data, not by its position in the list. An unknown
// number makes findData return -1, which leaves nothing selected.
void chooseKind(Thy_add_frm& form, int key)
{
    auto* kinds = child<QComboBox>(form, "cbCardKind");
    kinds->setCurrentIndex(kinds->findData(key));
}

} // namespace

class TestMemberEditorForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Process-wide state again: the operator set by FormHome must not reach the next test.
    void cleanup() { clearCurrentOperator(); }

    void walkInForcesTheBalanceToZero()
    {
        FormHome f;
        // No member id means adding; a number, as in changeShowsAStandInAndKeepsThePassword, opens
        // that member for changing.
        Thy_add_frm form(std::nullopt);
        QCOMPARE(form.windowTitle(), QStringLiteral("增加会员"));
        QCOMPARE(child<QComboBox>(form, "cbCardKind")->itemText(0), QStringLiteral("非会员散客"));
        // Typed before the kind is chosen, so that the 0 below can be told from a field that was
        // simply left alone.
        type(form, "edtBalance", QStringLiteral("100"));
        chooseKind(form, 0);
        QCOMPARE(child<QLineEdit>(form, "edtBalance")->text(), QStringLiteral("0"));
        QVERIFY(child<QLineEdit>(form, "edtBalance")->isReadOnly());
        chooseKind(form, 1);
        // Going back to a real kind unlocks the field. What it then shows is left open here.
        QVERIFY(!child<QLineEdit>(form, "edtBalance")->isReadOnly());
    }

    void refusalClearsThePasswordsAndStoresNothing()
    {
        FormHome f;
        Thy_add_frm form(std::nullopt);
        type(form, "edtCardNo", QStringLiteral("8001"));
        type(form, "edtName", QStringLiteral("王小明"));
        // The kind is checked before the passwords, so it must be set for their message to appear.
        chooseKind(form, 1);
        type(form, "edtPassword", QStringLiteral("1"));
        type(form, "edtConfirm", QStringLiteral("2"));
        // click() runs the connected slots before it returns, so the results can be read at once
        // and no event loop is needed.
        child<QPushButton>(form, "btnConfirm")->click();
        QCOMPARE(f.messages.last(), members::passwordsDiffer);
        QVERIFY(child<QLineEdit>(form, "edtPassword")->text().isEmpty());
        QVERIFY(child<QLineEdit>(form, "edtConfirm")->text().isEmpty());
        QCOMPARE(f.count(QStringLiteral("select count(*) from hy")), 0);
    }

    void addsAndRefusesANumberInUse()
    {
        FormHome f;
        auto fill = [](Thy_add_frm& form) {
            type(form, "edtCardNo", QStringLiteral("8001"));
            type(form, "edtName", QStringLiteral("王小明"));
            chooseKind(form, 1);
            type(form, "edtVouchers", QStringLiteral("50"));
        };
        Thy_add_frm first(std::nullopt);
        fill(first);
        child<QPushButton>(first, "btnConfirm")->click();
        QCOMPARE(first.result(), int(QDialog::Accepted));
        // The vouchers alone are enough to bring about the opening row.
        QCOMPARE(f.count(QStringLiteral("select count(*) from hychongmoney where DaiJQ = 50")), 1);

        Thy_add_frm second(std::nullopt);
        fill(second);
        child<QPushButton>(second, "btnConfirm")->click();
        QCOMPARE(f.messages.last(), members::cardNoTaken);
        // Rejected is also the result of a dialog that was never closed, so this says that the
        // form did not accept.
        QCOMPARE(second.result(), int(QDialog::Rejected));
        QCOMPARE(f.count(QStringLiteral("select count(*) from hy")), 1);
    }

    void changeShowsAStandInAndKeepsThePassword()
    {
        FormHome f;
        // The password is in clear here, as an older database may hold it, so any rewriting of it
        // would show.
        f.home.exec(
            QStringLiteral("insert into hy (id, cardno, mingcheng, cardkind, cardkindno, "
                           "mm, ye) values (5, '8001', '张三', '普通卡', 1, 'secret', 40)"));
        Thy_add_frm form(5);
        QCOMPARE(form.windowTitle(), QStringLiteral("修改会员"));
        QVERIFY(child<QLineEdit>(form, "edtCardNo")->isReadOnly());
        // The form is never shown, so isVisible() would be false for all its controls; isHidden()
        // is true for one that was hidden on purpose.
        QVERIFY(child<QCheckBox>(form, "chkBatch")->isHidden());
        QCOMPARE(child<QLineEdit>(form, "edtPassword")->text(), members::passwordStandIn);
        type(form, "edtName", QStringLiteral("张三丰"));
        child<QPushButton>(form, "btnConfirm")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The name is new, while the password is still "secret" and not the text the field
        // displayed; the balance is untouched.
        QCOMPARE(f.home
                     .value(QStringLiteral("select mingcheng || '|' || mm || '|' || ye from hy "
                                           "where id = 5"))
                     .toString(),
                 QStringLiteral("张三丰|secret|40.0"));
    }

    // The editor stands open while the counter sells to the member: a change
    // of the phone number leaves his points, card kind and the dates nobody
    // touched as they are stored, whatever the boxes made of them.
    void changeBesideACounterSaleKeepsTheSale()
    {
        FormHome f;
        f.home.exec(QStringLiteral("insert into hycard (id, kaleixing, jifen, JFXX, JFSX) "
                                   "values (2, '金卡', 100, 0, -1)"));
        f.home.exec(QStringLiteral(
            "insert into hy (id, cardno, mingcheng, cardkind, cardkindno, jifen, LeiJJF, ye, "
            "bkriqi, buyfirst, dianhua, zyid, zytc) values (5, '8001', '张三', '普通卡', 1, "
            "100, 100, 40, '2026-01-05', '1990-02-03', '13800000000', 0, 0)"));
        // The form reads the member when it is constructed. The update after it is therefore a
        // sale it knows nothing of.
        Thy_add_frm form(5);
        f.home.exec(QStringLiteral("update hy set jifen = 150, LeiJJF = 150, ye = 10, "
                                   "cardkind = '金卡', cardkindno = 2 where id = 5"));
        type(form, "edtPhone", QStringLiteral("13900000000"));
        child<QPushButton>(form, "btnConfirm")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Points of 150, kind 2 and a balance of 10 come from the sale, the phone number from the
        // form. Both dates keep their short form without a time.
        QCOMPARE(
            f.home
                .value(QStringLiteral("select jifen || '|' || LeiJJF || '|' || cardkind || "
                                      "'|' || cardkindno || '|' || ye || '|' || bkriqi || "
                                      "'|' || buyfirst || '|' || dianhua from hy where id = 5"))
                .toString(),
            QStringLiteral("150.0|150|金卡|2|10.0|2026-01-05|1990-02-03|13900000000"));
    }

    void formsOpenByTheirIds()
    {
        FormHome f;
        f.home.exec(QStringLiteral("insert into hy (id, cardno, mingcheng, cardkindno) "
                                   "values (5, '8001', '张三', 1)"));
        // Comes before the first openForm, which looks the forms up by their ids.
        members::forms::registerMemberEditorForms();
        FakeModalRunner runner;
        QString title;
        runner.answer(QStringLiteral("Thy_add_frm"), [&](QDialog& dialog) {
            title = dialog.windowTitle();
            return int(QDialog::Rejected);
        });
        // The parameter memberId turns the same form into the one for changing; without it, below,
        // it adds.
        kit::openForm(QStringLiteral("Thy_add_frm"), nullptr, {{QStringLiteral("memberId"), 5}});
        QCOMPARE(title, QStringLiteral("修改会员"));
        kit::openForm(QStringLiteral("Thy_add_frm"));
        QCOMPARE(title, QStringLiteral("增加会员"));
        QString name;
        runner.answer(QStringLiteral("Thy_tempadd_frm"), [&](QDialog& dialog) {
            // The cast rests on the id: the runner calls this answer for Thy_tempadd_frm and no
            // other form.
            name = static_cast<Thy_tempadd_frm&>(dialog).customerName();
            return int(QDialog::Accepted);
        });
        kit::openForm(QStringLiteral("Thy_tempadd_frm"), nullptr,
                      {{QStringLiteral("name"), QStringLiteral("临时客户7")}});
        QCOMPARE(name, QStringLiteral("临时客户7"));
        // Three openForm calls, three runs, and the first was the real form rather than a
        // placeholder.
        QVERIFY(runner.runs().size() == 3 && !runner.runs().first().placeholder);
    }

    void receiptAsPdf()
    {
        FormHome f;
        QVERIFY(report::defaultTemplateNames().contains(QStringLiteral("会员办理.fr3")));
        // Puts the templates into the report folder of this test's home, where tryLoad below has
        // to find the file by its backslash path.
        QVERIFY(report::installDefaultTemplates(f.home.file(QStringLiteral("report"))));
        report::Report receipt;
        QVERIFY(receipt.tryLoad(QStringLiteral("report\\会员办理.fr3")).isOk());
        // Filled by hand without checkEntry; the receipt takes the balance from the checked
        // number, not from the entry's text.
        members::CheckedEntry checked;
        checked.entry.cardNo = QStringLiteral("8001");
        checked.entry.name = QStringLiteral("王小明");
        checked.entry.issued = f.home.clock.now();
        checked.balance = 100;
        for (const auto& [name, value] : members::receiptValues(checked))
            receipt.variables().set(name, value);
        const QString path = f.home.file(QStringLiteral("receipt.pdf"));
        QPdfWriter pdf(path);
        QStringList unknown;
        QVERIFY(receipt.paint(pdf, 1, &unknown));
        // No name used by the template may be left without a value, so this fails when the
        // template and receiptValues drift apart.
        QCOMPARE(unknown, QStringList());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(4) == "%PDF");
    }

    void temporaryCustomer_data()
    {
        QTest::addColumn<QString>("prepaid");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("an amount") << "12.5" << true;
        // An empty amount is accepted and read as 0, while text that is no number is refused.
        QTest::newRow("empty is 0") << "" << true;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("not a number") << "abc" << false;
    }

    void temporaryCustomer()
    {
        QFETCH(QString, prepaid);
        QFETCH(bool, accepted);
        // No database and no operator: the dialog does without them, but a refusal needs somewhere
        // to report.
        FakeMessenger messages;
        Thy_tempadd_frm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("增加临时客户"));
        QCOMPARE(form.carType(), QStringLiteral("轿车"));
        form.setCustomerName(QStringLiteral("临时客户1"));
        type(form, "edtPrepaid", prepaid);
        child<QPushButton>(form, "btnConfirm")->click();
        QCOMPARE(form.result() == QDialog::Accepted, accepted);
        // A message appears exactly when the dialog refuses.
        QCOMPARE(messages.shown().isEmpty(), accepted);
        if (accepted)
            QCOMPARE(form.prepaid(), prepaid.isEmpty() ? 0.0 : 12.5);
    }
};

// Widgets need a QApplication, which this macro creates; the guiless variant would not do here.
QTEST_MAIN(TestMemberEditorForm)
#include "test_member_editor_form.moc"
