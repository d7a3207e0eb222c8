// The goods list: the category filter, the search, the cost price right, deleting goods,
// the export, the stock view, and the list as the picker of other forms.
#include "core/Operator.h"
#include "core/RightsCatalogue.h"
#include "core/forms/TmrqDBTreeView.h"
#include "goods/Categories.h"
#include "goods/GoodsList.h"
#include "goods/GoodsPicker.h"
#include "goods/GoodsQueries.h"
#include "goods/forms/Tzp_frm.h"
#include "grid/Export.h"
#include "grid/FakeFileDialogs.h"
#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace goods;

// QTest keeps the columns of a data table as QVariant, so both types must be known to the
// meta-type system before addColumn and QFETCH can use them. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(goods::PickerCaller)
Q_DECLARE_METATYPE(Tlog)

namespace
{

// Builds an operator that holds just the listed rights. Rights count from 1 but characters from 0,
// so right 1 sets the first character and right 3 the third. A number must lie between 1 and
// rightsLength, or the index falls outside the string.
Tlog withRights(const QString& level, std::initializer_list<int> numbers)
{
    QString granted(Tlog::rightsLength, QLatin1Char('0'));
    for (int right : numbers)
        granted[right - 1] = QLatin1Char('1');
    return Tlog{7, QStringLiteral("clerk"), level, granted};
}

// Level "a" with an empty rights string: what the administrator may do follows from the level, as
// the first row of the cost price test shows.
const Tlog admin{1, QStringLiteral("admin"), QStringLiteral("a"), {}};

// A form that picks goods, recording what it was handed.
class TestCaller : public GoodsPickerClient
{
public:
    // startLines stands for lines the caller held before the picker opened, so a cancel can be
    // seen to remove the new ones and keep these.
    explicit TestCaller(PickerCaller caller, int startLines = 0) : m_caller(caller)
    {
        for (int i = 0; i < startLines; ++i)
            m_lines << QVariantMap{{"mingcheng", QStringLiteral("旧%1").arg(i)}};
    }
    PickerCaller caller() const override { return m_caller; }
    // Records every pick, but adds a line only for callers that collect several goods; a single
    // pick leaves lines() as it was.
    void goodsPicked(const GoodsRow& goods) override
    {
        picked << goods;
        if (!isSinglePick(m_caller))
            m_lines << QVariantMap{{"mingcheng", goods.mingcheng},
                                   {"danjia", goods.xsjia},
                                   {"shuliang", 1.0},
                                   {"zyxm", QStringLiteral("小李")}};
    }
    QList<QVariantMap> lines() const override { return m_lines; }
    // Keeps the first count lines. With five lines and a count of 2, the two oldest stay.
    void dropLinesFrom(int count) override
    {
        droppedFrom = count;
        m_lines = m_lines.mid(0, count);
    }

    QList<GoodsRow> picked;
    // -1 means the picker never asked for lines to be dropped; 0 would be a real request to drop
    // them all.
    int droppedFrom = -1;

private:
    PickerCaller m_caller;
    QList<QVariantMap> m_lines;
};

// Gives the field names in column order. Tests use it to see whether a column exists at all, which
// is stricter than asking whether it is visible.
QStringList fieldsOf(const grid::ListGrid& grid)
{
    QStringList fields;
    for (const grid::Column& column : grid.columns())
        fields << column.field;
    return fields;
}

// Collects the names of the goods now on view. They are sorted so that tests don't depend on the
// grid's order; expected lists must follow the same order, in which O'Neil comes before 冷烫 and 冷烫
// before 精洗.
QStringList shownNames(const grid::ListGrid& grid)
{
    QStringList names;
    const grid::ListModel& model = *grid.model();
    // Rows are counted as displayed, and sourceRow turns each into its place in the loaded data.
    // The two differ once the grid sorts or filters.
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.rows().value(model.sourceRow(row), "mingcheng").toString();
    names.sort();
    return names;
}

} // namespace

// Each test opens the list in one of its modes on the same three goods, uses it through tree,
// search box, buttons or double-clicks, and checks the grid, the messages, the database and, for a
// picker, what the caller received. Slots ending in _data supply the rows for the test of the same
// name, and init runs again before each row.
class TestGoodsList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void costColumnsNeedTheCostRight_data();
    void costColumnsNeedTheCostRight();
    void categoryShowsItsSubtree();
    void search_data();
    void search();
    void deleteChecksReferences_data();
    void deleteChecksReferences();
    void deleteFailureKeepsRowAndLog();
    void storedGoodsQueries();
    void exportWritesAndLogs();
    void addNeedsACategory();
    void stockViewGuardsCategoryCommands();
    void singlePickHandsTheRowOver();
    void giftExchangeAsksOnLowStock_data();
    void giftExchangeAsksOnLowStock();
    void emptyListDoubleClickCancels();
    void linesStayOpen_data();
    void linesStayOpen();

private:
    void selectGoods(Tzp_frm& form, const QString& name);
    void doubleClickCurrent(Tzp_frm& form);
    int idOf(const QString& name);

    TestHome m_home;
    // Category keys, set anew by every init. 烫发 lies under 美发, while 洗车 and 护理 stand at the top.
    QString m_hair, m_perm, m_wash, m_care;
    std::unique_ptr<FakeMessenger> m_messages;
};

void TestGoodsList::initTestCase()
{
    m_home.createDatabase();
    m_home.open();
}

void TestGoodsList::init()
{
    // Besides goods, categories and log, this empties the tables that can refer to goods, because
    // the deletion test plants rows there that must not reach the next case.
    for (const char* table : {"spfl", "sp", "record", "dhsp", "xsc", "chongsp", "jh", "tempxsc"})
        m_home.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    setCurrentOperator(admin);
    // Without a parent the category goes to the top level. The key is returned so that it can
    // serve as parent of another category and in the goods rows.
    const auto add = [&](const QString& name, const QString& parent = {}) {
        CategoryInput input;
        input.name = name;
        return addCategory(m_home.dm(), admin, parent, input, CategoryVariant::GoodsList, 0)->key;
    };
    // 美发 gets no goods of its own, so whatever it shows comes from its child. 护理 stays empty and
    // serves the cases that need a category without goods.
    m_hair = add("美发");
    m_perm = add("烫发", m_hair);
    m_wash = add("洗车");
    m_care = add("护理");
    // The figures are chosen for the tests: stocks of 5, 0.5 and 0 stand for enough, less than one
    // piece, and a service item that has none. The doubled quote is SQL's way to write the one in
    // O'Neil. No ids are given, so tests ask idOf.
    m_home.exec("insert into sp (mingcheng, pinyin, danwei, danjia, shuliang, xsjia, hyjia,"
                " splx, spfl, leixing) values"
                " ('冷烫', 'LT', '次', 30, 5, 80, 60, '计库存商品', ?, '烫发'),"
                " ('O''Neil 洗发水', 'ONXFS', '瓶', 20, 0.5, 45, 40, '计库存商品', ?, '烫发'),"
                " ('精洗', 'JX', '次', 0, 0, 30, 25, '服务项目', ?, '洗车')",
                {m_perm, m_perm, m_wash});
    // Removes anything logged during the setup; several tests expect an empty log or a single
    // entry.
    m_home.exec("delete from record");
    m_messages = std::make_unique<FakeMessenger>();
}

void TestGoodsList::cleanup()
{
    m_messages.reset();
}

// Gives 0 when no goods have that name, as a null value converts to 0.
int TestGoodsList::idOf(const QString& name)
{
    return m_home.value("select id from sp where mingcheng = ?", {name}).toInt();
}

// Selects by name, since the row depends on the sort order. If the goods are not shown, the
// failure text names them.
void TestGoodsList::selectGoods(Tzp_frm& form, const QString& name)
{
    const int row = form.goodsGrid()->model()->findViewRow("mingcheng", name);
    QVERIFY2(row >= 0, qPrintable(name));
    form.goodsGrid()->setCurrentViewRow(row);
}

void TestGoodsList::doubleClickCurrent(Tzp_frm& form)
{
    // The mouse events go to the viewport, because that is where a table view receives them and
    // visualRect counts from its corner. Without a current row the click lands near the top left,
    // which is how an empty list is double-clicked.
    QTableView* view = form.goodsGrid()->view();
    const QModelIndex current = view->currentIndex();
    const QPoint at = current.isValid() ? view->visualRect(current).center() : QPoint(5, 5);
    // A real double-click starts with a press, which QTest's double-click leaves out.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Three operators: one let through by level, one by the right itself, and one with goods setup but
// no right to see costs.
void TestGoodsList::costColumnsNeedTheCostRight_data()
{
    QTest::addColumn<Tlog>("op");
    QTest::addColumn<bool>("shown");
    QTest::newRow("administrator") << admin << true;
    QTest::newRow("cost price right")
        << withRights("0", {rights::GoodsSetup, rights::ViewCostPrice}) << true;
    QTest::newRow("goods setup only") << withRights("0", {rights::GoodsSetup}) << false;
}

void TestGoodsList::costColumnsNeedTheCostRight()
{
    QFETCH(Tlog, op);
    QFETCH(bool, shown);
    // The operator is set before the form is built, so the columns are made for that operator.
    setCurrentOperator(op);
    Tzp_frm form(GoodsListMode::Maintenance);
    form.show();
    const grid::ListGrid& grid = *form.goodsGrid();
    QCOMPARE(fieldsOf(grid).contains("danjia"), shown);
    QCOMPARE(fieldsOf(grid).contains("jine"), shown);
    // The export table must follow the same right as the grid, or the cost would leave through the
    // file.
    QCOMPARE(grid::exportTableOf(grid).titles.contains("成本价"), shown);
    QCOMPARE(grid.footerText("mingcheng"), QString("合计："));
    // The footer shows the number of goods under the unit column, and the stock total is 5 + 0.5 +
    // 0 = 5.5. Neither depends on the cost right.
    QCOMPARE(grid.footerText("danwei"), QString("3"));
    QCOMPARE(grid.footerValue("shuliang"), 5.5);
    if (shown)
        QCOMPARE(grid.footerValue("jine"), 160.0); // the stock at cost: 5 x 30 + 0.5 x 20
}

void TestGoodsList::categoryShowsItsSubtree()
{
    Tzp_frm form(GoodsListMode::Maintenance);
    form.show();
    QCOMPARE(shownNames(*form.goodsGrid()).size(), 3);
    // 美发 holds no goods directly; both names come from 烫发 beneath it.
    form.tree()->setCurrentItem(form.tree()->findNode(m_hair));
    QCOMPARE(shownNames(*form.goodsGrid()), QStringList({"O'Neil 洗发水", "冷烫"}));
    form.tree()->setCurrentItem(form.tree()->findNode(m_wash));
    QCOMPARE(shownNames(*form.goodsGrid()), QStringList{"精洗"});
    // Selecting the root lifts the filter again.
    form.tree()->setCurrentItem(form.tree()->rootNode());
    QCOMPARE(shownNames(*form.goodsGrid()).size(), 3);
}

// The quote case can match only the name, as the initials ONXFS contain no quote, and it is typed
// in lower case. The last row holds two blanks, which count as no search instead of being looked
// for literally.
void TestGoodsList::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("a quote") << "o'n" << QStringList{"O'Neil 洗发水"};
    QTest::newRow("pinyin initials, lower case") << "onx" << QStringList{"O'Neil 洗发水"};
    QTest::newRow("pinyin initials, upper case") << "LT" << QStringList{"冷烫"};
    QTest::newRow("category name") << "洗车" << QStringList{"精洗"};
    QTest::newRow("blank shows all") << "  " << QStringList({"O'Neil 洗发水", "冷烫", "精洗"});
}

void TestGoodsList::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    Tzp_frm form(GoodsListMode::Maintenance);
    form.show();
    auto* box = form.findChild<QLineEdit*>("edtSearch");
    box->setText(text);
    // The search runs on Return. In a dialog that key can also press a default button, hence the
    // check below that the form is still open.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(shownNames(*form.goodsGrid()), found);
    QVERIFY(form.isVisible());
}

// The rows fix the order of the checks: operator level, gift exchanges, sales, prepaid counts.
// Where order matters, two obstacles are planted and the message of the earlier one is expected.
// An empty message means the deletion goes through.
void TestGoodsList::deleteChecksReferences_data()
{
    QTest::addColumn<Tlog>("op");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QString>("message");
    const Tlog clerk = withRights("0", {rights::GoodsSetup});
    QTest::newRow("level 1 first") << withRights("1", {rights::GoodsSetup}) << QStringList{"dhsp"}
                                   << "您没有对数据进行删除的权限";
    QTest::newRow("gift exchange before sale")
        << clerk << QStringList({"xsc", "dhsp"}) << "在兑换商品中存在该商品的记录，不能删除";
    QTest::newRow("sale before prepaid count")
        << clerk << QStringList({"chongsp", "xsc"}) << "在商品销售中存在记录，不能删除";
    QTest::newRow("prepaid count")
        << clerk << QStringList{"chongsp"} << "在会员计次消费中，存在该商品，不能删除";
    QTest::newRow("purchases and open bills do not hold it")
        << clerk << QStringList({"jh", "tempxsc"}) << "";
}

void TestGoodsList::deleteChecksReferences()
{
    QFETCH(Tlog, op);
    QFETCH(QStringList, references);
    QFETCH(QString, message);
    const int id = idOf("冷烫");
    // Only the goods id is filled in, so that column alone decides whether a table holds the
    // goods.
    for (const QString& table : references)
        m_home.exec(QStringLiteral("insert into %1 (spbianhao) values (?)").arg(table), {id});
    setCurrentOperator(op);
    Tzp_frm form(GoodsListMode::Maintenance);
    form.show();
    selectGoods(form, "冷烫");
    // No answer is planted, and a successful deletion expects no messages, so the button must
    // delete without asking first.
    form.findChild<QPushButton*>("btnDelete")->click();

    const bool deleted = message.isEmpty();
    QCOMPARE(m_messages->texts(), deleted ? QStringList() : QStringList{message});
    QCOMPARE(m_home.value("select count(*) from sp where id = ?", {id}).toInt(), deleted ? 0 : 1);
    QCOMPARE(form.goodsGrid()->model()->rowCount(), deleted ? 2 : 3);
    // group_concat joins all log entries, so a second one would break the comparison. With no
    // entries it gives NULL, which reads as an empty string and fits the refused cases.
    QCOMPARE(m_home.value("select group_concat(content || '|' || leixing) from record").toString(),
             deleted ? QString("删除了商品信息：冷烫|基本操作") : QString());
}

void TestGoodsList::exportWritesAndLogs()
{
    // An operator without the cost right, so the written file can be checked for the missing cost
    // title.
    setCurrentOperator(withRights("0", {rights::GoodsSetup}));
    FakeFileDialogs dialogs;
    QTemporaryDir folder;
    Tzp_frm form(GoodsListMode::Maintenance);
    form.show();

    form.findChild<QPushButton*>("btnExport")->click(); // cancelled: nothing written
    QCOMPARE(m_home.value("select count(*) from record").toInt(), 0);

    // The chosen name has no extension, but the file is then opened as 商品.txt, so the export has
    // to add it.
    dialogs.answer = {folder.filePath("商品"), 1};
    form.findChild<QPushButton*>("btnExport")->click();
    QFile file(folder.filePath("商品.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.contains("冷烫"));
    QVERIFY(!text.contains("成本价"));
    QCOMPARE(m_home.value("select content from record").toString(), QString("导出商品数据"));
}

// With no categories the tree still shows its root, 全部分类. That node is no category to file goods
// under, so adding stops with a message.
void TestGoodsList::addNeedsACategory()
{
    m_home.exec("delete from sp");
    m_home.exec("delete from spfl");
    Tzp_frm form(GoodsListMode::Maintenance);
    form.show();
    QCOMPARE(form.tree()->topLevelItemCount(), 1);
    QCOMPARE(form.tree()->rootNode()->text(0), QString("全部分类"));
    form.findChild<QPushButton*>("btnAdd")->click();
    QCOMPARE(m_messages->texts(), QStringList{"请先添加分类！"});
}

void TestGoodsList::stockViewGuardsCategoryCommands()
{
    // "库存" opens without a right test; changing categories still needs right 1.
    setCurrentOperator(withRights("0", {}));
    Tzp_frm form(GoodsListMode::StockView);
    form.show();
    QVERIFY(!form.findChild<QWidget*>("sPanel1")->isVisible());
    QCOMPARE(form.goodsGrid()->model()->rowCount(), 3);
    // 护理 has no goods, so goods inside the category can't be the reason for the refusal; only the
    // missing right is left.
    form.tree()->setCurrentItem(form.tree()->findNode(m_care));
    form.findChild<QPushButton*>("btnAddCategory")->click();
    form.findChild<QPushButton*>("btnDeleteCategory")->click();
    // One message for each of the two buttons.
    QCOMPARE(m_messages->texts(), QStringList({"您没有权限操作此选项", "您没有权限操作此选项"}));
    QVERIFY(form.tree()->findNode(m_care));
}

void TestGoodsList::singlePickHandsTheRowOver()
{
    // Declared before the forms, so it outlives the picker that keeps a pointer to it.
    TestCaller caller(PickerCaller::CountPurchase);
    {
        // Without a caller a double-click does nothing.
        Tzp_frm form(GoodsListMode::Maintenance);
        form.show();
        selectGoods(form, "冷烫");
        doubleClickCurrent(form);
        QVERIFY(form.isVisible());
    }
    Tzp_frm form(GoodsListMode::Picker, &caller);
    form.show();
    // The lines panel is for callers that collect several goods; a single pick has no use for it.
    QVERIFY(!form.findChild<QWidget*>("linesPanel")->isVisible());
    selectGoods(form, "冷烫");
    doubleClickCurrent(form);
    QCOMPARE(caller.picked.size(), 1);
    const GoodsRow& row = caller.picked.first();
    QCOMPARE(row.id, idOf("冷烫"));
    QCOMPARE(row.mingcheng, QString("冷烫"));
    QCOMPARE(row.splx, QString("计库存商品"));
    // Cost, sales and member price are all different (30, 80, 60), so two swapped fields would
    // show up.
    QCOMPARE(row.danjia, 30.0);
    QCOMPARE(row.xsjia, 80.0);
    QCOMPARE(row.hyjia, 60.0);
    // spfl carries the category's key, not its name.
    QCOMPARE(row.spfl, m_perm);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
}

// The question depends on both stock and type: 0.5 is too little for one piece and asks, 5 is
// enough, and a service item with stock 0 is not asked about.
void TestGoodsList::giftExchangeAsksOnLowStock_data()
{
    QTest::addColumn<QString>("goods");
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::addColumn<bool>("picked");
    QTest::newRow("stock 0.5, no") << "O'Neil 洗发水" << int(kit::Answer::No) << false;
    QTest::newRow("stock 0.5, yes") << "O'Neil 洗发水" << int(kit::Answer::Yes) << true;
    QTest::newRow("service item without stock") << "精洗" << -1 << true;
    QTest::newRow("enough stock") << "冷烫" << -1 << true;
}

void TestGoodsList::giftExchangeAsksOnLowStock()
{
    QFETCH(QString, goods);
    QFETCH(int, answer);
    QFETCH(bool, picked);
    TestCaller caller(PickerCaller::GiftExchange);
    Tzp_frm form(GoodsListMode::Picker, &caller);
    form.show();
    selectGoods(form, goods);
    // The reply has to be planted first, because the question comes up and is answered within the
    // double-click.
    if (answer >= 0)
        m_messages->answerNext(kit::Answer(answer));
    doubleClickCurrent(form);
    if (answer >= 0) {
        QCOMPARE(m_messages->texts(), QStringList{"库存数量不足，是否继续"});
        QCOMPARE(m_messages->shown().first().caption, QString("提示"));
        QCOMPARE(m_messages->shown().first().buttons, kit::Buttons::YesNo);
    } else {
        QVERIFY(m_messages->texts().isEmpty());
    }
    // After a no, the caller gets nothing and the picker stays open for another choice; in the
    // other cases the goods are handed over and the picker closes.
    QCOMPARE(caller.picked.size(), picked ? 1 : 0);
    QCOMPARE(form.isVisible(), !picked);
}

// A double-click with no goods to pick closes the picker as rejected, and the caller is not
// called.
void TestGoodsList::emptyListDoubleClickCancels()
{
    TestCaller caller(PickerCaller::PackageItem);
    Tzp_frm form(GoodsListMode::Picker, &caller);
    form.show();
    form.tree()->setCurrentItem(form.tree()->findNode(m_care));
    QCOMPARE(form.goodsGrid()->model()->rowCount(), 0);
    doubleClickCurrent(form);
    QVERIFY(caller.picked.isEmpty());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(!form.isVisible());
}

// droppedFrom is the count the caller should be given on cancel: 2, the lines it started with. The
// front desk expects -1, so its lines are never dropped.
void TestGoodsList::linesStayOpen_data()
{
    QTest::addColumn<PickerCaller>("who");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<bool>("staff");
    QTest::addColumn<int>("droppedFrom");
    QTest::newRow("member consumption")
        << PickerCaller::MemberConsumption << "GridEHtemp" << true << 2;
    QTest::newRow("customer return")
        << PickerCaller::CustomerReturn << "GridEHtemp_th" << false << 2;
    QTest::newRow("front desk keeps its stored lines")
        << PickerCaller::FrontDesk << "GridEHtemp_main_pos_frm" << true << -1;
}

void TestGoodsList::linesStayOpen()
{
    QFETCH(PickerCaller, who);
    QFETCH(QString, gridName);
    QFETCH(bool, staff);
    QFETCH(int, droppedFrom);
    TestCaller caller(who, 2);
    Tzp_frm form(GoodsListMode::Picker, &caller);
    form.show();
    QVERIFY(form.findChild<QWidget*>("linesPanel")->isVisible());
    QCOMPARE(form.linesGrid()->objectName(), gridName);
    // The layout section contains the grid's name, so each kind of caller has its own column
    // layout.
    QCOMPARE(form.linesGrid()->layoutSection(), "zp_frm" + gridName);
    QCOMPARE(fieldsOf(*form.linesGrid()).contains("zyxm2"), staff);
    QCOMPARE(form.linesGrid()->model()->rowCount(), 2);

    // 冷烫 is picked twice on purpose: repeated goods make a new line each time, so 2 starting lines
    // and 3 picks give 5.
    for (const char* goods : {"冷烫", "精洗", "冷烫"}) {
        selectGoods(form, goods);
        doubleClickCurrent(form);
    }
    QCOMPARE(caller.picked.size(), 3);
    QVERIFY(form.isVisible());
    QCOMPARE(form.linesGrid()->model()->rowCount(), 5);

    // Cancel takes back only what was picked in this session: of 5 lines the first 2 remain. The
    // front desk still has all 5.
    form.findChild<QPushButton*>("btnLinesCancel")->click();
    QCOMPARE(caller.droppedFrom, droppedFrom);
    QCOMPARE(caller.lines().size(), droppedFrom < 0 ? 5 : 2);
    QCOMPARE(form.result(), int(QDialog::Rejected));

    // The other way out: confirming keeps the one old line and the one picked, and asks for
    // nothing to be dropped.
    TestCaller keeping(who, 1);
    Tzp_frm again(GoodsListMode::Picker, &keeping);
    again.show();
    selectGoods(again, "冷烫");
    doubleClickCurrent(again);
    again.findChild<QPushButton*>("btnLinesOk")->click();
    QCOMPARE(again.result(), int(QDialog::Accepted));
    QCOMPARE(keeping.lines().size(), 2);
    QCOMPARE(keeping.droppedFrom, -1);
}

void TestGoodsList::deleteFailureKeepsRowAndLog()
{
    // The trigger makes SQLite refuse the deletion. Being temporary, it exists only for this
    // connection and does not change the stored schema.
    m_home.exec("create temp trigger refuse_delete before delete on sp"
                " begin select raise(abort, 'planted failure'); end");
    const int id = idOf("冷烫");
    // Called directly, without the form, so the outcome itself can be examined.
    const core::Outcome outcome = deleteGoods(m_home.dm(), admin, id, "冷烫");
    // Dropped before the checks: a failing check leaves the function at once, and a trigger left
    // behind would make init's own deletion from sp fail.
    m_home.exec("drop trigger refuse_delete");
    QVERIFY(outcome.isFailed());
    QCOMPARE(outcome.message(), QString("删除失败"));
    // The message is the short text for the operator, while the database's own words go into the
    // detail.
    QVERIFY2(outcome.detail().contains("planted failure"), qPrintable(outcome.detail()));
    QCOMPARE(m_home.value("select count(*) from sp where id = ?", {id}).toInt(), 1);
    // No log entry may claim a deletion that did not happen.
    QCOMPARE(m_home.value("select count(*) from record").toInt(), 0);
}

void TestGoodsList::storedGoodsQueries()
{
    const QSqlDatabase db = m_home.dm().database();
    // Two goods share one barcode, so the lookup must return both, in the order checked below,
    // with 冷烫 first.
    m_home.exec("update sp set xinghao = '6901' where mingcheng in ('冷烫', '精洗')");
    const QList<GoodsRow> shared = findByBarcode(db, "6901");
    QCOMPARE(shared.size(), 2);
    QCOMPARE(shared[0].mingcheng, QString("冷烫"));
    QCOMPARE(shared[0].shuliang, 5.0);
    QCOMPARE(shared[1].splx, serviceItem);
    // The quotes belong to the barcode being looked for. The text is compared as a whole and
    // matches no goods.
    QVERIFY(findByBarcode(db, "6901' or '1' = '1").isEmpty());

    QCOMPARE(stockOf(db, idOf("O'Neil 洗发水")), 0.5);
    QCOMPARE(stockOf(db, 999999), 0.0); // gone goods hold none
    // The stock is written as text here. Blanks around a number don't matter, while a word that is
    // no number counts as 0, like goods that no longer exist.
    m_home.exec("update sp set shuliang = ' 7.25 ' where mingcheng = '冷烫'");
    QCOMPARE(stockOf(db, idOf("冷烫")), 7.25);
    m_home.exec("update sp set shuliang = 'many' where mingcheng = '冷烫'");
    QCOMPARE(stockOf(db, idOf("冷烫")), 0.0);
}

QTEST_MAIN(TestGoodsList)
#include "test_goods_list.moc"
