/*
 * Runs the staff commission and staff sales queries against the fixture's shop and checks the rows
 * and sums they return. Each test builds its own StaffQueryShop. A statement goes either through
 * load() into a RowSet, which is then flattened into text keys, or through total() into a single
 * number. Both sides of a key comparison are sorted, so row order doesn't matter, while a
 * duplicated row still makes the lists differ. Other tests split a total by staff member and add
 * the parts up again, which exposes rows that are lost or counted twice between filters.
 */
#include "core/SqlError.h"
#include "grid/rules/RowSet.h"
#include "kit/Money.h"
#include "staff/CommissionQuery.h"
#include "staff/StaffSalesQuery.h"
#include "test_staff_queries_fixture.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace
{

// One expected row of "总提成".
struct CommissionRow {
    // The texts are UTF-8 bytes until keyOf() decodes them. They point at string literals, so
    // nothing has to be freed.
    const char* shuoming;
    const char* tableName;
    int rowId;
    // 0 marks a row that belongs to nobody, such as recharge 4. As a filter 0 means everyone, so
    // that row turns up in the unfiltered list but under no staff member.
    int staffId;
    // Negative for a return. A commission of 0 gives no row at all, which is why the introduction
    // of member 3 has no entry.
    double commission;
    // The day without the time. Sale 1 was made at 23:59:59 on the last day of the range and must
    // still count.
    const char* date;
    // A single space, not an empty string, for the kinds that don't come from a sale.
    const char* billNo;
};

// Every commission of the fixture's range, and nothing from outside it.
const QList<CommissionRow> kCommissions = {
    {"职员销售提成(技师)", "xs", 1, 1, 10, "2026-12-18", "KH1"},
    {"职员销售提成(技师)", "xs", 1, 2, 6, "2026-12-18", "KH1"},
    {"职员销售提成(技师)", "xs", 3, 9, -2, "2026-12-01", "KH3"},
    {"职员销售提成(助理)", "xs", 1, 1, 3, "2026-12-18", "KH1"},
    {"职员销售提成(小工)", "xs", 1, 3, 4, "2026-12-18", "KH1"},
    {"会员充次提成(会籍顾问)", "chongsp", 1, 2, 8, "2026-12-02", " "},
    {"会员充次提成(助理)", "chongsp", 1, 3, 2, "2026-12-02", " "},
    {"会员消费预存商品提成(技师)", "chongsp", 3, 1, 3, "2026-12-10", " "},
    {"会员消费预存商品提成(助理)", "chongsp", 3, 2, 1.5, "2026-12-10", " "},
    {"会员消费预存商品提成(小工)", "chongsp", 3, 3, 0.5, "2026-12-10", " "},
    {"会员充值提成", "hychongmoney", 1, 3, 12, "2026-12-03", " "},
    {"会员充值提成", "hychongmoney", 4, 0, 1, "2026-12-04", " "},
    {"套餐充值", "taoc_czjl", 1, 1, 20, "2026-12-03", " "},
    {"职员介绍会员提成", "hy", 1, 1, 5, "2026-12-05", " "},
};

// Must build its key exactly as commissionKeys() does, with the same field order and money format.
// Each arg() call fills the lowest placeholders still open: the first two texts take %1 and %2,
// the ids %3 and %4, and the last call %5 to %7.
QString keyOf(const CommissionRow& row)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(QString::fromUtf8(row.shuoming), QString::fromUtf8(row.tableName))
        .arg(row.rowId)
        .arg(row.staffId)
        .arg(money::format(row.commission, 4), QString::fromUtf8(row.date),
             QString::fromUtf8(row.billNo));
}

grid::RowSet load(Tdm& dm, const grid::Statement& statement, const QList<grid::Column>& columns)
{
    grid::RowSet rows;
    rows.setColumns(columns);
    rows.load(dm.database(), statement.sql, statement.binds);
    return rows;
}

// The query's side of keyOf(). The date is read as display text because a sale is stored with its
// time, while the expected keys hold the day alone.
QStringList commissionKeys(const grid::RowSet& rows)
{
    QStringList keys;
    for (int r = 0; r < rows.rowCount(); ++r)
        keys << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                    .arg(rows.value(r, "shuoming").toString(),
                         rows.value(r, "table_name").toString())
                    .arg(rows.value(r, "field_name").toInt())
                    .arg(rows.value(r, "zyid").toInt())
                    .arg(money::format(rows.number(r, rows.fieldIndex("zytc")), 4),
                         rows.displayText(r, rows.fieldIndex("riqi")),
                         rows.value(r, "KeHZDH").toString());
    keys.sort();
    return keys;
}

// Lets the database add up one field of a list, using the list's own binds. A null sum converts to
// 0, so a staff member without rows adds nothing to a partition.
double total(Tdm& dm, const grid::Statement& list, const QString& field)
{
    const grid::Statement sum = staff::sumOfField(list, field);
    QSqlQuery query = core::runQuery(dm.database(), sum.sql, sum.binds);
    query.next();
    return query.value(0).toDouble();
}

// Row counts and content of every table, to prove a query changed nothing.
QByteArray databaseDigest(Tdm& dm)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables = dm.database().tables();
    // The digest depends on the order in which data is added, so the table order has to be fixed.
    tables.sort();
    for (const QString& table : tables) {
        QSqlQuery rows = core::runQuery(dm.database(), "select * from \"" + table + "\"");
        // The name marks where a table's rows begin, so an empty table counts too. The 0x1f after
        // each value keeps "ab", "c" apart from "a", "bc".
        hash.addData(table.toUtf8());
        while (rows.next())
            for (int c = 0; c < rows.record().count(); ++c)
                hash.addData(rows.value(c).toString().toUtf8() + '\x1f');
    }
    return hash.result();
}

// A line of "会员消费提成" by its bill number, payment kind and amount.
QStringList memberLineKeys(const grid::RowSet& rows)
{
    // Lines of one bill differ by amount here: KH1 gives 90.00 and 30.00. Count consumptions have
    // a blank bill number, so their keys start with a space.
    QStringList keys;
    for (int r = 0; r < rows.rowCount(); ++r)
        keys << rows.value(r, "KeHZDH").toString() + '|' + rows.value(r, "jzlx").toString() + '|' +
                    money::format(rows.number(r, rows.fieldIndex("jine")));
    keys.sort();
    return keys;
}

} // namespace

class TestStaffQueries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void totalsListEveryKindOnceInRange_data()
    {
        QTest::addColumn<int>("staffId");
        QTest::newRow("everyone") << 0;
        QTest::newRow("甲: sales, counts, package, introduction") << 1;
        QTest::newRow("乙: technician and count consultant") << 2;
        QTest::newRow("丙: helper, count assistant, recharge") << 3;
        QTest::newRow("a deleted staff member's return") << 9;
    }
    // The expected rows are kCommissions under the same staff filter. The package recharge of 20
    // is stored in both hychongmoney and TaoC_CZJL but must be listed once, and the card refund of
    // -5 must not appear.
    void totalsListEveryKindOnceInRange()
    {
        QFETCH(int, staffId);
        StaffQueryShop shop;
        QStringList expected;
        for (const CommissionRow& row : kCommissions)
            if (staffId == 0 || row.staffId == staffId)
                expected << keyOf(row);
        expected.sort();
        const grid::RowSet rows =
            load(shop.home.dm(), staff::commissionTotals({shop.from, shop.to, staffId}),
                 staff::commissionTotalsColumns());
        QCOMPARE(commissionKeys(rows), expected);
    }

    // The three existing staff members earn 41, 15.5 and 18.5, together 75. The rows of nobody (1)
    // and of deleted staff member 9 (-2) make -1, which brings the whole to 74.
    void staffTotalsAndOrphansMakeTheWhole()
    {
        StaffQueryShop shop;
        Tdm& dm = shop.home.dm();
        const double whole = total(dm, staff::commissionTotals({shop.from, shop.to, 0}), "zytc");
        QCOMPARE(whole, 74.0);
        money::ExactSum parts;
        QSqlQuery staffIds = core::runQuery(dm.database(), "select id from zy");
        while (staffIds.next())
            parts.add(
                total(dm, staff::commissionTotals({shop.from, shop.to, staffIds.value(0).toInt()}),
                      "zytc"));
        const grid::Statement all = staff::commissionTotals({shop.from, shop.to, 0});
        // The wrapper adds no placeholder, so the inner statement's binds are passed on unchanged.
        const double orphans = total(
            dm,
            {"select * from (" + all.sql + ") where zyid not in (select id from zy)", all.binds},
            "zytc");
        QVERIFY(money::equal(orphans, -1));
        QVERIFY(money::equal(parts.value() + orphans, whole));
    }

    void memberPageFootersAgreeWithTheTotals()
    {
        StaffQueryShop shop;
        Tdm& dm = shop.home.dm();
        const staff::CommissionFilter everyone{shop.from, shop.to, 0};
        const grid::Statement lines = staff::memberCommissions(everyone, staff::StaffRole::Any, {});
        // Sums two kinds of the totals list, one for sales and one for prepaid goods. The new
        // placeholders stand after the inner SQL, so their values must follow the inner binds.
        auto kinds = [&](const char* technician, const char* other) {
            const grid::Statement all = staff::commissionTotals(everyone);
            return total(
                dm,
                {"select * from (" + all.sql + ") where shuoming in (?, ?)",
                 all.binds + QVariantList{QString::fromUtf8(technician), QString::fromUtf8(other)}},
                "zytc");
        };
        // The member page holds the three roles side by side in zytc, zytc2 and zytc3, while the
        // totals list has a row per role. For technicians both must give 10 + 6 - 2 from sales
        // plus 3 from prepaid goods, 17.
        QCOMPARE(total(dm, lines, "zytc"),
                 kinds("职员销售提成(技师)", "会员消费预存商品提成(技师)"));
        QCOMPARE(total(dm, lines, "zytc2"),
                 kinds("职员销售提成(助理)", "会员消费预存商品提成(助理)"));
        QCOMPARE(total(dm, lines, "zytc3"),
                 kinds("职员销售提成(小工)", "会员消费预存商品提成(小工)"));
        QCOMPARE(total(dm, lines, "zytc"), 17.0);
    }

    void memberPageFilters_data()
    {
        QTest::addColumn<int>("staffId");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("lines");
        // A sale's amount is price times quantity times discount, so 50 * 2 * 0.9 gives 90.00, and
        // the returned quantity of -1 gives -50.00.
        const QString sale1 = "KH1|储值卡|90.00", sale2 = "KH1|储值卡|30.00",
                      refund = "KH3|现金|-50.00", count1 = " |计次消费|100.00",
                      count2 = " |计次消费|30.00";
        QTest::newRow("everyone, a return negative")
            << 0 << "全部"
            << "" << QStringList{count1, count2, refund, sale1, sale2};
        QTest::newRow("role ignored without a staff member")
            << 0 << "技师"
            << "" << QStringList{count1, count2, refund, sale1, sale2};
        QTest::newRow("甲 in any role") << 1 << "全部"
                                        << "" << QStringList{count1, sale1, sale2};
        QTest::newRow("甲 as technician") << 1 << "技师"
                                          << "" << QStringList{count1, sale1};
        QTest::newRow("甲 as assistant") << 1 << "助理"
                                         << "" << QStringList{sale2};
        QTest::newRow("丙 as helper") << 3 << "小工"
                                      << "" << QStringList{count1, sale1};
        QTest::newRow("member by name, with a quote") << 0 << "全部"
                                                      << "O'Neil" << QStringList{count2};
        // The spaces around the number must be ignored, and the remaining text is found on card
        // 1001.
        QTest::newRow("member by part of the card")
            << 0 << "全部"
            << " 1001 " << QStringList{count1, refund, sale1, sale2};
        QTest::newRow("member and staff together") << 2 << "助理"
                                                   << "1001" << QStringList{count1};
        QTest::newRow("a percent sign matches nothing") << 0 << "全部"
                                                        << "50%" << QStringList{};
    }
    void memberPageFilters()
    {
        QFETCH(int, staffId);
        QFETCH(QString, role);
        QFETCH(QString, member);
        QFETCH(QStringList, lines);
        // memberLineKeys() returns its keys sorted, so the expected ones need the same order.
        lines.sort();
        StaffQueryShop shop;
        const grid::RowSet rows = load(shop.home.dm(),
                                       staff::memberCommissions({shop.from, shop.to, staffId},
                                                                staff::roleFromBox(role), member),
                                       staff::memberCommissionColumns());
        QCOMPARE(memberLineKeys(rows), lines);
    }

    void staffSalesRows_data()
    {
        QTest::addColumn<int>("staffId");
        QTest::addColumn<QStringList>("rows"); // kind|handler|quantity|discount|amount|margin
        // Margin is the amount less quantity times the goods' cost in sp: 90 - 2 * 20 = 50, and
        // for the return -50 + 20 = -30. Goods 2 cost 0, so there the margin equals the amount.
        const QString sale1 = "销售消费|丙|2|0.9|90.00|50.00",
                      sale2 = "销售消费|丙|1|1|30.00|30.00",
                      refund = "销售消费||-1|1|-50.00|-30.00",
                      count1 = "计次消费|乙|2|0|100.00|60.00", count2 = "计次消费||1|0|30.00|30.00";
        QTest::newRow("every handler") << 0 << QStringList{count1, count2, refund, sale1, sale2};
        QTest::newRow("丙 handled sale 1, whatever the line staff")
            << 3 << QStringList{sale1, sale2};
        // Count consumptions take their handler from JingBR, not from the three commission roles.
        // Their stored quantity of -2 is shown as 2.
        QTest::newRow("乙 handled a count consumption") << 2 << QStringList{count1};
        QTest::newRow("甲 technician only: nothing") << 1 << QStringList{};
    }
    void staffSalesRows()
    {
        QFETCH(int, staffId);
        QFETCH(QStringList, rows);
        rows.sort();
        StaffQueryShop shop;
        const grid::RowSet list =
            load(shop.home.dm(), staff::staffSales(shop.from, shop.to, staffId),
                 staff::staffSalesColumns());
        QStringList keys;
        for (int r = 0; r < list.rowCount(); ++r)
            keys << QStringList{list.value(r, "xflx").toString(),
                                list.value(r, "czzymc").toString(),
                                list.displayText(r, list.fieldIndex("shuliang")),
                                list.displayText(r, list.fieldIndex("zhekou")),
                                money::format(list.number(r, list.fieldIndex("xjjine"))),
                                money::format(list.number(r, list.fieldIndex("spml")))}
                        .join('|');
        keys.sort();
        QCOMPARE(keys, rows);
    }

    // By handler the amounts are 0, 100 and 120, and the rows without a known handler add -50 +
    // 30, which makes 200. The margins are 0, 60, 80 and 0, which makes 140.
    void handlersPartitionTheSalesTotal()
    {
        StaffQueryShop shop;
        Tdm& dm = shop.home.dm();
        const grid::Statement all = staff::staffSales(shop.from, shop.to, 0);
        for (const QString field : {"xjjine", "spml"}) {
            money::ExactSum parts;
            QSqlQuery staffIds = core::runQuery(dm.database(), "select id from zy");
            while (staffIds.next())
                parts.add(total(
                    dm, staff::staffSales(shop.from, shop.to, staffIds.value(0).toInt()), field));
            // The null test is needed because in SQL a null is neither in nor not in a list, so
            // such rows would drop out of the sum.
            parts.add(total(dm,
                            {"select * from (" + all.sql +
                                 ") where jbzyid is null or jbzyid not in (select id from zy)",
                             all.binds},
                            field));
            QVERIFY2(money::equal(parts.value(), total(dm, all, field)), qPrintable(field));
        }
        QCOMPARE(total(dm, all, "xjjine"), 200.0);
        QCOMPARE(total(dm, all, "spml"), 140.0);
    }

    void marginFollowsTodaysCost()
    {
        StaffQueryShop shop;
        shop.home.exec("update sp set danjia = 25 where id = 1");
        const grid::RowSet list = load(shop.home.dm(), staff::staffSales(shop.from, shop.to, 3),
                                       staff::staffSalesColumns());
        QCOMPARE(total(shop.home.dm(), staff::staffSales(shop.from, shop.to, 3), "spml"), 70.0);
        QCOMPARE(list.rowCount(), 2);
    }

    void queriesChangeNoTable()
    {
        StaffQueryShop shop;
        Tdm& dm = shop.home.dm();
        const QByteArray before = databaseDigest(dm);
        // 0 takes the unfiltered path and the others the path for one staff member, so both are
        // covered by the digest.
        for (int staffId : {0, 1, 2, 3}) {
            const staff::CommissionFilter filter{shop.from, shop.to, staffId};
            load(dm, staff::commissionTotals(filter), staff::commissionTotalsColumns());
            load(dm, staff::memberCommissions(filter, staff::StaffRole::Any, "张"),
                 staff::memberCommissionColumns());
            load(dm, staff::staffSales(shop.from, shop.to, staffId), staff::staffSalesColumns());
        }
        QCOMPARE(databaseDigest(dm), before);
    }
};

// No widget is created here, so the test runs without a GUI application. The moc file has to be
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStaffQueries)
#include "test_staff_queries.moc"
