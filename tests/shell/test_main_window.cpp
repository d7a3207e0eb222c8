#include "Operators.h"
#include "core/Operator.h"
#include "grid/ListGrid.h"
#include "kit/IniStore.h"
#include "shell/MainWindowRules.h"
#include "shell/forms/FormWiring.h"
#include "shell/forms/MemberPage.h"
#include "shell/forms/TMainForm_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace
{
// The operator is the administrator unless a test passes one with fewer rights. Create the fixture
// before the window, so that the window is destroyed while the database is still open.
struct Fixture {
    explicit Fixture(const Tlog& op = operatorWith({}, QStringLiteral("a")))
    {
        home.createDatabase();
        home.open();
        setCurrentOperator(op);
    }
    ~Fixture() { clearCurrentOperator(); }
    // The settings of the open database, for tests that change a value before they build the
    // window.
    kit::IniStore& settings() { return home.dm().settings(); }

    TestHome home;
    FakeMessenger messages;
    FakeModalRunner runner;
};

// Finds a grid by object name and gives the caption of the column bound to the field, or an empty
// string if no column is. The grid itself has to exist, as the pointer is not checked.
QString columnTitle(const TMainForm_frm& main, const QString& gridName, const QString& field)
{
    auto* g = main.findChild<grid::ListGrid*>(gridName);
    for (const grid::Column& c : g->columns())
        if (c.field == field)
            return c.caption;
    return {};
}

// Stands in for the front-desk screen and the member list to see that a
// later entry refreshes them.
class Embedded : public QWidget
{
    Q_OBJECT
public:
    int refreshed = 0;
public Q_SLOTS:
    // The main window does not know this class, so it can reach these two only by name through the
    // meta-object. Their names and their place among the slots are therefore part of the test.
    // Both raise the same counter, since each instance plays just one of the two roles.
    void RefreshBillList() { ++refreshed; }
    void ReopenQuery() { ++refreshed; }
};
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { shell::installForms(); }

    void refusedPageLeavesThePageAsItWas_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("营业前台 without 9")
            << QStringLiteral("btnYingYQTClick") << QStringLiteral("您没有权限操作此选项");
        QTest::newRow("会员管理 without 16")
            << QStringLiteral("btnHuiYGLClick") << QStringLiteral("您没有新增会员的权限");
    }

    // A refusal has to come before any change: the message appears once, the page stays, and
    // neither embedded form is created.
    void refusedPageLeavesThePageAsItWas()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        // The operator has some rights, but not the one either row needs, so the refusal is due to
        // the missing right and not to an empty set.
        Fixture fixture(
            operatorWith({rights::GoodsSetup, rights::MemberCardSetup, rights::MemberSale}));
        TMainForm_frm main;
        // The window starts on this page, which makes it the page to come back to after the
        // refusal.
        QCOMPARE(main.currentPage(), int(TMainForm_frm::SystemPage));
        main.runCommand(command);
        QCOMPARE(fixture.messages.texts(), QStringList{message});
        QCOMPARE(main.currentPage(), int(TMainForm_frm::SystemPage));
        QVERIFY(!main.frontDesk());
        QVERIFY(!main.memberList());
    }

    // Follows the life of the embedded front desk: it is created on first entry, kept while other
    // pages are visited, and destroyed on entering the system page or closing the window.
    void frontDeskGoesOnlyForSystemSettings()
    {
        Fixture fixture;
        TMainForm_frm main;
        main.btnYingYQTClick();
        QCOMPARE(main.currentPage(), int(TMainForm_frm::FrontDeskPage));
        // QPointer turns null when the widget is destroyed, so the test can see the deletion
        // without touching freed memory.
        QPointer<QWidget> frontDesk = main.frontDesk();
        QVERIFY(frontDesk);
        QCOMPARE(frontDesk->objectName(), QStringLiteral("Tmain_pos_frm"));
        QCOMPARE(frontDesk->parentWidget()->objectName(), QStringLiteral("pnContain"));
        // The form has to sit inside the panel as a child, not float as a window of its own.
        QVERIFY(!frontDesk->isWindow());
        main.btnTongJBBClick();
        main.btnJiCSZClick();
        main.btnYingYQTClick();
        // The same object as before, not a new one of the same kind, so what the operator had
        // begun there is kept.
        QCOMPARE(main.frontDesk(), frontDesk.data());
        main.btnXiTSZClick();
        // No events are processed since the click, so the form has been deleted at once and not
        // merely marked for later deletion.
        QVERIFY(!frontDesk);
        QCOMPARE(main.currentPage(), int(TMainForm_frm::SystemPage));

        main.btnHuiYGLClick();
        QCOMPARE(main.memberList()->parentWidget()->objectName(), QStringLiteral("sPanel13"));
        // The front desk was destroyed above; it is opened anew so that closing has both embedded
        // forms to release.
        main.btnYingYQTClick();
        main.reject();
        QVERIFY(!main.frontDesk());
        QVERIFY(!main.memberList());
        // The page stays as it was left.
        QCOMPARE(main.currentPage(), int(TMainForm_frm::FrontDeskPage));
    }

    // Presses three buttons with an operator who holds the rights for two of them. Two forms open
    // in order, and the third press adds one refusal and no form.
    void pageButtonsRunTheirCommands()
    {
        Fixture fixture(operatorWith({rights::SalesDetail, rights::CheckoutMethodSetup}));
        TMainForm_frm main;
        main.findChild<QPushButton*>(QStringLiteral("RzBmpButton35"))->click();
        main.findChild<QPushButton*>(QStringLiteral("RzBmpButton41"))->click();
        main.findChild<QPushButton*>(QStringLiteral("RzBmpButton27"))->click();
        QCOMPARE(fixture.runner.opened(), (QStringList{"Txs_xiangqing_frm", "Tsz_xsjz_frm"}));
        QCOMPARE(fixture.messages.texts(), QStringList{QStringLiteral("您没有权限操作此选项")});
    }

    void captionsComeFromTheSettings()
    {
        Fixture fixture;
        // Member captions come from the section hy and goods captions from sp. Both use the field
        // name mingcheng, so setting it only in sp shows that the two are not mixed up: the member
        // label keeps its default.
        fixture.settings().writeString(QStringLiteral("hy"), QStringLiteral("cardno"),
                                       QStringLiteral("卡号"));
        fixture.settings().writeString(QStringLiteral("sp"), QStringLiteral("mingcheng"),
                                       QStringLiteral("品名"));
        TMainForm_frm main;
        main.show();
        // The label adds the colon itself; the setting holds the bare word.
        QCOMPARE(main.findChild<QLabel*>(QStringLiteral("capcardno"))->text(),
                 QStringLiteral("卡号："));
        QCOMPARE(main.findChild<QLabel*>(QStringLiteral("capmingcheng"))->text(),
                 QStringLiteral("会员姓名："));
        for (const char* name : {"DBGridEh4", "DBGridEh3", "DBGridEh6"})
            QCOMPARE(columnTitle(main, QString::fromLatin1(name), QStringLiteral("mingcheng")),
                     QStringLiteral("品名"));
        // No setting was written for this field, so the grid shows its default title.
        QCOMPARE(columnTitle(main, QStringLiteral("DBGridEh4"), QStringLiteral("xinghao")),
                 QStringLiteral("条形码"));
        // The count purchases keep their own titles.
        QCOMPARE(columnTitle(main, QStringLiteral("DBGridEh5"), QStringLiteral("mingcheng")),
                 QStringLiteral("商品名称"));
        QCOMPARE(columnTitle(main, QStringLiteral("DBGridEh5"), QStringLiteral("xinghao")),
                 QStringLiteral("型号"));
    }

    void cardReadButtonFollowsTheReaders_data()
    {
        QTest::addColumn<bool>("isIC");
        QTest::addColumn<bool>("isM1");
        QTest::newRow("no reader") << false << false;
        QTest::newRow("SLE4442 reader") << true << false;
        QTest::newRow("M1 reader") << false << true;
    }

    // The read button is there if either kind of reader is switched on, and the buttons after it
    // close up when it is not.
    void cardReadButtonFollowsTheReaders()
    {
        QFETCH(bool, isIC);
        QFETCH(bool, isM1);
        Fixture fixture;
        fixture.settings().writeBool(QStringLiteral("IC_setting"), QStringLiteral("isIC"), isIC);
        fixture.settings().writeBool(QStringLiteral("M1_setting"), QStringLiteral("isM1"), isM1);
        TMainForm_frm main;
        // isVisible is true only if the parents are visible too, so the right page has to be in
        // front and the window shown.
        main.btnHuiYXFClick();
        main.show();
        auto* box = main.findChild<QLineEdit*>(QStringLiteral("sEdit1"));
        auto* reader = main.findChild<QPushButton*>(QStringLiteral("RzRapidFireButton1"));
        auto* search = main.findChild<QPushButton*>(QStringLiteral("btnSecHy1"));
        auto* clear = main.findChild<QPushButton*>(QStringLiteral("btnHyClear"));
        QCOMPARE(reader->isVisible(), isIC || isM1);
        // The search button follows the read button if there is one, else the edit box. It starts
        // 6 pixels after it: a box at x 10 with width 100 puts it at 116. The clear button follows
        // 3 pixels later.
        const QWidget* before = (isIC || isM1) ? static_cast<QWidget*>(reader) : box;
        QCOMPARE(search->x() - (before->x() + before->width()), 6);
        QCOMPARE(clear->x() - (search->x() + search->width()), 3);
    }

    void gridsTakeTheirSavedLayouts()
    {
        Fixture fixture;
        // Section names are found without regard to case.
        kit::IniStore layouts(fixture.home.file(QStringLiteral("data/config.ini")));
        // The layout has to be in the file before the window is built. The 222 in this line is the
        // width expected of column 2 at the end.
        layouts.writeString(QStringLiteral("MainForm_frmDBGrideh1"), QStringLiteral("Column.jine"),
                            QStringLiteral("2,222,1,0,7,0"));
        TMainForm_frm main;
        main.show();
        for (const char* name : {"DBGridEh1", "DBGridEh3", "DBGridEh4", "DBGridEh5", "DBGridEh6"}) {
            auto* g = main.findChild<grid::ListGrid*>(QString::fromLatin1(name));
            // Each grid stores its layout under the form's name followed by its own, so renaming a
            // grid would lose the layouts saved for it.
            QCOMPARE(g->layoutSection(),
                     QStringLiteral("MainForm_frm") + QString::fromLatin1(name));
        }
        auto* sales = main.findChild<grid::ListGrid*>(QStringLiteral("DBGridEh1"));
        QCOMPARE(sales->view()->columnWidth(2), 222);
    }

    void clockAndNavigationWhenShown()
    {
        Fixture fixture;
        TMainForm_frm main;
        main.show();
        // The expected texts are constants, so this needs a clock that stands still while the test
        // runs.
        QCOMPARE(main.findChild<QLabel*>(QStringLiteral("lblTimeH"))->text(), QStringLiteral("10"));
        QCOMPARE(main.findChild<QLabel*>(QStringLiteral("lblTimeN"))->text(), QStringLiteral("30"));
        QCOMPARE(main.findChild<QLabel*>(QStringLiteral("lblDate"))->text(),
                 QStringLiteral("12/18 周五"));
        auto* timer = main.findChild<QTimer*>(QStringLiteral("Timer1"));
        // No setting is written here, so the navigation window is on by default.
        QVERIFY(timer->isActive());
        main.Timer1Timer();
        // Showing the window a second time and ticking again must not open the navigation window a
        // second time.
        main.hide();
        main.show();
        main.Timer1Timer();
        QCOMPARE(fixture.runner.opened(), QStringList{QStringLiteral("Tdaohang_frm")});
        QVERIFY(main.findChild<QTimer*>(QStringLiteral("Timer2"))->isActive());
    }

    // Runs last: the registrations stay for the rest of the program.
    void laterEntriesRefreshTheEmbeddedForms()
    {
        Fixture fixture;
        for (const char* id : {"Tmain_pos_frm", "Thy_frm"})
            kit::registerForm(QString::fromLatin1(id),
                              [](QWidget* parent, const kit::FormOptions&) {
                                  return std::make_unique<Embedded>();
                              });
        TMainForm_frm main;
        main.btnYingYQTClick();
        main.btnYingYQTClick();
        main.btnHuiYGLClick();
        main.btnHuiYGLClick();
        main.btnHuiYGLClick();
        // The first entry creates the form and each later one refreshes it: two entries give 1,
        // three give 2. The casts hold because the factories above make nothing but Embedded.
        QCOMPARE(static_cast<Embedded*>(main.frontDesk())->refreshed, 1);
        QCOMPARE(static_cast<Embedded*>(main.memberList())->refreshed, 2);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
