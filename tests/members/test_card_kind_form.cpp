/*
 * Drives the card kind list, its editor and the grade page by clicking their real controls against
 * a small database, then checks the messages, the widgets and the stored rows. Each test builds
 * its own home with two card kinds and one member, logs in the operator it needs, and only then
 * opens the form. The operator is global state, so it is cleared after each test.
 */
#include "core/Operator.h"
#include "core/RightsCatalogue.h"
#include "grid/ListGrid.h"
#include "members/AutoUpgrade.h"
#include "members/forms/GradePage.h"
#include "members/forms/Thycard_add_frm.h"
#include "members/forms/Thycard_frm.h"
#include "support/FakeMessenger.h"
#include "support/FormControls.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace
{
// An operator of level `qx` holding the rights `granted` and no other.

struct FormHome {
    FakeMessenger messages;
    TestHome home;
    FormHome()
    {
        home.createDatabase();
        home.open();
        logInAs(QStringLiteral("a"));
        // The bands join without a gap: 普通卡 runs from 0 to 1000 points and 金卡 from 1001 upwards,
        // where -1 as the upper end means no limit.
        home.exec(QStringLiteral(
            "insert into hycard (id, kaleixing, jifen, shuoming, JFXX, JFSX, spdz, spdz_jkc, jffs) "
            "values (1, '普通卡', 100, '消费100元积一分', 0, 1000, 0.9, 0.95, 0), "
            "(2, '金卡', 50, '消费50元积一分', 1001, -1, 0.8, 0.8, 1)"));
        // This member holds kind 1, which is what keeps that kind from being deleted while kind 2
        // can go.
        home.exec(QStringLiteral("insert into hy (mingcheng, cardkind, cardkindno) "
                                 "values ('张三', '普通卡', 1)"));
    }
    int count(const QString& sql) { return home.value(sql).toInt(); }
};

void selectKind(Thycard_frm& form, int id)
{
    grid::ListGrid* list = form.list();
    // The row is looked up by id, so the tests do not depend on how the list is sorted.
    list->setCurrentViewRow(list->model()->findViewRow(QStringLiteral("id"), id));
}
} // namespace

class TestCardKindForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function, even one that failed halfway, so no operator is
    // left over for the next.
    void cleanup() { clearCurrentOperator(); }

    void listShowsTheKinds()
    {
        FormHome f;
        Thycard_frm form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("会员卡设置"));
        grid::ListGrid* list = form.list();
        QCOMPARE(list->model()->rowCount(), 2);
        const int gold = list->model()->findViewRow(QStringLiteral("id"), 2);
        const int rule = 1;
        QCOMPARE(list->model()->index(gold, rule).data().toString(),
                 QStringLiteral("按商品分类积分"));
        QCOMPARE(list->footerText(QStringLiteral("kaleixing")), QStringLiteral("合计："));
        QCOMPARE(list->footerText(QStringLiteral("guize")), QStringLiteral("2"));
        auto* pages = child<QTabWidget>(form, "PageControl1");
        // The count includes the hidden grade page: the tab exists but is not shown.
        QCOMPARE(pages->count(), 3);
        QVERIFY(!pages->isTabVisible(pages->indexOf(form.gradePage())));
        QVERIFY(f.messages.texts().isEmpty());
    }

    void deleteFromTheList()
    {
        FormHome f;
        Thycard_frm form;
        form.show();
        auto* remove = child<QPushButton>(form, "btnDelete");
        selectKind(form, 1);
        remove->click();
        QCOMPARE(f.messages.last(), QStringLiteral("会员中存在该类型的会员卡，不能删除"));
        selectKind(form, 2);
        remove->click();
        QCOMPARE(form.list()->model()->rowCount(), 1);
        QCOMPARE(f.count(QStringLiteral("select count(*) from hycard")), 1);
    }

    void levelOneMayNotDelete()
    {
        FormHome f;
        // The card setup right is granted here, so the refusal below comes from level "1" and not
        // from a missing right.
        logInAs(QStringLiteral("1"), {rights::GoodsSetup, rights::MemberCardSetup});
        Thycard_frm form;
        form.show();
        selectKind(form, 2);
        child<QPushButton>(form, "btnDelete")->click();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("您没有对数据进行删除的权限")});
        QCOMPARE(f.count(QStringLiteral("select count(*) from hycard")), 2);
    }

    void closingKeepsTheUpgradeSwitch()
    {
        FormHome f;
        // The switch lives outside the form. Loading it from this fresh home sets a known starting
        // point, whatever an earlier test left behind.
        members::loadAutoUpgrade(f.home.dm());
        QVERIFY(!members::autoUpgradeEnabled());
        Thycard_frm form;
        form.show();
        auto* box = child<QCheckBox>(form, "chkAutoUpgrade");
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        // The form has no separate save step for the switch: even closing through reject() keeps
        // it.
        form.reject();
        QVERIFY(members::autoUpgradeEnabled());
        // A second store reads the file anew, so this proves that the value reached the disk and
        // not just memory.
        kit::IniStore reread(f.home.file(QStringLiteral("data/sys.ini")));
        QCOMPARE(reread.readString(QStringLiteral("HyCark"), QStringLiteral("autoUdp")),
                 QStringLiteral("1"));
    }

    void theCommandNeedsTheCardSetupRight()
    {
        FormHome f;
        logInAs(QStringLiteral("0"), {rights::GoodsSetup});
        members::openCardKindForm(nullptr);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("您没有权限操作此选项")});
    }

    void editorAddsAKind()
    {
        FormHome f;
        // Without a card kind the editor adds a new one; editorChangesAKind() passes a loaded kind
        // to change it.
        Thycard_add_frm editor(std::nullopt);
        editor.show();
        QCOMPARE(editor.windowTitle(), QStringLiteral("增加卡类型"));
        QCOMPARE(child<QLineEdit>(editor, "edtRate")->text(), QStringLiteral("100"));
        QVERIFY(child<QRadioButton>(editor, "rgRemainder1")->isChecked());
        auto* discounts = child<QGroupBox>(editor, "gbDiscount");
        QVERIFY(discounts->isEnabled());
        child<QRadioButton>(editor, "rgDiscountMode1")->click();
        QVERIFY(!discounts->isEnabled());
        child<QRadioButton>(editor, "rgDiscountMode0")->click();
        QVERIFY(discounts->isEnabled());

        // Shortens 普通卡 to 0 to 400 and so frees 401 to 1000; otherwise the new lower end of 500
        // would lie inside its band. The update comes after the editor was opened, so the check
        // must read the bands as they are stored at the click.
        f.home.exec(QStringLiteral("update hycard set JFSX = 400 where id = 1"));
        child<QLineEdit>(editor, "edtName")->setText(QStringLiteral("银卡"));
        child<QLineEdit>(editor, "edtLower")->setText(QStringLiteral("500"));
        child<QLineEdit>(editor, "edtUpper")->setText(QStringLiteral("100"));
        auto* ok = child<QPushButton>(editor, "btnOk");
        ok->click();
        QCOMPARE(f.messages.last(), QStringLiteral("上线积分不能小于下线积分"));
        // A refusal leaves the editor open with its input, so the next click needs just the
        // corrected field.
        QVERIFY(editor.isVisible());
        // The open band of 金卡 starts at 1001: a band may end just before it.
        child<QLineEdit>(editor, "edtUpper")->setText(QStringLiteral("1500"));
        child<QLineEdit>(editor, "edtServiceDiscount")->setText(QStringLiteral("0.88"));
        ok->click();
        // 1500 lies in the band of 金卡, which is open upwards from 1001; 1000 below is the highest
        // end that still fits.
        QCOMPARE(f.messages.last(), QStringLiteral("积分上线在金卡的区间里"));
        QVERIFY(editor.isVisible());
        child<QLineEdit>(editor, "edtUpper")->setText(QStringLiteral("1000"));
        ok->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(
            f.home.value(QStringLiteral("select spdz from hycard where id = ?"), {editor.savedId()})
                .toDouble(),
            0.88);
    }

    void editorChangesAKind()
    {
        FormHome f;
        Thycard_add_frm editor(members::loadCardKind(f.home.dm(), 1));
        editor.show();
        QCOMPARE(editor.windowTitle(), QStringLiteral("修改卡类型"));
        QCOMPARE(child<QLineEdit>(editor, "edtName")->text(), QStringLiteral("普通卡"));
        QCOMPARE(child<QLineEdit>(editor, "edtUpper")->text(), QStringLiteral("1000"));
        // Stored as 0.9 and shown with two decimals.
        QCOMPARE(child<QLineEdit>(editor, "edtServiceDiscount")->text(), QStringLiteral("0.90"));
        child<QLineEdit>(editor, "edtName")->setText(QStringLiteral("银卡"));
        // The band is still 0 to 1000, so the overlap check must not count the kind's own stored
        // row against it.
        child<QPushButton>(editor, "btnOk")->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // Members store the name of their card kind as text, so a rename has to be carried over to
        // them or they would keep the old name.
        QCOMPARE(f.home.value(QStringLiteral("select cardkind from hy")).toString(),
                 QStringLiteral("银卡"));
    }

    // Takes one grade through adding, renaming and deleting while its tab stays hidden, so the
    // page has to work without ever being on screen.
    void gradesKeptOnTheHiddenPage()
    {
        FormHome f;
        Thycard_frm form;
        form.show();
        GradePage* page = form.gradePage();
        child<QLineEdit>(*page, "edtGradeName")->setText(QStringLiteral("银卡"));
        child<QLineEdit>(*page, "edtGradeLower")->setText(QStringLiteral("0"));
        child<QLineEdit>(*page, "edtGradeUpper")->setText(QStringLiteral("-1"));
        child<QPushButton>(*page, "btnGradeAdd")->click();
        QCOMPARE(page->list()->model()->rowCount(), 1);
        QVERIFY(child<QLineEdit>(*page, "edtGradeName")->text().isEmpty());
        // Gives the member the new grade by name, so that the rename below has a row to carry over
        // to.
        f.home.exec(QStringLiteral("update hy set CardDJ = '银卡'"));

        // Loads the current grade into the fields and swaps the add button for the change button;
        // a finished change swaps them back.
        page->takeForChange();
        // isVisibleTo ignores the hidden tab; isVisible would be false for both buttons.
        QVERIFY(child<QPushButton>(*page, "btnGradeChange")->isVisibleTo(page));
        QVERIFY(!child<QPushButton>(*page, "btnGradeAdd")->isVisibleTo(page));
        QCOMPARE(child<QLineEdit>(*page, "edtGradeUpper")->text(), QStringLiteral("-1"));
        child<QLineEdit>(*page, "edtGradeName")->setText(QStringLiteral("白银"));
        child<QPushButton>(*page, "btnGradeChange")->click();
        QCOMPARE(f.home.value(QStringLiteral("select CardDJ from hy")).toString(),
                 QStringLiteral("白银"));
        QVERIFY(child<QPushButton>(*page, "btnGradeAdd")->isVisibleTo(page));

        logInAs(QStringLiteral("1"));
        page->deleteClick();
        QCOMPARE(f.messages.last(), QStringLiteral("您没有对数据进行删除的权限"));
        logInAs(QStringLiteral("0"));
        page->deleteClick();
        // The member still carries the grade 白银, yet the deletion goes through; unlike a card
        // kind, a grade in use is not protected.
        QCOMPARE(page->list()->model()->rowCount(), 0);
        // The one message is the refusal for level "1". Adding, changing and deleting passed
        // without any message or question.
        QVERIFY(f.messages.texts().size() == 1);
    }
};

QTEST_MAIN(TestCardKindForm)
#include "test_card_kind_form.moc"
