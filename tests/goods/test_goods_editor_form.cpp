// The goods editor as the operator meets it: start values and loading, the
// name's initials, the type rule, the cost percentage, the cost price right,
// an untouched change, and "新增" / "修改" of the goods list with the
// category picker changing the tree while the editor is open.
#include "EditorOperators.h"
#include "core/Operator.h"
#include "core/RightsCatalogue.h"
#include "core/forms/TmrqDBTreeView.h"
#include "goods/Categories.h"
#include "goods/forms/GoodsEditorForms.h"
#include "goods/forms/Th_sp_fenlei.h"
#include "goods/forms/Tzp_add_frm.h"
#include "goods/forms/Tzp_frm.h"
#include "grid/ListGrid.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace goods;
using editor_operators::admin;
using editor_operators::withRights;

namespace
{

// Types into a box as the keyboard does, so the box's edit signals run.
void type(QWidget& form, const char* name, const QString& text)
{
    // child without a template argument hands back a line edit; check boxes, radio buttons and
    // combo boxes need their type spelled out.
    QLineEdit* box = child(form, name);
    box->setFocus();
    // With everything selected, the first character replaces what the box held. Without this,
    // "58abc" typed into a box that loaded 80 would not leave exactly "58abc" in it. An empty text
    // sends no key at all, so this helper cannot clear a box.
    box->selectAll();
    // One key event per character: the test keyboard knows no Chinese keys.
    for (const QChar c : text) {
        // The line edit inserts the event's text and not its key code, so an unknown key is enough
        // for any character. sendEvent delivers at once, so the box holds the whole text when the
        // loop ends.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Every stored column of a goods row, exactly as SQLite holds it.
const char* const wholeRow =
    "select quote(mingcheng) || quote(pinyin) || quote(danwei) || quote(guige) || quote(xinghao)"
    " || quote(danjia) || quote(shuliang) || quote(hyjia) || quote(xsjia) || quote(xhjifen)"
    " || quote(splx) || quote(spfl) || quote(leixing) || quote(jztc) || quote(jstc)"
    " || quote(zltc) || quote(notzk) || quote(isjf) || quote(sfyinchang) from sp where id = ?";

} // namespace

// The slots share one database file, but each gets its own rows, messages and dialog answers from
// init. A test may therefore change goods, categories and the current operator freely. Checks go
// through the form's controls and then through SQL on the stored row.
class TestGoodsEditorForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addStartsEmpty();
    void changeLoadsEveryControl();
    void leavingTheNameFillsTheInitials();
    void serviceTypeEmptiesTheStock();
    void percentageAppliesWhenConfirmFollowsTheTyping();
    void refusalKeepsTheEditorOpen();
    void textInANumberBoxIsRefused_data();
    void textInANumberBoxIsRefused();
    void untouchedChangeLeavesTheRowAsItWas();
    void stockMovedWhileOpenIsKept();
    void withoutCostRightTheCostIsHiddenAndKept();
    void listAddOpensTheEditorAndShowsTheNewRow();
    void pickerChangingTheTreeStillSavesTheEditedGoods();

private:
    // Opens an editor that is loaded, shown and, where the platform allows it, active. Mode 0 adds
    // and needs no id; mode 1 changes the row with goodsId.
    std::unique_ptr<Tzp_add_frm> editor(int mode, int goodsId = 0);

    TestHome m_home;
    // Keys of the two categories, taken again in each init because the categories are deleted and
    // added anew for every test.
    QString m_perm;
    QString m_wash;
    // Held by pointer so that each test starts with no recorded message, no recorded run and no
    // leftover answer.
    std::unique_ptr<FakeMessenger> m_messages;
    std::unique_ptr<FakeModalRunner> m_runner;
};

// Runs once, before the first init: the tables must exist and be open before init can empty them.
void TestGoodsEditorForm::initTestCase()
{
    m_home.createDatabase();
    m_home.open();
    goods::forms::registerGoodsEditorForms();
}

// Builds the same start for every test: two categories with one goods row in each, the
// administrator as operator, and an empty record table.
void TestGoodsEditorForm::init()
{
    for (const char* table : {"spfl", "sp", "record"})
        m_home.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    // One test switches to operators with fewer rights, so the administrator has to be put back
    // before each test.
    setCurrentOperator(admin);
    CategoryInput input;
    input.name = QStringLiteral("烫发");
    m_perm = addCategory(m_home.dm(), admin, {}, input, CategoryVariant::GoodsList, 0)->key;
    input.name = QStringLiteral("洗车");
    m_wash = addCategory(m_home.dm(), admin, {}, input, CategoryVariant::GoodsList, 0)->key;
    // Row 1 holds values that a careless save would alter: initials that differ from the computed
    // "lt", a NULL guige, and a stock that needs 17 digits to survive a trip through text. Row 2
    // is the opposite case, a service with no stock that earns points.
    m_home.exec("insert into sp (id, mingcheng, pinyin, danwei, guige, xinghao, danjia, shuliang,"
                " hyjia, xsjia, xhjifen, splx, spfl, leixing, jztc, jstc, zltc, notzk, isjf)"
                " values (1, '冷烫', 'LT-hand', '次', NULL, '69', 12.34, 0.30000000000000004,"
                " 60, 80, 100, '计库存商品', ?, '烫发', 2, 3.5, 1, 1, 0),"
                " (2, '精洗', 'jx', '辆', '', '', 0, 0, 25, 30, 0, '服务项目', ?, '洗车', 0, 0,"
                " 0, 0, 1)",
                {m_perm, m_wash});
    // Tests count the rows in record or read its single content, so whatever the setup above wrote
    // there has to go first.
    m_home.exec("delete from record");
    m_messages = std::make_unique<FakeMessenger>();
    m_runner = std::make_unique<FakeModalRunner>();
}

// The answers are lambdas that capture by reference, so they are dropped here and cannot reach
// into the next test.
void TestGoodsEditorForm::cleanup()
{
    m_runner.reset();
    m_messages.reset();
}

std::unique_ptr<Tzp_add_frm> TestGoodsEditorForm::editor(int mode, int goodsId)
{
    // The order matters: the form is created for its goods id, then filled according to the mode,
    // and only shown once it is loaded.
    std::unique_ptr<Tzp_add_frm> form = Tzp_add_frm::CreateWithQuery(goodsId);
    form->LoadGoods(mode);
    form->show();
    form->activateWindow();
    // Qt hands focus changes to widgets of the active window, and the initials are filled on
    // leaving the name box. A desktop that refuses activation gives a warning here, so a later
    // failure can be traced to it.
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the editor did not become active; focus changes may not reach it");
    return form;
}

void TestGoodsEditorForm::addStartsEmpty()
{
    auto form = editor(0);
    QCOMPARE(form->windowTitle(), QStringLiteral("增加商品"));
    QCOMPARE(child<QLabel>(*form, "titlePanel")->text(), QStringLiteral("增加商品"));
    // The number boxes start at "0" and not blank.
    for (const char* number :
         {"danjia", "xsjia", "hyjia", "shuliang", "xhjifen", "jztc", "jstc", "zltc"})
        QCOMPARE(child(*form, number)->text(), QStringLiteral("0"));
    QVERIFY(child<QRadioButton>(*form, "splxStock")->isChecked());
    QVERIFY(child<QRadioButton>(*form, "isjf2")->isChecked());
    QVERIFY(!child<QCheckBox>(*form, "notzk")->isChecked());
    QVERIFY(child(*form, "leixing")->text().isEmpty());
    // The percentage box opens only once its check box is ticked, which
    // percentageAppliesWhenConfirmFollowsTheTyping goes on to do.
    QVERIFY(!child(*form, "costPercent")->isEnabled());
    // Every unit in use is offered, once.
    QComboBox* units = child<QComboBox>(*form, "danwei");
    QStringList offered;
    for (int i = 0; i < units->count(); ++i)
        offered << units->itemText(i);
    // Sorting keeps the order of the list out of the check. The exact comparison still catches a
    // unit offered twice or a blank entry.
    offered.sort();
    QCOMPARE(offered, QStringList({"次", "辆"}));
}

// Reads row 1 back through entry(), which gathers the controls' contents, so both the loading and
// the gathering are covered.
void TestGoodsEditorForm::changeLoadsEveryControl()
{
    auto form = editor(1, 1);
    QCOMPARE(form->windowTitle(), QStringLiteral("修改商品"));
    const GoodsEditorEntry e = form->entry();
    QCOMPARE(e.mingcheng, QStringLiteral("冷烫"));
    QCOMPARE(e.pinyin, QStringLiteral("LT-hand"));
    QCOMPARE(e.danwei, QStringLiteral("次"));
    QCOMPARE(e.danjia, QStringLiteral("12.34"));
    // All 17 digits must appear in the box. Shown as 0.3, the value would read back as a different
    // double and an untouched save would change the stock.
    QCOMPARE(e.shuliang, QStringLiteral("0.30000000000000004"));
    QCOMPARE(e.jstc, QStringLiteral("3.5"));
    QCOMPARE(e.splx, stockGoods);
    // Row 1 stores isjf 0 and notzk 1; the first arrives as NoPoints, the second as a ticked flag.
    QCOMPARE(e.isjf, int(NoPoints));
    QVERIFY(e.notzk);
    QCOMPARE(e.spfl, m_perm);
    QCOMPARE(e.leixing, QStringLiteral("烫发"));

    // Row 2 covers the other side of each choice: the service button, a locked stock box, and isjf
    // 1 on the button isjf1.
    auto service = editor(1, 2);
    QVERIFY(child<QRadioButton>(*service, "splxService")->isChecked());
    QVERIFY(child(*service, "shuliang")->isReadOnly());
    QVERIFY(child<QRadioButton>(*service, "isjf1")->isChecked());
}

void TestGoodsEditorForm::leavingTheNameFillsTheInitials()
{
    auto form = editor(0);
    type(*form, "mingcheng", QStringLiteral("冷烫A"));
    child(*form, "guige")->setFocus(); // leave the name
    // Each Chinese character gives its lower-case initial, while a Latin letter stays as typed: 冷
    // gives l, 烫 gives t, and A remains A.
    QCOMPARE(child(*form, "pinyin")->text(), QStringLiteral("ltA"));
    // Initials typed by hand stay while the name is only passed through.
    child(*form, "pinyin")->setText(QStringLiteral("own"));
    // Entering and leaving the name without typing must not compute the initials again, or "own"
    // would turn back into "ltA".
    child(*form, "mingcheng")->setFocus();
    child(*form, "guige")->setFocus();
    QCOMPARE(child(*form, "pinyin")->text(), QStringLiteral("own"));
}

void TestGoodsEditorForm::serviceTypeEmptiesTheStock()
{
    auto form = editor(0);
    // A stock other than zero is typed first, so the "0" below can only come from choosing the
    // service type.
    type(*form, "shuliang", "7");
    click(*form, "splxService");
    QCOMPARE(child(*form, "shuliang")->text(), QStringLiteral("0"));
    QVERIFY(child(*form, "shuliang")->isReadOnly());
    QCOMPARE(child<QLabel>(*form, "statusBar")->text(), serviceHasNoStock);
    click(*form, "splxStock");
    // Going back to the stock type unlocks the box; what number it then holds is not checked here.
    QVERIFY(!child(*form, "shuliang")->isReadOnly());
}

// The cost is worked out from the price, 60 percent of 50 being 30, even though nothing but the
// confirm button follows the typing.
void TestGoodsEditorForm::percentageAppliesWhenConfirmFollowsTheTyping()
{
    auto form = editor(0);
    type(*form, "mingcheng", QStringLiteral("冷烫"));
    type(*form, "xsjia", "50");
    click(*form, "chkCostPercent");
    QVERIFY(child(*form, "costPercent")->isEnabled());
    type(*form, "costPercent", "60"); // no Enter
    // The category as the picker hands it over.
    m_runner->answer("h_sp_fenlei", [&](QDialog& dialog) {
        // The cast relies on the runner giving this answer only to the dialog registered under
        // "h_sp_fenlei".
        auto& picker = static_cast<Th_sp_fenlei&>(dialog);
        // The lambda plays the operator: it prepares the picker, selects the node by its key and
        // confirms. FormShow comes first, before the tree is asked for a node.
        picker.FormShow();
        picker.tree()->setCurrentItem(picker.tree()->findNode(m_perm));
        picker.btnConfirmClick();
        // The picker's own result goes back to the editor as the outcome of the modal run.
        return picker.result();
    });
    // The answer must be in place before this click, because the click runs the picker to its end.
    // A category is required for the save that follows.
    click(*form, "btnCategory");
    click(*form, "btnConfirm");
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(child(*form, "danjia")->text(), QStringLiteral("30"));
    // The box could show 30 while the row kept another cost, so the stored value is checked as
    // well.
    QCOMPARE(m_home.value("select danjia from sp where id = ?", {form->savedGoodsId()}).toDouble(),
             30.0);
}

// A name without a category is refused with exactly one message. The editor stays visible, the
// saved id stays 0, the two rows from init remain alone and nothing is recorded.
void TestGoodsEditorForm::refusalKeepsTheEditorOpen()
{
    auto form = editor(0);
    type(*form, "mingcheng", QStringLiteral("冷烫"));
    click(*form, "btnConfirm");
    QCOMPARE(m_messages->texts(), QStringList{goodsCategoryRequired});
    QVERIFY(form->isVisible());
    QCOMPARE(form->savedGoodsId(), 0);
    QCOMPARE(m_home.value("select count(*) from sp").toInt(), 2);
    QCOMPARE(m_home.value("select count(*) from record").toInt(), 0);
}

void TestGoodsEditorForm::textInANumberBoxIsRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters after the price") << "xsjia"
                                             << "58abc"
                                             << "请输入正确的非会员价";
    QTest::newRow("a word as member price") << "hyjia"
                                            << "八折"
                                            << "请输入正确的会员价格";
    QTest::newRow("a unit after the cost") << "danjia"
                                           << "12元"
                                           << "请输入正确的成本价";
    QTest::newRow("decimal comma in the stock") << "shuliang"
                                                << "1,5"
                                                << "请输入正确的库存数量";
    QTest::newRow("two points in the points") << "xhjifen"
                                              << "1.0.0"
                                              << "请输入正确的所需积分";
    QTest::newRow("a commission in exponent form") << "jstc"
                                                   << "1e2"
                                                   << "请输入正确的技师提成金额";
}

// Whatever lands in a number box, typed or pasted, either is a number or
// is refused naming the box: nothing is stored and the editor stays open.
void TestGoodsEditorForm::textInANumberBoxIsRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // wholeRow wraps each column in quote(), so NULL and an empty string, or a number and the same
    // digits as text, count as different.
    const QString before = m_home.value(wholeRow, {1}).toString();
    auto form = editor(1, 1);
    type(*form, qPrintable(box), typed);
    click(*form, "btnConfirm");
    // Comparing the whole list also proves that one bad box brings one message and no more.
    QCOMPARE(m_messages->texts(), QStringList{message});
    QVERIFY(form->isVisible());
    QCOMPARE(m_home.value(wholeRow, {1}).toString(), before);
    QCOMPARE(m_home.value("select count(*) from record").toInt(), 0);
}

// Confirming without typing must write back the same NULL, the same hand-made initials and the
// same 17-digit stock that init stored.
void TestGoodsEditorForm::untouchedChangeLeavesTheRowAsItWas()
{
    const QString before = m_home.value(wholeRow, {1}).toString();
    auto form = editor(1, 1);
    // Focus goes to the name on purpose: passing through it must not replace "LT-hand" with "lt".
    child(*form, "mingcheng")->setFocus();
    click(*form, "btnConfirm");
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(m_home.value(wholeRow, {1}).toString(), before);
    // A change that alters nothing is still recorded, under the name of the goods.
    QCOMPARE(m_home.value("select content from record").toString(),
             QStringLiteral("修改了商品信息：冷烫"));
}

void TestGoodsEditorForm::stockMovedWhileOpenIsKept()
{
    auto form = editor(1, 1);
    // A sale at another station moves the stock while the editor is open.
    m_home.exec("update sp set shuliang = shuliang - 2 where id = 1");
    // Read from the database after the sale: 0.30000000000000004 less 2 gives -1.7. The editor
    // still shows the old stock, and saving that number would undo the sale.
    const QString moved = m_home.value("select shuliang from sp where id = 1").toString();
    // Only the name is edited, so the stock box is untouched and its stale number must not reach
    // the row.
    type(*form, "mingcheng", QStringLiteral("热烫"));
    click(*form, "btnConfirm");
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(m_home.value("select mingcheng || '|' || shuliang from sp where id = 1").toString(),
             QStringLiteral("热烫|") + moved);
}

void TestGoodsEditorForm::withoutCostRightTheCostIsHiddenAndKept()
{
    // The operator is set before the editor opens. This one may edit goods but lacks
    // ViewCostPrice.
    setCurrentOperator(withRights({rights::GoodsSetup}));
    auto form = editor(1, 1);
    QVERIFY(!child(*form, "danjia")->isVisible());
    QVERIFY(!child<QCheckBox>(*form, "chkCostPercent")->isVisible());
    QVERIFY(!child(*form, "costPercent")->isVisible());
    child(*form, "danjia")->setText("99"); // what a hidden box holds counts for nothing
    type(*form, "xsjia", "90");
    click(*form, "btnConfirm");
    QCOMPARE(form->result(), int(QDialog::Accepted));
    // The cost keeps its 12.34 despite the 99, while the price does change. SQLite writes a REAL
    // with a decimal point when joining text, hence 90.0.
    QCOMPARE(m_home.value("select danjia || '/' || xsjia from sp where id = 1").toString(),
             QStringLiteral("12.34/90.0"));

    // With the right added, the same goods show their cost, so the hiding above came from the
    // missing right and not from the row.
    setCurrentOperator(withRights({rights::GoodsSetup, rights::ViewCostPrice}));
    auto shown = editor(1, 1);
    QVERIFY(child(*shown, "danjia")->isVisible());
    QCOMPARE(child(*shown, "danjia")->text(), QStringLiteral("12.34"));
}

void TestGoodsEditorForm::listAddOpensTheEditorAndShowsTheNewRow()
{
    // Answers must be registered before the click that runs the dialog. This one drives the
    // editor, and it registers the picker's answer itself because the picker opens from within it.
    m_runner->answer("Tzp_add_frm", [&](QDialog& dialog) {
        auto& editor = static_cast<Tzp_add_frm&>(dialog);
        editor.show();
        type(editor, "mingcheng", QStringLiteral("新品"));
        m_runner->answer("h_sp_fenlei", [&](QDialog& dialog) {
            auto& picker = static_cast<Th_sp_fenlei&>(dialog);
            picker.FormShow();
            picker.tree()->setCurrentItem(picker.tree()->findNode(m_wash));
            picker.btnConfirmClick();
            return picker.result();
        });
        click(editor, "btnCategory");
        click(editor, "btnConfirm");
        return editor.result();
    });
    Tzp_frm list(GoodsListMode::Maintenance);
    list.show();
    click(list, "btnAdd");
    // The first run is the editor, opened by the list in mode 0; the picker's run is nested inside
    // it.
    QCOMPARE(m_runner->runs().first().options.value("mode").toInt(), 0);
    // After the editor closes, the list has to read its goods again and stand on the new row.
    QCOMPARE(list.goodsGrid()->currentValue("mingcheng").toString(), QStringLiteral("新品"));
    // Nobody typed leixing: it is the name of the picked category, stored beside its key.
    QCOMPARE(m_home.value("select leixing from sp where mingcheng = '新品'").toString(),
             QStringLiteral("洗车"));
}

void TestGoodsEditorForm::pickerChangingTheTreeStillSavesTheEditedGoods()
{
    // While the editor is open its picker adds a category; the list's tree
    // and goods are read again only after the editor closed, and the change
    // lands on the goods row the editor was opened on, not the list's first.
    m_runner->answer("Tzp_add_frm", [&](QDialog& dialog) {
        auto& editor = static_cast<Tzp_add_frm&>(dialog);
        editor.show();
        m_runner->answer("h_sp_fenlei", [&](QDialog& dialog) {
            auto& picker = static_cast<Th_sp_fenlei&>(dialog);
            picker.FormShow();
            // A third level of dialog: the picker's own add opens the category form, which is
            // filled in and accepted here.
            m_runner->answer("spfl_frm", [](QDialog& categoryDialog) {
                child(categoryDialog, "RzEdit1")->setText(QStringLiteral("新分类"));
                return int(QDialog::Accepted);
            });
            picker.addClick(); // under the root
            // The new category's key is not known at this point, so its node is found by its text.
            for (QTreeWidgetItemIterator it(picker.tree()); *it; ++it)
                if ((*it)->text(0) == QStringLiteral("新分类"))
                    picker.tree()->setCurrentItem(*it);
            picker.btnConfirmClick();
            return picker.result();
        });
        click(editor, "btnCategory");
        type(editor, "mingcheng", QStringLiteral("精洗二"));
        click(editor, "btnConfirm");
        return editor.result();
    });
    Tzp_frm list(GoodsListMode::Maintenance);
    list.show();
    // The view row is looked up by id, since the order of the list is not fixed here. It must not
    // be 0, or a save landing on the first row would go unnoticed.
    const int row = list.goodsGrid()->model()->findViewRow("id", 2);
    QVERIFY(row > 0); // not the list's first row
    list.goodsGrid()->setCurrentViewRow(row);
    click(list, "btnEdit");

    // The goods id is handed over when the editor opens, so a later reload of the list cannot
    // change which row is saved.
    QCOMPARE(m_runner->runs().first().options.value("goodsId").toInt(), 2);
    QCOMPARE(m_home.value("select mingcheng || '/' || leixing from sp where id = 2").toString(),
             QStringLiteral("精洗二/新分类"));
    // Row 1 is the one that would be hit if the save followed the list's first row.
    QCOMPARE(m_home.value("select mingcheng from sp where id = 1").toString(),
             QStringLiteral("冷烫"));
    // The node appears only if the list has read its tree again after the editor closed.
    QVERIFY(list.tree()->findNode(
        m_home.value("select keyid from spfl where CataName = '新分类'").toString()));
    // The reload must also bring the selection back to the edited goods.
    QCOMPARE(list.goodsGrid()->currentValue("id").toInt(), 2);
}

// The forms are widgets and need a full QApplication, which this macro sets up.
QTEST_MAIN(TestGoodsEditorForm)
#include "test_goods_editor_form.moc"
