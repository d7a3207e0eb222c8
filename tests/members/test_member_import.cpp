// The member import's rows: every sheet row a member of the chosen kind,
// the cells converted, all or none.
#include "core/PinyinInitials.h"
#include "members/MemberImport.h"
#include "support/TestHome.h"
#include "workbook/FixtureSheets.h"

#include <QtTest>

using namespace members;

namespace
{

// The fixture's columns: 姓名 会员卡号 积分 生日 电话 地址 区域 余额 密码.
const QStringList allMapped{"mingcheng", "cardno", "jifen", "bkriqi", "dianhua",
                            "dizhi",     "area",   "ye",    "mm"};
const QDate today(2026, 12, 18);

} // namespace

class TestMemberImport : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    QList<workbook::ImportField> m_fields;

    core::Result<int> run(const workbook::Sheet& sheet, const QStringList& chosen, int kind = 3)
    {
        const core::Result<workbook::Mapping> mapping =
            workbook::checkMapping(m_fields, chosen, memberImportRequired);
        if (!mapping)
            return mapping.outcome();
        return importMembers(m_home.dm(), {sheet, mapping.value(), m_fields, kind, today});
    }
    QByteArray databaseBytes() { return fixtures::fileBytes(m_home.file("data/dravolenhydb.db")); }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_home.open();
        m_fields = workbook::importFields(m_home.dm().settings(), "hy", memberImportKeys);
    }
    void init()
    {
        m_home.exec("delete from hy");
        m_home.exec("delete from hycard");
        m_home.exec("delete from hychongmoney");
        m_home.exec("drop trigger if exists seventh_fails");
        m_home.exec("insert into hycard (id, kaleixing, jifen) values (3, '金卡', 100)");
    }

    // Twenty members of the chosen kind and state 0, in either format: card
    // numbers as typed, a date cell kept, a birthday that is no date and an
    // unmapped first-purchase day as today, the balance without an opening
    // row, no password.
    void importsEveryRow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << "members.xls";
        QTest::newRow("xlsx") << "members.xlsx";
    }
    void importsEveryRow()
    {
        QFETCH(QString, file);
        const core::Result<int> added = run(fixtures::sheetOf(file), allMapped);
        QVERIFY2(added, qPrintable(added.message()));
        QCOMPARE(added.value(), 20);
        QCOMPARE(m_home
                     .value("select count(*) from hy where cardkind = '金卡' and cardkindno = 3 "
                            "and state = 0")
                     .toInt(),
                 20);
        QSqlQuery q(m_home.dm().database());
        QVERIFY(q.exec("select mingcheng, pinyin, cardno, jifen, bkriqi, buyfirst, dianhua, "
                       "dizhi, area, ye, mm, LeiJJF from hy order by id"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("会员1"));
        QCOMPARE(q.value(1).toString(), THzSpell::PinyinInitials(QStringLiteral("会员1")));
        QCOMPARE(q.value(2).toString(), QStringLiteral("1001"));
        QCOMPARE(q.value(3).toDouble(), 10.0);
        QCOMPARE(q.value(4).toString(), QStringLiteral("1990-01-01"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("2026-12-18"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("13800000001"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("地址1"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("东区"));
        QCOMPARE(q.value(9).toDouble(), 1.5);
        QVERIFY(q.value(10).isNull());
        // No later start fills accumulated points: the import starts them.
        QCOMPARE(q.value(11).toLongLong(), 10);
        QVERIFY(q.next() && q.next());
        QCOMPARE(q.value(4).toString(), QStringLiteral("2026-12-18")); // "abc"
        QCOMPARE(m_home.value("select count(*) from hychongmoney").toInt(), 0);
    }

    // Unmapped fields: empty texts, 0 for numbers, today for dates.
    void unmappedFields()
    {
        QVERIFY(run(fixtures::sheetOf("members.xls"), {"mingcheng", "cardno"}));
        QCOMPARE(m_home
                     .value("select count(*) from hy where jifen = 0 and ye = 0 and "
                            "dianhua = '' and bkriqi = '2026-12-18' and buyfirst = '2026-12-18'")
                     .toInt(),
                 20);
    }

    void headerOnlySheetAddsNothing()
    {
        const core::Result<int> added = run(fixtures::sheetOf("header_only.xls"), allMapped);
        QVERIFY(added);
        QCOMPARE(added.value(), 0);
    }

    // A second import appends the same members again; the first ones stay.
    void importingTwiceDoubles()
    {
        QVERIFY(run(fixtures::sheetOf("members.xls"), allMapped));
        m_home.exec("update hy set ye = 99 where cardno = '1001'");
        QVERIFY(run(fixtures::sheetOf("members.xlsx"), allMapped));
        QCOMPARE(m_home.value("select count(*) from hy").toInt(), 40);
        QCOMPARE(m_home.value("select count(*) from hy where cardno = '1001' and ye = 99").toInt(),
                 1);
    }

    // A row that fails, be it the database or a cell, leaves the database
    // byte for byte as it was and names the sheet row as Excel counts it.
    void failedRowLeavesTheDatabaseAsItWas()
    {
        m_home.exec(
            "create trigger seventh_fails before insert on hy "
            "when (select count(*) from hy) >= 6 begin select raise(abort, 'injected'); end");
        const QByteArray before = databaseBytes();
        const core::Result<int> added = run(fixtures::sheetOf("members.xls"), allMapped);
        QVERIFY(added.outcome().isFailed());
        QCOMPARE(added.message(), QStringLiteral("工作表第8行：导入失败。没有导入任何数据"));
        QVERIFY(added.outcome().detail().contains("injected"));
        QCOMPARE(databaseBytes(), before);
    }

    void badCellsRefuseNamingTheRow_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("negative balance") << "ye"
                                          << "-0.01"
                                          << "工作表第3行：ye不能为负数。没有导入任何数据";
        QTest::newRow("negative points") << "jifen"
                                         << "-5"
                                         << "工作表第3行：jifen不能为负数。没有导入任何数据";
        QTest::newRow("a name too long") << "mingcheng" << QString(51, u'名')
                                         << "工作表第3行：mingcheng超过50个字符。没有导入任何数据";
    }
    void badCellsRefuseNamingTheRow()
    {
        QFETCH(QString, column);
        QFETCH(QString, cell);
        QFETCH(QString, refusal);
        workbook::Sheet sheet = fixtures::sheetOf("members.xls");
        sheet.setCell(2, allMapped.indexOf(column), {cell, std::nullopt});
        const QByteArray before = databaseBytes();
        const core::Result<int> added = run(sheet, allMapped);
        QVERIFY(added.outcome().isRefused());
        QCOMPARE(added.message(), refusal);
        QCOMPARE(databaseBytes(), before);
    }

    // Blank rows of the used range are no members; a number card stays whole.
    void blankRowsAreSkipped()
    {
        workbook::Sheet sheet;
        sheet.setCell(0, 0, {"姓名", {}});
        sheet.setCell(0, 1, {"卡号", {}});
        sheet.setCell(1, 0, {"张三", {}});
        sheet.setCell(1, 1, {"1001", {}});
        sheet.setCell(2, 0, {"  ", {}});
        sheet.extendTo(5, 2);
        const core::Result<int> added = run(sheet, {"mingcheng", "cardno"});
        QVERIFY(added);
        QCOMPARE(added.value(), 1);
    }

    void cardKindMustBeValid()
    {
        const workbook::Sheet sheet = fixtures::sheetOf("members.xls");
        QCOMPARE(run(sheet, allMapped, 0).message(), noCardKindChosen);
        QCOMPARE(run(sheet, allMapped, 4).message(), importCardKindGone);
        QCOMPARE(m_home.value("select count(*) from hy").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMemberImport)
#include "test_member_import.moc"
