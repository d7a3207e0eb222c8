/*
 * Tries each way into a form that changes data twice, once as an operator who may and once as one
 * who lacks just that right. For each row openers() builds a new Shop, logs the operator in and
 * lets runOpener act as the user would, by command, button, menu item or key. It then compares
 * whether the form opened, and which refusals were shown, with the row. An exit of the process is
 * turned into an exception by a handler set before the first row. The member picker, which follows
 * a rule of its own, is tested last.
 */
#include "Operators.h"
#include "core/Backup.h"
#include "core/RightsCatalogue.h"
#include "core/forms/TFbackup.h"
#include "grid/ListGrid.h"
#include "kit/ProcessExit.h"
#include "members/forms/MemberListForms.h"
#include "members/forms/Thy_frm.h"
#include "sales/forms/MemberSaleEntry.h"
#include "shell/forms/CommandRunner.h"
#include "shell/forms/FormWiring.h"
#include "shell/forms/MemberPage.h"
#include "shell/forms/Shutdown.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace
{
// An exit handler must not return, so this one leaves by throwing. The test program lives on and
// runOpener catches the code.
[[noreturn]] void throwingExit(int code)
{
    throw kit::ProcessExited{code};
}

const QString generic = QStringLiteral("您没有权限操作此选项");

// A shop with one member holding a card, and the program's forms wired.
struct Shop {
    // Members are destroyed in reverse order, so the two fakes go before the home with its
    // database.
    TestHome home;
    FakeMessenger messages;
    FakeModalRunner modals;
    Shop()
    {
        home.createDatabase();
        home.open();
        shell::installForms();
        // The card kind comes first because the member below refers to it by number, cardkindno 1.
        home.exec(QStringLiteral("insert into hycard (id, kaleixing) values (1, '普通卡')"));
        home.exec(QStringLiteral("insert into hy (cardno, mingcheng, mm, cardkind, cardkindno, ye, "
                                 "DaiJQ, state, sfyinchang, temppid) "
                                 "values ('8001', '张三', '', '普通卡', 1, 100, 0, 0, 0, 0)"));
    }
    // Counts the operators on file; runOpener reads from it whether a restore took place.
    int operators() { return home.value(QStringLiteral("select count(*) from log")).toInt(); }
};

QAction* menuItem(QMenu* menu, const char* name)
{
    // Looks at the menu's own entries, not into submenus. A missing name ends the program, so
    // callers can trigger the result without testing for null.
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    qFatal("no menu item %s", name);
}

// Runs one opener; true when what it opens (or does) went through.
bool runOpener(const QString& opener, const QString& formId, Shop& shop)
{
    // The prefix "command " has 8 characters, so "command N18Click" runs N18Click.
    if (opener.startsWith(QLatin1String("command "))) {
        shell::runCommand(opener.mid(8), nullptr);
    } else if (opener == QLatin1String("exit question")) {
        // The Yes has to be waiting before the launcher closes, since the backup form is reached
        // by way of that question.
        shop.messages.answerNext(kit::Answer::Yes);
        try {
            shell::closeLauncher(nullptr);
        } catch (const kit::ProcessExited& e) {
            // The exit goes on whatever the form's door said.
            if (e.code != 0)
                qFatal("exit code %d", e.code);
        }
    } else if (opener == QLatin1String("another form's button")) {
        // No command takes part here, so the refusal has to come from the door of the form itself.
        kit::openForm(formId, nullptr);
    } else if (opener == QLatin1String("member sale")) {
        sales::openMemberSale(nullptr, 1);
    } else if (opener.startsWith(QLatin1String("member list "))) {
        // The list is built directly and its first row, the shop's one member, is made current,
        // because refund and recharge act on the chosen member.
        Thy_frm list;
        list.show();
        list.list()->setCurrentViewRow(0);
        // Cuts off the 12 characters of "member list ", which leaves the name of the action.
        const QString what = opener.mid(12);
        if (what == QStringLiteral("新增"))
            list.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
        else if (what == QStringLiteral("退卡"))
            menuItem(list.operationsMenu(), "N_TuiK")->trigger();
        else if (what == QStringLiteral("充值"))
            menuItem(list.operationsMenu(), "N_ChongZ")->trigger();
    } else if (opener.startsWith(QLatin1String("member page F"))) {
        // Return looks the card up first; only then is there a member for F2 (sale) or F7
        // (recharge) to work on. The last character of the opener picks the key.
        MemberPage page;
        page.show();
        page.cardNumberBox()->setText(QStringLiteral("8001"));
        QTest::keyClick(page.cardNumberBox(), Qt::Key_Return);
        QTest::keyClick(page.cardNumberBox(),
                        opener.endsWith(QLatin1Char('2')) ? Qt::Key_F2 : Qt::Key_F7);
    } else if (opener == QLatin1String("restore button")) {
        // Shows a restore by its effect. The backup is taken with n operators, one more is added
        // to make n + 1, and a restore brings back n. When it is refused the count stays at n + 1
        // and the result is false.
        const core::Result<QString> backup =
            core::backup::backupDatabase(shop.home.dm(), shop.home.file(QStringLiteral("bak")));
        if (!backup)
            qFatal("no backup");
        shop.home.exec(
            QStringLiteral("insert into log (name, password, qx) values ('later', '', '1')"));
        // Moves the clock on a minute, so that the restore takes place at a later time than the
        // backup.
        shop.home.clock.set(shop.home.clock.now().addSecs(60));
        // Taken after the extra operator is in, or the refused case would look like a change.
        const int before = shop.operators();
        TFbackup form(shop.home.dm());
        form.findChild<QLineEdit*>(QStringLiteral("RzEdit2"))->setText(backup.value());
        shop.messages.answerNext(kit::Answer::Yes);
        form.findChild<QPushButton*>(QStringLiteral("btnRestore"))->click();
        // Returns early because this row has no form id to look for among the opened forms.
        return shop.operators() != before;
    }
    return shop.modals.opened().contains(formId);
}
} // namespace

// Every opener of a form that changes data, with the operator who may and
// the one who holds every right but the door's.
class TestDoors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Needed before any row runs: the exit question would otherwise end the whole test program.
    void initTestCase() { kit::setExitHandler(&throwingExit); }
    void cleanup() { clearCurrentOperator(); }

    void openers_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("formId");
        // The sign carries the case: a door with right 12 gives one row with 12 for the operator
        // who may and one with -12 for the one who may not. This works because the numbers start
        // at 1.
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("refusal");
        const struct {
            const char* opener;
            const char* formId;
            int right;
            QString refusal;
        } doors[] = {
            {"command N18Click", "TFbackup", rights::BackupRestore, generic},
            {"command RzBmpButton40", "TFbackup", rights::BackupRestore, generic},
            {"exit question", "TFbackup", rights::BackupRestore, generic},
            {"restore button", "", rights::BackupRestore, generic},
            {"command N32Click", "Txtsz2_frm", rights::BackupRestore, generic},
            {"command N9Click", "Thy_frm", rights::NewMember, rights::newMemberRefusal},
            {"another form's button", "Thy_frm", rights::NewMember, rights::newMemberRefusal},
            {"member list 新增", "Thy_add_frm", rights::NewMember, rights::newMemberRefusal},
            {"another form's button", "Thy_add_frm", rights::NewMember, rights::newMemberRefusal},
            {"member list 退卡", "THuiYTK_Frm", rights::NewMember, rights::newMemberRefusal},
            {"another form's button", "THuiYTK_Frm", rights::NewMember, rights::newMemberRefusal},
            {"member list 充值", "Thychongmoney_frm", rights::MemberRecharge, generic},
            {"another form's button", "Thychongmoney_frm", rights::MemberRecharge, generic},
            {"member sale", "Txs_xs_frm", rights::MemberSale, generic},
            {"member page F2", "Txs_xs_frm", rights::MemberSale, generic},
            {"member page F7", "Thychongmoney_frm", rights::MemberRecharge, generic},
            {"command N14Click", "Tlogpass_frm", rights::OperatorSetup, generic},
            {"another form's button", "Txs_jf_frm", rights::PointsGift, generic},
            {"another form's button", "Txs_zp_frm", rights::GiftExchange, generic},
            {"another form's button", "Thy_chongsp_frm", rights::CountRecharge, generic},
            {"another form's button", "Txs_chongsp_frm", rights::CountSale, generic},
            {"another form's button", "Tcard_operate_frm", rights::NewMember,
             rights::newMemberRefusal},
            {"another form's button", "Tjh_xs_frm", rights::PurchasesAndReturns, generic},
            {"another form's button", "TFrmTaoCan_Add", rights::RechargeRuleSetup, generic},
            {"another form's button", "Thytixing_frm", rights::Reminders, generic},
        };
        // Openers may contain Chinese text and are read as UTF-8; the form ids are plain ASCII.
        // The form id belongs in the row's name because several doors share the opener "another
        // form's button".
        for (const auto& door : doors)
            for (const bool may : {true, false})
                QTest::addRow("%s → %s, %s", door.opener, door.formId, may ? "may" : "may not")
                    << QString::fromUtf8(door.opener) << QString::fromLatin1(door.formId)
                    << (may ? door.right : -door.right) << door.refusal;
    }

    // The one who may holds the door's right alone (the member list's own
    // actions also its door's); the one who may not holds every other.
    void openers()
    {
        QFETCH(QString, opener);
        QFETCH(QString, formId);
        QFETCH(int, right);
        QFETCH(QString, refusal);
        Shop shop;
        const bool may = right > 0;
        QList<int> held;
        if (may) {
            held << right;
            if (opener.startsWith(QLatin1String("member list ")))
                held << rights::NewMember;
        } else {
            // For -12 this leaves out 12 and grants the other 40, so a refusal can only be due to
            // the one right that is missing.
            for (int n = 1; n <= 41; ++n)
                if (n != -right)
                    held << n;
        }
        // Logged in before the opener runs, as the doors ask for the current operator at that
        // moment.
        setCurrentOperator(operatorWith(held));

        QCOMPARE(runOpener(opener, formId, shop), may);
        // Questions and notices land in the same list, such as the one asked on exit, so only
        // texts that speak of rights are compared. The refused operator must see exactly one.
        const QStringList refusals = shop.messages.texts().filter(QStringLiteral("权限"));
        QCOMPARE(refusals, may ? QStringList{} : QStringList{refusal});
    }

    // Picking from the member list asks only the opener's right, and the
    // picker offers nothing but picking, to the administrator too.
    void pickerOffersPickingOnly()
    {
        Shop shop;
        // This operator lacks NewMember, the right that opens the same form as a member list, and
        // still has to get the picker.
        setCurrentOperator(operatorWith({rights::FrontDesk}));
        shop.modals.answer(QStringLiteral("Thy_frm"), [](QDialog& dialog) {
            // The buttons have to remain in the form under these names, merely hidden. isVisibleTo
            // asks whether a button would show along with the dialog, so the dialog itself need
            // not be on screen.
            for (const char* name : {"btnAdd", "btnChange", "btnDelete", "btnOther", "btnView",
                                     "btnImport", "btnExport"})
                if (dialog.findChild<QPushButton*>(QString::fromLatin1(name))->isVisibleTo(&dialog))
                    qFatal("%s offered in the picker", name);
            return int(QDialog::Rejected);
        });
        // The dialog was rejected, so no member comes back.
        QVERIFY(!members::forms::pickMember(nullptr, members::PickMode::FrontDesk));
        QCOMPARE(shop.modals.opened(), QStringList{QStringLiteral("Thy_frm")});
        QVERIFY(shop.messages.texts().isEmpty());

        // The administrator passes any test of rights, so whatever is held back from here on is
        // held back by the picker itself.
        setCurrentOperator(operatorWith({}, QStringLiteral("a")));
        Thy_frm picker(members::PickMode::FrontDesk);
        picker.show();
        // A member is chosen first, so that the actions cannot stay idle merely for want of one.
        picker.list()->setCurrentViewRow(0);
        // Called as methods, past the hidden buttons: the actions themselves must do nothing in a
        // picker.
        picker.btnAddClick();
        picker.refundClick();
        picker.rechargeClick();
        picker.btnExportClick();
        // The one entry is from pickMember above; the second picker was built directly and none of
        // its actions opened a form.
        QCOMPARE(shop.modals.opened(), QStringList{QStringLiteral("Thy_frm")});
    }
};

QTEST_MAIN(TestDoors)
#include "test_doors.moc"
