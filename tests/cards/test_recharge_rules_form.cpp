/*
 * Drives the recharge rule form and its add and change dialog through their real buttons and
 * boxes, with a real database behind them. FormHome supplies the rows, a logged-in operator and
 * the fakes that record messages and answer dialogs. A click on the form opens the dialog through
 * the fake runner, a prepared handler fills it in and confirms it, and the test then compares the
 * lists with the tables. The lists also reload on a timer, whose slot the refresh tests call
 * directly.
 */
#include "cards/forms/RechargeRuleForms.h"
#include "cards/forms/Tchongmoneygz_frm.h"
#include "cards/forms/Tchongmoneygz_xz_frm.h"
#include "core/Operator.h"
#include "grid/ListGrid.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using cards::BonusTable;

namespace
{

struct FormHome {
    // The fakes are declared before the database, so they are destroyed after it. Tests in turn
    // declare FormHome before the form, which makes the form and its timer go first.
    FakeMessenger messages;
    FakeModalRunner dialogs;
    TestHome home;
    FormHome()
    {
        home.createDatabase();
        home.open();
        // Operator "a" passes the delete check. deletionsMakeTheDeleteCheck() switches to "1", who
        // does not.
        logInAs(QStringLiteral("a"));
        home.exec(QStringLiteral("insert into hycard (id, kaleixing) values (1, '普通卡'), "
                                 "(2, '金卡')"));
        // Two fixed rules, one ratio rule and one package with two items: the row counts in the
        // tests build on these numbers.
        home.exec(QStringLiteral(
            "insert into chongmoneygz (id, bianhao, xiaxian, shangxian, zengsong, cardkindno) "
            "values (1, '', 1000, 3000, 400, 1), (2, '', 3000.01, 5000, 1000, 1)"));
        home.exec(QStringLiteral(
            "insert into chongmoneybl (id, bianhao, XiaXian, ShangXian, zsbl, cardkindno) "
            "values (1, '', 500, -1, 0.1, 1)"));
        home.exec(
            QStringLiteral("insert into TaoC_ZB (id, MingCheng, JiaG) values (1, '洗护', 300)"));
        home.exec(QStringLiteral("insert into TaoC_CB (TCID, SPID) values (1, 7), (1, 8)"));
    }
    int count(const QString& sql) { return home.value(sql).toInt(); }
};

void select(grid::ListGrid* list, int id)
{
    // Finds the row by id, so tests can name a rule without knowing where the list shows it.
    list->setCurrentViewRow(list->model()->findViewRow(QStringLiteral("id"), id));
}

// Types a rule into the dialog; kind -1 leaves the card kind unchosen.
void typeRule(Tchongmoneygz_xz_frm& dialog, const QString& lower, const QString& upper,
              const QString& value, int kind)
{
    child<QLineEdit>(dialog, "edtLower")->setText(lower);
    child<QLineEdit>(dialog, "edtUpper")->setText(upper);
    child<QLineEdit>(dialog, "edtValue")->setText(value);
    auto* kinds = child<QComboBox>(dialog, "cbCardKind");
    // The combo box keeps the kind ids as strings, hence the conversion. findData() gives -1 for
    // an unknown id, which also leaves nothing chosen.
    kinds->setCurrentIndex(kind < 0 ? -1 : kinds->findData(QString::number(kind)));
}

// Answers the rule dialog by typing a rule and confirming it.
FakeModalRunner::Handler confirmRule(QString lower, QString upper, QString value, int kind)
{
    // Captures by value, because the handler runs long after confirmRule() has returned and its
    // parameters are gone.
    return [=](QDialog& dialog) {
        // The cast is unchecked, so this handler may be registered for the rule dialog and no
        // other.
        auto& rule = static_cast<Tchongmoneygz_xz_frm&>(dialog);
        typeRule(rule, lower, upper, value, kind);
        child<QPushButton>(rule, "btnOk")->click();
        // If the rule was refused, the dialog has not been accepted, and the form gets that result
        // just as it would from an operator giving up.
        return rule.result();
    };
}
} // namespace

class TestRechargeRulesForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function, failed ones included, so the operator of one test does not
    // carry over into the next.
    void cleanup() { clearCurrentOperator(); }

    void listsAndModeShown()
    {
        FormHome f;
        f.home.exec(QStringLiteral("insert into xtsz (szname, szvalue) values ('充值方式', '-1')"));
        Tchongmoneygz_frm form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("充值规则设置"));
        QVERIFY(child<QRadioButton>(form, "rbRatio")->isChecked());
        QCOMPARE(form.fixedList()->model()->rowCount(), 2);
        QCOMPARE(form.ratioList()->model()->rowCount(), 1);
        QCOMPARE(form.packageList()->model()->rowCount(), 1);
        // The rule row stores just cardkindno; the name shown has to come from hycard. The first
        // rule is current without any selection by the test.
        QCOMPARE(form.fixedList()->currentValue(QStringLiteral("kaleixing")).toString(),
                 QStringLiteral("普通卡"));
        QVERIFY(form.refreshTimer()->isActive());
        QCOMPARE(form.refreshTimer()->interval(), 500);
        QVERIFY(f.messages.texts().isEmpty());
    }

    // On a small screen both rule lists show eight rules at least, each
    // column title whole inside the list at its default width.
    void ruleListsShowEightRowsAndWholeTitles()
    {
        FormHome f;
        Tchongmoneygz_frm form;
        form.show();
        // The sizes measured below are reliable only once the window is on screen and its layout
        // has been done.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect area = form.screen()->availableGeometry();
        QVERIFY(form.width() <= qMin(area.width(), 1366));
        // The smaller of the two limits applies, so on a larger screen the form may still not be
        // taller than 743 pixels.
        QVERIFY(form.height() <= qMin(area.height(), 768 - 25));
        for (grid::ListGrid* list : {form.fixedList(), form.ratioList()}) {
            const QTableView* view = list->view();
            // Works from the height of one row and the room in the viewport, since the test data
            // has far fewer than eight rules to show.
            const int rowHeight = view->verticalHeader()->defaultSectionSize();
            QVERIFY2(view->viewport()->height() >= 8 * rowHeight, qPrintable(list->objectName()));
            const QHeaderView* titles = view->horizontalHeader();
            for (int c : list->visibleColumnsInOrder()) {
                const QString title = list->columns().at(c).caption;
                // The right edge of the column in viewport coordinates. If it lies beyond the
                // viewport width, the title could be read only after scrolling sideways.
                const int right = titles->sectionViewportPosition(c) + titles->sectionSize(c);
                QVERIFY2(right <= view->viewport()->width(), qPrintable(title));
                // Strictly smaller, so a title that exactly fills its column does not pass.
                QVERIFY2(titles->fontMetrics().horizontalAdvance(title) < titles->sectionSize(c),
                         qPrintable(title));
            }
        }
    }

    void modeWrittenOnConfirm()
    {
        FormHome f;
        f.home.exec(QStringLiteral("insert into xtsz (szname, szvalue) values ('充值方式', '0')"));
        Tchongmoneygz_frm form;
        form.show();
        // 0 has always meant fixed amounts to the recharge; the form agrees.
        QVERIFY(child<QRadioButton>(form, "rbFixed")->isChecked());
        child<QRadioButton>(form, "rbRatio")->setChecked(true);
        child<QPushButton>(form, "btnOk")->click();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("修改成功")});
        // Confirming saves the mode but leaves the form open for more changes to the rules.
        QVERIFY(form.isVisible());
        QCOMPARE(f.home.value(QStringLiteral("select szvalue from xtsz where szname = '充值方式'"))
                     .toString(),
                 QStringLiteral("-1"));
        // The existing row was changed from 0 to -1, not joined by a second one.
        QCOMPARE(f.count(QStringLiteral("select count(*) from xtsz")), 1);
    }

    // Apart from the fault under test the input is mostly valid; 6000 to 8000, for example, is
    // free for kind 1. The message therefore shows which check refused.
    void dialogChecks_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no card kind") << 1 << "6000"
                                      << "8000"
                                      << "10" << -1 << QStringLiteral("请选择卡类型");
        QTest::newRow("upper below lower") << 1 << "8000"
                                           << "6000"
                                           << "10" << 1 << QStringLiteral("上线应该大于下线");
        // The typed text has to be checked first. The band check would answer the same "abc" with
        // its bare error text instead of a message about the bounds.
        QTest::newRow("bound not a number before the band check")
            << 1 << "abc"
            << "100"
            << "10" << 1 << QStringLiteral("输入的充值上下限有误");
        QTest::newRow("negative ratio") << 0 << "6000"
                                        << "8000"
                                        << "-0.1" << 2 << QStringLiteral("请输入正确的赠送比率");
        // 2000 to 2500 is well formed, so this refusal depends on the stored rules, as does the
        // one in the next row.
        QTest::newRow("band taken") << 1 << "2000"
                                    << "2500"
                                    << "10" << 1 << QStringLiteral("充值下线在1000至3000的区间里");
        QTest::newRow("second open ratio band")
            << 0 << "600"
            << "-1"
            << "0.2" << 1 << QStringLiteral("您已经有最大上线了，不能再增加最大上线");
    }
    void dialogChecks()
    {
        QFETCH(int, table);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, value);
        QFETCH(int, kind);
        QFETCH(QString, message);
        FormHome f;
        // std::nullopt opens the dialog for a new rule, with no stored one to show.
        Tchongmoneygz_xz_frm dialog(static_cast<BonusTable>(table), std::nullopt);
        dialog.show();
        typeRule(dialog, lower, upper, value, kind);
        child<QPushButton>(dialog, "btnOk")->click();
        // The whole list is compared, so a refusal shows one message and later checks stay silent.
        QCOMPARE(f.messages.texts(), QStringList{message});
        QVERIFY(dialog.isVisible());
        // Two fixed rules and one ratio rule make 3, so the refused rule reached neither table.
        QCOMPARE(f.count(QStringLiteral("select count(*) from chongmoneygz")) +
                     f.count(QStringLiteral("select count(*) from chongmoneybl")),
                 3);
    }

    void dialogWhenTheRulesCannotBeRead()
    {
        FormHome f;
        Tchongmoneygz_xz_frm dialog(BonusTable::Fixed, std::nullopt);
        // Dropped after the dialog has been built, so that the failure occurs on confirming and
        // not while opening.
        f.home.exec(QStringLiteral("drop table chongmoneygz"));
        typeRule(dialog, QStringLiteral("6000"), QStringLiteral("8000"), QStringLiteral("10"), 1);
        child<QPushButton>(dialog, "btnOk")->click();
        QCOMPARE(f.messages.last(), QStringLiteral("数据库打开错误，数据保存失败！"));
        QVERIFY(dialog.result() != QDialog::Accepted);
    }

    void ruleAddedThroughTheForm()
    {
        FormHome f;
        Tchongmoneygz_frm form;
        form.show();
        // The answer has to be in place before the click, because the dialog opens and closes
        // inside it. 5000.01 is the first cent above kind 1's last band.
        f.dialogs.answer(QStringLiteral("chongmoneygz_xz_frm"),
                         confirmRule(QStringLiteral("5000.01"), QStringLiteral("-1"),
                                     QStringLiteral("1500"), 1));
        child<QPushButton>(form, "btnFixedAdd")->click();
        // Read from the list without an explicit refresh by the test, which shows that the form
        // reloads after an accepted dialog.
        QCOMPARE(form.fixedList()->model()->rowCount(), 3);
        QCOMPARE(f.home
                     .value(QStringLiteral("select zengsong from chongmoneygz "
                                           "where shangxian = -1 and cardkindno = 1"))
                     .toDouble(),
                 1500.0);
        QVERIFY(f.messages.texts().isEmpty());
    }

    void ratioRuleChangedWhileTheFixedListIsEmpty()
    {
        FormHome f;
        // With the fixed list empty, a change button that looked at the wrong list would find no
        // current rule.
        f.home.exec(QStringLiteral("delete from chongmoneygz"));
        Tchongmoneygz_frm form;
        form.show();
        // The handler has to return a dialog result, so it does not use QVERIFY, which returns
        // without a value. Wrong starting values lead to a rejection, and the stored ratio then
        // stays at 0.1 and fails the check below.
        f.dialogs.answer(QStringLiteral("chongmoneygz_xz_frm"), [](QDialog& dialog) {
            // The dialog shows the stored rule as the shop typed it.
            if (child<QLineEdit>(dialog, "edtValue")->text() != QStringLiteral("0.1") ||
                child<QComboBox>(dialog, "cbCardKind")->currentText() != QStringLiteral("普通卡"))
                return int(QDialog::Rejected);
            child<QLineEdit>(dialog, "edtValue")->setText(QStringLiteral("0.15"));
            child<QPushButton>(dialog, "btnOk")->click();
            return dialog.result();
        });
        // There is no current fixed rule to change, so no dialog may open.
        child<QPushButton>(form, "btnFixedChange")->click();
        QVERIFY(f.dialogs.opened().isEmpty());
        child<QPushButton>(form, "btnRatioChange")->click();
        QCOMPARE(f.dialogs.opened().size(), 1);
        QCOMPARE(
            f.home.value(QStringLiteral("select zsbl from chongmoneybl where id = 1")).toDouble(),
            0.15);
        // Still one row: the confirmed dialog changed rule 1 and did not add another.
        QCOMPARE(f.count(QStringLiteral("select count(*) from chongmoneybl")), 1);
    }

    void deletionsMakeTheDeleteCheck()
    {
        FormHome f;
        Tchongmoneygz_frm form;
        form.show();
        // Chosen on purpose, since rule 1 is current at first. The checks can then tell that the
        // selected rule was deleted and not simply the first.
        select(form.fixedList(), 2);
        // Switching operators while the form is open shows that the right is checked at each click
        // and not once on opening.
        logInAs(QStringLiteral("1"));
        child<QPushButton>(form, "btnFixedDelete")->click();
        child<QPushButton>(form, "btnPackageDelete")->click();
        // QStringList(2, text) is a list with the same text twice, one refusal for each button.
        QCOMPARE(f.messages.texts(), QStringList(2, QStringLiteral("您没有对数据进行删除的权限")));
        QCOMPARE(f.count(QStringLiteral("select count(*) from chongmoneygz")), 2);
        QCOMPARE(f.count(QStringLiteral("select count(*) from TaoC_ZB")), 1);

        logInAs(QStringLiteral("a"));
        child<QPushButton>(form, "btnFixedDelete")->click();
        child<QPushButton>(form, "btnRatioDelete")->click();
        child<QPushButton>(form, "btnPackageDelete")->click();
        QCOMPARE(f.count(QStringLiteral("select count(*) from chongmoneygz where id = 2")), 0);
        QCOMPARE(f.count(QStringLiteral("select count(*) from chongmoneygz")), 1);
        QCOMPARE(f.count(QStringLiteral("select count(*) from chongmoneybl")), 0);
        // The package takes its items along, so none are left without a package.
        QCOMPARE(f.count(QStringLiteral("select count(*) from TaoC_CB")), 0);
        QCOMPARE(form.fixedList()->model()->rowCount(), 1);
        QCOMPARE(form.packageList()->model()->rowCount(), 0);
        // Nothing left to delete: nothing happens.
        child<QPushButton>(form, "btnRatioDelete")->click();
        // Still the two refusals from before: neither the permitted deletions nor the click on the
        // empty list added a message.
        QCOMPARE(f.messages.texts().size(), 2);
    }

    void packageEditorOpenedById()
    {
        FormHome f;
        Tchongmoneygz_frm form;
        form.show();
        child<QPushButton>(form, "btnPackageAdd")->click();
        child<QPushButton>(form, "btnPackageChange")->click();
        // No answer is prepared here; the runner still records each opening along with the options
        // passed.
        QCOMPARE(f.dialogs.opened(),
                 (QStringList{QStringLiteral("TFrmTaoCan_Add"), QStringLiteral("TFrmTaoCan_Add")}));
        // Mode 0 adds a package and mode 1 changes the one named by packageId.
        QCOMPARE(f.dialogs.runs()[0].options.value(QStringLiteral("mode")).toInt(), 0);
        QCOMPARE(f.dialogs.runs()[1].options.value(QStringLiteral("mode")).toInt(), 1);
        QCOMPARE(f.dialogs.runs()[1].options.value(QStringLiteral("packageId")).toInt(), 1);

        // The ellipsis at the end of a package's name edits that package.
        QTableView* list = form.packageList()->view();
        // The cell's rectangle is in viewport coordinates, the same ones mouseClick() expects. Two
        // pixels in from the right edge hits the ellipsis and not the name.
        const QRect name = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(name.right() - 2, name.center().y()));
        QCOMPARE(f.dialogs.runs().size(), 3);
        QCOMPARE(f.dialogs.runs()[2].options.value(QStringLiteral("mode")).toInt(), 1);
    }

    void refreshKeepsTheCurrentRule_data()
    {
        QTest::addColumn<QString>("changes"); // what another program does meanwhile
        QTest::addColumn<int>("row");         // the current row number afterwards
        QTest::addColumn<int>("id");          // the current rule afterwards
        // Rule 2 moves up from row 1 to row 0 and stays current, so the selection follows the id
        // and not the row number.
        QTest::newRow("a rule before it deleted, one added after it")
            << "delete from chongmoneygz where id = 1; "
               "insert into chongmoneygz (id, xiaxian, shangxian, zengsong, cardkindno) "
               "values (3, 0, 999, 50, 2)"
            << 0 << 2;
        // Rules 1, 3 and 4 remain. The id is gone, so row 1 is kept, which now holds rule 3.
        QTest::newRow("the rule itself replaced: its row number")
            << "delete from chongmoneygz where id = 2; "
               "insert into chongmoneygz (id, xiaxian, shangxian, zengsong, cardkindno) "
               "values (3, 0, 999, 50, 2), (4, 6000, 7000, 60, 2)"
            << 1 << 3;
        // Only row 0 is left, so the old row number 1 is drawn back to the last row there is.
        QTest::newRow("the last rule deleted: the row before")
            << "delete from chongmoneygz where id = 2" << 0 << 1;
    }

    void refreshKeepsTheCurrentRule()
    {
        QFETCH(QString, changes);
        QFETCH(int, row);
        QFETCH(int, id);
        FormHome f;
        Tchongmoneygz_frm form;
        form.show();
        select(form.fixedList(), 2);
        // Each statement runs on its own. The texts are cut at a semicolon followed by a blank, so
        // that pair may not occur inside a statement.
        for (const QString& sql : changes.split(QStringLiteral("; ")))
            f.home.exec(sql);
        // Called directly instead of waiting for the 500 ms timer, which keeps the moment of the
        // refresh under the test's control.
        form.Timer1Timer();
        QCOMPARE(form.fixedList()->view()->currentIndex().row(), row);
        QCOMPARE(form.fixedList()->currentValue(QStringLiteral("id")).toInt(), id);
    }

    void refreshFailureIsNotShown()
    {
        FormHome f;
        Tchongmoneygz_frm form;
        form.show();
        // A failure in the refresh is not shown; the next tick tries again.
        f.home.exec(QStringLiteral("alter table chongmoneybl rename to kept"));
        form.Timer1Timer();
        QVERIFY(f.messages.texts().isEmpty());
    }

    void registeredById()
    {
        FormHome f;
        // Must come before openForm(), which knows the form by its name alone.
        cards::forms::registerRechargeRuleForms();
        kit::openForm(QStringLiteral("Tchongmoneygz_frm"));
        QCOMPARE(f.dialogs.runs().size(), 1);
        // A placeholder would mean that the name was not registered; a real form has to have been
        // created.
        QVERIFY(!f.dialogs.runs()[0].placeholder);
    }
};

QTEST_MAIN(TestRechargeRulesForm)
#include "test_recharge_rules_form.moc"
