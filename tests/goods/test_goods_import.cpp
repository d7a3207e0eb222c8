// The goods import's rows: every sheet row a goods row of the category, the
// cells converted as the editor would, all or none.
#include "EditorOperators.h"
#include "core/PinyinInitials.h"
#include "goods/Categories.h"
#include "goods/GoodsEditor.h"
#include "goods/GoodsImport.h"
#include "kit/NumberParse.h"
#include "support/TestHome.h"
#include "workbook/FixtureSheets.h"

#include <QtTest>

using namespace goods;
using editor_operators::admin;

namespace
{

// The fixture's columns: 商品名称 单位 规格 条码 进价 库存 零售价 会员价 类型.
const QStringList allMapped{"mingcheng", "danwei", "guige", "xinghao", "danjia",
                            "shuliang",  "xsjia",  "hyjia", "splx"};

} // namespace

// Each test imports a fixture sheet through run() and reads the stored rows back with goods(). The
// refusal and failure tests also compare the database file byte for byte, to prove that nothing
// was written.
class TestGoodsImport : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    QList<workbook::ImportField> m_fields;
    // The category the imports go into, a child of m_parent. The parent is kept to show that a
    // category with children is refused.
    QString m_leaf;
    QString m_parent;

    // Takes the same path as a real import: the chosen fields are checked first, then the sheet is
    // imported with the resulting mapping. The position in chosen is the sheet's column, and an
    // empty entry leaves that column out. An empty category means m_leaf.
    core::Result<int> run(const workbook::Sheet& sheet, const QStringList& chosen,
                          const QString& category = {})
    {
        const core::Result<workbook::Mapping> mapping =
            workbook::checkMapping(m_fields, chosen, goodsImportRequired);
        // A refused mapping comes back as the result, so the calling test sees its message and no
        // import runs.
        if (!mapping)
            return mapping.outcome();
        return importGoods(m_home.dm(), {sheet, mapping.value(), m_fields,
                                         category.isEmpty() ? m_leaf : category});
    }
    // Gives the stored row at a zero-based position in id order, or an empty list if there are
    // fewer rows. Tests index the values by the order of this select: 5 is the cost, 8 the member
    // price, 10 the type, 13 to 15 the columns left unwritten.
    QVariantList goods(int row)
    {
        QSqlQuery q(m_home.dm().database());
        q.exec("select mingcheng, pinyin, danwei, guige, xinghao, danjia, shuliang, xsjia, "
               "hyjia, xhjifen, splx, spfl, leixing, isjf, notzk, jztc from sp order by id");
        // A query starts before its first record, so row 0 needs one step and row 3 needs four.
        for (int i = 0; i <= row; ++i)
            if (!q.next())
                return {};
        QVariantList values;
        // The count must match the columns selected above.
        for (int c = 0; c < 16; ++c)
            values << q.value(c);
        return values;
    }
    // The whole file is compared, so a write to any table would show and not only one to sp.
    QByteArray databaseBytes() { return fixtures::fileBytes(m_home.file("data/dravolenhydb.db")); }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_home.open();
        // The importable fields come from the settings of the open database, so this has to follow
        // open().
        m_fields = workbook::importFields(m_home.dm().settings(), "sp", goodsImportKeys);
    }
    void init()
    {
        for (const char* table : {"spfl", "sp", "record"})
            m_home.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        // A trigger belongs to the schema and survives the deletes above; left in place it would
        // make later imports fail at their third row.
        m_home.exec("drop trigger if exists third_fails");
        setCurrentOperator(admin);
        CategoryInput input;
        input.name = QStringLiteral("美发");
        m_parent = addCategory(m_home.dm(), admin, {}, input, CategoryVariant::GoodsList, 0)->key;
        input.name = QStringLiteral("洗护");
        // Added second because it needs the parent's key.
        m_leaf =
            addCategory(m_home.dm(), admin, m_parent, input, CategoryVariant::GoodsList, 0)->key;
    }

    // Each row as stored, in either format: the barcode whole, the type
    // trimmed, the pinyin from the name, "12元" as 0, a missing member
    // price the non-member price, an empty name still a row, the category's
    // key and name, and nothing written the import does not know.
    void convertsEveryRow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << "goods.xls";
        QTest::newRow("xlsx") << "goods.xlsx";
    }
    void convertsEveryRow()
    {
        QFETCH(QString, file);
        const core::Result<int> added = run(fixtures::sheetOf(file), allMapped);
        QVERIFY2(added, qPrintable(added.message()));
        QCOMPARE(added.value(), 4);
        const QVariantList first = goods(0);
        // The barcode is compared as text with all 13 digits, so a number format such as 6.9E+12
        // would fail.
        QCOMPARE(first.mid(0, 5), (QVariantList{"洗发水", THzSpell::PinyinInitials("洗发水"), "瓶",
                                                "500ml", "6901234567890"}));
        // In order: cost 8, stock 10, price 25, member price 20, points 0 and the default type.
        QCOMPARE(first.mid(5, 6), (QVariantList{8.0, 10.0, 25.0, 20.0, 0.0, stockGoods}));
        QCOMPARE(first.mid(11, 2), (QVariantList{m_leaf, "洗护"}));
        // These columns are not part of the import and must stay NULL, not become 0.
        QVERIFY(first[13].isNull() && first[14].isNull() && first[15].isNull());
        const QVariantList service = goods(1);
        QCOMPARE(service[10].toString(), serviceItem);
        QCOMPARE(service[8].toDouble(), 30.0); // member price 0 takes the price
        const QVariantList noUnit = goods(2);
        QCOMPARE(noUnit[5].toDouble(), 0.0);  // "12元"
        QCOMPARE(noUnit[8].toDouble(), 18.5); // member price cell empty
        QCOMPARE(noUnit[10].toString(), stockGoods);
        // An empty name does not drop the row; it is stored as the fourth.
        QCOMPARE(goods(3)[0].toString(), QString());
    }

    // Unmapped fields: the name's initials, "计库存商品", stock 0, member
    // price the non-member one; a mapped pinyin column is taken as it is.
    void unmappedFields()
    {
        // Only the first and seventh columns are mapped. The list may be shorter than the sheet is
        // wide; the remaining columns are then ignored.
        QVERIFY(run(fixtures::sheetOf("goods.xlsx"), {"mingcheng", "", "", "", "", "", "xsjia"}));
        QCOMPARE(m_home
                     .value("select count(*) from sp where splx = '计库存商品' and shuliang = 0 "
                            "and hyjia = xsjia and danwei = ''")
                     .toInt(),
                 4);
        QCOMPARE(goods(0)[1].toString(), THzSpell::PinyinInitials("洗发水"));
        // Cleared so that goods(0) reads the second import and not the first.
        m_home.exec("delete from sp");
        // The second column holds units. Mapping it to pinyin makes 瓶 turn up there, which proves
        // that a mapped value is not replaced by computed initials.
        QVERIFY(run(fixtures::sheetOf("goods.xlsx"), {"mingcheng", "pinyin"}));
        QCOMPARE(goods(0)[1].toString(), QStringLiteral("瓶"));
    }

    // Importing adds rows and never matches existing ones: 4 and 4 make 8. The stock set to 7 in
    // between stays on its one row, so the second import did not update it.
    void importingTwiceDoubles()
    {
        QVERIFY(run(fixtures::sheetOf("goods.xls"), allMapped));
        m_home.exec("update sp set shuliang = 7 where mingcheng = '洗发水'");
        QVERIFY(run(fixtures::sheetOf("goods.xlsx"), allMapped));
        QCOMPARE(m_home.value("select count(*) from sp").toInt(), 8);
        QCOMPARE(m_home.value("select count(*) from sp where shuliang = 7").toInt(), 1);
    }

    // Each row gives the field, the bad cell and the reason expected. Prices below zero, prices
    // beyond the limit and unknown types are refused, unlike "12元", which is taken as 0.
    void badCellsRefuseNamingTheRow_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("another type") << "splx"
                                      << "商品" << unknownGoodsType;
        QTest::newRow("negative price") << "xsjia"
                                        << "-1"
                                        << "xsjia不能为负数";
        QTest::newRow("negative cost") << "danjia"
                                       << "-1"
                                       << "danjia不能为负数";
        QTest::newRow("too large")
            << "hyjia"
            << "1000000000000" << QStringLiteral("hyjia：") + kit::numberTooLarge;
    }
    void badCellsRefuseNamingTheRow()
    {
        QFETCH(QString, column);
        QFETCH(QString, cell);
        QFETCH(QString, refusal);
        workbook::Sheet sheet = fixtures::sheetOf("goods.xlsx");
        // Sheet rows count from 0 with the headings at 0, so row 3 is the third goods row and the
        // message calls it row 4. allMapped follows the sheet's columns, so the index of a field
        // is also its column.
        sheet.setCell(3, allMapped.indexOf(column), {cell, std::nullopt});
        const QByteArray before = databaseBytes();
        const core::Result<int> added = run(sheet, allMapped);
        QVERIFY(added.outcome().isRefused());
        QCOMPARE(added.message(), workbook::rowRefusal(4, refusal));
        // The two good rows before the bad one must not have been kept either.
        QCOMPARE(databaseBytes(), before);
    }

    void failedRowLeavesTheDatabaseAsItWas()
    {
        // Lets two rows in and aborts the third, which sits in sheet row 4. This is a database
        // error and not bad input, so the outcome is failed and not refused.
        m_home.exec(
            "create trigger third_fails before insert on sp "
            "when (select count(*) from sp) >= 2 begin select raise(abort, 'injected'); end");
        // Taken after the trigger is created, since that alone changes the file.
        const QByteArray before = databaseBytes();
        const core::Result<int> added = run(fixtures::sheetOf("goods.xls"), allMapped);
        QVERIFY(added.outcome().isFailed());
        QCOMPARE(added.message(), workbook::rowRefusal(4, QStringLiteral("导入失败")));
        QCOMPARE(databaseBytes(), before);
    }

    // The category is read again inside the import.
    void categoryGoneOrFilledRefuses()
    {
        // A category that has children gets the same message as a key that does not exist.
        QCOMPARE(run(fixtures::sheetOf("goods.xls"), allMapped, m_parent).message(), categoryGone);
        QCOMPARE(run(fixtures::sheetOf("goods.xls"), allMapped, "nosuchkey").message(),
                 categoryGone);
        QCOMPARE(m_home.value("select count(*) from sp").toInt(), 0);
    }
};

// No widgets are used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestGoodsImport)
#include "test_goods_import.moc"
