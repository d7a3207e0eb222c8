// The data-bound tree: how rows of key, caption and parent become nodes,
// what broken data does to it, and the builder's active flag.
#include "core/forms/TmrqDBTreeView.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace
{

// "root(child(grandchild),child2)": a tree's captions, children in brackets.
QString shape(QTreeWidgetItem* item)
{
    // A leaf gives its bare caption. A node 美发 whose child 烫发 holds 冷烫 gives "美发(烫发(冷烫))", because
    // each child writes its own subtree first and the parent only joins the results.
    QString text = item->text(0);
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << shape(item->child(i));
    if (!children.isEmpty())
        text += QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    return text;
}

// Several top nodes are joined by commas without a bracket around them, so a tree built without a
// root still gives one string. A tree with no nodes gives an empty one.
QString shape(const QTreeWidget& tree)
{
    QStringList top;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        top << shape(tree.topLevelItem(i));
    return top.join(QLatin1Char(','));
}

} // namespace

// Qt Test calls initTestCase() once and init() before each test function and each data row. The
// connection and its table therefore last for the whole run, while the rows are new every time.
class TestDbTreeView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void builds_data();
    void builds();
    void nodesCarryTheirRowsData();
    void builtTreeWaitsForDeactivation();
    void refusesAClosedDataSet();

private:
    void insert(const QStringList& rows);
    QSqlQuery rowsQuery();
    QSqlDatabase m_db;
};

void TestDbTreeView::initTestCase()
{
    // The connection has a name of its own, so it is not the default one. Every QSqlQuery here
    // must be given m_db, or it would look for a default connection that this test never sets up.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tree"));
    // An in-memory database lives only as long as its connection is open. Closing m_db between
    // tests would lose the table.
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(m_db.open());
    // k is the key, p the parent's key and n the caption. pos keeps the order in which a case
    // lists its rows, and img stays null unless a test fills it.
    QSqlQuery(m_db).exec(
        QStringLiteral("create table t (pos integer, k text, p text, n text, img integer)"));
}

void TestDbTreeView::init()
{
    QSqlQuery(m_db).exec(QStringLiteral("delete from t"));
}

// Each row "key parent caption"; "-" is an empty parent.
void TestDbTreeView::insert(const QStringList& rows)
{
    // pos counts from 0 in list order and rowsQuery() sorts by it, so a case controls the order
    // the builder sees, even with S2 before S1.
    int pos = 0;
    for (const QString& row : rows) {
        // The split is at each space, so a row needs exactly three parts and a caption must not
        // contain a space.
        const QStringList parts = row.split(QLatin1Char(' '));
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("insert into t (pos, k, p, n) values (?, ?, ?, ?)"));
        q.addBindValue(pos++);
        q.addBindValue(parts[0]);
        // A null QString is bound as SQL NULL, so a top-level row has no parent value at all.
        q.addBindValue(parts[1] == QLatin1String("-") ? QString() : parts[1]);
        q.addBindValue(parts[2]);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

QSqlQuery TestDbTreeView::rowsQuery()
{
    QSqlQuery q(m_db);
    // This has to be set before exec() to take effect. The builder then gets a result it can only
    // walk forward, so each load needs a fresh query.
    q.setForwardOnly(true);
    q.exec(QStringLiteral("select * from t order by pos"));
    return q;
}

void TestDbTreeView::builds_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("addRoot");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty gives the root alone") << QStringList() << true << "所有";
    QTest::newRow("empty without root gives nothing") << QStringList() << false << "";
    // S2 comes before S1 here, so sorting by key would give the captions the other way round.
    QTest::newRow("top level only, in row order")
        << QStringList{"S2 - 烫发", "S1 - 洗护"} << true << "所有(烫发,洗护)";
    QTest::newRow("three levels without root")
        << QStringList{"S1 - 美发", "S2 - 洗车", "S3 S1 烫发", "S4 S3 冷烫"} << false
        << "美发(烫发(冷烫)),洗车";
    QTest::newRow("three levels, siblings in row order")
        << QStringList{"S1 - 美发",  "S2 - 洗车",  "S3 S1 烫发", "S4 S1 染发",
                       "S5 S2 精洗", "S6 S3 冷烫", "S7 S3 热烫"}
        << true << "所有(美发(烫发(冷烫,热烫),染发),洗车(精洗))";
    // S9 names S8 as its parent, but no row has that key.
    QTest::newRow("orphan is not shown")
        << QStringList{"S1 - 美发", "S3 S1 烫发", "S9 S8 无主"} << true << "所有(美发(烫发))";
    QTest::newRow("siblings apart still hang together")
        << QStringList{"S1 - 美发", "S2 S1 烫发", "S3 - 洗车", "S4 S1 染发"} << true
        << "所有(美发(烫发,染发),洗车)";
    QTest::newRow("child numbered below its parent")
        << QStringList{"S5 - 美发", "S2 S5 烫发"} << true << "所有(美发(烫发))";
    QTest::newRow("self-parented row is skipped")
        << QStringList{"S1 - 美发", "S2 S2 自己", "S3 S1 烫发"} << true << "所有(美发(烫发))";
    // As the first row, S1 becomes a top node although it names itself, and S2 hangs below it. In
    // the case above, the self-parented row comes later and is left out.
    QTest::newRow("self-parented first row ends")
        << QStringList{"S1 S1 自己", "S2 S1 烫发"} << true << "所有(自己(烫发))";
    QTest::newRow("two rows naming each other are skipped")
        << QStringList{"S1 - 美发", "S2 S3 甲", "S3 S2 乙"} << true << "所有(美发)";
    // The second S2 row finds the node already made for the first S2 and becomes its child.
    QTest::newRow("repeated self-parented key is shown once")
        << QStringList{"S1 - 美发", "S2 S1 烫发", "S2 S2 重复"} << true << "所有(美发(烫发(重复)))";
}

void TestDbTreeView::builds()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, addRoot);
    QFETCH(QString, expected);
    insert(rows);
    TmrqDBTreeView tree;
    QSqlQuery query = rowsQuery();
    tree.LoadFromDataSet(&query, "k", "所有", addRoot, "", "n", "p");
    QCOMPARE(shape(tree), expected);
    // The builder counts as active after every load, even when it had no rows and made no node.
    QVERIFY(tree.DBTreeMan()->active());
    if (addRoot) {
        QVERIFY(tree.rootNode());
        QVERIFY(tree.rootNode()->isExpanded());
        // The added root stands for no row, so it carries no data.
        QCOMPARE(TmrqDBTreeView::dataOf(tree.rootNode()), nullptr);
    }
}

void TestDbTreeView::nodesCarryTheirRowsData()
{
    insert({"S1 - 美发", "S3 S1 烫发"});
    // insert() leaves img null, so it is filled here: S1 gets 2 and S3 gets -7.
    QSqlQuery(m_db).exec("update t set img = case k when 'S1' then 2 else -7 end");
    TmrqDBTreeView tree;
    QSqlQuery query = rowsQuery();
    // The field names differ from the columns in case, and the image field has spaces around it.
    // They must still match, and the image field reads back trimmed.
    tree.LoadFromDataSet(&query, "K", "全部分类", true, "  img ", "N", "P");
    QCOMPARE(tree.DBTreeMan()->ImageIndexField(), QString("img"));
    TTreeData* top = tree.findNode("S1")->treeData();
    TTreeData* child = tree.findNode("S3")->treeData();
    QCOMPARE(top->parent, QString());
    // The bookmark is the row's position counted from 0, so S1 has 0 and S3 has 1.
    QCOMPARE(top->bookmark, 0);
    QCOMPARE(top->imageIndex, 2);
    QCOMPARE(child->parent, QString("S1"));
    QCOMPARE(child->bookmark, 1);
    QCOMPARE(child->imageIndex, -1); // below -1 counts as none
    QCOMPARE(child->number, 0);
}

void TestDbTreeView::builtTreeWaitsForDeactivation()
{
    insert({"S1 - 美发"});
    TmrqDBTreeView tree;
    QSqlQuery first = rowsQuery();
    tree.LoadFromDataSet(&first, "k", "所有", true, "", "n", "p");
    // The table is refilled under the finished tree. The second load must change nothing while the
    // builder is active, so the tree still shows one row of the two.
    init();
    insert({"S1 - 美发", "S2 - 洗车"});
    QSqlQuery second = rowsQuery();
    tree.LoadFromDataSet(&second, "k", "所有", true, "", "n", "p");
    QCOMPARE(shape(tree), QString("所有(美发)"));

    // Deactivating also clears the nodes, root included. Only after that does a load build again.
    tree.DBTreeMan()->SetActive(false);
    QCOMPARE(tree.topLevelItemCount(), 0);
    QSqlQuery third = rowsQuery();
    tree.LoadFromDataSet(&third, "k", "所有", true, "", "n", "p");
    QCOMPARE(shape(tree), QString("所有(美发,洗车)"));
}

void TestDbTreeView::refusesAClosedDataSet()
{
    TmrqDBTreeView tree;
    // The error text begins with the object name, so the tree needs a known one.
    tree.setObjectName("RzTreeView1");
    // This query is never executed, so it is not open. A null pointer and a closed query must end
    // in the same error.
    QSqlQuery closed(m_db);
    for (QSqlQuery* dataSet : {static_cast<QSqlQuery*>(nullptr), &closed}) {
        try {
            tree.LoadFromDataSet(dataSet, "k", "所有", true, "", "n", "p");
            QFAIL("the build went ahead");
        } catch (const DBTreeError& error) {
            QCOMPARE(error.text(),
                     QString("RzTreeView1.DBTreeMan 没有连接到数据或者数据没有打开！"));
        }
        // The refusal leaves neither nodes nor an active builder behind, so the second round can
        // use the same tree.
        QCOMPARE(tree.topLevelItemCount(), 0);
        QVERIFY(!tree.DBTreeMan()->active());
    }
}

// Widgets need a full application object, which this macro creates.
QTEST_MAIN(TestDbTreeView)
#include "test_dbtree_view.moc"
