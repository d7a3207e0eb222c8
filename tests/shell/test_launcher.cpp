/*
 * Drives the launcher window from its login to the closing question, with fakes in place of
 * message boxes and modal forms. A fixture supplies the database and a scripted login, and its
 * show waits until that login has run, because buttons, menu and timer depend on who came in. From
 * there the tests click areas and menu items and read the state of the main window that the
 * launcher creates on demand. The exit handler is replaced once for the whole class.
 */
#include "Operators.h"
#include "core/Operator.h"
#include "kit/IniStore.h"
#include "kit/Messenger.h"
#include "kit/ProcessExit.h"
#include "shell/Branding.h"
#include "shell/LauncherRules.h"
#include "shell/forms/FormWiring.h"
#include "shell/forms/TForm2.h"
#include "shell/forms/TMainForm_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace
{
// Lists the number of each right in the catalogue. Operators in this program hold them all, so
// that differences between them come from the level alone.
QList<int> everyRight()
{
    QList<int> all;
    for (const rights::Right& right : rights::catalogue())
        all << right.number;
    return all;
}

// Turns a request to end the process into an exception that carries the exit code; a real exit
// would take the test program down with it.
[[noreturn]] void throwingExit(int code)
{
    throw kit::ProcessExited{code};
}

// A home with a database, fakes for every box and form, and a login that
// lets the operator of `level` in (or ends as `loginResult` says).
struct Fixture {
    // Prepares all that the launcher needs before it is shown. Declare the fixture ahead of the
    // launcher: locals are destroyed in reverse, so the window goes first, while its database and
    // the fakes still stand.
    explicit Fixture(const QString& level = QStringLiteral("a"),
                     int loginResult = QDialog::Accepted)
    {
        home.createDatabase();
        home.open();
        // The answer runs later, when the launcher asks for the login, so level and result are
        // captured by value. The operator is set only on Accepted; any other result leaves nobody
        // logged in.
        runner.answer(QStringLiteral("Tlog_frm"), [level, loginResult](QDialog&) {
            if (loginResult == QDialog::Accepted)
                setCurrentOperator(operatorWith(everyRight(), level));
            return loginResult;
        });
    }
    ~Fixture() { clearCurrentOperator(); }

    // Shows the launcher and waits for its login to have run.
    void show(TForm2& launcher)
    {
        launcher.show();
        // The login may come only after show has returned, from the event loop, so this waits for
        // it and handles events meanwhile. If it never comes, the failure returns from this helper
        // only.
        QTRY_VERIFY(runner.opened().contains(QStringLiteral("Tlog_frm")));
        // The wait can end as soon as the login is recorded; this further round lets events queued
        // by then take effect.
        QCoreApplication::processEvents();
    }

    TestHome home;
    FakeMessenger messages;
    FakeModalRunner runner;
};

// What the main window looks like after an area was opened, as one value, so that two ways of
// opening it can be compared in a single step.
struct AreaState {
    QString caption;
    bool frameless = false;
    bool topPanel = false;
    int page = -1;
    bool operator==(const AreaState&) const = default;
};

// Reads the state from the launcher's main window, which has to exist already: mainWindow is null
// until something needs it.
AreaState stateOf(const TForm2& launcher)
{
    TMainForm_frm* main = launcher.mainWindow();
    // isHidden asks for the panel's own state. isVisible would be false for as long as the main
    // window is not on screen, whatever the panel's setting.
    return {main->windowTitle(), bool(main->windowFlags() & Qt::FramelessWindowHint),
            !main->topPanel()->isHidden(), main->currentPage()};
}
} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The exit handler is set before any launcher exists, and the forms are installed once because
    // they are shared by all tests.
    void initTestCase()
    {
        kit::setExitHandler(&throwingExit);
        shell::installForms();
    }

    void areaPictureActsAsItsButton_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("frameless");
        QTest::addColumn<int>("page");
        // Tags follow the order of the areas, while the pages have numbers of their own: tag 0
        // leads to page 4, tag 1 to page 0.
        QTest::newRow("营业前台") << 0 << QStringLiteral("营业前台") << false << 4;
        QTest::newRow("会员消费") << 1 << QStringLiteral("会员消费") << false << 0;
        QTest::newRow("会员管理") << 2 << QStringLiteral("会员管理") << false << 1;
        QTest::newRow("统计报表") << 3 << QStringLiteral("统计报表") << true << 2;
        QTest::newRow("基础设置") << 4 << QStringLiteral("基础设置") << true << 5;
        QTest::newRow("系统设置") << 5 << QStringLiteral("系统设置") << true << 3;
    }

    // Clicking the picture of an area has to do the same as pressing its button. Both are tried on
    // a launcher of their own, then compared with each other and with the row.
    void areaPictureActsAsItsButton()
    {
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QFETCH(bool, frameless);
        QFETCH(int, page);
        const shell::Area* area = shell::areaByTag(tag);
        QList<AreaState> states;
        for (const QString& control : {area->pictureName, area->buttonName}) {
            // A fresh fixture and launcher for each control, so the second click does not find the
            // main window left by the first.
            Fixture fixture;
            TForm2 launcher;
            fixture.show(launcher);
            // Drops the recorded login, so that the list holds only what the click opens.
            fixture.runner.clear();
            QWidget* clicked = launcher.findChild<QWidget*>(control);
            QVERIFY2(clicked, qPrintable(control));
            QTest::mouseClick(clicked, Qt::LeftButton);
            QCOMPARE(fixture.runner.opened(), QStringList{QStringLiteral("TMainForm_frm")});
            states << stateOf(launcher);
        }
        QCOMPARE(states[0], states[1]);
        // The frameless value is used twice: the top panel is shown exactly when the window has no
        // border.
        QCOMPARE(states[0], (AreaState{caption, frameless, frameless, page}));
    }

    // Both areas use the same main window, so the second has to undo what the first set up: the
    // border goes, the panel appears, and the title picture is replaced by the launcher's own.
    void reportsAfterFrontDeskTakeTheBorderOff()
    {
        Fixture fixture;
        TForm2 launcher;
        fixture.show(launcher);
        launcher.findChild<QPushButton*>(QStringLiteral("btnYingYQT"))->click();
        QCOMPARE(stateOf(launcher), (AreaState{QStringLiteral("营业前台"), false, false, 4}));
        launcher.findChild<QPushButton*>(QStringLiteral("btnTongJBB"))->click();
        QCOMPARE(stateOf(launcher), (AreaState{QStringLiteral("统计报表"), true, true, 2}));
        const QImage handed = launcher.mainWindow()->titlePicture()->pixmap().toImage();
        const QImage own =
            launcher.findChild<QLabel*>(QStringLiteral("imgTJTitle"))->pixmap().toImage();
        // Two null images compare equal, so without this check a missing picture on both sides
        // would pass.
        QVERIFY(!handed.isNull());
        QCOMPARE(handed, own);
        // The front desk is kept until the window closes.
        QVERIFY(launcher.mainWindow()->frontDesk());
    }

    void menuFollowsTheOperator_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("userManagement");
        QTest::newRow("administrator") << QStringLiteral("a") << true;
        QTest::newRow("operator") << QStringLiteral("0") << false;
        QTest::newRow("upper-case A is no administrator") << QStringLiteral("A") << false;
    }

    // Compares the visible menu items, in their order, with the list for the operator's level. N14
    // is the one item that only the administrator sees.
    void menuFollowsTheOperator()
    {
        QFETCH(QString, level);
        QFETCH(bool, userManagement);
        Fixture fixture(level);
        TForm2 launcher;
        fixture.show(launcher);
        QStringList shown;
        // Separators are skipped here; menuSeparatorsStandInTheirPlaces looks at them.
        for (QAction* action : launcher.menu()->actions())
            if (!action->isSeparator() && action->isVisible())
                shown << action->objectName();
        QStringList expected{"N7",  "N8",  "N9",  "N14", "N18", "N29", "N23", "N24", "N34", "N26",
                             "N30", "N31", "IC1", "M11", "N32", "N33", "N37", "N36", "N1"};
        if (!userManagement)
            expected.removeOne(QStringLiteral("N14"));
        QCOMPARE(shown, expected);
    }

    // Every separator in its place: the one after the hidden "数据库连接"
    // stays, the one after the three hidden report items goes with them.
    void menuSeparatorsStandInTheirPlaces()
    {
        Fixture fixture;
        TForm2 launcher;
        fixture.show(launcher);
        QStringList items;
        for (QAction* action : launcher.menu()->actions()) {
            // Separators become a bar and hidden entries are put in brackets, so a hidden
            // separator reads "(|)". One string then shows order, kind and visibility together.
            const QString mark = action->isSeparator() ? QStringLiteral("|") : action->objectName();
            items << (action->isVisible() ? mark : QLatin1Char('(') + mark + QLatin1Char(')'));
        }
        QCOMPARE(items.join(QLatin1Char(' ')),
                 QStringLiteral("N7 N8 N9 | (N17) (N11) (N12) (|) N14 N18 N29 | (N21) | N23 N24 "
                                "N34 | N26 N30 N31 IC1 M11 N32 N33 | N37 N36 N1"));
    }

    void menuItemsRunTheMainWindowsCommands()
    {
        Fixture fixture;
        TForm2 launcher;
        fixture.show(launcher);
        fixture.runner.clear();
        // N1 has to come first: it opens its form without a main window. N8 creates that window,
        // and it then stays, so the check for null would no longer hold afterwards.
        launcher.menu()->findChild<QAction*>(QStringLiteral("N1"))->trigger();
        QVERIFY(!launcher.mainWindow());
        launcher.menu()->findChild<QAction*>(QStringLiteral("N8"))->trigger();
        QVERIFY(launcher.mainWindow());
        launcher.menu()->findChild<QAction*>(QStringLiteral("N18"))->trigger();
        QCOMPARE(fixture.runner.opened(),
                 (QStringList{"TAboutCompFrm", "Thycard_frm", "TFbackup"}));
    }

    void aLoginNotAnsweredStopsTheShowing_data()
    {
        // The 2 is a result that is neither Accepted nor Rejected. Both rows expect the same
        // outcome, so the launcher has to test for success and not for one kind of failure.
        QTest::addColumn<int>("result");
        QTest::newRow("window closed (ignore)") << 2;
        QTest::newRow("rejected") << int(QDialog::Rejected);
    }

    void aLoginNotAnsweredStopsTheShowing()
    {
        QFETCH(int, result);
        Fixture fixture(QStringLiteral("a"), result);
        TForm2 launcher;
        fixture.show(launcher);
        // With nobody logged in, the buttons stay disabled and the navigation timer does not
        // start.
        QVERIFY(!launcher.findChild<QPushButton*>(QStringLiteral("btnHuiYXF"))->isEnabled());
        QVERIFY(!launcher.findChild<QPushButton*>(QStringLiteral("RzBmpButton8"))->isEnabled());
        QVERIFY(!launcher.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        // The picture is a second way into the area beside the button, so it has to be dead as
        // well.
        QTest::mouseClick(launcher.findChild<QWidget*>(QStringLiteral("imgHuiYXF")),
                          Qt::LeftButton);
        QVERIFY(!launcher.mainWindow());
    }

    void navigationOpensOnceWhenTishiIsOn_data()
    {
        QTest::addColumn<bool>("tishi");
        QTest::newRow("tishi on") << true;
        QTest::newRow("tishi off") << false;
    }

    void navigationOpensOnceWhenTishiIsOn()
    {
        QFETCH(bool, tishi);
        Fixture fixture;
        // The setting is written before the launcher is built and shown, so that it is in place
        // whenever the launcher reads it.
        fixture.home.dm().settings().writeBool(QStringLiteral("tishi"), QStringLiteral("tishi"),
                                               tishi);
        TForm2 launcher;
        fixture.show(launcher);
        auto* timer = launcher.findChild<QTimer*>(QStringLiteral("Timer1"));
        QCOMPARE(timer->isActive(), tishi);
        QCOMPARE(timer->interval(), 1000);
        if (tishi) {
            // The slot is called directly instead of waiting a second for the timer. The second
            // call stands for a tick too many, which has to open nothing.
            launcher.Timer1Timer();
            launcher.Timer1Timer();
            QVERIFY(!timer->isActive());
        }
        // Only this form is counted, because the login is in the list as well.
        QCOMPARE(fixture.runner.opened().count(QStringLiteral("Tdaohang_frm")), tishi ? 1 : 0);
    }

    // The launcher and the main window share one gate: whichever timer
    // ticks first opens the navigation window, and nothing opens it again.
    void navigationOpensOnceWithTheMainWindow_data()
    {
        QTest::addColumn<bool>("launcherFirst");
        QTest::newRow("the launcher's timer first") << true;
        QTest::newRow("the main window's timer first") << false;
    }
    void navigationOpensOnceWithTheMainWindow()
    {
        QFETCH(bool, launcherFirst);
        Fixture fixture;
        TForm2 launcher;
        fixture.show(launcher);
        // In one row the launcher has opened the navigation window before the main window exists;
        // in the other the main window's tick below comes first.
        if (launcherFirst)
            launcher.Timer1Timer();
        launcher.findChild<QPushButton*>(QStringLiteral("btnHuiYXF"))->click();
        TMainForm_frm* main = launcher.mainWindow();
        QVERIFY(main);
        main->show();
        // The timer starts whenever the main window is shown, even if the navigation window has
        // been opened already. It is the shared gate, not a stopped timer, that prevents a second
        // opening.
        QVERIFY(main->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        main->Timer1Timer();
        launcher.Timer1Timer();
        // Hiding and showing again gives the main window another chance to open the window; the
        // count has to stay at one.
        main->hide();
        main->show();
        main->Timer1Timer();
        QCOMPARE(fixture.runner.opened().count(QStringLiteral("Tdaohang_frm")), 1);
    }

    void titleComesFromTheBranding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("softini.ini with a name") << QStringLiteral("小店会员系统");
        QTest::newRow("no softini.ini") << QString();
    }

    void titleComesFromTheBranding()
    {
        QFETCH(QString, name);
        Fixture fixture;
        // An empty name means that no softini.ini is written; the title is then empty and no
        // default name takes its place.
        if (!name.isEmpty()) {
            kit::IniStore branding(fixture.home.file(QStringLiteral("softini.ini")));
            branding.writeString(QStringLiteral("公司信息"), QStringLiteral("软件名称："),
                                 GetOEMInfo::scramble(name, 0x61));
        }
        TForm2 launcher;
        fixture.show(launcher);
        QCOMPARE(launcher.windowTitle(), name);
        QCOMPARE(kit::applicationTitle(), name);
        // The application title also serves as the caption of message boxes, so a message is sent
        // and its recorded caption compared.
        kit::messenger().show(QStringLiteral("测试"));
        QCOMPARE(fixture.messages.shown().last().caption, name);
    }

    // Closing asks a question first. On Cancel the close event is refused, so close returns false
    // and the window stays on screen.
    void cancellingTheExitQuestionKeepsTheLauncher()
    {
        Fixture fixture;
        TForm2 launcher;
        fixture.show(launcher);
        fixture.messages.answerNext(kit::Answer::Cancel);
        QVERIFY(!launcher.close());
        QVERIFY(launcher.isVisible());
        QCOMPARE(fixture.messages.last(), QStringLiteral("是否退出软件,是否备份？"));
    }
};

QTEST_MAIN(TestLauncher)
#include "test_launcher.moc"
