// Goods categories: their order, keys, the values each variant stores, the
// rename reaching the goods, the delete checks, the category dialog and the
// points mode.
#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/forms/TmrqDBTreeView.h"
#include "goods/Categories.h"
#include "goods/PointsMode.h"
#include "goods/forms/CategoryCommands.h"
#include "goods/forms/Tfrm_jifenfangshi.h"
#include "goods/forms/Th_sp_fenlei.h"
#include "goods/forms/Tspfl_frm.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

using namespace goods;

// Lets the variant travel through the QTest data columns, which hold their values as QVariant. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(goods::CategoryVariant)

namespace
{

// Both operators are given no single rights. What tells them apart here is the level, "a" against
// "1", and level "1" is refused when deleting.
const Tlog admin{1, QStringLiteral("admin"), QStringLiteral("a"), {}};
const Tlog noDeleter{2, QStringLiteral("clerk"), QStringLiteral("1"), {}};

// An input whose numbers pass the checks, so that a test can spoil one field and know which one
// caused a refusal. Fields not set here keep the defaults of CategoryInput.
CategoryInput named(const QString& name)
{
    CategoryInput input;
    input.name = name;
    input.discount = QStringLiteral("1");
    input.pointsStandard = QStringLiteral("100");
    return input;
}

// Skips the leading letter: "S12" gives 12. Keys have to be compared as numbers, since as text
// "S9" comes after "S10". A rest that is no number gives 0.
int numberOf(const QString& key)
{
    return key.mid(1).toInt();
}

} // namespace

// The tests share one database, opened once and emptied before each of them. The number source
// tceshi is not emptied between tests, so keys go on rising through the run and a test must use
// the key it got from add() and not expect a certain one.
class TestCategories : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loadsParentsFirstBySerialNumber();
    void newKeysAreNeverReused();
    void addStores_data();
    void addStores();
    void numbersRefusedWhoeverTypedThem_data();
    void numbersRefusedWhoeverTypedThem();
    void addChecksItsParent();
    void renameReachesTheGoods();
    void pickerRenameKeepsTheOtherFields();
    void deleteRefuses_data();
    void deleteRefuses();
    void deleteCommandChecksRightThenAsks();
    void keyListCoversTheSubtree();
    void pickerTakesOnlyALeaf();
    void categoryDiscount_data();
    void categoryDiscount();
    void dialogChecks_data();
    void dialogChecks();
    void dialogStartsPointsStandardAt100();
    void dialogFollowsThePointsMode();
    void pointsModeDialog();

private:
    QString add(const QString& name, const QString& parent = {});
    QString column(const QString& key, const QString& field);
    int logLines();
    TestHome m_home;
};

void TestCategories::initTestCase()
{
    m_home.createDatabase();
    m_home.open();
}

// Runs before each test and each data row, so nothing a test leaves behind reaches the next, even
// when a failed check ends it early.
void TestCategories::init()
{
    for (const char* table : {"spfl", "sp", "record"})
        m_home.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    // Two tests depend on these keys being missing, and the dialog tests write them.
    m_home.dm().settings().deleteKey("option", "JiFenFangShi");
    m_home.dm().settings().deleteKey("option", "YouHuiJiFen");
    // The current operator is shared by the whole program, and deleteCommandChecksRightThenAsks
    // changes it.
    setCurrentOperator(admin);
}

// Adds a category as admin, in the goods list variant with points by category, and returns its
// key. This writes a line to the log, so tests that count log lines empty record afterwards.
QString TestCategories::add(const QString& name, const QString& parent)
{
    const CategoryResult result =
        addCategory(m_home.dm(), admin, parent, named(name), CategoryVariant::GoodsList, 1);
    // A failed QVERIFY in a helper would return to the test and let it go on without a key, so the
    // run is ended instead.
    if (!result)
        qFatal("could not add %s: %s", qPrintable(name), qPrintable(result.message()));
    return result->key;
}

// The stored value as text, "NULL" for none.
QString TestCategories::column(const QString& key, const QString& field)
{
    // A column name cannot be bound as a parameter, so it is put into the text. The key is bound.
    const QVariant value =
        m_home.value(QStringLiteral("select %1 from spfl where keyid = ?").arg(field), {key});
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

// Counts the whole table, whoever caused the lines.
int TestCategories::logLines()
{
    return m_home.value("select count(*) from record").toInt();
}

void TestCategories::loadsParentsFirstBySerialNumber()
{
    // Inserted out of order; the number, not the text, decides ("S9" < "S10").
    m_home.exec("insert into spfl (keyid, parentid, CataName) values"
                " ('S10', '', 'c'), ('S9', null, 'b'), ('S12', 'S9', 'e'), ('S11', 'S10', 'f'),"
                " ('S13', 'S12', 'g'), ('S2', '', 'a'), ('S20', 'S2', 'd')");
    QStringList keys;
    QSqlQuery q = core::runQuery(m_home.dm().database(), categoryTreeSql());
    while (q.next())
        keys << q.value("keyid").toString();
    // Level by level, so a parent is there before its children. The roots come first, S2, S9 and
    // S10, whether their parentid is empty or null. Their children follow in the order of the
    // parents and not of their own numbers: S20 under S2, S12 under S9, S11 under S10. S13, a
    // level deeper, is last.
    QCOMPARE(keys, QStringList({"S2", "S9", "S10", "S20", "S12", "S11", "S13"}));
}

void TestCategories::newKeysAreNeverReused()
{
    const QString first = add("洗护");
    const QString newest = add("烫发");
    QVERIFY(first.startsWith('S') && newest.startsWith('S'));
    QVERIFY(numberOf(newest) > numberOf(first));

    // Deleting the newest category is the telling case: taking the highest key in the table plus
    // one would hand out its number again.
    QVERIFY(deleteCategory(m_home.dm(), admin, newest));
    const QString next = add("染发");
    QVERIFY2(numberOf(next) > numberOf(newest), qPrintable(next));

    // Clearing the business data empties the number source; keys still rise.
    m_home.exec("delete from tceshi");
    const QString afterClearing = add("护理");
    // A number source that started over would sooner or later give out keys that categories still
    // hold.
    QVERIFY2(numberOf(afterClearing) > numberOf(next), qPrintable(afterClearing));
}

void TestCategories::addStores_data()
{
    QTest::addColumn<CategoryVariant>("variant");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QStringList>("stored"); // zk, isjf, jifenbiaozhun, jifenguize
    QTest::addColumn<bool>("logged");

    const auto list = CategoryVariant::GoodsList;
    // With points by card kind the typed standard 50 and rule 2 are dropped for 0 and 1. The
    // discount is trimmed and kept.
    QTest::newRow("goods list by card kind: standard 0, rule 1")
        << list << 0 << " 0.9 "
        << "50" << 2 << QStringList{"0.9", "1", "0", "1"} << true;
    QTest::newRow("goods list by category: standard and rule")
        << list << 1 << "0.85"
        << "50" << 2 << QStringList{"0.85", "1", "50", "2"} << true;
    // No choice is stored as -1 in this mode, while the row below, in mode 0, turns the same -1
    // into 1.
    QTest::newRow("goods list by category, no rule chosen")
        << list << 1 << "1"
        << "100" << -1 << QStringList{"1", "1", "100", "-1"} << true;
    // The 0 is read as no discount later on, see categoryDiscount_data.
    QTest::newRow("empty discount is stored as 0")
        << list << 0 << ""
        << "100" << -1 << QStringList{"0", "1", "0", "1"} << true;

    // The typed 0.5, 50 and 2 are ignored: the discount becomes 1, the points fields stay null and
    // no log line is written.
    QTest::newRow("picker keeps the name only")
        << CategoryVariant::Picker << 1 << "0.5"
        << "50" << 2 << QStringList{"1", "NULL", "NULL", "NULL"} << false;
}

void TestCategories::addStores()
{
    QFETCH(CategoryVariant, variant);
    QFETCH(int, mode);
    QFETCH(QString, discount);
    QFETCH(QString, standard);
    QFETCH(int, rule);
    QFETCH(QStringList, stored);
    QFETCH(bool, logged);

    CategoryInput input;
    // Blanks at the ends are cut when adding, the one inside the name stays. A rename does not
    // trim, see renameReachesTheGoods.
    input.name = "  洗 护 ";
    input.discount = discount;
    input.pointsStandard = standard;
    input.rule = rule;
    const CategoryResult result = addCategory(m_home.dm(), admin, {}, input, variant, mode);
    QVERIFY(result);
    QCOMPARE(column(result->key, "CataName"), QString("洗 护"));
    // A top category has an empty parentid, not a null one, which column() would show as "NULL".
    QCOMPARE(column(result->key, "parentid"), QString(""));
    const QStringList fields{"zk", "isjf", "jifenbiaozhun", "jifenguize"};
    QStringList values;
    for (const QString& field : fields)
        values << column(result->key, field);
    QCOMPARE(values, stored);
    // Counts the lines before reading them, so a line written twice is noticed.
    QCOMPARE(logLines(), logged ? 1 : 0);
    if (logged)
        QCOMPARE(m_home.value("select content || '|' || leixing from record").toString(),
                 QString("新增了商品分类：洗 护|基本操作"));
}

// The save refuses what the dialog refuses, storing and logging nothing.
void TestCategories::numbersRefusedWhoeverTypedThem_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("message");
    QTest::newRow("discount as text") << "abc"
                                      << "100" << badCategoryDiscount;
    QTest::newRow("negative discount") << "-0.1"
                                       << "100" << badCategoryDiscount;
    QTest::newRow("standard as text") << "0.9"
                                      << "一百" << badPointsStandard;
}

// Tries the same bad number in an add and in a rename, calling the save functions without the
// dialog, and then compares the table with its state before.
void TestCategories::numbersRefusedWhoeverTypedThem()
{
    QFETCH(QString, discount);
    QFETCH(QString, standard);
    QFETCH(QString, message);
    const QString key = add("洗护");
    // Removes the line written by add(), so that the 0 at the end speaks for the two refused
    // saves.
    m_home.exec("delete from record");
    const QString before = column(key, "zk") + '|' + column(key, "jifenbiaozhun");
    const int categories = m_home.value("select count(*) from spfl").toInt();
    // The name is valid and differs from the stored one, so a rename that saved the name before
    // checking the numbers would show.
    CategoryInput input = named("洗护用品");
    input.discount = discount;
    input.pointsStandard = standard;
    const CategoryResult added =
        addCategory(m_home.dm(), admin, {}, input, CategoryVariant::GoodsList, 1);
    QVERIFY(added.outcome().isRefused());
    QCOMPARE(added.message(), message);
    const CategoryResult renamed =
        renameCategory(m_home.dm(), admin, key, input, CategoryVariant::GoodsList);
    QVERIFY(renamed.outcome().isRefused());
    QCOMPARE(renamed.message(), message);
    QCOMPARE(m_home.value("select count(*) from spfl").toInt(), categories);
    QCOMPARE(column(key, "CataName"), QString("洗护"));
    QCOMPARE(column(key, "zk") + '|' + column(key, "jifenbiaozhun"), before);
    QCOMPARE(logLines(), 0);
}

void TestCategories::addChecksItsParent()
{
    const QString leaf = add("洗护");
    // The goods are what bars the category from getting children. Further down a category without
    // goods takes one.
    m_home.exec("insert into sp (mingcheng, spfl, leixing) values ('洗发水', ?, '洗护')", {leaf});
    const CategoryResult refused =
        addCategory(m_home.dm(), admin, leaf, named("子类"), CategoryVariant::GoodsList, 1);
    QVERIFY(refused.outcome().isRefused());
    QCOMPARE(refused.message(), QString("不能在叶子节点添加分类"));
    // Just the leaf itself, so the refused child left no row.
    QCOMPARE(m_home.value("select count(*) from spfl").toInt(), 1);

    const QString parent = add("美发");
    const QString child = add("烫发", parent);
    QCOMPARE(column(child, "parentid"), parent);
}

void TestCategories::renameReachesTheGoods()
{
    const QString hair = add("美发");
    const QString perm = add("烫发", hair);
    const QString wash = add("洗车");
    // Two goods in the renamed category and one in another, to see that both of the first and none
    // of the second are changed.
    m_home.exec("insert into sp (mingcheng, spfl, leixing) values ('冷烫', ?, '烫发'),"
                " ('热烫', ?, '烫发'), ('精洗', ?, '洗车')",
                {perm, perm, wash});
    m_home.exec("delete from record");

    // The apostrophe would break a statement put together from text, and the blank at the end
    // shows that a rename stores the name untrimmed. The numbers differ from those add() stored.
    CategoryInput input;
    input.name = "O'Brien 烫染 ";
    input.discount = "0.8";
    input.pointsStandard = "20";
    input.rule = 0;
    input.earnsPoints = false;
    const CategoryResult result =
        renameCategory(m_home.dm(), admin, perm, input, CategoryVariant::GoodsList);
    QVERIFY(result);
    // The name as typed, untrimmed, in the category and in its goods.
    QCOMPARE(column(perm, "CataName"), QString("O'Brien 烫染 "));
    // Joins the type names of both goods, so a rename that reached just one of them fails.
    QCOMPARE(
        m_home.value("select group_concat(leixing, '/') from sp where spfl = ?", {perm}).toString(),
        QString("O'Brien 烫染 /O'Brien 烫染 "));
    QCOMPARE(m_home.value("select leixing from sp where spfl = ?", {wash}).toString(),
             QString("洗车"));
    QCOMPARE(m_home.value("select count(*) from sp where spfl = ?", {perm}).toInt(), 2);
    // Unlike a new category, a renamed one takes isjf from the input: earnsPoints is false and 0
    // is stored.
    QCOMPARE((QStringList{column(perm, "zk"), column(perm, "jifenbiaozhun"),
                          column(perm, "jifenguize"), column(perm, "isjf")}),
             (QStringList{"0.8", "20", "0", "0"}));
    QCOMPARE(m_home.value("select content from record").toString(),
             QString("修改了商品分类：O'Brien 烫染 "));

    // Renaming the parent leaves the goods of its subcategory alone.
    QVERIFY(
        renameCategory(m_home.dm(), admin, hair, named("美容美发"), CategoryVariant::GoodsList));
    // The goods hang on the subcategory's key, and their type name follows that category and not
    // its parent.
    QCOMPARE(m_home.value("select count(*) from sp where leixing = '美容美发'").toInt(), 0);

    const CategoryResult missing =
        renameCategory(m_home.dm(), admin, "S999999", named("无"), CategoryVariant::GoodsList);
    // An unknown key is refused without a text, so a caller cannot tell this case from success by
    // the message alone and has to look at the outcome.
    QVERIFY(missing.outcome().isRefused());
    QCOMPARE(missing.message(), QString());
}

void TestCategories::pickerRenameKeepsTheOtherFields()
{
    // Values that differ from what the picker stores for a new category, so that overwriting them
    // with defaults would be seen.
    CategoryInput start = named("洗护");
    start.discount = "0.7";
    start.pointsStandard = "30";
    start.rule = 2;
    const QString key =
        addCategory(m_home.dm(), admin, {}, start, CategoryVariant::GoodsList, 1)->key;
    m_home.exec("delete from record");

    // Just the name is set. The discount, standard and rule in this input are defaults and must
    // not reach the table.
    CategoryInput renamed;
    renamed.name = "洗护用品";
    QVERIFY(renameCategory(m_home.dm(), admin, key, renamed, CategoryVariant::Picker));
    QCOMPARE((QStringList{column(key, "CataName"), column(key, "zk"), column(key, "jifenbiaozhun"),
                          column(key, "jifenguize")}),
             (QStringList{"洗护用品", "0.7", "30", "2"}));
    QCOMPARE(logLines(), 0);
}

void TestCategories::deleteRefuses_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("levelOne");
    QTest::addColumn<QString>("message");

    // Uses the category that could be deleted, so the level of the operator is the one reason left
    // for the refusal.
    QTest::newRow("operator of level 1") << "empty" << true << "您没有对数据进行删除的权限";
    QTest::newRow("the root") << "root" << false << "根或者有子类的不能删除";
    QTest::newRow("a category with children") << "parent" << false << "根或者有子类的不能删除";
    QTest::newRow("a category with goods")
        << "goods" << false << "该分类下还有产品，如果要删除，请先删除该分类下面的产品！";
    // An empty message marks the row that succeeds. The test derives the expected outcome and row
    // count from it.
    QTest::newRow("an empty leaf is deleted") << "empty" << false << "";
}

// Builds one category of each kind for every row and then deletes the one the row names.
void TestCategories::deleteRefuses()
{
    QFETCH(QString, which);
    QFETCH(bool, levelOne);
    QFETCH(QString, message);

    const QString parent = add("美发");
    add("烫发", parent);
    const QString withGoods = add("洗车");
    m_home.exec("insert into sp (mingcheng, spfl) values ('精洗', ?)", {withGoods});
    const QString empty = add("护理");
    // The root has no row of its own and is named by the empty key. A name missing from this map
    // also gives an empty key and would test the root by mistake.
    const QMap<QString, QString> keys{
        {"root", ""}, {"parent", parent}, {"goods", withGoods}, {"empty", empty}};
    m_home.exec("delete from record");
    const int before = m_home.value("select count(*) from spfl").toInt();

    const core::Outcome result =
        deleteCategory(m_home.dm(), levelOne ? noDeleter : admin, keys[which]);
    QCOMPARE(result.message(), message);
    QCOMPARE(result.isOk(), message.isEmpty());
    // One row less after the success, the same number after a refusal.
    QCOMPARE(m_home.value("select count(*) from spfl").toInt(),
             message.isEmpty() ? before - 1 : before);
    QCOMPARE(logLines(), 0); // deletions of categories are not logged
}

// Walks through the command's order with one tree: the operator's right, the question, the checks
// of the category, and last the deletion with its message.
void TestCategories::deleteCommandChecksRightThenAsks()
{
    const QString wash = add("洗车");
    m_home.exec("insert into sp (mingcheng, spfl) values ('精洗', ?)", {wash});
    const QString care = add("护理");
    TmrqDBTreeView tree;
    QSqlQuery query;
    LoadCategoryTree(&tree, query);
    FakeMessenger messages;

    // The delete check comes before the question.
    setCurrentOperator(noDeleter);
    // This category has neither goods nor children, so nothing but the missing right can stop the
    // command.
    tree.setCurrentItem(tree.findNode(care));
    QVERIFY(!deleteCategoryCommand(&tree));
    // A single text: the operator is turned away without being asked.
    QCOMPARE(messages.texts(), QStringList{"您没有对数据进行删除的权限"});

    // The question comes before the checks; anything but OK stops.
    setCurrentOperator(admin);
    messages.clear();
    tree.setCurrentItem(tree.findNode(wash));
    messages.answerNext(kit::Answer::Cancel);
    QVERIFY(!deleteCategoryCommand(&tree));
    // The goods in this category would forbid the deletion, but after Cancel that is not
    // mentioned.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().text, QString("分类名称：洗车"));
    QCOMPARE(messages.shown().first().caption, QString("询问：真的要删除此分类名称吗？"));

    messages.clear();
    messages.answerNext(kit::Answer::Ok);
    QVERIFY(!deleteCategoryCommand(&tree));
    // The same category with OK: the question comes first and the refusal after it.
    QCOMPARE(messages.texts(),
             QStringList(
                 {"分类名称：洗车", "该分类下还有产品，如果要删除，请先删除该分类下面的产品！"}));

    messages.clear();
    tree.setCurrentItem(tree.findNode(care));
    messages.answerNext(kit::Answer::Ok);
    QVERIFY(deleteCategoryCommand(&tree));
    QCOMPARE(messages.last(), QString("删除分类，成功!"));
    // The node leaves the tree along with the row, without the tree being loaded again by the
    // test.
    QCOMPARE(tree.findNode(care), nullptr);
    QCOMPARE(m_home.value("select count(*) from spfl where keyid = ?", {care}).toInt(), 0);
}

// Collects the keys of a node and everything below it, over three levels, with one category
// outside as a check that it stays out.
void TestCategories::keyListCoversTheSubtree()
{
    const QString hair = add("美发");
    const QString perm = add("烫发", hair);
    const QString cold = add("冷烫", perm);
    const QString dye = add("染发", hair);
    add("洗车");
    TmrqDBTreeView tree;
    QSqlQuery query;
    LoadCategoryTree(&tree, query);
    QCOMPARE(tree.rootNode()->text(0), QString("全部分类"));
    QCOMPARE(tree.currentItem(), tree.rootNode());
    // Each branch is followed to its end before the next begins, so cold, the child of perm, comes
    // before dye, the second child of hair.
    QCOMPARE(CategoryKeyList(&tree, tree.findNode(hair)), QStringList({hair, perm, cold, dye}));
    QCOMPARE(CategoryKeyList(&tree, tree.findNode(cold)), QStringList{cold});
    // For the root the list is empty and does not name all categories, so an empty list must not
    // be read as a category without keys.
    QVERIFY(CategoryKeyList(&tree, tree.rootNode()).isEmpty());
}

// Tries the two kinds of node that cannot be chosen, then makes a change in the picker and chooses
// a leaf.
void TestCategories::pickerTakesOnlyALeaf()
{
    const QString hair = add("美发");
    const QString perm = add("烫发", hair);
    const QString care = add("护理");
    FakeMessenger messages;
    int reloads = 0;
    Th_sp_fenlei picker;
    // Counts before it throws, so a reload that fails is counted as well.
    picker.setOnTreeChanged([&] {
        ++reloads;
        throw core::SqlError("the goods list could not reload");
    });
    picker.show();
    TmrqDBTreeView* tree = picker.tree();
    auto* confirm = picker.findChild<QPushButton*>("btnConfirm");
    // The casts give both nodes one common type, which the list needs.
    for (QTreeWidgetItem* refused : {static_cast<QTreeWidgetItem*>(tree->rootNode()),
                                     static_cast<QTreeWidgetItem*>(tree->findNode(hair))}) {
        tree->setCurrentItem(refused);
        confirm->click();
        QCOMPARE(messages.last(),
                 QString("不能选择\"全部分类\"或者有下层的分类，请选择其中的一类"));
        // After a refusal the picker stays open for another choice.
        QVERIFY(picker.isVisible());
    }

    // A change made in the picker reloads the goods list as it closes; a
    // failure of that reload does not stop the choice.
    tree->setCurrentItem(tree->findNode(care));
    // Answers the question asked by deleteClick, which removes care and marks the tree as changed.
    messages.answerNext(kit::Answer::Ok);
    picker.deleteClick();
    QVERIFY(picker.treeChanged());
    tree->setCurrentItem(tree->findNode(perm));
    confirm->click();
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.selectedKey(), perm);
    QCOMPARE(picker.selectedName(), QString("烫发"));
    // One reload for the whole visit, and the result above is Accepted although it threw.
    QCOMPARE(reloads, 1);
}

void TestCategories::categoryDiscount_data()
{
    QTest::addColumn<QString>("zk");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty means none") << "null" << 1.0;
    // This is how an empty discount is stored by an add, so 0 must not be taken as a price of
    // nothing.
    QTest::newRow("0 means none") << "0" << 1.0;
    QTest::newRow("a discount") << "0.8" << 0.8;
}

void TestCategories::categoryDiscount()
{
    QFETCH(QString, zk);
    QFETCH(double, expected);
    const QString key = add("洗护");
    // The value goes into the statement as text, so "null" becomes a real NULL. There is no
    // condition because the test has just one category.
    m_home.exec(QStringLiteral("update spfl set zk = %1").arg(zk));
    // Qualified because the test function of the same name would hide the one under test.
    QCOMPARE(goods::categoryDiscount(m_home.dm(), key), expected);
    // An unknown category counts as having no discount.
    QCOMPARE(goods::categoryDiscount(m_home.dm(), "S0"), 1.0);
}

// An empty message stands for input the dialog accepts. Each refused row spoils one field and
// keeps the others valid.
void TestCategories::dialogChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("message");

    QTest::newRow("blank name") << "   "
                                << "1"
                                << "100"
                                << "分类名称不能为空！";
    QTest::newRow("standard no number") << "洗护"
                                        << "1"
                                        << "一百"
                                        << "积分金额标准填写不正确！";
    QTest::newRow("standard negative") << "洗护"
                                       << "1"
                                       << "-5"
                                       << "积分金额标准填写不正确！";
    QTest::newRow("discount negative") << "洗护"
                                       << "-0.5"
                                       << "100"
                                       << "该类商品折扣填写不正确！";
    QTest::newRow("discount no number") << "洗护"
                                        << "九折"
                                        << "100"
                                        << "该类商品折扣填写不正确！";
    // The whole text has to be a number: 0.8x is not read as 0.8.
    QTest::newRow("letters after the discount") << "洗护"
                                                << "0.8x"
                                                << "100"
                                                << "该类商品折扣填写不正确！";
    // The limit itself is already too large, as the message asks for a number below it.
    QTest::newRow("discount of 10^12") << "洗护"
                                       << "1000000000000"
                                       << "100"
                                       << "数值过大，请输入小于1000000000000的数";
    QTest::newRow("empty discount is none") << "洗护"
                                            << ""
                                            << "100"
                                            << "";
    QTest::newRow("all good") << "洗护"
                              << "0.9"
                              << "12.5"
                              << "";
}

void TestCategories::dialogChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, discount);
    QFETCH(QString, standard);
    QFETCH(QString, message);
    FakeMessenger messages;
    Tspfl_frm dialog;
    dialog.findChild<QLineEdit*>("RzEdit1")->setText(name);
    dialog.findChild<QLineEdit*>("RzEdit3")->setText(discount);
    // The box is disabled here, since the missing settings key means points by card kind, but its
    // text is checked all the same.
    dialog.findChild<QLineEdit*>("RzEdit2")->setText(standard);
    dialog.findChild<QPushButton*>("btnOk")->click();
    QCOMPARE(messages.last(), message);
    // 0 is the result a dialog has before it is accepted, so it shows that the refused dialog was
    // not confirmed.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : 0);
}

void TestCategories::dialogStartsPointsStandardAt100()
{
    // An empty box and "0" are both replaced by 100 when the form is shown.
    for (const QString& start : {QString(), QString("0")}) {
        Tspfl_frm dialog;
        dialog.findChild<QLineEdit*>("RzEdit2")->setText(start);
        // Called directly, so the dialog need not appear on the screen.
        dialog.FormShow();
        QCOMPARE(dialog.findChild<QLineEdit*>("RzEdit2")->text(), QString("100"));
    }
    Tspfl_frm dialog;
    // Equal to zero as a number, yet kept: the starting value replaces the text "0", not every way
    // to write zero.
    dialog.findChild<QLineEdit*>("RzEdit2")->setText("0.00");
    dialog.FormShow();
    QCOMPARE(dialog.findChild<QLineEdit*>("RzEdit2")->text(), QString("0.00"));
}

void TestCategories::dialogFollowsThePointsMode()
{
    {
        Tspfl_frm dialog; // missing key: points by card kind
        QCOMPARE(dialog.pointsMode(), 0);
        QVERIFY(!dialog.findChild<QLineEdit*>("RzEdit2")->isEnabled());
        QVERIFY(!dialog.findChild<QGroupBox*>("RadioGroup1")->isEnabled());
        // isVisibleTo asks whether the box would show if the dialog did. isVisible would be false
        // here in any case, as the dialog is not shown.
        QVERIFY(!dialog.findChild<QCheckBox*>("chk_jifen")->isVisibleTo(&dialog));
        // The hidden box still counts as checked, so categories saved in this mode earn points.
        QVERIFY(dialog.input().earnsPoints);
    }
    m_home.dm().settings().writeInt("option", "JiFenFangShi", 1);
    // A new dialog made after the mode was written. The one above has already gone with its block.
    Tspfl_frm dialog;
    QCOMPARE(dialog.pointsMode(), 1);
    QVERIFY(dialog.findChild<QLineEdit*>("RzEdit2")->isEnabled());
    CategoryInput input = named("洗护");
    input.rule = 2;
    dialog.setInput(input);
    QCOMPARE(dialog.input().rule, 2);
    // Goes from rule 2 to none in the same dialog, to see that the earlier choice is cleared and
    // not left standing.
    input.rule = -1;
    dialog.setInput(input);
    QCOMPARE(dialog.input().rule, -1);
}

void TestCategories::pointsModeDialog()
{
    kit::IniStore& settings = m_home.dm().settings();
    // A value shared by the whole program, set here so that the check after cancelling has a known
    // start.
    DM_pas::PointsMode = 0;
    {
        // Missing keys: the dialog alone starts on points by category.
        Tfrm_jifenfangshi dialog;
        // A missing key means points by category in this dialog but mode 0 in the category dialog,
        // see dialogFollowsThePointsMode.
        QVERIFY(dialog.findChild<QRadioButton*>("mode1")->isChecked());
        QVERIFY(!dialog.findChild<QCheckBox*>("chkYouHuiJiFen")->isChecked());
        dialog.findChild<QPushButton*>("btnCancel")->click();
        // Asks for the key itself, because reading it would give a default and hide whether
        // something was stored.
        QVERIFY(!settings.hasKey("option", "JiFenFangShi"));
        QVERIFY(!settings.hasKey("option", "YouHuiJiFen"));
        QCOMPARE(DM_pas::PointsMode, 0);
    }
    Tfrm_jifenfangshi dialog;
    dialog.findChild<QRadioButton*>("mode1")->setChecked(true);
    dialog.findChild<QCheckBox*>("chkYouHuiJiFen")->setChecked(true);
    dialog.findChild<QPushButton*>("btnOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.readString("option", "JiFenFangShi"), QString("1"));
    QCOMPARE(settings.readString("option", "YouHuiJiFen"), QString("1"));
    // Confirming changes the running program as well as the settings, so no restart is needed.
    QCOMPARE(DM_pas::PointsMode, 1);
    QCOMPARE(categoryPointsMode(settings), 1);

    // Saves without the dialog and goes back to 0, to show that the shared value follows in both
    // directions.
    QVERIFY(savePointsModeChoice(settings, {0, false}));
    QCOMPARE(DM_pas::PointsMode, 0);
    QCOMPARE(readPointsModeChoice(settings).mode, 0);
    QCOMPARE(readPointsModeChoice(settings).discountEarnsPoints, false);
}

QTEST_MAIN(TestCategories)
#include "test_categories.moc"
