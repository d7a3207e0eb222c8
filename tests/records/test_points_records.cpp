// Deleting the records of "兑换积分查看" and "赠送积分查看": each record is
// written by the points road of the program, then deleted, and the member's
// points must again be what his remaining gifts and exchanges add up to;
// the stock a gift took comes back once.

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Money.h"
#include "points/GiftExchange.h"
#include "points/PointsGift.h"
#include "records/PointsRecords.h"
#include "records/SaleDeletion.h"
#include "sales/SaleFixture.h"
#include "sales/WriteContext.h"

#include <QtTest>

namespace
{

// One fixed moment for all gifts and exchanges; searches() takes its day from here, so records and
// search range always agree.
const QDateTime when(QDate(2026, 12, 18), QTime(10, 30, 5));
const int wax = 2;     // 蜡: stock goods
const int washing = 1; // 精洗: service

double jifen(SaleFixture& f)
{
    return f.value(QStringLiteral("select jifen from hy where id = 1")).toDouble();
}

double stockOf(SaleFixture& f, int item)
{
    return f.value(QStringLiteral("select shuliang from sp where id = ?"), {item}).toDouble();
}

// What the remaining gifts and exchanges add up to from `start`.
double movements(SaleFixture& f, double start)
{
    return money::round4(
        start +
        f.value(QStringLiteral("select coalesce(sum(jifen), 0) from addjf where hybianhao = 1"))
            .toDouble() -
        f.value(QStringLiteral("select coalesce(sum(xhjifen), 0) from dhsp where hybianhao = 1"))
            .toDouble());
}

// Loaded anew at each call, so the checks see the points as the previous gift or exchange left
// them. Member 1 must exist, as the result is dereferenced unchecked.
points::PointsMember member(SaleFixture& f)
{
    return *points::loadPointsMember(f.dm().database(), 1);
}

int exchange(SaleFixture& f, int item, const QString& points)
{
    // The record comes out of the program's own check and is not put together by hand. The
    // member's points must therefore cover the exchange before this is called.
    const auto record = points::checkExchange(
        member(f), {points::GiftItem{item, QStringLiteral("礼品"), 0}, points, {}, when});
    const auto saved = points::saveExchange(sales::writeContext(f.dm()), record.value());
    // QVERIFY returns without a value and cannot be used in a function returning int, so a failed
    // setup stops the whole run.
    if (!saved)
        qFatal("exchange not saved: %s", qPrintable(saved.message()));
    // The id of the new row in dhsp, which deleteExchange() takes.
    return saved->rowId;
}

int give(SaleFixture& f, const QString& points)
{
    // The same two steps as exchange(): the check makes the record, then the save writes it and
    // raises the member's points.
    const auto record = points::checkGift(member(f), {points, QStringLiteral("生日"), when});
    const auto saved = points::saveGift(sales::writeContext(f.dm()), record.value());
    if (!saved)
        qFatal("gift not saved: %s", qPrintable(saved.message()));
    return saved->rowId;
}

} // namespace

class PointsRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void exchangeDeletion_data();
    void exchangeDeletion();
    void giftDeletionMayLeaveNegativePoints();
    void searches_data();
    void searches();
};

void PointsRecordsTest::exchangeDeletion_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<double>("stockBack");
    // An exchange takes one piece, so deleting it returns 1 to stock goods and 0 to a service.
    QTest::newRow("a stock gift of 300 points") << wax << 1.0;
    QTest::newRow("a service gift") << washing << 0.0;
}

void PointsRecordsTest::exchangeDeletion()
{
    QFETCH(int, item);
    QFETCH(double, stockBack);
    SaleFixture f;
    // 400 points cover the exchange of 300 and leave 100.
    f.home.exec(QStringLiteral("update hy set jifen = 400 where id = 1"));
    const double start = jifen(f);
    const int row = exchange(f, item, QStringLiteral("300"));
    // Read after the exchange, so the comparison below measures just what the deletion gives back.
    const double stockAfterExchange = stockOf(f, item);
    QCOMPARE(jifen(f), start - 300);

    const auto undone = records::deleteExchange(sales::writeContext(f.dm()), row);
    QVERIFY2(undone.isOk(), qPrintable(undone.message()));
    // Checked twice: against the balance before the exchange, and against the tables, where no
    // exchange may be left to subtract.
    QCOMPARE(jifen(f), start);
    QCOMPARE(jifen(f), movements(f, start));
    QCOMPARE(stockOf(f, item), stockAfterExchange + stockBack);
    QCOMPARE(f.count(QStringLiteral("dhsp")), 0);

    // Deleted again from a list that still shows it: nothing comes back twice.
    QCOMPARE(records::deleteExchange(sales::writeContext(f.dm()), row).message(),
             records::saleAlreadyDeleted);
    // A second return would show as start + 300 points and one more piece in stock.
    QCOMPARE(jifen(f), start);
    QCOMPARE(stockOf(f, item), stockAfterExchange + stockBack);
}

void PointsRecordsTest::giftDeletionMayLeaveNegativePoints()
{
    SaleFixture f;
    // From 0, the balance is exactly the sum of the records: 50, then 50 − 30 = 20.
    f.home.exec(QStringLiteral("update hy set jifen = 0 where id = 1"));
    const int row = give(f, QStringLiteral("50"));
    // He spent 30 of them since.
    exchange(f, washing, QStringLiteral("30"));
    QCOMPARE(jifen(f), 20.0);
    const auto undone = records::deleteGift(sales::writeContext(f.dm()), row);
    QVERIFY2(undone.isOk(), qPrintable(undone.message()));
    // 20 − 50 = −30: the deletion takes back the full gift even though part of it is spent, and is
    // not refused for going below zero.
    QCOMPARE(jifen(f), -30.0);
    QCOMPARE(jifen(f), movements(f, 0));
}

void PointsRecordsTest::searches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byCard");
    QTest::addColumn<int>("rows");
    QTest::newRow("a name part") << QStringLiteral("张") << false << 1;
    QTest::newRow("nobody") << QStringLiteral("王") << false << 0;
    // The quote must reach the query as part of the text. Pasted into the SQL it would end the
    // string early and break the statement.
    QTest::newRow("a quote is just text") << QStringLiteral("张'") << false << 0;
    QTest::newRow("empty: the whole period") << QString() << false << 1;
    QTest::newRow("the whole card") << QStringLiteral("A0001") << true << 1;
    // Names match on a part, card numbers on the whole: "张" finds 张三, but "A000" does not find
    // A0001.
    QTest::newRow("part of a card is no card") << QStringLiteral("A000") << true << 0;
    QTest::newRow("an empty card box: the whole period") << QString() << true << 1;
}

void PointsRecordsTest::searches()
{
    QFETCH(QString, text);
    QFETCH(bool, byCard);
    QFETCH(int, rows);
    SaleFixture f;
    give(f, QStringLiteral("5"));
    // The exchange is written when its own turn comes, so each list holds one record when
    // searched, and one expected count serves both.
    for (const auto list : {records::PointsRecords::Gifts, records::PointsRecords::Exchanges}) {
        if (list == records::PointsRecords::Exchanges)
            exchange(f, washing, QStringLiteral("1"));
        // The day is both start and end; a record made at 10:30:05 must fall inside such a one-day
        // range.
        const QDate day = when.date();
        const grid::Statement statement = byCard
                                              ? records::pointsCardQuery(list, day, day, text)
                                              : records::pointsRecordsQuery(list, day, day, text);
        // Rows are counted by stepping through them, because the SQLite driver does not report a
        // result size.
        QSqlQuery query = core::runQuery(f.dm().database(), statement.sql, statement.binds);
        int found = 0;
        while (query.next())
            ++found;
        QCOMPARE(found, rows);
    }
}

QTEST_MAIN(PointsRecordsTest)
#include "test_points_records.moc"
