/*
 * Drives the billing screen through its widgets and slots against a database, and checks the
 * outcome in the widgets, in the recorded messages and in the tables. Each test builds its own
 * DeskForm and then a form on top of its data module. Dialogs are answered by handlers given to
 * f.runner, and questions by f.messages.answerNext, so both must be set up before the click that
 * opens them. Searching opens a bill but selects nothing, which is why tests call selectBillOf
 * before they use a bill.
 */
#include "../sales/SaleFixture.h"
#include "desk/forms/DeskForms.h"
#include "desk/forms/Tmain_pos_frm.h"
#include "goods/GoodsRow.h"
#include "grid/ListGrid.h"
#include "kit/forms/Forms.h"
#include "members/forms/MemberListForms.h"
#include "members/forms/Thy_tempadd_frm.h"
#include "support/FormControls.h"
#include "support/LogIn.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

namespace
{
struct DeskForm : SaleFixture {
    DeskForm()
    {
        logInAs(QStringLiteral("a"));
        // Without a where clause this covers every member seeded so far: nobody holds a bill and
        // all count as 轿车. Members a test inserts later bring their own values.
        home.exec(QStringLiteral("update hy set personsex = '轿车', temppid = 0"));
    }
    // Undoes logInAs, so the operator of one test is not carried into the next.
    ~DeskForm() { clearCurrentOperator(); }
};

// Counts the rows of the page now showing in the stack, so the result depends on the current view
// and tab. The cast is unchecked and needs that page to be an item view.
int listedBills(Tmain_pos_frm& form)
{
    auto* views = child<QStackedWidget>(form, "sListView1");
    return static_cast<QAbstractItemView*>(views->currentWidget())->model()->rowCount();
}

void search(Tmain_pos_frm& form, const QString& text)
{
    child<QLineEdit>(form, "sEdit1")->setText(text);
    form.btnSecHy1Click();
}

// The query sets no order, so the name has to be unique in hy for the id to mean anything.
int memberNamed(SaleFixture& f, const QString& name)
{
    return f.value(QStringLiteral("select id from hy where mingcheng = ?"), {name}).toInt();
}
} // namespace

class TestBillDeskForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theScreenAsTheMainWindowEmbedsIt()
    {
        DeskForm f;
        // Must precede createForm, which is given nothing but the class name to find the form by.
        desk::forms::registerDeskForms();
        const std::unique_ptr<QWidget> form =
            kit::createForm(QStringLiteral("Tmain_pos_frm"), nullptr);
        // The cast also yields null for a null form, so the check below covers both a missing
        // registration and a wrong class.
        auto* screen = qobject_cast<Tmain_pos_frm*>(form.get());
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("营业前台"));
        auto* tabs = child<QTabBar>(*screen, "tbLeiB");
        QCOMPARE(tabs->count(), 8);
        QCOMPARE(tabs->tabText(0), QStringLiteral("全部"));
        QCOMPARE(tabs->tabText(7), QStringLiteral("其它车型"));
        // Without a card reader there is no read button.
        QVERIFY(child<QPushButton>(*screen, "RzRapidFireButton1")->isHidden());
        // Looks the method up by its signature text; renaming it or adding a parameter would give
        // -1 although everything still compiles.
        QVERIFY(screen->metaObject()->indexOfMethod("RefreshBillList()") >= 0);

        QVERIFY(f.dm().settings().writeBool(QStringLiteral("M1_setting"), QStringLiteral("isM1"),
                                            true));
        // A second form is built after the setting is written, so the reader is present from
        // construction. isHidden() is used because neither form is ever shown, and isVisible()
        // would be false for every child.
        Tmain_pos_frm withReader(f.dm());
        QVERIFY(!child<QPushButton>(withReader, "RzRapidFireButton1")->isHidden());
    }

    void searchingAndPicking()
    {
        DeskForm f;
        // Two names starting with 王 force the pick panel, and the different car types let the tab
        // step below tell the two apart.
        f.home.exec(QStringLiteral(
            "insert into hy (mingcheng, pinyin, cardno, personsex, state, temppid, mm) values "
            "('王五', 'ww', 'B0001', '轿车', 0, 0, 'secret'), "
            "('王六', 'wl', 'B0002', '跑车', 0, 0, 'secret')"));
        // This form has to be shown: the panel checks use isVisible(), which stays false inside a
        // window that is not on screen.
        Tmain_pos_frm form(f.dm());
        form.show();
        search(form, QStringLiteral("无此人"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有查找到该客户")});

        // An empty box asks for nobody: no panel, nothing attached.
        f.messages.clear();
        search(form, QStringLiteral("  "));
        QVERIFY(f.messages.texts().isEmpty());
        QVERIFY(!child<QFrame>(form, "spnlcontain")->isVisible());
        QCOMPARE(listedBills(form), 0);

        // One match is attached at once and listed, not selected.
        search(form, QStringLiteral("张三"));
        QCOMPARE(listedBills(form), 1);
        // 0 stands for no selected bill.
        QCOMPARE(form.selectedBill(), 0);

        // Several: the pick panel; "确定" reads the member again and attaches him.
        search(form, QStringLiteral("王"));
        auto* panel = child<QFrame>(form, "spnlcontain");
        QVERIFY(panel->isVisible());
        auto* picks = child<grid::ListGrid>(form, "DBGridEh2");
        QCOMPARE(picks->model()->rowCount(), 2);
        // The panel was filled before this update, so the refusal can only come from reading 王五
        // again on confirmation.
        f.home.exec(QStringLiteral("update hy set sfyinchang = 2 where mingcheng = '王五'"));
        child<QPushButton>(form, "sBitBtn6")->click();
        QCOMPARE(f.messages.texts().last(), QStringLiteral("该会员卡已经暂停使用"));
        // A refusal leaves the panel open for another pick, while the silent case below closes it.
        QVERIFY(panel->isVisible());
        picks->setCurrentViewRow(1);
        // 王六 drives a 跑车: under the tab "轿车" nothing happens, silently.
        child<QTabBar>(form, "tbLeiB")->setCurrentIndex(1);
        // Earlier messages stay in the list, so silence is shown by an unchanged count, not by an
        // empty list.
        const int messagesBefore = f.messages.texts().size();
        child<QPushButton>(form, "sBitBtn6")->click();
        QCOMPARE(f.messages.texts().size(), messagesBefore);
        QVERIFY(!panel->isVisible());
        QCOMPARE(f.value(QStringLiteral("select temppid from hy where mingcheng = '王六'")).toInt(),
                 0);
        // The one row is the bill of 张三, whom the fixture made a 轿车, so he passes the tab chosen
        // above.
        QCOMPARE(listedBills(form), 1);
    }

    void aTemporaryCustomerAndHisCancelledBill()
    {
        DeskForm f;
        Tmain_pos_frm form(f.dm());
        // Filled from inside the handler, because the name is needed after the dialog has closed.
        QString offeredName;
        f.runner.answer(QStringLiteral("Thy_tempadd_frm"), [&](QDialog& dialog) {
            auto& add = static_cast<Thy_tempadd_frm&>(dialog);
            offeredName = add.customerName();
            child<QLineEdit>(add, "edtPrepaid")->setText(QStringLiteral("20"));
            add.btnConfirmClick();
            // Returns the dialog's own result, so a confirmation it turned down would not pass as
            // accepted.
            return add.result();
        });
        child<QPushButton>(form, "sBitBtn1")->click();
        QVERIFY(offeredName.startsWith(QStringLiteral("临时客户")));
        QCOMPARE(listedBills(form), 1);
        const int id = memberNamed(f, offeredName);
        // Takes the member's id, not the bill number.
        QVERIFY(form.selectBillOf(id));
        QVERIFY(form.selectedBill() != 0);

        // Refusing the question keeps the bill; agreeing gives the money back.
        f.messages.answerNext(kit::Answer::No);
        form.N5Click();
        QCOMPARE(listedBills(form), 1);
        f.messages.answerNext(kit::Answer::Yes);
        form.N5Click();
        QCOMPARE(listedBills(form), 0);
        // The amount is the 20 typed into the dialog above, formatted with two decimals.
        QCOMPARE(f.messages.texts().last(), QStringLiteral("请退还客户预付金额：20.00 元"));
        QCOMPARE(f.value(QStringLiteral("select count(*) from TempXS")).toInt(), 0);
        QCOMPARE(form.selectedBill(), 0);
    }

    void theSelectedBillsTermsLinesAndMenu()
    {
        DeskForm f;
        // Has to be in place before the bill is selected and its terms are read; the mode 1
        // expected below comes from here.
        f.home.exec(QStringLiteral("update hycard set spdzoption = 1 where id = 1"));
        Tmain_pos_frm form(f.dm());
        search(form, QStringLiteral("张三"));
        search(form, QStringLiteral("散客"));
        QCOMPARE(listedBills(form), 2);

        QVERIFY(form.selectBillOf(1));
        QCOMPARE(form.billTerms().terms.discountMode, 1);
        // A customer without card kind never inherits the member price.
        QVERIFY(form.selectBillOf(2));
        QCOMPARE(form.billTerms().terms.discountMode, -1);
        QCOMPARE(form.billTerms().pointsRule, QStringLiteral("消费-1元积一分不满消费金额不积分"));

        // Back to the customer with mode 1, so the picks below are charged at hyjia.
        QVERIFY(form.selectBillOf(1));
        goods::GoodsRow wash;
        wash.id = 1;
        wash.mingcheng = QStringLiteral("精洗");
        wash.splx = goods::serviceItem;
        wash.danjia = 30;
        wash.hyjia = 80;
        wash.xsjia = 100;
        wash.spfl = QStringLiteral("S1");
        // Each pick a line of its own, "累计" unticked.
        f.runner.answer(QStringLiteral("mainposxs_xz_frm"), [](QDialog& dialog) {
            child<QCheckBox>(dialog, "chbLeiJ")->setChecked(false);
            return int(QDialog::Accepted);
        });
        // One registered handler answers both picks.
        form.goodsPicked(wash);
        form.goodsPicked(wash);
        QCOMPARE(form.billLines().size(), 2);
        QCOMPARE(form.lines().size(), 2);
        auto* lines = child<grid::ListGrid>(form, "DBGridEh1");
        // Two lines at the member price: 2 x 80 = 160. The ordinary price of 100 would give 200.
        QCOMPARE(lines->footerValue(QStringLiteral("jine")), 160.0);
        QCOMPARE(f.value(QStringLiteral("select count(*) from tempxsc where pid = ?"),
                         {form.selectedBill()})
                     .toInt(),
                 2);

        auto* cancel = form.findChild<QAction*>(QStringLiteral("N5"));
        auto* menu = form.findChild<QMenu*>(QStringLiteral("billMenu"));
        // Emitting the signal by hand runs the menu's preparation without opening a popup. The
        // cancel action stays visible but is disabled while the bill has lines.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QVERIFY(cancel->isVisible() && !cancel->isEnabled());
        lines->setCurrentViewRow(0);
        form.MenuItem1Click();
        // After the first removal the remaining line has moved up to row 0, so the same row is
        // made current again.
        lines->setCurrentViewRow(0);
        form.MenuItem1Click();
        QVERIFY(form.billLines().isEmpty());
        // Emitted again because the action's state is worked out when the menu is about to show.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QVERIFY(cancel->isEnabled());
    }

    void movingABillPicksAFreeMember()
    {
        DeskForm f;
        members::forms::registerMemberListForms();
        Tmain_pos_frm form(f.dm());
        search(form, QStringLiteral("张三"));
        QVERIFY(form.selectBillOf(1));
        // Remembered before the move, to prove that the same number arrives at member 2.
        const int bill = form.selectedBill();
        f.runner.answer(QStringLiteral("Thy_frm"), [](QDialog& dialog) {
            // The choice travels back as a property of the dialog; the result code only says that
            // one was made.
            dialog.setProperty("pickedMemberId", 2);
            return int(QDialog::Accepted);
        });
        form.N6Click();
        QCOMPARE(f.runner.runs().last().options.value(QStringLiteral("pickMode")).toString(),
                 QStringLiteral("frontDesk"));
        QCOMPARE(f.value(QStringLiteral("select temppid from hy where id = 2")).toInt(), bill);
        QCOMPARE(f.value(QStringLiteral("select temppid from hy where id = 1")).toInt(), 0);
        // Still one row: the bill changed hands and was not copied.
        QCOMPARE(listedBills(form), 1);
    }

    void checkoutOpensItsForm()
    {
        DeskForm f;
        Tmain_pos_frm form(f.dm());
        search(form, QStringLiteral("张三"));
        // The tab and the search text are set away from their defaults so that the reset after
        // checkout can be seen.
        child<QTabBar>(form, "tbLeiB")->setCurrentIndex(1);
        QVERIFY(form.selectBillOf(1));
        // Read before N3Click, since the selection is back to 0 afterwards.
        const int bill = form.selectedBill();
        f.runner.answer(QStringLiteral("Tpos_jz_frm"), QDialog::Accepted);
        child<QLineEdit>(form, "sEdit1")->setText(QStringLiteral("张三"));
        form.N3Click();
        const FakeModalRunner::Run checkout = f.runner.runs().last();
        QCOMPARE(checkout.formId, QStringLiteral("Tpos_jz_frm"));
        QCOMPARE(checkout.options.value(QStringLiteral("billId")).toInt(), bill);
        QCOMPARE(checkout.options.value(QStringLiteral("memberId")).toInt(), 1);
        // Back on every car type with an empty search box.
        QCOMPARE(child<QTabBar>(form, "tbLeiB")->currentIndex(), 0);
        QVERIFY(child<QLineEdit>(form, "sEdit1")->text().isEmpty());
        QCOMPARE(form.selectedBill(), 0);
    }
};

// Creates a full QApplication, which the widgets here require.
QTEST_MAIN(TestBillDeskForm)
#include "test_bill_desk_form.moc"
