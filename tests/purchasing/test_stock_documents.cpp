// Stock documents: what a save stores and moves, what a deletion puts back,
// what the list shows, and that a failed save leaves nothing behind.

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Money.h"
#include "purchasing/DocumentList.h"
#include "purchasing/StockDocument.h"
#include "sales/SaleFixture.h"
#include "support/LogIn.h"

#include <QtTest>

using namespace purchasing;

namespace
{
// sp 2 蜡 (stock 3), sp 3 毛巾 (stock 10); sp 1 精洗 is a service.
DocumentLine line(int goods, double price, double quantity)
{
    // No amount is set here; the test data expects the save to work out jine itself as price ×
    // quantity. The name is built from the id ("货2"), so it differs on purpose from the one goods
    // 2 has in sp.
    DocumentLine l;
    l.spbianhao = goods;
    l.spmingcheng = QStringLiteral("货%1").arg(goods);
    l.danjia = price;
    l.shuliang = quantity;
    return l;
}

StockDocument document(Tdm& dm, const QString& kind, const QList<DocumentLine>& lines)
{
    StockDocument d;
    // The number is asked for when the document is built and is not reserved. Two documents built
    // before either is saved therefore carry the same number, which
    // numberTakenMeanwhileGetsTheNext() relies on.
    d.bianhao = nextDocumentNo(dm);
    d.riqi = QDate(2026, 12, 18);
    // A staff id other than 0 gets the document past the staff check; checksComeFirst() sets it to
    // 0 to provoke that check.
    d.zyid = 1;
    d.zyxm = QStringLiteral("阿明");
    d.jth = kind;
    d.lines = lines;
    return d;
}

double stock(SaleFixture& f, int goods)
{
    // Reads the table afresh at each call, so the value is what a save or deletion really left in
    // sp, not a figure kept by the document.
    return f.value(QStringLiteral("select shuliang from sp where id = ?"), {goods}).toDouble();
}

// Runs a statement and copies its first `columns` columns, in the order the statement returns the
// rows. Callers that compare whole lists depend on that order; `columns` must not exceed what the
// select yields, as QSqlQuery gives an invalid value past the last field.
QList<QVariantList> rows(SaleFixture& f, const grid::Statement& s, int columns)
{
    QSqlQuery q = core::runQuery(f.dm().database(), s.sql, s.binds);
    QList<QVariantList> all;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        all << row;
    }
    return all;
}
} // namespace

class StockDocumentsTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init() and cleanup() around each test function and around each data row, so a
    // login made inside one test does not carry over to the next.
    void init() { logInAs(QStringLiteral("a")); }
    void cleanup() { clearCurrentOperator(); }
    // QtTest pairs this with saveAndDelete() by the "_data" suffix and runs the test once per row;
    // renaming one without the other breaks the pair.
    void saveAndDelete_data();
    void saveAndDelete();
    void checksComeFirst();
    void failedSaveLeavesNothingAndRetrySignsOnce();
    void listByDaysAndKind();
    void levelOneMayNotDelete();
    void numberTakenMeanwhileGetsTheNext();
};

void StockDocumentsTest::saveAndDelete_data()
{
    // Column names and types must match the QFETCH lines in saveAndDelete(), or the fetch aborts
    // the test. Quantities and amounts are listed with the sign they have in jh, while the lines
    // carry them as the operator enters them.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<DocumentLine>>("lines");
    QTest::addColumn<QList<double>>("storedQuantities");
    QTest::addColumn<QList<double>>("storedAmounts");
    QTest::addColumn<double>("stock2After");
    QTest::addColumn<double>("stock3After");
    QTest::addColumn<bool>("makeService");

    // Stock rises by the quantities: 3 + 5 = 8 and 10 + 4 = 14. The amounts are 12 × 5 = 60 and
    // 1.5 × 4 = 6.
    QTest::newRow("purchase") << purchaseKind << QList{line(2, 12, 5), line(3, 1.5, 4)}
                              << QList<double>{5, 4} << QList<double>{60, 6} << 8.0 << 14.0
                              << false;
    // The operator enters 2.5 as a positive number; the save stores −2.5 and 4.2 × −2.5 = −10.5,
    // and stock 2 falls to 3 − 2.5 = 0.5.
    QTest::newRow("return of 2.5 at 4.2")
        << returnKind << QList{line(2, 4.2, 2.5)} << QList<double>{-2.5} << QList<double>{-10.5}
        << 0.5 << 10.0 << false;
    // Two lines of the same goods stay two rows in jh, and both must move the stock: 10 + 1 + 2.25
    // = 13.25.
    QTest::newRow("same goods twice")
        << purchaseKind << QList{line(3, 2, 1), line(3, 2, 2.25)} << QList<double>{1, 2.25}
        << QList<double>{2, 4.5} << 3.0 << 13.25 << false;
    // Returning more than is in stock is accepted: 3 − 7 = −4. The deletion then has to climb back
    // from −4 to 3.
    QTest::newRow("return below zero") << returnKind << QList{line(2, 1, 7)} << QList<double>{-7}
                                       << QList<double>{-7} << -4.0 << 10.0 << false;
    // Goods made a service after the purchase keep their rows, and the
    // deletion still takes their stock back.
    QTest::newRow("goods since made a service")
        << purchaseKind << QList{line(2, 3, 2)} << QList<double>{2} << QList<double>{6} << 5.0
        << 10.0 << true;
}

void StockDocumentsTest::saveAndDelete()
{
    QFETCH(QString, kind);
    QFETCH(QList<DocumentLine>, lines);
    QFETCH(QList<double>, storedQuantities);
    QFETCH(QList<double>, storedAmounts);
    QFETCH(double, stock2After);
    QFETCH(double, stock3After);
    QFETCH(bool, makeService);
    SaleFixture f;
    const StockDocument d = document(f.dm(), kind, lines);
    // With no document saved yet, the running part of the number starts at 0001.
    QCOMPARE(d.bianhao, QStringLiteral("JH2612180001"));
    QVERIFY(saveDocument(f.dm(), d));
    QCOMPARE(stock(f, 2), stock2After);
    QCOMPARE(stock(f, 3), stock3After);

    // Ordering by id gives the rows in the order they were inserted, so row i belongs to line i of
    // the document.
    const auto stored = rows(f,
                             {QStringLiteral("select shuliang, jine, jth, zyid, riqi from jh "
                                             "where bianhao = ? order by id"),
                              {d.bianhao}},
                             5);
    // Has to come before the loop: a failed QCOMPARE leaves the function, so a wrong row count
    // cannot run past the end of the expected lists.
    QCOMPARE(stored.size(), storedQuantities.size());
    double totalAmount = 0, totalQuantity = 0;
    for (int i = 0; i < stored.size(); ++i) {
        QCOMPARE(stored[i][0].toDouble(), storedQuantities[i]);
        QCOMPARE(stored[i][1].toDouble(), storedAmounts[i]);
        QCOMPARE(stored[i][2].toString(), kind);
        QCOMPARE(stored[i][3].toInt(), 1);
        QCOMPARE(stored[i][4].toString(), QStringLiteral("2026-12-18"));
        // The totals keep their sign here, so a return adds up to a negative figure, −10.5 for the
        // 4.2 × 2.5 row.
        totalAmount += storedAmounts[i];
        totalQuantity += storedQuantities[i];
    }
    // A document writes one log line however many goods lines it has, and that line names the kind
    // and the number.
    QCOMPARE(f.value(QStringLiteral(
                         "select count(*) from record where content = ? and leixing = '业务操作'"),
                     {QStringLiteral("新增") + kind + QStringLiteral("单：") + d.bianhao})
                 .toInt(),
             1);

    // The same day serves as both ends, so the range must include its limits. A document of two
    // lines must still come out as one row.
    const auto listed = rows(f, documentList(d.riqi, d.riqi, bothKinds), 6);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0][3].toString(), kind);
    // The list shows sizes without sign: the return stored as −10.5 and −2.5 must read 10.5 and
    // 2.5.
    QVERIFY(money::equal(listed[0][4].toDouble(), std::abs(totalAmount)));
    QVERIFY(money::equal(listed[0][5].toDouble(), std::abs(totalQuantity)));
    for (const QVariantList& l : rows(f, documentLines(d.bianhao), 7))
        QVERIFY(l[5].toDouble() >= 0 && l[6].toDouble() >= 0);

    // The type changes between save and deletion, so a deletion that skipped goods now typed as a
    // service would leave stock 2 at 5 instead of 3.
    if (makeService)
        f.home.exec(QStringLiteral("update sp set splx = '服务项目' where id = 2"));
    QVERIFY(deleteDocument(f.dm(), d.bianhao));
    // All data rows end at the starting stock, whichever way the save moved it.
    QCOMPARE(stock(f, 2), 3.0);
    QCOMPARE(stock(f, 3), 10.0);
    QCOMPARE(f.count(QStringLiteral("jh")), 0);
    // A second deletion of the same document finds nothing and moves nothing.
    QCOMPARE(deleteDocument(f.dm(), d.bianhao).message(), deleteFailed);
    // Taking the document back twice would show here: the plain purchase of 5 would leave 3 − 5 =
    // −2.
    QCOMPARE(stock(f, 2), 3.0);
}

void StockDocumentsTest::checksComeFirst()
{
    SaleFixture f;
    StockDocument d = document(f.dm(), returnKind, {});
    // Lines and staff are both missing now, so getting noLines as the answer fixes the order:
    // lines are checked before staff.
    d.zyid = 0;
    QCOMPARE(saveDocument(f.dm(), d).message(), noLines);
    d.lines = {line(2, 1, 1)};
    QCOMPARE(saveDocument(f.dm(), d).message(), noStaff);
    d.zyid = 1;
    // Staff is valid again, leaving the negative price as the one thing to refuse.
    d.lines = {line(2, -1, 1)};
    QCOMPARE(saveDocument(f.dm(), d).message(), badFigure);
    // A quantity can also be refused for its size: 1e12 gives the same message as a negative
    // price.
    d.lines = {line(2, 1, 1e12)};
    QCOMPARE(saveDocument(f.dm(), d).message(), badFigure);
    // None of the four refused saves may have written a row or moved stock.
    QCOMPARE(f.count(QStringLiteral("jh")), 0);
    QCOMPARE(stock(f, 2), 3.0);
}

void StockDocumentsTest::failedSaveLeavesNothingAndRetrySignsOnce()
{
    SaleFixture f;
    // The second line of any document fails.
    f.home.exec(QStringLiteral(
        "create trigger fail_second before insert on jh when (select count(*) from jh) >= 1 "
        "begin select raise(abort, 'second line refused'); end"));
    // The trigger counts the rows already in jh: the line of goods 2 finds 0 and goes in, the line
    // of goods 3 finds 1 and aborts. The failure thus comes when part of the document is already
    // written, and that part has to be rolled back.
    const StockDocument d = document(f.dm(), returnKind, {line(2, 4.2, 2.5), line(3, 1, 1)});
    const core::Outcome failed = saveDocument(f.dm(), d);
    QVERIFY(failed.isFailed());
    QCOMPARE(failed.message(), saveFailed);
    QCOMPARE(f.count(QStringLiteral("jh")), 0);
    QCOMPARE(stock(f, 2), 3.0);
    QCOMPARE(stock(f, 3), 10.0);

    f.home.exec(QStringLiteral("drop trigger fail_second"));
    // The very same document is saved again. Its quantities must be turned negative once per save,
    // giving −2.5 and −1; a sign left over from the failed attempt would turn the return into a
    // purchase.
    QVERIFY(saveDocument(f.dm(), d));
    const auto stored =
        rows(f, {QStringLiteral("select shuliang, jine from jh order by id"), {}}, 2);
    QCOMPARE(stored, (QList<QVariantList>{{-2.5, -10.5}, {-1.0, -1.0}}));
    QCOMPARE(stock(f, 2), 0.5);
    QCOMPARE(stock(f, 3), 9.0);
}

void StockDocumentsTest::listByDaysAndKind()
{
    SaleFixture f;
    // Rows are put straight into jh, so no stock moves. JH1 lies one second before the range and
    // JH4 on the day after it; JH3 falls in the last second of the final day and must still be
    // listed although its riqi carries a time.
    f.home.exec(QStringLiteral(
        "insert into jh (bianhao, spbianhao, danjia, shuliang, jine, zyxm, jth, riqi) values "
        "('JH1', 2, 1, 1, 1, '甲', '进货', '2026-11-30 23:59:59'), "
        "('JH2', 2, 1, 2, 2, '乙', '进货', '2026-12-01'), "
        "('JH2', 3, 1, 3, 3, '丙', '进货', '2026-12-01'), "
        "('JH3', 2, 2, -1, -2, '丁', '退货', '2026-12-18 23:59:59'), "
        "('JH4', 2, 1, 1, 1, '戊', '进货', '2026-12-19')"));
    const QDate from(2026, 12, 1), to(2026, 12, 18);
    // JH2 has two lines: amounts 2 + 3 = 5, quantities 2 + 3 = 5, and the staff name 乙 of its
    // first line. JH3 is stored as −2 and −1 and shows 2 and 1.
    QCOMPARE(rows(f, documentList(from, to, bothKinds), 6),
             (QList<QVariantList>{{"JH2", "乙", "2026-12-01", "进货", 5.0, 5.0},
                                  {"JH3", "丁", "2026-12-18 23:59:59", "退货", 2.0, 1.0}}));
    QCOMPARE(rows(f, documentList(from, to, returnKind), 1), (QList<QVariantList>{{"JH3"}}));
    QCOMPARE(rows(f, documentList(from, to, purchaseKind), 1), (QList<QVariantList>{{"JH2"}}));
    // A range whose ends are swapped gives an empty list; the dates are not put in order.
    QCOMPARE(rows(f, documentList(to, from, bothKinds), 1).size(), 0);
}

void StockDocumentsTest::levelOneMayNotDelete()
{
    SaleFixture f;
    QVERIFY(saveDocument(f.dm(), document(f.dm(), purchaseKind, {line(2, 1, 1)})));
    // Replaces the login made by init(), so the save above runs as one operator and the deletion
    // as another.
    logInAs(QStringLiteral("1"), {25});
    const core::Outcome refused = deleteDocument(f.dm(), QStringLiteral("JH2612180001"));
    QCOMPARE(refused.message(), QStringLiteral("您没有对数据进行删除的权限"));
    // 3 + 1 = 4 from the purchase still stands, so the refusal left the stock alone.
    QCOMPARE(stock(f, 2), 4.0);
}

// Two forms opened on the same number (another copy of the program saved
// first): the second document goes under the next number, so deleting the
// first leaves it and its stock alone.
void StockDocumentsTest::numberTakenMeanwhileGetsTheNext()
{
    SaleFixture f;
    // Both documents must be built before the first save, or the second would be given 0002 from
    // the start and no clash would arise.
    const StockDocument first = document(f.dm(), purchaseKind, {line(2, 1, 1)});
    const StockDocument second = document(f.dm(), purchaseKind, {line(3, 2, 5)});
    QCOMPARE(second.bianhao, first.bianhao);
    QVERIFY(saveDocument(f.dm(), first));
    // `second` is const and keeps saying 0001 after the save; the new number exists in the
    // database alone.
    QVERIFY(saveDocument(f.dm(), second));
    QCOMPARE(rows(f, {QStringLiteral("select bianhao, spbianhao from jh order by id"), {}}, 2),
             (QList<QVariantList>{{"JH2612180001", 2}, {"JH2612180002", 3}}));
    // The log has to name the number the rows were stored under, not the one the document was
    // built with. The newest line comes first because of the descending id.
    QCOMPARE(f.value(QStringLiteral("select content from record order by id desc")).toString(),
             QStringLiteral("新增进货单：JH2612180002"));

    // Had both documents shared 0001, this would also delete the line of goods 3 and drop its
    // stock from 15 back to 10.
    QVERIFY(deleteDocument(f.dm(), first.bianhao));
    QCOMPARE(stock(f, 2), 3.0);
    QCOMPARE(stock(f, 3), 15.0);
    QCOMPARE(f.count(QStringLiteral("jh")), 1);
}

QTEST_MAIN(StockDocumentsTest)
#include "test_stock_documents.moc"
