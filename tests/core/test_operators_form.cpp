/*
 * Runs the operator list and the add and modify forms against a real database, pressing their
 * buttons and then comparing the stored rows and the recorded messages. FormHome gives each test
 * the same two operators and logs in a third person of level "a"; tests about lower levels log in
 * again on top of that. Dialogs that the list opens go through FakeModalRunner, which records
 * their ids and can play a scripted answer. The rights tests follow one path: stored string to
 * tree, ticks on the tree, OK, and back to the stored string.
 */
#include "core/Operator.h"
#include "core/OperatorRights.h"
#include "core/Operators.h"
#include "core/RightsCatalogue.h"
#include "core/forms/TlogpassForms.h"
#include "core/forms/Tlogpass_add_frm.h"
#include "core/forms/Tlogpass_frm.h"
#include "core/forms/Tlogpass_modf_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace
{
// An operator whose name no row of the operators table carries.
void logInAsSomeone(const QString& qx, const QList<int>& granted = {})
{
    logInAs(qx, granted, QStringLiteral("someone"));
}

// Looks through groups and rights alike and insists on exactly one match. A missing or doubled
// caption aborts the run, since ticking some other node would make the later comparison
// meaningless.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& caption)
{
    const QList<QTreeWidgetItem*> found =
        tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.size() != 1)
        qFatal("no single node %s", qPrintable(caption));
    return found.first();
}

// Collects the right numbers of one group in catalogue order; an empty group name selects the
// whole catalogue.
QList<int> numbersOf(const QString& group)
{
    QList<int> numbers;
    for (const rights::Right& right : rights::catalogue())
        if (group.isEmpty() || right.group == group)
            numbers << right.number;
    return numbers;
}

// The administrator (id 1) and a clerk (id 2, level "0", right 1).
struct FormHome {
    FakeMessenger messages;
    FakeModalRunner runner;
    TestHome home;
    FormHome()
    {
        home.createDatabase();
        home.open();
        // The clerk's qxext is a single character: a string shorter than the number of rights is
        // valid input, and the rights past its end are not held.
        home.exec(QStringLiteral("insert into log (id, name, password, memo, qx, qxext) "
                                 "values (2, 'clerk', '', '前台', '0', '1')"));
        logInAsSomeone(QStringLiteral("a"));
    }
    // Returns the row as it is in the table now, so changes made by SQL must come before the call.
    // The id has to exist, because the result is dereferenced at once.
    operators::OperatorRow row(int id)
    {
        return *operators::loadOperator(home.dm().database(), id);
    }
    QString field(const QString& column, int id)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the id
        // is bound. Callers pass fixed column names.
        return home.value(QStringLiteral("select %1 from log where id = ?").arg(column), {id})
            .toString();
    }
};
} // namespace

class TestOperatorsForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { clearCurrentOperator(); }

    // What the tree's ticks store as the rights string.
    void rightsStringFromTheTree_data()
    {
        QTest::addColumn<QString>("storedQx"); // empty: through the add form
        QTest::addColumn<QString>("storedRights");
        QTest::addColumn<bool>("orphan");
        QTest::addColumn<QStringList>("tickGroups");
        QTest::addColumn<QList<int>>("tickRights");
        QTest::addColumn<QList<int>>("expected");

        const QString trade = rights::groups()[1];
        QTest::newRow("a ticked group") << QString() << QString() << false << QStringList{trade}
                                        << QList<int>{} << numbersOf(trade);
        QTest::newRow("rights 1 and 41") << QString() << QString() << false << QStringList{}
                                         << QList<int>{1, 41} << QList<int>{1, 41};
        // Character n of the string stands for right n, counted from 1: the ones at places 2, 5
        // and 30 give the expected list.
        QTest::newRow("a 30-character qxext kept")
            << "0"
            << "010010000000000000000000000001" << false << QStringList{} << QList<int>{}
            << QList<int>{2, 5, 30};
        // Right 41 lies beyond the 30 stored characters, so saving has to lengthen the string and
        // still keep the three old rights.
        QTest::newRow("a 30-character qxext ticked further")
            << "1"
            << "010010000000000000000000000001" << false << QStringList{} << QList<int>{41}
            << QList<int>{2, 5, 30, 41};
        // The stored string grants right 1 alone, yet level "a" is expected to come out with the
        // full catalogue.
        QTest::newRow("the administrator has every right")
            << "a"
            << "1" << false << QStringList{} << QList<int>{} << numbersOf({});
        // The extra pass row points to a parent that is not there. The form must report this and
        // still offer every catalogue group for ticking.
        QTest::newRow("an orphan right stops the tree, the rest still ticks")
            << QString() << QString() << true << QStringList{rights::groups()} << QList<int>{}
            << numbersOf({});
    }
    void rightsStringFromTheTree()
    {
        QFETCH(QString, storedQx);
        QFETCH(QString, storedRights);
        QFETCH(bool, orphan);
        QFETCH(QStringList, tickGroups);
        QFETCH(QList<int>, tickRights);
        QFETCH(QList<int>, expected);

        FormHome f;
        // The row has to be in place before the form is built, because the message is checked
        // right after construction.
        if (orphan)
            f.home.exec(QStringLiteral("insert into pass (id, pid, name, compass) "
                                       "values (1000, 999, '孤立权限', 42)"));
        std::unique_ptr<TlogpassEditor> form;
        // Both routes end at this id: the modify route inserts it outright, and the add route is
        // expected to get it as the next one after 1 and 2.
        int id = 3;
        if (storedQx.isEmpty()) {
            form = std::make_unique<Tlogpass_add_frm>();
            child<QLineEdit>(*form, "pname")->setText(QStringLiteral("new"));
        } else {
            f.home.exec(QStringLiteral("insert into log (id, name, password, qx, qxext) "
                                       "values (3, 'tested', '', ?, ?)"),
                        {storedQx, storedRights});
            // The form works from a row read after the insert above.
            form = std::make_unique<Tlogpass_modf_frm>(f.row(3));
        }
        // Comparing with the flag checks both directions: the message appears for an orphan and
        // stays away otherwise.
        QCOMPARE(f.messages.texts().contains(operators::brokenOrderMessage), orphan);
        QTreeWidget* tree = form->rightsTree();
        // Only the group node is ticked here; its rights must follow by the tree's own handling,
        // as the expected list names the single rights.
        for (const QString& group : tickGroups)
            node(tree, group)->setCheckState(0, Qt::Checked);
        for (int number : tickRights)
            node(tree, rights::byNumber(number)->caption)->setCheckState(0, Qt::Checked);
        child<QPushButton>(*form, "btnOk")->click();

        QCOMPARE(form->result(), int(QDialog::Accepted));
        const QString stored = f.field(QStringLiteral("qxext"), id);
        // Whatever length was loaded, even 30 characters, a save writes the full length.
        QCOMPARE(stored.size(), Tlog::rightsLength);
        QCOMPARE(stored, operators::rightsString(QSet<int>(expected.begin(), expected.end())));
        // Saving the rights must leave the level alone. The add route has no earlier level to
        // compare with.
        if (!storedQx.isEmpty())
            QCOMPARE(f.field(QStringLiteral("qx"), id), storedQx);
    }

    void groupsShowTheStateOfTheirRights()
    {
        FormHome f;
        // Rights 1 to 7 are the first group: all of it, plus one of the second.
        f.home.exec(QStringLiteral("update log set qxext = '111111110' where id = 2"));
        // Of the nine characters the first eight are ones: rights 1 to 7 fill the first group,
        // right 8 falls in the second, and nothing reaches the third.
        Tlogpass_modf_frm form(f.row(2));
        QTreeWidget* tree = form.rightsTree();
        QCOMPARE(node(tree, rights::groups()[0])->checkState(0), Qt::Checked);
        QCOMPARE(node(tree, rights::groups()[1])->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(node(tree, rights::groups()[2])->checkState(0), Qt::Unchecked);
        QVERIFY(tree->isEnabled());
        // The form is not shown in this test, so isVisible would be false for every child;
        // isHidden tells whether the box itself was hidden.
        QVERIFY(!child<QGroupBox>(form, "RadioGroup1")->isHidden());
        QCOMPARE(child<QLineEdit>(form, "pname")->text(), QStringLiteral("clerk"));
        QCOMPARE(child<QLineEdit>(form, "beizhu")->text(), QStringLiteral("前台"));
        QVERIFY(child<QLineEdit>(form, "pass")->text().isEmpty());
    }

    void administratorTreeIsOutOfReach()
    {
        FormHome f;
        Tlogpass_modf_frm form(f.row(1));
        QTreeWidget* tree = form.rightsTree();
        QVERIFY(!tree->isEnabled());
        QVERIFY(child<QGroupBox>(form, "RadioGroup1")->isHidden());
        // Ticked and opened groups let the administrator's rights be read although the disabled
        // tree takes no clicks.
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            QCOMPARE(tree->topLevelItem(g)->checkState(0), Qt::Checked);
            QVERIFY(tree->topLevelItem(g)->isExpanded());
        }
    }

    void levelOneShowsItsRadio()
    {
        FormHome f;
        f.home.exec(QStringLiteral("update log set qx = '1' where id = 2"));
        Tlogpass_modf_frm form(f.row(2));
        QVERIFY(child<QRadioButton>(form, "RadioGroup1_1")->isChecked());
        // Nothing was changed, so this save must write back the level it loaded. A radio button
        // that failed to show level "1" would turn up here as another stored value.
        child<QPushButton>(form, "btnOk")->click();
        QCOMPARE(f.messages.last(), QStringLiteral("修改成功"));
        QCOMPARE(f.field(QStringLiteral("qx"), 2), QStringLiteral("1"));
    }

    void addRefusesATakenNameAndStays()
    {
        FormHome f;
        Tlogpass_add_frm form;
        // The table holds "clerk", so the check for a taken name has to ignore case.
        child<QLineEdit>(form, "pname")->setText(QStringLiteral("CLERK"));
        child<QPushButton>(form, "btnOk")->click();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("登陆账号不能重复")});
        // A QDialog's result is Rejected until it is finished, so this shows that the form has not
        // accepted. The same form is then used for a second try.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        child<QLineEdit>(form, "pname")->setText(QStringLiteral("wang"));
        child<QLineEdit>(form, "pass")->setText(QStringLiteral("pw"));
        child<QPushButton>(form, "btnOk")->click();
        QCOMPARE(f.messages.last(), QStringLiteral("添加成功"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // No level was chosen in the form, so "0" is what a new operator gets by default.
        QCOMPARE(f.field(QStringLiteral("qx"), form.savedId()), QStringLiteral("0"));
    }

    void listEnablesButtonsBySelection()
    {
        FormHome f;
        Tlogpass_frm form(f.home.dm());
        QCOMPARE(form.windowTitle(), QStringLiteral("权限管理"));
        QTreeWidget* tree = form.operatorsTree();
        QCOMPARE(tree->topLevelItemCount(), 2);
        auto* modify = child<QPushButton>(form, "btnModify");
        auto* remove = child<QPushButton>(form, "btnDelete");
        // The list selects its first row by itself, which is why the buttons already have a state
        // before any click.
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("admin"));
        QVERIFY(modify->isEnabled());
        // The administrator may be modified but not deleted.
        QVERIFY(!remove->isEnabled());
        tree->setCurrentItem(tree->topLevelItem(1));
        QVERIFY(modify->isEnabled());
        QVERIFY(remove->isEnabled());
        tree->setCurrentItem(nullptr);
        QVERIFY(!modify->isEnabled());
        QVERIFY(!remove->isEnabled());
        // A disabled button ignores click(), so it is enabled by hand to reach the handler's own
        // check for an empty selection.
        remove->setEnabled(true);
        remove->click();
        QCOMPARE(f.messages.last(), QStringLiteral("请选择要删除的操作员"));
        QCOMPARE(f.home.value(QStringLiteral("select count(*) from log")).toInt(), 2);
    }

    void listDeletesWithTheDeleteCheck()
    {
        FormHome f;
        // Both logins in this test hold the same right and differ only in level: "1" is refused
        // the deletion and "0" may delete.
        logInAsSomeone(QStringLiteral("1"), {rights::OperatorSetup});
        Tlogpass_frm form(f.home.dm());
        form.operatorsTree()->setCurrentItem(form.operatorsTree()->topLevelItem(1));
        child<QPushButton>(form, "btnDelete")->click();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("您没有对数据进行删除的权限")});
        QCOMPARE(form.operatorsTree()->topLevelItemCount(), 2);

        // The form stays open while the operator changes, so the check must look at who is logged
        // in when the button is pressed.
        logInAsSomeone(QStringLiteral("0"), {rights::OperatorSetup});
        form.operatorsTree()->setCurrentItem(form.operatorsTree()->topLevelItem(1));
        child<QPushButton>(form, "btnDelete")->click();
        QCOMPARE(form.operatorsTree()->topLevelItemCount(), 1);
        QCOMPARE(f.home.value(QStringLiteral("select count(*) from log")).toInt(), 1);
    }

    void onlyAnAdministratorOpensTheAdministrator()
    {
        FormHome f;
        logInAsSomeone(QStringLiteral("0"), {rights::OperatorSetup});
        Tlogpass_frm form(f.home.dm());
        // The administrator's row is the current one from the start, so this click asks to open
        // it.
        child<QPushButton>(form, "btnModify")->click();
        QCOMPARE(f.messages.texts(), QStringList{operators::administratorOnly});
        // The refusal has to come before the dialog is opened, not from inside it.
        QVERIFY(f.runner.opened().isEmpty());

        // His own row of clerk he may open; the list comes back on the same node.
        form.operatorsTree()->setCurrentItem(form.operatorsTree()->topLevelItem(1));
        child<QPushButton>(form, "btnModify")->click();
        QCOMPARE(f.runner.opened(), QStringList{QStringLiteral("logpass_modf_frm")});
        QCOMPARE(form.operatorsTree()->currentItem()->text(0), QStringLiteral("clerk"));
    }

    void addFromTheListFillsItAgain()
    {
        FormHome f;
        Tlogpass_frm form(f.home.dm());
        // The script must be registered before the click, because the runner plays it while btnAdd
        // is still being handled. It fills in and confirms the real add form, so the new row truly
        // reaches the table.
        f.runner.answer(QStringLiteral("logpass_add_frm"), [](QDialog& dialog) {
            child<QLineEdit>(dialog, "pname")->setText(QStringLiteral("wang"));
            child<QPushButton>(dialog, "btnOk")->click();
            return dialog.result();
        });
        child<QPushButton>(form, "btnAdd")->click();
        QCOMPARE(f.runner.opened(), QStringList{QStringLiteral("logpass_add_frm")});
        QCOMPARE(form.operatorsTree()->topLevelItemCount(), 3);
        // The new operator comes after the two existing ones once the list has been filled again.
        QCOMPARE(form.operatorsTree()->topLevelItem(2)->text(0), QStringLiteral("wang"));
    }

    void registeredById()
    {
        FormHome f;
        // Registration has to come first, since createForm is given nothing but a name. That name
        // carries the leading T, unlike the ids the modal runner records.
        core::forms::registerOperatorForms();
        std::unique_ptr<QWidget> form = kit::createForm(QStringLiteral("Tlogpass_frm"), nullptr);
        // The cast gives null both for a missing form and for one of another class.
        QVERIFY(qobject_cast<Tlogpass_frm*>(form.get()));
    }
};

QTEST_MAIN(TestOperatorsForm)
#include "test_operators_form.moc"
