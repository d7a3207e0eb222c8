/*
 * Drives the shell's command table through shell::runCommand and checks who gets in, what opens
 * and what is said. A typical case logs an operator in, sets up a FakeMessenger and a
 * FakeModalRunner, runs a command by id, then compares the texts and the opened form ids with what
 * the table promises. The fakes are passed to nobody, so they have to exist before the command
 * runs. All cases share one database and one wiring of the forms, made once at the start, while
 * the operator is logged out after each case. The last case adds registrations that outlive it, so
 * the order of the slots matters.
 */
#include "Operators.h"
#include "core/Operator.h"
#include "shell/forms/CommandRunner.h"
#include "shell/forms/FormWiring.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace
{
// Collects pointers into the table itself, not copies, so commands() has to hand out one lasting
// container for them to stay good.
QList<const shell::Command*> formCommands()
{
    QList<const shell::Command*> out;
    for (const shell::Command& c : shell::commands())
        if (c.kind == shell::CommandKind::Form)
            out << &c;
    return out;
}
} // namespace

class TestCommands : public QObject
{
    Q_OBJECT
    TestHome m_home;

private Q_SLOTS:
    // Real forms are built with their data, so a fresh shop stands behind them.
    void initTestCase()
    {
        // The database has to be created before it can be opened. This home serves the whole
        // class, so whatever one case writes is still there for the next.
        m_home.createDatabase();
        m_home.open();
        shell::installForms();
    }
    // Qt Test calls this after each test function and after each data row, so
    // nobodyLoggedInIsRefused can count on an empty login without logging out itself.
    void cleanup() { clearCurrentOperator(); }

    void everyCommandIsWellFormed()
    {
        QSet<QString> ids;
        for (const shell::Command& c : shell::commands()) {
            // Looked up before the insert; the other way round each id would be found as its own
            // duplicate.
            QVERIFY2(!ids.contains(c.id), qPrintable(c.id));
            ids.insert(c.id);
            QVERIFY2(!c.caption.isEmpty(), qPrintable(c.id));
            if (c.kind == shell::CommandKind::Form)
                QVERIFY2(!c.formId.isEmpty(), qPrintable(c.id));
            // Asked apart from the kind: a command of another kind may go without a form id, but
            // one it does carry must be known to formIds().
            if (!c.formId.isEmpty())
                QVERIFY2(shell::formIds().contains(c.formId), qPrintable(c.formId));
        }
    }

    // Commands that need no right get no row, since there is no operator who could be refused for
    // lacking one.
    void refusedWithoutItsRight_data()
    {
        QTest::addColumn<QString>("id");
        for (const shell::Command* c : formCommands())
            if (!c->rights.isEmpty())
                QTest::newRow(qPrintable(c->id)) << c->id;
    }

    // Every right but the command's own: the refusal once and no form.
    void refusedWithoutItsRight()
    {
        QFETCH(QString, id);
        const shell::Command& c = shell::command(id);
        QList<int> others;
        // Rights are numbered 1 to 41 here. For a command with two of them the operator holds the
        // other 39. A right numbered higher has to raise this bound, or it is missing from the set
        // that must not open the command.
        for (int n = 1; n <= 41; ++n)
            if (!c.rights.contains(n))
                others << n;
        setCurrentOperator(operatorWith(others));
        FakeMessenger messages;
        FakeModalRunner runner;
        QCOMPARE(shell::runCommand(id, nullptr), int(QDialog::Rejected));
        // Comparing the whole list catches a second message as well as a wrong wording.
        QCOMPARE(messages.texts(), QStringList{shell::refusalText(c)});
        QVERIFY(runner.opened().isEmpty());
    }

    // One row for each pair of command and right: a command with two rights gives two rows, one
    // without rights gives none.
    void opensWithAnyOneOfItsRights_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("right");
        for (const shell::Command* c : formCommands())
            for (int right : c->rights)
                QTest::addRow("%s with %d", qPrintable(c->id), right) << c->id << right;
    }

    void opensWithAnyOneOfItsRights()
    {
        QFETCH(QString, id);
        QFETCH(int, right);
        // A single right is held, which shows that the rights of a command are alternatives and
        // need not all be there.
        setCurrentOperator(operatorWith({right}));
        FakeMessenger messages;
        FakeModalRunner runner;
        const shell::Command& c = shell::command(id);
        // The answer is laid down before the run. Its Accepted has to come back as the result of
        // runCommand, so the dialog's result is passed on to the caller.
        runner.answer(c.formId, QDialog::Accepted);
        QCOMPARE(shell::runCommand(id, nullptr), int(QDialog::Accepted));
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(runner.opened(), QStringList{c.formId});
        // The options written in the table must reach the form unchanged; forms shared by several
        // commands may depend on them.
        QCOMPARE(runner.runs().first().options, c.options);
    }

    // The administrator opens everything; an operator without any right only
    // the commands that need none. A form not built yet is a placeholder.
    void administratorOpensEveryCommand()
    {
        // The level is matched by case: "a" is the administrator, while "A" counts as an operator
        // who holds nothing. Both rounds get fakes of their own, so the lists start empty.
        for (const QString& level : {QStringLiteral("a"), QStringLiteral("A")}) {
            setCurrentOperator(operatorWith({}, level));
            FakeMessenger messages;
            FakeModalRunner runner;
            QStringList expected;
            // The expected ids are gathered in table order and with repeats, so opened() must
            // agree in order and number, not just in content.
            for (const shell::Command* c : formCommands()) {
                shell::runCommand(c->id, nullptr);
                if (level == QLatin1String("a") || c->rights.isEmpty())
                    expected << c->formId;
            }
            QCOMPARE(runner.opened(), expected);
            // Only checked for "a", because with "A" each command that needs a right leaves its
            // refusal in the messages.
            if (level == QLatin1String("a"))
                QVERIFY(messages.texts().isEmpty());
        }
    }

    void nobodyLoggedInIsRefused()
    {
        FakeMessenger messages;
        FakeModalRunner runner;
        shell::runCommand(QStringLiteral("N7Click"), nullptr);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("您没有权限操作此选项")});
        QVERIFY(runner.opened().isEmpty());
    }

    // A placeholder names what the operator chose (the command's caption,
    // the same form under another menu caption included), never a form id;
    // its title is the form's own caption.
    void placeholderNamesTheCommand_data()
    {
        QTest::addColumn<QString>("commandId");
        QTest::addColumn<QString>("formId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("menu item") << "N21Click"
                                   << "Tcon_frm"
                                   << "“数据库连接”尚在建设中，暂不能使用。"
                                   << "数据库连接";
        QTest::newRow("page button") << "RzBmpButton43"
                                     << "ClearAllData"
                                     << "“清除所有数据”尚在建设中，暂不能使用。"
                                     << "清除所有数据";
        QTest::newRow("the same form from the menu") << "N24Click"
                                                     << "ClearAllData"
                                                     << "“清空所有数据”尚在建设中，暂不能使用。"
                                                     << "清除所有数据";
        // Opened by id, as the member page opens its operations: the caption is
        // the command's that names the form.
        QTest::newRow("opened without a command") << ""
                                                  << "Tcon_frm"
                                                  << "“数据库连接”尚在建设中，暂不能使用。"
                                                  << "数据库连接";
        // No command names this form id, so there is no caption to put in quotes: the text and the
        // title both fall back on general wording.
        QTest::newRow("an id nobody knows") << ""
                                            << "Tnobody_frm"
                                            << "此功能尚在建设中，暂不能使用。"
                                            << "尚在建设中";
    }
    void placeholderNamesTheCommand()
    {
        QFETCH(QString, commandId);
        QFETCH(QString, formId);
        QFETCH(QString, text);
        QFETCH(QString, title);
        setCurrentOperator(operatorWith({}, QStringLiteral("a")));
        FakeModalRunner runner;
        QString shownText;
        QString shownTitle;
        // The title and the label are copied out in here because this callback is where the test
        // is handed the dialog.
        runner.answer(formId, [&](QDialog& dialog) {
            shownTitle = dialog.windowTitle();
            // Without such a label shownText stays empty and the comparison below fails, as no row
            // expects an empty text.
            if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblPlaceholder")))
                shownText = label->text();
            return int(QDialog::Rejected);
        });
        // An empty command id marks the rows that open the form directly by its id, with no
        // command running while the placeholder is made.
        if (commandId.isEmpty())
            kit::openForm(formId, nullptr, {{QStringLiteral("id"), 7}});
        else
            shell::runCommand(commandId, nullptr);
        QCOMPARE(runner.opened(), QStringList{formId});
        QVERIFY(runner.runs().first().placeholder);
        QCOMPARE(shownText, text);
        QCOMPARE(shownTitle, title);
        QVERIFY(!shownText.contains(formId));
        // After the run no command may still count as running, whichever of the two ways the form
        // was opened.
        QVERIFY(!shell::runningCommand());
    }

    // Forms that exist are wired in: the page button and the menu item open them.
    void builtFormsReplaceTheirPlaceholders_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("formId");
        QTest::newRow("会员卡设置") << "RzBmpButton30"
                                    << "Thycard_frm";
        QTest::newRow("商品设置") << "N7Click"
                                  << "Tzp_frm";
        QTest::newRow("自定义结账设置") << "RzBmpButton41"
                                        << "Tsz_xsjz_frm";
        QTest::newRow("员工提成设置") << "RzBmpButton28"
                                      << "Tywy_tc_frm";
        QTest::newRow("充值方式及规则设置") << "RzBmpButton31"
                                            << "Tchongmoneygz_frm";
        QTest::newRow("员工提成查看") << "RzBmpButton33"
                                      << "Tygtc_ck_frm";
        QTest::newRow("会员消费查看") << "N17Click"
                                      << "Txs_ck_frm";
        QTest::newRow("销售详情") << "RzBmpButton35"
                                  << "Txs_xiangqing_frm";
        // This row and the next reach the same form by a page button and a menu item. Both are
        // run, so that neither entrance can be left on a placeholder unnoticed.
        QTest::newRow("短信提示设置") << "RzBmpButton38"
                                      << "TSMSInfo_frm";
        QTest::newRow("短信设置") << "N33Click"
                                  << "TSMSInfo_frm";
    }

    void builtFormsReplaceTheirPlaceholders()
    {
        QFETCH(QString, id);
        QFETCH(QString, formId);
        setCurrentOperator(operatorWith({}, QStringLiteral("a")));
        FakeModalRunner runner;
        runner.answer(formId, QDialog::Rejected);
        shell::runCommand(id, nullptr);
        QCOMPARE(runner.opened(), QStringList{formId});
        // opened() alone would not do: a placeholder is listed there under the same form id, and
        // this flag tells the two apart.
        QVERIFY(!runner.runs().first().placeholder);
    }

    // The wording belongs to the command, so it can be read with nobody logged in and nothing run.
    // One command has a refusal of its own, the other shows the general one.
    void pageCommandsCarryTheirRefusal()
    {
        QCOMPARE(shell::refusalText(shell::command(QStringLiteral("btnHuiYGLClick"))),
                 QStringLiteral("您没有新增会员的权限"));
        QCOMPARE(shell::refusalText(shell::command(QStringLiteral("btnYingYQTClick"))),
                 QStringLiteral("您没有权限操作此选项"));
    }

    // Runs last: the registrations stay for the rest of the program.
    void aRegisteredFormOrActionReplacesThePlaceholder()
    {
        // One right for the form and one for the action; without them the commands would be
        // refused before either registration is reached.
        setCurrentOperator(operatorWith({rights::StaffSetup, rights::ClearBusinessData}));
        FakeModalRunner runner;
        // The factory gives the dialog away as a unique_ptr, so whoever calls it owns the form.
        kit::registerForm(QStringLiteral("Tzy_frm"), [](QWidget* parent, const kit::FormOptions&) {
            auto form = std::make_unique<QDialog>(parent);
            form->setObjectName(QStringLiteral("Tzy_frm"));
            return form;
        });
        shell::runCommand(QStringLiteral("RzBmpButton29"), nullptr);
        QCOMPARE(runner.opened(), QStringList{QStringLiteral("Tzy_frm")});
        QVERIFY(!runner.runs().first().placeholder);

        int cleared = 0;
        // The action holds a reference to the local counter and stays registered after this
        // function returns, so nothing may run these two commands afterwards.
        shell::registerAction(QStringLiteral("ClearBusinessData"),
                              [&](QWidget*, const kit::FormOptions&) { return ++cleared; });
        shell::runCommand(QStringLiteral("N23Click"), nullptr);
        shell::runCommand(QStringLiteral("RzBmpButton42"), nullptr);
        // The menu item and the page button both lead to the one action, so the counter goes from
        // 0 to 1 to 2.
        QCOMPARE(cleared, 2);
        // Still just the form opened above: an action runs without a dialog.
        QCOMPARE(runner.opened().size(), 1);
    }
};

// The class with its Q_OBJECT stands in a source file and not in a header, so the moc output has
// to be included after it.
QTEST_MAIN(TestCommands)
#include "test_commands.moc"
