// The goods editor's rules: the checks of "确定", the row they make and the
// save by goods id with its log line, the cost price right and the rollback.
#include "EditorOperators.h"
#include "core/Operator.h"
#include "core/RightsCatalogue.h"
#include "goods/Categories.h"
#include "goods/GoodsEditor.h"
#include "support/TestHome.h"

#include <QtTest>
#include <limits>

using namespace goods;
using editor_operators::admin;
using editor_operators::withRights;

// Tlog is used as a test data column, which stores its values in a QVariant. The declaration must
// stand at global scope and before the first addColumn<Tlog>() or QFETCH(Tlog, ...).
Q_DECLARE_METATYPE(Tlog)

namespace
{

// The boxes of the editor by their column, so a case names the one it sets.
QString* boxOf(GoodsEditorEntry& e, const QString& field)
{
    // The map holds pointers into the caller's entry, so writing through the result changes that
    // entry. The pointer is good only as long as the entry lives.
    const QHash<QString, QString*> boxes = {
        {"mingcheng", &e.mingcheng}, {"danjia", &e.danjia},     {"xsjia", &e.xsjia},
        {"hyjia", &e.hyjia},         {"shuliang", &e.shuliang}, {"xhjifen", &e.xhjifen},
        {"jztc", &e.jztc},           {"jstc", &e.jstc},         {"zltc", &e.zltc},
        {"spfl", &e.spfl},           {"splx", &e.splx}};
    // An unlisted column gives a null pointer, which checks() would dereference. A case for a new
    // column needs its box in the map first.
    return boxes.value(field);
}

} // namespace

class TestGoodsEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void checks_data();
    void checks();
    void memberPriceZeroTakesNonMemberPrice_data();
    void memberPriceZeroTakesNonMemberPrice();
    void serviceHasNoStock();
    void costFromPercentOfThePrice_data();
    void costFromPercentOfThePrice();
    void addStoresEveryColumnAndLogs();
    void saveRefusesWildFigures_data();
    void saveRefusesWildFigures();
    void changeWritesOntoItsGoodsId();
    void changeKeepsWhatMovedSinceLoading_data();
    void changeKeepsWhatMovedSinceLoading();
    void costRight_data();
    void costRight();
    void categoryGoneOrFilledRefuses_data();
    void categoryGoneOrFilledRefuses();
    void changeOfGoneGoodsRefuses();
    void failureRollsBackRowAndLog();

private:
    GoodsEditorEntry validEntry() const;
    GoodsRow checked(const GoodsEditorEntry& entry, bool withCost = true);
    int count(const QString& table);

    TestHome m_home;
    // Keys of the two categories made by init(): m_leaf lies under m_parent and can take goods,
    // while m_parent has a child and cannot. They are set anew before each test, so a test must
    // not keep them from an earlier one.
    QString m_leaf;
    QString m_parent;
};

void TestGoodsEditor::initTestCase()
{
    // The database has to exist before it can be opened. It is made once for all tests, so
    // whatever a test leaves in a table that init() doesn't empty stays for the next.
    m_home.createDatabase();
    m_home.open();
}

void TestGoodsEditor::init()
{
    for (const char* table : {"spfl", "sp", "record", "jh"})
        m_home.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    // The trigger planted by failureRollsBackRowAndLog() outlasts that test. Left in place, it
    // would abort every later insert into record and so make other saves fail.
    m_home.exec("drop trigger if exists log_fails");
    setCurrentOperator(admin);
    CategoryInput input;
    input.name = QStringLiteral("美发");
    // The parent must be added first, since its key is what the second call hangs the leaf under.
    m_parent = addCategory(m_home.dm(), admin, {}, input, CategoryVariant::GoodsList, 0)->key;
    input.name = QStringLiteral("烫发");
    m_leaf = addCategory(m_home.dm(), admin, m_parent, input, CategoryVariant::GoodsList, 0)->key;
    // This comes after the categories are added, so that the log starts empty. The tests read
    // record without a filter or expect a count of 0, and an earlier line would upset both.
    m_home.exec("delete from record");
}

// An entry that passes every check, with the numbers as text the way the boxes hold them. A case
// changes one or two boxes, so a refusal can only come from those. The values matter to other
// tests: changeKeepsWhatMovedSinceLoading() inserts a row that matches them.
GoodsEditorEntry TestGoodsEditor::validEntry() const
{
    GoodsEditorEntry e;
    e.mingcheng = QStringLiteral("冷烫");
    e.pinyin = QStringLiteral("lt");
    e.danwei = QStringLiteral("次");
    e.danjia = "30";
    e.xsjia = "80";
    e.hyjia = "60";
    e.shuliang = "5";
    e.xhjifen = "100";
    e.jztc = "2";
    e.jstc = "3";
    e.zltc = "1.5";
    e.splx = stockGoods;
    e.spfl = m_leaf;
    e.leixing = QStringLiteral("烫发");
    return e;
}

// Runs the entry's check and unwraps the row. A refused entry gives a default GoodsRow and a
// warning with the reason, so look for that warning when a later compare fails on empty or zero
// values.
GoodsRow TestGoodsEditor::checked(const GoodsEditorEntry& entry, bool withCost)
{
    const core::Result<GoodsRow> row = checkGoodsEntry(entry, m_home.dm().settings(), withCost);
    if (!row.isOk())
        qWarning() << "refused:" << row.message();
    return row.isOk() ? row.value() : GoodsRow{};
}

// A table name cannot be a bound value, so it is put into the SQL text itself. Pass only fixed
// names from the tests.
int TestGoodsEditor::count(const QString& table)
{
    return m_home.value(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

void TestGoodsEditor::checks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::addColumn<double>("stored");   // the field's number once accepted

    QTest::newRow("empty name") << "mingcheng"
                                << "" << goodsNameRequired << 0.0;
    QTest::newRow("blank name") << "mingcheng"
                                << "  " << goodsNameRequired << 0.0;
    QTest::newRow("no category") << "spfl"
                                 << "" << goodsCategoryRequired << 0.0;
    QTest::newRow("negative cost") << "danjia"
                                   << "-1"
                                   << "成本价不能为负数" << 0.0;
    QTest::newRow("negative price") << "xsjia"
                                    << "-0.01"
                                    << "非会员价不能为负数" << 0.0;
    QTest::newRow("negative member price") << "hyjia"
                                           << "-5"
                                           << "会员价格不能为负数" << 0.0;
    QTest::newRow("negative points") << "xhjifen"
                                     << "-1"
                                     << "所需积分不能为负数" << 0.0;
    QTest::newRow("negative base commission") << "jztc"
                                              << "-2"
                                              << "基准提成金额不能为负数" << 0.0;
    QTest::newRow("negative technician commission") << "jstc"
                                                    << "-2"
                                                    << "技师提成金额不能为负数" << 0.0;
    QTest::newRow("negative assistant commission") << "zltc"
                                                   << "-2"
                                                   << "助理提成金额不能为负数" << 0.0;
    QTest::newRow("price too large") << "xsjia"
                                     << "1000000000000"
                                     << "非会员价：数值过大，请输入小于1000000000000的数" << 0.0;
    QTest::newRow("negative stock stays allowed") << "shuliang"
                                                  << "-3"
                                                  << "" << -3.0;
    // Text that is no number is refused naming its box; an empty box is 0.
    QTest::newRow("letters after a price") << "xsjia"
                                           << "58abc"
                                           << "请输入正确的非会员价" << 0.0;
    QTest::newRow("text as cost") << "danjia"
                                  << "abc"
                                  << "请输入正确的成本价" << 0.0;
    QTest::newRow("text as member price") << "hyjia"
                                          << "x"
                                          << "请输入正确的会员价格" << 0.0;
    QTest::newRow("decimal comma in the stock") << "shuliang"
                                                << "1,5"
                                                << "请输入正确的库存数量" << 0.0;
    QTest::newRow("points in exponent form") << "xhjifen"
                                             << "1e3"
                                             << "请输入正确的所需积分" << 0.0;
    QTest::newRow("not-a-number as stock") << "shuliang"
                                           << "nan"
                                           << "请输入正确的库存数量" << 0.0;
    QTest::newRow("infinite commission") << "jstc"
                                         << "inf"
                                         << "请输入正确的技师提成金额" << 0.0;
    QTest::newRow("empty price counts 0") << "xsjia"
                                          << " "
                                          << "" << 0.0;
    QTest::newRow("empty stock counts 0") << "shuliang"
                                          << ""
                                          << "" << 0.0;
    QTest::newRow("price rounded to four decimals") << "xsjia"
                                                    << "12.345678"
                                                    << "" << 12.3457;
    QTest::newRow("stock keeps its decimals") << "shuliang"
                                              << "0.123456"
                                              << "" << 0.123456;
}

void TestGoodsEditor::checks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(double, stored);
    GoodsEditorEntry e = validEntry();
    *boxOf(e, field) = text;
    const core::Result<GoodsRow> row = checkGoodsEntry(e, m_home.dm().settings(), true);
    if (!refusal.isEmpty()) {
        // A refusal is the outcome for input that breaks a rule. A database error gives the failed
        // outcome instead, which failureRollsBackRowAndLog() checks.
        QVERIFY(row.outcome().isRefused());
        QCOMPARE(row.message(), refusal);
        return;
    }
    QVERIFY2(row.isOk(), qPrintable(row.message()));
    // Only the columns with an accepting case are listed. A new accepting case for another column
    // must be added here too, or value() returns 0.0 for it and the compare says nothing about the
    // row.
    const QHash<QString, double> numbers = {{"danjia", row->danjia},
                                            {"xsjia", row->xsjia},
                                            {"shuliang", row->shuliang},
                                            {"xhjifen", row->xhjifen}};
    // QCOMPARE compares doubles with a small tolerance, so a rounded value such as 12.3457 needn't
    // match to the last bit.
    QCOMPARE(numbers.value(field), stored);
}

void TestGoodsEditor::memberPriceZeroTakesNonMemberPrice_data()
{
    QTest::addColumn<QString>("memberPrice");
    QTest::addColumn<double>("stored");
    QTest::newRow("0") << "0" << 50.0;
    QTest::newRow("0.00") << "0.00" << 50.0;
    QTest::newRow("empty") << "" << 50.0;
    QTest::newRow("below a ten-thousandth") << "0.00001" << 50.0;
    QTest::newRow("5 is kept") << "5" << 5.0;
}

void TestGoodsEditor::memberPriceZeroTakesNonMemberPrice()
{
    QFETCH(QString, memberPrice);
    QFETCH(double, stored);
    GoodsEditorEntry e = validEntry();
    e.xsjia = "50";
    e.hyjia = memberPrice;
    QCOMPARE(checked(e).hyjia, stored);
}

// The same typed stock of 7 is checked under two types: a service drops it to 0, stock goods keep
// it.
void TestGoodsEditor::serviceHasNoStock()
{
    GoodsEditorEntry e = validEntry();
    e.splx = serviceItem;
    e.shuliang = "7";
    QCOMPARE(checked(e).shuliang, 0.0);
    // No type chosen is stock goods, which keeps its stock.
    e.splx.clear();
    const GoodsRow row = checked(e);
    // An empty type is replaced in the row itself, so what gets saved names a type.
    QCOMPARE(row.splx, stockGoods);
    QCOMPARE(row.shuliang, 7.0);
}

void TestGoodsEditor::costFromPercentOfThePrice_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("cost");
    QTest::newRow("60 % of 50") << "60"
                                << "" << 30.0;
    QTest::newRow("decimals") << "12.5"
                              << "" << 6.25;
    QTest::newRow("999 is the top") << "999"
                                    << "" << 499.5;
    QTest::newRow("empty counts 0") << ""
                                    << "" << 0.0;
    QTest::newRow("text") << "x" << costPercentOutOfRange << 0.0;
    QTest::newRow("above 999") << "999.01" << costPercentOutOfRange << 0.0;
    QTest::newRow("negative") << "-1" << costPercentOutOfRange << 0.0;
}

void TestGoodsEditor::costFromPercentOfThePrice()
{
    QFETCH(QString, percent);
    QFETCH(QString, refusal);
    QFETCH(double, cost);
    GoodsEditorEntry e = validEntry();
    e.xsjia = "50";
    e.danjia = "1"; // what the cost box held before: the percentage decides
    e.costPercent = percent;
    const core::Result<GoodsRow> row = checkGoodsEntry(e, m_home.dm().settings(), true);
    if (!refusal.isEmpty()) {
        QCOMPARE(row.message(), refusal);
        return;
    }
    QVERIFY2(row.isOk(), qPrintable(row.message()));
    QCOMPARE(row->danjia, cost);
    // Without the cost right the percentage is no part of the entry.
    QCOMPARE(checked(e, false).danjia, 0.0);
}

void TestGoodsEditor::addStoresEveryColumnAndLogs()
{
    // The boxes validEntry() leaves unset are filled here, so that each column read back below has
    // a value to show.
    GoodsEditorEntry e = validEntry();
    e.guige = QStringLiteral("500ml");
    e.xinghao = QStringLiteral("6901234567890");
    e.isjf = Points;
    e.notzk = true;
    e.leixing = QStringLiteral("旧名"); // the stored category name wins
    // A new row has no id yet, so 0 is passed, and the result carries the id the row was given.
    // The queries below use it to find the row.
    const core::Result<int> saved =
        saveGoods(m_home.dm(), admin, GoodsEditorMode::Adding, 0, checked(e));
    QVERIFY2(saved.isOk(), qPrintable(saved.message()));
    // In SQL, joining text with a null gives null. One column left unwritten therefore empties the
    // whole string and fails the compare, and the fixed order shows values that landed in the
    // wrong column.
    const QVariantList stored = {
        m_home.value("select mingcheng || '|' || pinyin || '|' || danwei || '|' || guige || '|' || "
                     "xinghao || '|' || splx || '|' || spfl || '|' || leixing from sp where id = ?",
                     {saved.value()}),
        m_home.value("select danjia || '|' || xsjia || '|' || hyjia || '|' || shuliang || '|' || "
                     "xhjifen || '|' || jztc || '|' || jstc || '|' || zltc || '|' || isjf || '|' "
                     "|| notzk from sp where id = ?",
                     {saved.value()})};
    QCOMPARE(stored[0].toString(),
             QStringLiteral("冷烫|lt|次|500ml|6901234567890|计库存商品|%1|烫发").arg(m_leaf));
    // SQLite writes real numbers with a decimal point and integers without, so amounts read 30.0
    // while the two flags at the end read 1.
    QCOMPARE(stored[1].toString(), QStringLiteral("30.0|80.0|60.0|5.0|100.0|2.0|3.0|1.5|1|1"));
    QCOMPARE(m_home.value("select leixing || '|' || content from record").toString(),
             QStringLiteral("基本操作|新增了商品信息：冷烫"));
}

// The save checks the figures of the row it is handed, however the row was made.
void TestGoodsEditor::saveRefusesWildFigures_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("refusal");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString huge = QStringLiteral("：数值过大，请输入小于1000000000000的数");
    QTest::newRow("NaN stock") << "shuliang" << nan << "请输入正确的库存数量";
    QTest::newRow("infinite stock") << "shuliang" << inf << "库存数量" + huge;
    QTest::newRow("stock of 10^12") << "shuliang" << 1e12 << "库存数量" + huge;
    QTest::newRow("NaN price") << "xsjia" << nan << "请输入正确的非会员价";
    QTest::newRow("minus infinite price") << "xsjia" << -inf << "非会员价" + huge;
    QTest::newRow("negative member price") << "hyjia" << -1.0 << "会员价格不能为负数";
    QTest::newRow("cost of 10^12") << "danjia" << 1e12 << "成本价" + huge;
    QTest::newRow("NaN commission") << "zltc" << nan << "请输入正确的助理提成金额";
}

void TestGoodsEditor::saveRefusesWildFigures()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QString, refusal);
    m_home.exec("insert into sp (id, mingcheng, shuliang, xsjia, spfl, leixing) values"
                " (1, '冷烫', 5, 80, ?, '烫发')",
                {m_leaf});
    GoodsRow row = checked(validEntry());
    const QHash<QString, double*> figures = {{"shuliang", &row.shuliang},
                                             {"xsjia", &row.xsjia},
                                             {"hyjia", &row.hyjia},
                                             {"danjia", &row.danjia},
                                             {"zltc", &row.zltc}};
    *figures.value(field) = value;
    for (const GoodsEditorMode mode : {GoodsEditorMode::Adding, GoodsEditorMode::Changing}) {
        const core::Result<int> saved = saveGoods(m_home.dm(), admin, mode, 1, row);
        QVERIFY(saved.outcome().isRefused());
        QCOMPARE(saved.message(), refusal);
    }
    QCOMPARE(count("sp"), 1);
    QCOMPARE(m_home.value("select shuliang || '|' || xsjia from sp").toString(),
             QStringLiteral("5.0|80.0"));
    QCOMPARE(count("record"), 0);
}

void TestGoodsEditor::changeWritesOntoItsGoodsId()
{
    // Two goods rows may share a name and a barcode.
    m_home.exec("insert into sp (id, mingcheng, xinghao, spfl, leixing) values"
                " (1, '冷烫', '69', ?, '烫发'), (2, '冷烫', '69', ?, '烫发')",
                {m_leaf, m_leaf});
    // This purchase row refers to goods 2 by id and holds a copy of the name, which the change
    // must leave alone.
    m_home.exec("insert into jh (spbianhao, spmingcheng) values (2, '冷烫')");
    GoodsEditorEntry e = validEntry();
    e.mingcheng = QStringLiteral("热烫");
    const core::Result<int> saved =
        saveGoods(m_home.dm(), admin, GoodsEditorMode::Changing, 2, checked(e));
    QVERIFY2(saved.isOk(), qPrintable(saved.message()));
    QCOMPARE(saved.value(), 2);
    // The inner select sorts by id before the names are joined, so the first name belongs to goods
    // 1. "冷烫,热烫" means that only goods 2 was renamed, although both had the same name and barcode.
    QCOMPARE(m_home
                 .value("select group_concat(mingcheng, ',') from (select mingcheng from sp "
                        "order by id)")
                 .toString(),
             QStringLiteral("冷烫,热烫"));
    // The log line names the goods by the new name, not the one it had before.
    QCOMPARE(m_home.value("select content from record").toString(),
             QStringLiteral("修改了商品信息：热烫"));
    // A purchase document keeps the name it was written with.
    QCOMPARE(m_home.value("select spmingcheng from jh").toString(), QStringLiteral("冷烫"));
}

// Stock is saved as the difference between the typed and the loaded number, added to what the
// table holds now. A price is written only when it differs from the loaded one, and then as typed.
// With nothing typed anew, the stock stays 8 and the price 90.
void TestGoodsEditor::changeKeepsWhatMovedSinceLoading_data()
{
    QTest::addColumn<QString>("typedStock");
    QTest::addColumn<QString>("typedPrice");
    QTest::addColumn<QString>("stored"); // name|stock|price afterwards
    // Loaded with stock 10 and price 80; meanwhile a sale took 2 and another
    // station set the price to 90.
    QTest::newRow("only the name changed") << "10"
                                           << "80"
                                           << "热烫|8.0|90.0";
    // 15 typed against 10 loaded is 5 more, and 8 + 5 = 13. Writing the typed 15 would bring back
    // the 2 that were sold.
    QTest::newRow("stock raised by 5") << "15"
                                       << "80"
                                       << "热烫|13.0|90.0";
    // 7 typed against 10 loaded is 3 less, and 8 - 3 = 5.
    QTest::newRow("stock lowered below the sale") << "7"
                                                  << "80"
                                                  << "热烫|5.0|90.0";
    // A price is not adjusted by the difference: 85 is not the loaded 80, so it replaces the 90 as
    // it is.
    QTest::newRow("price typed anew") << "10"
                                      << "85"
                                      << "热烫|8.0|85.0";
}

void TestGoodsEditor::changeKeepsWhatMovedSinceLoading()
{
    QFETCH(QString, typedStock);
    QFETCH(QString, typedPrice);
    QFETCH(QString, stored);
    // Apart from the stock, the columns hold what validEntry() puts in its boxes. The name, stock
    // and price set below are then the only ones of those boxes that differ from the loaded row.
    m_home.exec("insert into sp (id, mingcheng, pinyin, danwei, danjia, xsjia, hyjia, shuliang,"
                " xhjifen, jztc, jstc, zltc, splx, spfl, leixing, isjf, notzk) values"
                " (4, '冷烫', 'lt', '次', 30, 80, 60, 10, 100, 2, 3, 1.5, ?, ?, '烫发', 2, 0)",
                {stockGoods, m_leaf});
    // The row must be read before the update that follows. It is the state the user started from,
    // and the save compares the typed values with it.
    const std::optional<GoodsRow> loaded = loadGoodsRow(m_home.dm().database(), 4);
    QVERIFY(loaded);
    m_home.exec("update sp set shuliang = shuliang - 2, xsjia = 90 where id = 4");
    GoodsEditorEntry e = validEntry();
    e.mingcheng = QStringLiteral("热烫");
    e.shuliang = typedStock;
    e.xsjia = typedPrice;
    // The loaded row goes along as the last argument. Without it, saveGoods() could not tell a
    // value the user typed from one that only looks old because the table has moved on.
    const core::Result<int> saved =
        saveGoods(m_home.dm(), admin, GoodsEditorMode::Changing, 4, checked(e), loaded);
    QVERIFY2(saved.isOk(), qPrintable(saved.message()));
    QCOMPARE(m_home.value("select mingcheng || '|' || shuliang || '|' || xsjia from sp").toString(),
             stored);
}

void TestGoodsEditor::costRight_data()
{
    QTest::addColumn<Tlog>("op");
    // The mode is kept as a number and cast to GoodsEditorMode in the test: 0 adds and 1 changes.
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("cost");
    const Tlog goodsOnly = withRights({rights::GoodsSetup});
    const Tlog withCost = withRights({rights::GoodsSetup, rights::ViewCostPrice});
    QTest::newRow("add without the right") << goodsOnly << 0 << 0.0;
    // 12.5 is the cost already in the table. Without the right, a change leaves it alone and
    // doesn't set it to 0 as adding does.
    QTest::newRow("change without the right keeps the cost") << goodsOnly << 1 << 12.5;
    QTest::newRow("add with the right") << withCost << 0 << 99.0;
    QTest::newRow("change with the right") << withCost << 1 << 99.0;
}

void TestGoodsEditor::costRight()
{
    QFETCH(Tlog, op);
    QFETCH(int, mode);
    QFETCH(double, cost);
    m_home.exec("insert into sp (id, mingcheng, danjia, spfl) values (5, '冷烫', 12.5, ?)",
                {m_leaf});
    // The entry is checked as if the cost right were there, and the cost is then set to 99 by
    // hand. So saveGoods() itself has to go by the operator's rights and cannot rely on the check
    // having dropped the cost.
    GoodsRow row = checked(validEntry());
    row.danjia = 99; // a row that claims a cost whoever made it
    const core::Result<int> saved =
        saveGoods(m_home.dm(), op, GoodsEditorMode(mode), mode == 1 ? 5 : 0, row);
    QVERIFY2(saved.isOk(), qPrintable(saved.message()));
    // The returned id is 5 for a change and the new row's for an add, so one query serves both
    // modes.
    QCOMPARE(m_home.value("select danjia from sp where id = ?", {saved.value()}).toDouble(), cost);
}

void TestGoodsEditor::categoryGoneOrFilledRefuses_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("removed since it was chosen") << true;
    QTest::newRow("got a child since it was chosen") << false;
}

void TestGoodsEditor::categoryGoneOrFilledRefuses()
{
    QFETCH(bool, removed);
    GoodsEditorEntry e = validEntry();
    e.spfl = m_parent; // the parent stands for a category that got a child
    if (removed) {
        // The category goes after init() made it, as if another station had removed it while the
        // editor was open. The entry then names a key that is no longer there.
        m_home.exec("delete from spfl where keyid = ?", {m_leaf});
        e.spfl = m_leaf;
    }
    // The entry's check gets the settings but not the category table, so it passes a key that is
    // merely filled in. The look at the category as it is now belongs to saveGoods().
    const core::Result<int> saved =
        saveGoods(m_home.dm(), admin, GoodsEditorMode::Adding, 0, checked(e));
    QCOMPARE(saved.message(), categoryGone);
    // A refused save leaves neither a goods row nor a log line.
    QCOMPARE(count("sp"), 0);
    QCOMPARE(count("record"), 0);
}

void TestGoodsEditor::changeOfGoneGoodsRefuses()
{
    // init() emptied sp, so no goods has the id 42, while the category is a good one and can't be
    // the reason for the refusal. The change must not turn into an insert, which the count of 0
    // shows.
    const core::Result<int> saved =
        saveGoods(m_home.dm(), admin, GoodsEditorMode::Changing, 42, checked(validEntry()));
    QCOMPARE(saved.message(), goodsGone);
    QCOMPARE(count("sp"), 0);
    QCOMPARE(count("record"), 0);
}

void TestGoodsEditor::failureRollsBackRowAndLog()
{
    m_home.exec("insert into sp (id, mingcheng, spfl) values (3, '冷烫', ?)", {m_leaf});
    // The abort undoes only the insert into record that set it off. Taking back the goods row
    // written in the same save is therefore up to the transaction around both.
    m_home.exec("create trigger log_fails before insert on record begin "
                "select raise(abort, 'planted'); end");
    GoodsEditorEntry e = validEntry();
    e.mingcheng = QStringLiteral("热烫");
    for (GoodsEditorMode mode : {GoodsEditorMode::Adding, GoodsEditorMode::Changing}) {
        const core::Result<int> saved = saveGoods(m_home.dm(), admin, mode, 3, checked(e));
        // A database error counts as failed, not as refused, and the message is the general one
        // without the trigger's own text.
        QVERIFY(saved.outcome().isFailed());
        QCOMPARE(saved.message(), QStringLiteral("保存失败"));
    }
    // One look after both rounds is enough: a single row means the added one was rolled back, and
    // the old name means the change was.
    QCOMPARE(count("sp"), 1);
    QCOMPARE(m_home.value("select mingcheng from sp").toString(), QStringLiteral("冷烫"));
}

// No widget is created in these tests, so an application object without a GUI will do. A test that
// opens the editor window itself would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestGoodsEditor)
#include "test_goods_editor.moc"
