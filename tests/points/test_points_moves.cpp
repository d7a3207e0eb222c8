// Points given by hand and points exchanged for a gift: the checks, the one
// transaction of each, what they leave alone, and the invariant that the
// current points change by the gifts less the exchanges.
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Money.h"
#include "points/GiftExchange.h"
#include "points/PointsGift.h"
#include "sales/SaleFixture.h"
#include "sales/WriteContext.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
// A fixed moment down to the second, since the stored riqi is compared as exact text.
const QDateTime when(QDate(2026, 12, 18), QTime(10, 30, 5));

// Reads the member afresh at each call, so a check works with the points stored at that time. The
// optional is dereferenced unchecked, so the id must exist.
points::PointsMember member(SaleFixture& f, int id = 1)
{
    return *points::loadPointsMember(f.dm().database(), id);
}

// A NULL reads as 0 here, so this helper cannot tell a member without points from one with zero.
double jifen(SaleFixture& f, int id = 1)
{
    return f.value(u"select jifen from hy where id = ?"_s, {id}).toDouble();
}

double stock(SaleFixture& f, int item)
{
    return f.value(u"select shuliang from sp where id = ?"_s, {item}).toDouble();
}

// Goes the way of the form: check the typed text, then save the record the check returns. A
// refusal is passed on as the result and saveGift is not reached.
core::Result<points::SavedGift> give(SaleFixture& f, const QString& typed, int id = 1)
{
    const core::Result<points::GiftRecord> record =
        points::checkGift(member(f, id), {typed, u"生日"_s, when});
    if (!record)
        return record.outcome();
    return points::saveGift(sales::writeContext(f.dm()), record.value());
}

core::Result<points::SavedExchange> exchange(SaleFixture& f, int item, const QString& typed)
{
    // Item 0 stands for no gift chosen. Otherwise the gift gets a made-up name and a price of 0,
    // so the stored row shows whether name and points come from the entry and not from the goods
    // table.
    const std::optional<points::GiftItem> gift =
        item == 0 ? std::nullopt
                  : std::optional<points::GiftItem>(points::GiftItem{item, u"礼品"_s, 0});
    const core::Result<points::ExchangeRecord> record =
        points::checkExchange(member(f), {gift, typed, u"换礼"_s, when});
    if (!record)
        return record.outcome();
    return points::saveExchange(sales::writeContext(f.dm()), record.value());
}
} // namespace

// The data-driven slots cover single moves. The others cover a change between check and save, a
// failure in the middle of a save, and a chain of moves on one member.
class TestPointsMoves : public QObject
{
    Q_OBJECT
private slots:
    void gifts_data();
    void gifts();
    void exchanges_data();
    void exchanges();
    void exchangeRechecksThePointsInside();
    void failedStockUpdateLeavesEverything();
    void pointsFollowGiftsLessExchanges();
};

void TestPointsMoves::gifts_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("after");
    QTest::newRow("plain") << 100.0 << u"30"_s << QString() << 130.0;
    // A gift may push the points below zero: 20 - 30 = -10.
    QTest::newRow("negative takes away") << 20.0 << u"-30"_s << QString() << -10.0;
    // NaN marks the NULL case, because a double column has no null of its own; gifts() turns it
    // into a NULL in the table.
    QTest::newRow("NULL points") << qQNaN() << u"5.5"_s << QString() << 5.5;
    QTest::newRow("text") << 100.0 << u"abc"_s << points::badGiftPoints << 100.0;
    // Number parsing in Qt would take 1e3 as 1000, so this row pins down that the check is
    // stricter than a plain conversion.
    QTest::newRow("exponent") << 100.0 << u"1e3"_s << points::badGiftPoints << 100.0;
    QTest::newRow("full-width digits") << 100.0 << u"３０"_s << points::badGiftPoints << 100.0;
    QTest::newRow("empty") << 100.0 << u""_s << points::badGiftPoints << 100.0;
}

void TestPointsMoves::gifts()
{
    QFETCH(double, start);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(double, after);
    SaleFixture f;
    // An empty QVariant is bound as NULL; any other start value is written as it is.
    f.home.exec(u"update hy set jifen = ? where id = 1"_s,
                {qIsNaN(start) ? QVariant() : QVariant(start)});
    const core::Result<points::SavedGift> saved = give(f, typed);
    // Checked ahead of the branch on refusal, so refused rows are covered too; for those the
    // expected value equals the start.
    QCOMPARE(jifen(f), after);
    QCOMPARE(f.value(u"select LeiJJF from hy where id = 1"_s).toInt(), 990);
    QCOMPARE(f.value(u"select cardkindno from hy where id = 1"_s).toInt(), 1);
    // An empty refusal text marks the rows that must succeed.
    if (!refusal.isEmpty()) {
        QCOMPARE(saved.message(), refusal);
        QCOMPARE(f.count(u"addjf"_s), 0);
        return;
    }
    QVERIFY2(saved.isOk(), qPrintable(saved.message()));
    QSqlQuery row =
        core::runQuery(f.dm().database(),
                       u"select hycardno, hymingcheng, hybianhao, bz, jifen, riqi from addjf"_s);
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), u"A0001"_s);
    QCOMPARE(row.value(1).toString(), u"张三"_s);
    QCOMPARE(row.value(2).toInt(), 1);
    QCOMPARE(row.value(3).toString(), u"生日"_s);
    QCOMPARE(row.value(4).toDouble(), typed.toDouble());
    QCOMPARE(row.value(5).toString(), u"2026-12-18 10:30:05"_s);
}

void TestPointsMoves::exchanges_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("pointsAfter");
    QTest::addColumn<double>("stockTaken");
    // 张三 holds 100 points; 精洗 (1) is a service, 蜡 (2) keeps stock.
    QTest::newRow("all points, stock gift") << 2 << u"100"_s << QString() << 0.0 << 1.0;
    QTest::newRow("service gift") << 1 << u"30"_s << QString() << 70.0 << 0.0;
    // Zero points is a valid price and still takes one piece from stock, while a negative price is
    // refused.
    QTest::newRow("free stock gift") << 2 << u"0"_s << QString() << 100.0 << 1.0;
    // 100 - 99.9 is not exactly 0.1 in binary, which is why exchanges() compares the points
    // through money::equal.
    QTest::newRow("tenths") << 2 << u"99.9"_s << QString() << 0.1 << 1.0;
    QTest::newRow("more than held") << 2 << u"101"_s << points::pointsShort << 100.0 << 0.0;
    QTest::newRow("negative") << 2 << u"-1"_s << points::badExchangePoints << 100.0 << 0.0;
    QTest::newRow("text") << 2 << u"abc"_s << points::badExchangePoints << 100.0 << 0.0;
    QTest::newRow("no gift") << 0 << u"10"_s << points::noGiftChosen << 100.0 << 0.0;
    // Goods that are not in the table must be answered like no choice at all, even though the
    // entry names an item.
    QTest::newRow("gift deleted") << 99 << u"10"_s << points::noGiftChosen << 100.0 << 0.0;
}

void TestPointsMoves::exchanges()
{
    QFETCH(int, item);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(double, pointsAfter);
    QFETCH(double, stockTaken);
    SaleFixture f;
    const double stockBefore = stock(f, 2);
    const core::Result<points::SavedExchange> saved = exchange(f, item, typed);
    QVERIFY(money::equal(jifen(f), pointsAfter));
    // Goods 2 is watched in each row, so an exchange of the service must leave its stock
    // untouched.
    QCOMPARE(stock(f, 2), stockBefore - (item == 2 ? stockTaken : 0));
    QCOMPARE(stock(f, 1), 0.0);
    QCOMPARE(f.value(u"select LeiJJF from hy where id = 1"_s).toInt(), 990);
    if (!refusal.isEmpty()) {
        QCOMPARE(saved.message(), refusal);
        QCOMPARE(f.count(u"dhsp"_s), 0);
        return;
    }
    QVERIFY2(saved.isOk(), qPrintable(saved.message()));
    QSqlQuery row = core::runQuery(f.dm().database(),
                                   u"select hybianhao, xhjifen, spbianhao, spmingcheng, KuCSL, "
                                   "riqi, bz from dhsp"_s);
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toInt(), 1);
    QCOMPARE(row.value(1).toDouble(), typed.toDouble()); // the price as typed, not sp's
    QCOMPARE(row.value(2).toInt(), item);
    QCOMPARE(row.value(3).toString(), u"礼品"_s);
    // KuCSL records what was taken from stock: 1 for stock goods and 0 for a service.
    QCOMPARE(row.value(4).toDouble(), stockTaken);
    QCOMPARE(row.value(5).toString(), u"2026-12-18 10:30:05"_s);
    QCOMPARE(row.value(6).toString(), u"换礼"_s);
}

void TestPointsMoves::exchangeRechecksThePointsInside()
{
    SaleFixture f;
    // The check passes here because 80 is within the 100 points held at this time.
    const core::Result<points::ExchangeRecord> record =
        points::checkExchange(member(f), {points::GiftItem{2, u"蜡"_s, 50}, u"80"_s, {}, when});
    QVERIFY(record.isOk());
    // Points spent elsewhere while the form stood open.
    f.home.exec(u"update hy set jifen = 0.7 + 0.1 where id = 1"_s);
    const QByteArray before = f.databaseBytes();
    // The record passed its check earlier, so this refusal can only come from saveExchange reading
    // the stored points again.
    QCOMPARE(points::saveExchange(sales::writeContext(f.dm()), record.value()).message(),
             points::pointsShort);
    QVERIFY(f.databaseBytes() == before);
    // Sums that are not exact in binary still compare at four decimals.
    const core::Result<points::ExchangeRecord> exact =
        points::checkExchange(member(f), {points::GiftItem{2, u"蜡"_s, 50}, u"0.8"_s, {}, when});
    QVERIFY2(exact.isOk(), qPrintable(exact.message()));
    QVERIFY(points::saveExchange(sales::writeContext(f.dm()), exact.value()).isOk());
    // QCOMPARE is relative for doubles, so against 0.0 nothing but an exact zero passes. The tiny
    // remainder of the subtraction must therefore not reach the table.
    QCOMPARE(jifen(f), 0.0);
}

void TestPointsMoves::failedStockUpdateLeavesEverything()
{
    SaleFixture f;
    // The trigger is created before the bytes are taken, so it is part of both snapshots and does
    // not count as a change.
    f.home.exec(u"create trigger sp_fails before update on sp "
                "begin select raise(abort, 'injected'); end"_s);
    const QByteArray before = f.databaseBytes();
    // Must stand before the call that logs. Qt Test also fails the slot if the announced warning
    // does not arrive, so the logging itself is checked here.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not saved: .*injected"_s));
    const core::Result<points::SavedExchange> saved = exchange(f, 2, u"10"_s);
    QVERIFY(saved.outcome().isFailed());
    QCOMPARE(saved.message(), points::notAdded);
    // Comparing the whole database also covers tables that this slot does not name.
    QVERIFY(f.databaseBytes() == before);
}

void TestPointsMoves::pointsFollowGiftsLessExchanges()
{
    SaleFixture f;
    QVERIFY(give(f, u"12.5"_s).isOk());
    QVERIFY(exchange(f, 1, u"0.3"_s).isOk());
    QVERIFY(give(f, u"-2.25"_s).isOk());
    QVERIFY(exchange(f, 2, u"50"_s).isOk());
    const double gifts = f.value(u"select sum(jifen) from addjf"_s).toDouble();
    const double exchanged = f.value(u"select sum(xhjifen) from dhsp"_s).toDouble();
    // Starting from 100, the moves +12.5, -0.3, -2.25 and -50 end at 59.95. Gifts add up to 10.25
    // and exchanges to 50.3, and both sides come to -40.05.
    QVERIFY(money::equal(jifen(f) - 100, gifts - exchanged));
    QCOMPARE(f.value(u"select LeiJJF from hy where id = 1"_s).toInt(), 990);
    QCOMPARE(f.value(u"select cardkind from hy where id = 1"_s).toString(), u"普通卡"_s);
}

// The guiless main is enough because these tests create no widgets.
QTEST_GUILESS_MAIN(TestPointsMoves)
#include "test_points_moves.moc"
