// "会员消费查看": which sales a day range and a text find, which detail a row
// opens, and the form's deletion as the operator works it.

#include "core/SqlError.h"
#include "grid/ListGrid.h"
#include "kit/Money.h"
#include "records/SaleDeletion.h"
#include "records/SaleRecords.h"
#include "records/forms/Txs_ck_frm.h"
#include "sales/Controls.h"
#include "sales/SaleFixture.h"
#include "support/LogIn.h"

#include <QDateEdit>
#include <QtTest>

namespace
{

// Sales of 张三 (A0001, initials of 张三 "ZS") and of the walk-in customer
// around the range 2026-12-01 .. 2026-12-18; id 6 is a return.
void insertSales(SaleFixture& f)
{
    f.home.exec(QStringLiteral("update hy set pinyin = 'ZS' where id = 1"));
    // Sales 1 and 5 lie one second outside the range, 2 and 4 on its first and last second, and 3
    // has a date without a time. The four inside add up to 20 + 30 + 40 - 25 = 65.
    f.home.exec(QStringLiteral(
        "insert into xs (id, hybianhao, hycardno, buyriqi, jine, jifen, other1) values "
        "(1, 1, 'A0001', '2026-11-30 23:59:59', 10, 1, ''), "
        "(2, 1, 'A0001', '2026-12-01 00:00:00', 20, 2, ''), "
        "(3, 2, '', '2026-12-18', 30, 0, ''), "
        "(4, 1, 'A0001', '2026-12-18 23:59:59', 40, 4, null), "
        "(5, 1, 'A0001', '2026-12-19 00:00:00', 50, 5, ''), "
        "(6, 1, 'A0001', '2026-12-10 12:00:00', -25, -2, '退货')"));
}

// Keeps the order in which the rows come, so the comparisons in the tests also fix the order of
// the statement: by id, although sale 6 is earlier than 3 and 4.
QList<int> ids(SaleFixture& f, const grid::Statement& statement)
{
    QSqlQuery rows = core::runQuery(f.dm().database(), statement.sql, statement.binds);
    QList<int> found;
    while (rows.next())
        found << rows.value(QStringLiteral("id")).toInt();
    return found;
}

const QDate from(2026, 12, 1);
const QDate to(2026, 12, 18);

// The form on the range above, its list open, on the row of sale `saleId`.
void openOn(Txs_ck_frm& form, int saleId)
{
    // The dates have to be set before the search, which reads the range from them. A failed
    // QVERIFY or QFAIL leaves only this helper: the test counts as failed, but its caller runs on.
    form.fromDate()->setDate(from);
    form.toDate()->setDate(to);
    QVERIFY(form.search());
    for (int row = 0; row < form.grid()->model()->rowCount(); ++row) {
        // currentValue reads the current row, so each row is made current in turn. The match stays
        // current, and that is the row the buttons then work on.
        form.grid()->setCurrentViewRow(row);
        if (form.grid()->currentValue(QStringLiteral("id")).toInt() == saleId)
            return;
    }
    QFAIL("sale not listed");
}

} // namespace

class SaleRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and data row, so an operator logged in by one test does not
    // carry over to the next.
    void cleanup() { clearCurrentOperator(); }
    void search_data();
    void search();
    void enterMatchesTheWholeCard();
    void detailOpensByKind_data();
    void detailOpensByKind();
    void listShowsMemberAndSum();
    void deleteFromTheList();
    void levelOneMayNotDelete();
};

void SaleRecordsTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");
    // Sale 3 is found only without a text: it belongs to the walk-in customer, who has no card
    // number and matches none of the texts below.
    QTest::newRow("both days whole, a date-only row too") << QString() << QList<int>{2, 3, 4, 6};
    QTest::newRow("part of the name") << QStringLiteral("张") << QList<int>{2, 4, 6};
    // Typed in small letters while the member has "ZS", so the match must ignore case.
    QTest::newRow("initials") << QStringLiteral("zs") << QList<int>{2, 4, 6};
    QTest::newRow("part of the card") << QStringLiteral("0001") << QList<int>{2, 4, 6};
    QTest::newRow("a quote finds nothing, breaks nothing") << QStringLiteral("'") << QList<int>{};
}

void SaleRecordsTest::search()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    SaleFixture f;
    insertSales(f);
    QCOMPARE(ids(f, records::saleRecordsQuery(from, to, text)), expected);
}

// The card lookup wants the full number: "0001" finds nothing here, though the text search above
// finds three sales by it. The range still counts, as sales 1 and 5 have the same card and stay
// out.
void SaleRecordsTest::enterMatchesTheWholeCard()
{
    SaleFixture f;
    insertSales(f);
    const grid::LookupSpec spec = records::saleRecordsLookup();
    QCOMPARE(ids(f, grid::cardStatement(spec, from, to, QStringLiteral("A0001"))),
             (QList<int>{2, 4, 6}));
    QCOMPARE(ids(f, grid::cardStatement(spec, from, to, QStringLiteral("0001"))), QList<int>{});
}

void SaleRecordsTest::detailOpensByKind_data()
{
    QTest::addColumn<int>("saleId");
    QTest::addColumn<QString>("formId");
    QTest::newRow("a sale") << 2 << QStringLiteral("Txs_xx_frm");
    // NULL in other1 has to count as a sale, just like the empty text.
    QTest::newRow("a sale with other1 NULL") << 4 << QStringLiteral("Txs_xx_frm");
    QTest::newRow("a return") << 6 << QStringLiteral("Tkhth_xx_frm");
}

void SaleRecordsTest::detailOpensByKind()
{
    QFETCH(int, saleId);
    QFETCH(QString, formId);
    SaleFixture f;
    insertSales(f);
    Txs_ck_frm form;
    openOn(form, saleId);
    click(form, "btnDetail");
    QCOMPARE(f.runner.opened(), QStringList{formId});
    // The detail form must get the id of the chosen row, not merely be the right form.
    QCOMPARE(f.runner.runs().first().options.value(QStringLiteral("id")).toInt(), saleId);
    // Only the return text makes a return; another text in its place does not.
    QVERIFY(!records::isReturn(QStringLiteral("自定义")));
}

void SaleRecordsTest::listShowsMemberAndSum()
{
    SaleFixture f;
    insertSales(f);
    Txs_ck_frm form;
    openOn(form, 2);
    QCOMPARE(form.grid()->currentValue(QStringLiteral("czhymc")).toString(),
             QStringLiteral("张三"));
    QCOMPARE(form.grid()->currentValue(QStringLiteral("dianhua")).toString(),
             QStringLiteral("13800000001"));
    // The footer sums all four listed sales, the walk-in customer's 30 and the return's -25
    // included, not just the member's.
    QVERIFY(money::equal(form.grid()->footerValue(QStringLiteral("jine")), 65));
}

// "删除" asks first, and No deletes nothing. A second window still showing
// the sale deletes it again: told, and the member is not given anything twice.
void SaleRecordsTest::deleteFromTheList()
{
    SaleFixture f;
    insertSales(f);
    // Records that 40 of sale 4 was paid from the member's balance, which is what the deletion has
    // to give back.
    f.home.exec(QStringLiteral("insert into xsjiezhang (xsid, hybianhao, chuzhika, daijinequan) "
                               "values (4, 1, 40, 0)"));
    logInAs(QStringLiteral("a"));
    Txs_ck_frm first;
    Txs_ck_frm second;
    // Both windows list the sale before it is deleted, so the second keeps a row that is gone from
    // the database by the time of its click.
    openOn(first, 4);
    openOn(second, 4);
    const QString question = QStringLiteral("您确定要删除 张三 的账单吗？");

    // Taken after the login and both searches, so that any difference found later comes from the
    // click alone.
    const QByteArray before = f.databaseBytes();
    // Holds for one question only. The later clicks set no answer and rely on the messenger's
    // default, which lets the deletion go on.
    f.messages.answerNext(kit::Answer::No);
    click(first, "btnDelete");
    QCOMPARE(f.messages.texts(), QStringList{question});
    QCOMPARE(f.messages.shown().constFirst().caption, QStringLiteral("确认"));
    QCOMPARE(f.messages.shown().constFirst().buttons, kit::Buttons::YesNo);
    QCOMPARE(f.databaseBytes(), before);
    QCOMPARE(first.grid()->model()->rowCount(), 4);

    f.messages.clear();
    click(first, "btnDelete");
    QCOMPARE(f.messages.texts(), QStringList{question});
    QCOMPARE(first.grid()->model()->rowCount(), 3);
    // The balance with the 40 given back once. The same figure is expected after the second
    // window's try, where another refund would make it 280.
    QVERIFY(
        money::equal(f.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 240));

    f.messages.clear();
    click(second, "btnDelete");
    // The question still comes, since the second window does not yet know; the deletion then finds
    // no sale, says so, and the list is loaded afresh with three rows.
    QCOMPARE(f.messages.texts(), (QStringList{question, records::saleAlreadyDeleted}));
    QCOMPARE(second.grid()->model()->rowCount(), 3);
    QVERIFY(
        money::equal(f.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 240));
}

void SaleRecordsTest::levelOneMayNotDelete()
{
    SaleFixture f;
    insertSales(f);
    logInAs(QStringLiteral("1"));
    Txs_ck_frm form;
    openOn(form, 2);
    const QByteArray before = f.databaseBytes();
    click(form, "btnDelete");
    // The refusal is the only message, so the right is checked before the operator is asked to
    // confirm.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("您没有对数据进行删除的权限")});
    QCOMPARE(f.databaseBytes(), before);
}

QTEST_MAIN(SaleRecordsTest)
#include "test_sale_records.moc"
