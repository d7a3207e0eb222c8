/*
 * Drives the member list Thy_frm through its buttons, menu actions and signals, and checks what
 * follows in the list, in the table hy and in the recorded messages and dialogs. Each test builds
 * its own FormHome first, which brings a new database, a login and one card kind, then adds
 * members and creates the form. Dialogs the form would open go to a fake runner that notes their
 * names and options and returns a prepared answer, so none waits for a user. The current operator
 * outlives a test and is therefore cleared after each one.
 */
#include "core/Operator.h"
#include "core/RightsCatalogue.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/forms/Forms.h"
#include "members/MemberPassword.h"
#include "members/PhoneExport.h"
#include "members/forms/MemberListForms.h"
#include "members/forms/Thy_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace
{

// Puts itself in place as the desktop opener for as long as it lives and notes the paths, so no
// outside program starts. The destructor takes the pointer back, which would otherwise dangle
// after the test.
class FakeOpener : public members::DesktopOpener
{
public:
    FakeOpener() { members::setDesktopOpener(this); }
    ~FakeOpener() override { members::setDesktopOpener(nullptr); }
    bool open(const QString& path) override
    {
        opened << path;
        return true;
    }
    QStringList opened;
};

// Declare this ahead of any form in a test: locals are destroyed in reverse order, so the form
// goes while the database and the fakes are still there.
struct FormHome {
    FakeMessenger messages;
    FakeModalRunner modals;
    TestHome home;
    FormHome()
    {
        home.createDatabase();
        home.open();
        logInAs(QStringLiteral("a"));
        home.exec(QStringLiteral("insert into hycard (id, kaleixing) values (1, '普通卡')"));
    }
    // Each member has balance 10, DaiJQ 2 and 5 points, which the footer sums rely on. The default
    // password makes guarded operations ask for it; pass an empty one to get past that. openBill
    // lands in temppid, where a value other than 0 means the member is at the desk. The highest id
    // is the row just added.
    int addMember(const QString& name, const QString& phone = {}, int openBill = 0,
                  const QString& password = QStringLiteral("4711"))
    {
        home.exec(QStringLiteral("insert into hy (cardno, mingcheng, mm, cardkind, cardkindno, ye, "
                                 "DaiJQ, state, sfyinchang, temppid, dianhua, jifen) "
                                 "values (?, ?, ?, '普通卡', 1, 10, 2, 0, 0, ?, ?, 5)"),
                  {QStringLiteral("C") + name, name, password, openBill, phone});
        return home.value(QStringLiteral("select max(id) from hy")).toInt();
    }
    int state(int id)
    {
        return home.value(QStringLiteral("select sfyinchang from hy where id = ?"), {id}).toInt();
    }
};

// Finds the row by id, so the tests do not depend on the order in which the list shows its
// members.
void select(Thy_frm& form, int memberId)
{
    grid::ListGrid* list = form.list();
    list->setCurrentViewRow(list->model()->findViewRow(QStringLiteral("id"), memberId));
}

// A missing name ends the whole run with that name, as QVERIFY cannot be used in a function that
// returns a value and a null action would crash the caller.
QAction* action(QMenu* menu, const char* name)
{
    QAction* found = menu->findChild<QAction*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

} // namespace

class TestMemberListForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { clearCurrentOperator(); }

    void listShowsMembersWithFooter()
    {
        FormHome f;
        f.addMember(QStringLiteral("张三"));
        f.addMember(QStringLiteral("李四"));
        // A row with state 2 must stay out of the list: hy holds three rows here and two are
        // shown.
        f.home.exec(QStringLiteral("insert into hy (mingcheng, state) values ('散客', 2)"));
        QVERIFY(f.home.dm().settings().writeString(QStringLiteral("hy"), QStringLiteral("cardno"),
                                                   QStringLiteral("卡号")));
        Thy_frm form;
        form.show();
        grid::ListGrid* list = form.list();
        QCOMPARE(form.windowTitle(), QStringLiteral("会员信息"));
        QCOMPARE(list->model()->shownRows().size(), size_t(2));
        QCOMPARE(list->columns().first().caption, QStringLiteral("卡号"));
        QCOMPARE(list->footerText(QStringLiteral("cardno")), QStringLiteral("合计："));
        // Two members at 10, 2 and 5 each give 20, 4 and 10.
        QCOMPARE(list->footerValue(QStringLiteral("ye")), 20.0);
        QCOMPARE(list->footerValue(QStringLiteral("DaiJQ")), 4.0);
        QCOMPARE(list->footerValue(QStringLiteral("jifen")), 10.0);
        // isVisible is false for every child of a form that is not shown, so both forms are shown
        // before the button is checked.
        QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("btnReadCard"))->isVisible());

        QVERIFY(f.home.dm().settings().writeBool(QStringLiteral("M1_setting"),
                                                 QStringLiteral("isM1"), true));
        Thy_frm withReader;
        withReader.show();
        QVERIFY(withReader.findChild<QPushButton*>(QStringLiteral("btnReadCard"))->isVisible());
    }

    void searchNeverMatchesThePassword()
    {
        FormHome f;
        // One password is stored as plain text and one as a hash, so the search is tried against
        // both kinds of content in mm.
        f.addMember(QStringLiteral("张三"), {}, 0, QStringLiteral("4711"));
        f.addMember(QStringLiteral("李四"), {}, 0,
                    members::hashMemberPassword(QStringLiteral("x")));
        const QString hash =
            f.home.value(QStringLiteral("select mm from hy where mingcheng = '李四'")).toString();
        Thy_frm form;
        form.show();
        // Tries the plain password, the whole hash and eight characters from inside it. A search
        // without a hit ends with an empty fullText and both members shown, not with an empty
        // list.
        for (const QString& typed : {QStringLiteral("4711"), hash, hash.mid(3, 8)}) {
            form.searchBox()->setText(typed);
            QTest::keyClick(form.searchBox(), Qt::Key_Return);
            QVERIFY2(form.list()->model()->fullText().isEmpty(), qPrintable(typed));
            QCOMPARE(form.list()->model()->shownRows().size(), size_t(2));
        }
        // The counter-check: a name does narrow the list, so the results above are not due to a
        // search that does nothing.
        form.searchBox()->setText(QStringLiteral("李"));
        form.findChild<QPushButton*>(QStringLiteral("btnFind"))->click();
        QCOMPARE(form.list()->model()->shownRows().size(), size_t(1));
        // A quote or a per-cent sign is just text.
        form.searchBox()->setText(QStringLiteral("'%"));
        form.findChild<QPushButton*>(QStringLiteral("btnFind"))->click();
        QCOMPARE(form.list()->model()->shownRows().size(), size_t(2));
    }

    void filterReadsTheListAgain()
    {
        FormHome f;
        f.addMember(QStringLiteral("张三"));
        const int stopped = f.addMember(QStringLiteral("李四"));
        f.home.exec(QStringLiteral("update hy set sfyinchang = 2 where id = ?"), {stopped});
        Thy_frm form;
        form.show();
        // Changing the filter is enough to read the list again; no button is pressed. The one row
        // left also becomes the current one.
        form.stateFilter()->setCurrentText(QStringLiteral("停用"));
        QCOMPARE(form.list()->model()->shownRows().size(), size_t(1));
        QCOMPARE(form.list()->currentValue(QStringLiteral("id")).toInt(), stopped);
    }

    void stopAndStartTheCard()
    {
        FormHome f;
        const int member = f.addMember(QStringLiteral("张三"));
        Thy_frm form;
        form.show();
        select(form, member);
        // The menu is never really opened, so the signal is sent by hand; the visibility of the
        // start action is set by then.
        emit form.list()->popupMenu()->aboutToShow();
        QVERIFY(!form.startCardAction()->isVisible());

        // The No holds for one question. The next trigger is answered with yes and stops the card.
        f.messages.answerNext(kit::Answer::No);
        action(form.operationsMenu(), "N_TingYHYK")->trigger();
        QCOMPARE(f.messages.last(), QStringLiteral("是否停用张三的会员卡"));
        QCOMPARE(f.state(member), 0);

        action(form.operationsMenu(), "N_TingYHYK")->trigger();
        QCOMPARE(f.state(member), 2);
        // The row shows the new state and is still the current one, without being selected again.
        QCOMPARE(form.list()->currentValue(QStringLiteral("sfyinchang")).toInt(), 2);
        emit form.list()->popupMenu()->aboutToShow();
        QVERIFY(form.startCardAction()->isVisible());

        // A stopped card is not stopped again: the guard speaks.
        f.messages.clear();
        action(form.operationsMenu(), "N_TingYHYK")->trigger();
        // One message in all: the refusal comes in place of the question, not after it.
        QCOMPARE(f.messages.texts().size(), 1);
        QVERIFY(!f.messages.last().startsWith(QStringLiteral("是否停用")));

        form.startCardAction()->trigger();
        QCOMPARE(f.messages.last(), QStringLiteral("是否启用张三的会员卡"));
        QCOMPARE(f.state(member), 0);
        QCOMPARE(form.list()->currentValue(QStringLiteral("sfyinchang")).toInt(), 0);
    }

    void startOfACardRefundedMeanwhileShowsItRefunded()
    {
        FormHome f;
        const int member = f.addMember(QStringLiteral("张三"));
        f.home.exec(QStringLiteral("update hy set sfyinchang = 2 where id = ?"), {member});
        Thy_frm form;
        form.show();
        select(form, member);
        // Another station refunds the card while the list still shows it stopped.
        f.home.exec(QStringLiteral("update hy set sfyinchang = 3 where id = ?"), {member});
        // The list still holds state 2, so the refusal has to come from the state in the database.
        // Afterwards the same row stays current and shows 3.
        form.startCardAction()->trigger();
        QCOMPARE(f.messages.last(), QStringLiteral("该会员已退卡，不能进行操作"));
        QCOMPARE(f.state(member), 3);
        QCOMPARE(form.list()->currentValue(QStringLiteral("id")).toInt(), member);
        QCOMPARE(form.list()->currentValue(QStringLiteral("sfyinchang")).toInt(), 3);
    }

    void deleteShowsTheRefusalOrRemovesTheRow()
    {
        FormHome f;
        const int rich = f.addMember(QStringLiteral("张三"));
        const int plain = f.addMember(QStringLiteral("李四"));
        // With both amounts at 0 this member may be deleted, while the other keeps its balance of
        // 10 and is refused.
        f.home.exec(QStringLiteral("update hy set ye = 0, DaiJQ = 0 where id = ?"), {plain});
        Thy_frm form;
        form.show();
        select(form, rich);
        form.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
        QCOMPARE(f.messages.last(), QStringLiteral("卡员余额大于0，不能删除"));
        QCOMPARE(form.list()->model()->shownRows().size(), size_t(2));

        select(form, plain);
        form.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
        QCOMPARE(form.list()->model()->shownRows().size(), size_t(1));
        QCOMPARE(
            f.home.value(QStringLiteral("select count(*) from hy where id = ?"), {plain}).toInt(),
            0);
    }

    void operationsOpenTheirFormsBehindTheirGuards()
    {
        FormHome f;
        // No password, so the operations below reach their forms without the password dialog. The
        // second member keeps the default one for the later part.
        const int member =
            f.addMember(QStringLiteral("张三"), QStringLiteral("13800000001"), 0, {});
        f.addMember(QStringLiteral("李四"));
        Thy_frm form;
        form.show();
        select(form, member);

        // An operator without any rights: the recharge form must not open.
        logInAs(QStringLiteral("2"));
        action(form.operationsMenu(), "N_ChongZ")->trigger();
        QVERIFY(f.modals.opened().isEmpty());
        // The re-issue and the refund ask the members page's right.
        logInAs(QStringLiteral("2"), {rights::MemberRecharge});
        action(form.operationsMenu(), "N_BuHK")->trigger();
        action(form.operationsMenu(), "N_TuiK")->trigger();
        QVERIFY(f.modals.opened().isEmpty());
        QCOMPARE(f.messages.last(), QStringLiteral("您没有新增会员的权限"));
        logInAs(QStringLiteral("2"), {rights::MemberRecharge, rights::NewMember});
        action(form.operationsMenu(), "N_ChongZ")->trigger();
        action(form.operationsMenu(), "N_BuHK")->trigger();
        action(form.operationsMenu(), "N_TuiK")->trigger();
        action(form.viewsMenu(), "N_ChongCJL")->trigger();
        QCOMPARE(f.modals.opened(),
                 (QStringList{"Thychongmoney_frm", "Tbuka_frm", "THuiYTK_Frm", "Tchongsp_xx_frm"}));
        // Every form gets the member's id, and none is handed the password field. The records
        // view, opened last, gets the id a second time as its filter.
        for (const FakeModalRunner::Run& run : f.modals.runs()) {
            QCOMPARE(run.options.value(QStringLiteral("memberId")).toInt(), member);
            QVERIFY(!run.options.contains(QStringLiteral("mm")));
        }
        QCOMPARE(f.modals.runs().last().options.value(QStringLiteral("memberFilter")).toInt(),
                 member);

        // A member with a password is asked for it first; cancelled, nothing opens.
        f.modals.clear();
        select(form,
               f.home.value(QStringLiteral("select id from hy where mingcheng = '李四'")).toInt());
        // Each operation asks anew, hence two password dialogs and neither of the forms behind
        // them.
        action(form.operationsMenu(), "N_BuHK")->trigger();
        action(form.operationsMenu(), "N_ZhuanZ")->trigger();
        QCOMPARE(f.modals.opened(), (QStringList{"hy_pass_frm", "hy_pass_frm"}));

        // A stopped card opens no view.
        select(form, member);
        f.modals.clear();
        // Changed behind the list's back after the row was selected, so the action itself has to
        // notice the stopped card.
        f.home.exec(QStringLiteral("update hy set sfyinchang = 2 where id = ?"), {member});
        action(form.viewsMenu(), "N_CunCSP")->trigger();
        QVERIFY(f.modals.opened().isEmpty());
    }

    void phonesGoToTheSmsToolAndTheFile()
    {
        FormHome f;
        FakeOpener opener;
        f.addMember(QStringLiteral("张三"), QStringLiteral("13800000001"));
        f.addMember(QStringLiteral("李四"));
        f.addMember(QStringLiteral("王五"), QStringLiteral("13900000002"));
        Thy_frm form;
        form.show();
        action(form.operationsMenu(), "N_DuanXQF")->trigger();
        QCOMPARE(f.modals.opened(), QStringList{"TSMSFORM"});
        // The member without a phone keeps an empty place in the list for the SMS tool, three
        // entries for three members, while the file below leaves that member out and has two
        // lines.
        QCOMPARE(f.modals.runs().first().options.value(QStringLiteral("phoneList")).toStringList(),
                 (QStringList{"13800000001", "", "13900000002"}));

        action(form.operationsMenu(), "N_DaoCSJH")->trigger();
        const QString path = f.home.file(QStringLiteral("txt/note.txt"));
        QCOMPARE(opener.opened, QStringList{path});
        QFile file(path);
        // Opened without the Text flag, so the bytes are compared as stored: "\r\n" line ends
        // would fail on Windows too. The last number also ends with a line break.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("13800000001\n13900000002\n"));
    }

    void embeddedPageStaysOnEscape()
    {
        FormHome f;
        members::forms::registerMemberListForms();
        f.addMember(QStringLiteral("张三"));
        // The host is declared before the page, so the page is destroyed first and leaves its
        // parent; the other way round both the host and the unique_ptr would delete it.
        QWidget host;
        std::unique_ptr<QWidget> page = kit::createForm(QStringLiteral("Thy_frm"), &host);
        // A dialog stays a window of its own even with a parent. These flags make it a plain
        // child, and since changing them hides a widget, show must come afterwards.
        page->setWindowFlags(Qt::Widget);
        host.show();
        page->show();
        auto* form = qobject_cast<Thy_frm*>(page.get());
        QVERIFY(form);
        QCOMPARE(form->list()->model()->shownRows().size(), size_t(1));
        // A plain QDialog closes on Escape, and a key the view does not use travels up to it; as
        // an embedded page the form has to stay.
        QTest::keyClick(form->list()->view(), Qt::Key_Escape);
        QVERIFY(form->isVisible());
    }

    void importAsksForTheCardKindFirst()
    {
        FormHome f;
        // A bare dialog takes the picker's place. The answer below sets the two properties the
        // real picker leaves on acceptance, and the list form must hand them to the wizard as
        // options.
        kit::registerForm(QStringLiteral("Th_hy_fenlei"),
                          [](QWidget* parent, const kit::FormOptions&) {
                              return std::make_unique<QDialog>(parent);
                          });
        f.modals.answer(QStringLiteral("Th_hy_fenlei"), [](QDialog& picker) {
            picker.setProperty("cardKindId", 1);
            picker.setProperty("cardKindName", QStringLiteral("普通卡"));
            return int(QDialog::Accepted);
        });
        Thy_frm form;
        form.show();
        form.findChild<QPushButton*>(QStringLiteral("btnImport"))->click();
        QCOMPARE(f.modals.opened(), (QStringList{"Th_hy_fenlei", "Tkh_dr_frm"}));
        const kit::FormOptions options = f.modals.runs().last().options;
        QCOMPARE(options.value(QStringLiteral("cardKindId")).toInt(), 1);
        QCOMPARE(options.value(QStringLiteral("cardKindName")).toString(),
                 QStringLiteral("普通卡"));

        f.modals.clear();
        // A cancelled picker ends the import: the wizard does not open.
        f.modals.answer(QStringLiteral("Th_hy_fenlei"), int(QDialog::Rejected));
        form.findChild<QPushButton*>(QStringLiteral("btnImport"))->click();
        QCOMPARE(f.modals.opened(), QStringList{"Th_hy_fenlei"});
    }

    void frontDeskPickerKeepsAMemberAtTheDesk()
    {
        FormHome f;
        members::forms::registerMemberListForms();
        const int atDesk = f.addMember(QStringLiteral("张三"), {}, 12);
        const int free = f.addMember(QStringLiteral("李四"));
        QStringList refusals;
        // Plays the user for both calls of pickMember. It activates the member at the desk first;
        // if that is accepted, as for the points records, it stops there, otherwise it goes on to
        // the free one.
        f.modals.answer(QStringLiteral("Thy_frm"), [&](QDialog& dialog) {
            auto& form = static_cast<Thy_frm&>(dialog);
            // Nothing in this callback shows the form, so the rows are read here before
            // findViewRow looks for them.
            form.ReopenQuery();
            grid::ListModel* rows = form.list()->model();
            // rowActivated carries a row of the source data, while findViewRow gives the row as
            // shown, so the number is converted first.
            emit form.list()->rowActivated(rows->sourceRow(rows->findViewRow("id", atDesk)));
            // Copied between the two activations, so it holds just what the first one caused.
            refusals = f.messages.texts();
            if (form.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            emit form.list()->rowActivated(rows->sourceRow(rows->findViewRow("id", free)));
            return form.result();
        });
        const std::optional<int> picked =
            members::forms::pickMember(nullptr, members::PickMode::FrontDesk);
        QCOMPARE(refusals, QStringList{"请选择没有在消费的会员"});
        QCOMPARE(picked, std::optional<int>(free));

        f.messages.clear();
        // The same member with open bill 12 is accepted in this mode, and without a message.
        QCOMPARE(members::forms::pickMember(nullptr, members::PickMode::PointsRecords),
                 std::optional<int>(atDesk));
        QVERIFY(f.messages.texts().isEmpty());
    }
};

QTEST_MAIN(TestMemberListForm)
#include "test_member_list_form.moc"
