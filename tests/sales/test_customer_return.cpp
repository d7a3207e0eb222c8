// A customer return saved whole on the small shop of SaleFixture: what it
// writes, what it refuses and what a failure half-way leaves.

#include "SaleFixture.h"
#include "grid/rules/RowSet.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "members/AutoUpgrade.h"
#include "sales/CustomerReturn.h"
#include "sales/MemberSaleSave.h"
#include "sales/WriteContext.h"

#include <QtTest>
#include <limits>

namespace
{
// Saves customer returns through sales::saveCustomerReturn, with no form in between, and reads the
// tables back to see what was written, refused or rolled back. The saving tests start from a fresh
// SaleFixture, let returnOf turn a list of goods, prices, quantities and discounts into a record,
// and pass it to the save with a write context. The record is a snapshot, so a test that changes
// the shop meanwhile builds it first. Refused and failed saves are judged by the bytes of the
// database file, successful ones by their rows. The points calculation is tested on its own,
// without a database.
struct Line {
    int goods;
    double price;
    double quantity;
    double discount;
};
using Lines = QList<Line>;

// Reads the member and the goods from the database as they stand now, so both must exist when it
// is called. Amount and points are taken as given and not worked out from the lines, which lets a
// test make them disagree, such as 85 for lines worth 90.
sales::CustomerReturnRecord returnOf(SaleFixture& fixture, int memberId, const Lines& lines,
                                     double amount, double points)
{
    sales::CustomerReturnRecord record;
    record.member = *sales::loadSaleMember(fixture.dm(), memberId);
    record.bought = record.installed = kit::clock().now();
    for (const Line& l : lines) {
        grid::RowSet row;
        row.load(fixture.dm().database(), QStringLiteral("select * from sp where id = ?"),
                 {l.goods});
        sales::SaleLine line = sales::newReturnLine(goods::goodsRowAt(row, 0), 1, {});
        line.danjia = l.price;
        line.shuliang = l.quantity;
        line.zhekou = l.discount;
        // The line's amount depends on the three values just set, so it is refreshed after them.
        sales::refreshReturnAmount(line);
        record.lines << line;
    }
    record.amount = amount;
    record.points = points;
    return record;
}

double number(SaleFixture& fixture, const char* sql, const QVariantList& binds = {})
{
    return fixture.value(QString::fromUtf8(sql), binds).toDouble();
}
} // namespace

// QTest::addColumn and QFETCH carry Lines through QVariant, which needs it declared as a metatype.
// The macro specialises a Qt template, so it stands outside the unnamed namespace and before the
// first use.
Q_DECLARE_METATYPE(Lines)

class TestCustomerReturn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it added.
    void returns_data();
    void returns();
    void refusals_data();
    void refusals();
    void cardAsItStandsNow_data();
    void cardAsItStandsNow();
    void failedSecondLineLeavesTheDatabaseAsItWas();
    void pointsTakenBack_data();
    void pointsTakenBack();
};

// Amount and points go into the record as positive figures; jine and yhjine are what xs holds
// afterwards, with the signs of a return.
void TestCustomerReturn::returns_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("jine");         // xs.jine
    QTest::addColumn<double>("yhjine");       // xs.yhjine
    QTest::addColumn<double>("jifenAfter");   // hy.jifen
    QTest::addColumn<qint64>("leijjfAfter");  // hy.LeiJJF
    QTest::addColumn<QList<double>>("stock"); // sp 1, 2, 3 after

    // 张三: 100 points, 990 accumulated; stock 0 (service), 3, 10.
    QTest::newRow("two stock goods at 50 and 0.9")
        << 1 << Lines{{2, 50, 2, 0.9}} << 90.0 << 9.0 << -90.0 << 0.0 << 91.0 << qint64(981)
        << QList<double>{0, 5, 10};
    // 80 x 0.9 = 72 and 3 x 18 = 54 make 126. The service stays at 0 in stock while sp 3 goes from
    // 10 to 13, so the save has to look at the kind of goods before putting a quantity back.
    QTest::newRow("a service keeps its stock")
        << 1 << Lines{{1, 80, 1, 0.9}, {3, 18, 3, 1}} << 126.0 << 12.0 << -126.0 << 0.0 << 88.0
        << qint64(978) << QList<double>{0, 3, 13};
    // The lines are worth 90 and 85 is paid back. The 5 between them is a positive yhjine beside a
    // negative jine, so -85 - 5 gives the -90 that the stored lines add up to.
    QTest::newRow("amount lowered below the lines")
        << 1 << Lines{{2, 50, 2, 0.9}} << 85.0 << 8.0 << -85.0 << 5.0 << 92.0 << qint64(982)
        << QList<double>{0, 5, 10};
    // 12.345 arrives unrounded both as price and as amount, and both have to end at 12.35. Rounded
    // differently, they would leave a cent in yhjine.
    QTest::newRow("amount rounded once to the cent")
        << 1 << Lines{{3, 12.345, 1, 1}} << 12.345 << 0.0 << -12.35 << 0.0 << 100.0 << qint64(990)
        << QList<double>{0, 3, 11};
    // 10.625 and 18.9905 are paid back as 10.63 and 18.99: no discount of
    // a fraction of a cent appears between the lines and the header.
    QTest::newRow("each line in whole cents")
        << 1 << Lines{{3, 12.5, 1, 0.85}, {2, 19.99, 1, 0.95}} << 29.62 << 0.0 << -29.62 << 0.0
        << 100.0 << qint64(990) << QList<double>{0, 4, 11};
    // 20 x 1.5 x 0.95 = 28.5. The quantity goes back as a fraction, from 10 to 11.5.
    QTest::newRow("fractional quantity and discount")
        << 1 << Lines{{3, 20, 1.5, 0.95}} << 28.5 << 2.0 << -28.5 << 0.0 << 98.0 << qint64(988)
        << QList<double>{0, 3, 11.5};
    // 散客: nothing accumulated, so the points cannot take it below 0.
    QTest::newRow("walk-in customer, accumulated stays at 0")
        << 2 << Lines{{2, 50, 1, 1}} << 50.0 << 5.0 << -50.0 << 0.0 << -5.0 << qint64(0)
        << QList<double>{0, 4, 10};
}

void TestCustomerReturn::returns()
{
    QFETCH(int, member);
    QFETCH(Lines, lines);
    QFETCH(double, amount);
    QFETCH(double, points);
    QFETCH(double, jine);
    QFETCH(double, yhjine);
    QFETCH(double, jifenAfter);
    QFETCH(qint64, leijjfAfter);
    QFETCH(QList<double>, stock);

    SaleFixture fixture;
    // The card kind stays whatever the points, even with the upgrade on.
    members::storeAutoUpgrade(fixture.dm(), true);
    // Stored value and vouchers are noted before the save, because the refund is booked as cash
    // and must leave both alone.
    const double yeBefore = number(fixture, "select ye from hy where id = ?", {member});
    const double vouchersBefore = number(fixture, "select DaiJQ from hy where id = ?", {member});
    const QString kindBefore =
        fixture.value(QStringLiteral("select cardkind from hy where id = ?"), {member}).toString();

    const auto saved = sales::saveCustomerReturn(sales::writeContext(fixture.dm()),
                                                 returnOf(fixture, member, lines, amount, points));
    QVERIFY2(saved, qPrintable(saved.message()));
    const int id = saved->saleId;

    QCOMPARE(fixture.value(QStringLiteral("select other1 from xs where id = ?"), {id}).toString(),
             QStringLiteral("退货"));
    // The header carries the refund negated: 90 paid back is a jine of -90, and 9 points taken
    // back are a jifen of -9.
    QVERIFY(money::equal(number(fixture, "select jine from xs where id = ?", {id}), jine));
    QVERIFY(money::equal(number(fixture, "select yhjine from xs where id = ?", {id}), yhjine));
    QVERIFY(money::equal(number(fixture, "select jifen from xs where id = ?", {id}), -points));
    QCOMPARE(fixture.value(QStringLiteral("select zyid from xs where id = ?"), {id}).toInt(), 0);
    // A return has neither a customer's bill number nor a rating: 0 would read 满意.
    QCOMPARE(
        fixture
            .value(QStringLiteral("select typeof(KeHZDH) || typeof(KeHPJ) from xs where id = ?"),
                   {id})
            .toString(),
        QStringLiteral("nullnull"));

    // Paid back in cash only.
    QSqlQuery pay(fixture.dm().database());
    // The loops below rely on this column order: 1 to 3 are the sums that must equal the negative
    // amount, 4 to 11 the change and the other means of payment, which must be zero.
    pay.prepare(QStringLiteral("select jzlx, xfjine, gkzhifu, xianjine, zhaoling, chuzhika, "
                               "daijinequan, xinyongka, zdingyi1, zdingyi2, zdingyi3, YuFJinE "
                               "from xsjiezhang where xsid = ?"));
    pay.addBindValue(id);
    QVERIFY(pay.exec() && pay.next());
    QCOMPARE(pay.value(0).toString(), QStringLiteral("现金结账"));
    for (int c = 1; c <= 3; ++c)
        QVERIFY(money::equal(pay.value(c).toDouble(), jine));
    for (int c = 4; c <= 11; ++c)
        QVERIFY2(money::isZero(pay.value(c).toDouble()), qPrintable(QString::number(c)));
    QVERIFY(!pay.next());

    // Each line's negative quantity and amount; together the lines less the
    // discount are what was paid back.
    QCOMPARE(number(fixture, "select count(*) from xsc where pid = ?", {id}), double(lines.size()));
    QCOMPARE(number(fixture, "select count(*) from xsc where pid = ? and shuliang >= 0", {id}),
             0.0);
    // Counts the lines that break either rule. The first allows half a cent between the stored
    // amount and price x quantity x discount, as with 12.345 stored as 12.35, plus a little slack
    // for doubles. The second finds amounts that are not whole cents.
    QCOMPARE(number(fixture,
                    "select count(*) from xsc where pid = ? and "
                    "(abs(jine - danjia * shuliang * zhekou) > 0.00501 or "
                    "abs(jine * 100 - round(jine * 100)) > 0.00005)",
                    {id}),
             0.0);
    QVERIFY(money::equal(number(fixture, "select sum(jine) from xsc where pid = ?", {id}),
                         jine - yhjine));

    QVERIFY(
        money::equal(number(fixture, "select jifen from hy where id = ?", {member}), jifenAfter));
    QCOMPARE(
        fixture.value(QStringLiteral("select LeiJJF from hy where id = ?"), {member}).toLongLong(),
        leijjfAfter);
    QVERIFY(money::equal(number(fixture, "select ye from hy where id = ?", {member}), yeBefore));
    QVERIFY(money::equal(number(fixture, "select DaiJQ from hy where id = ?", {member}),
                         vouchersBefore));
    QCOMPARE(
        fixture.value(QStringLiteral("select cardkind from hy where id = ?"), {member}).toString(),
        kindBefore);
    for (int goods = 1; goods <= 3; ++goods)
        QVERIFY2(money::equal(number(fixture, "select shuliang from sp where id = ?", {goods}),
                              stock[goods - 1]),
                 qPrintable(QString::number(goods)));
    // The result has to report the total as stored: 0 for the walk-in customer, not -5.
    QCOMPARE(saved->accumulatedAfter, leijjfAfter);

    // A restart leaves the member as the return left him, a total at 0 beside
    // points in debt included.
    fixture.home.open();
    QCOMPARE(
        fixture.value(QStringLiteral("select LeiJJF from hy where id = ?"), {member}).toLongLong(),
        leijjfAfter);
    QVERIFY(
        money::equal(number(fixture, "select jifen from hy where id = ?", {member}), jifenAfter));
}

// A row aims at one rule, so the expected message shows which check stopped the save. The NaN rows
// matter because NaN compares false with any number: a check written as x < 0 would let it
// through.
void TestCustomerReturn::refusals_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("message");

    const Lines one{{2, 50, 1, 1}};
    QTest::newRow("no lines") << Lines{} << 0.0 << 0.0 << sales::emptyReturnRefused;
    QTest::newRow("negative price") << Lines{{2, -50, 1, 1}} << 50.0 << 0.0 << sales::badReturnLine;
    QTest::newRow("negative quantity")
        << Lines{{2, 50, -2, 1}} << 100.0 << 0.0 << sales::badReturnLine;
    QTest::newRow("discount no number")
        << Lines{{2, 50, 1, nan}} << 50.0 << 0.0 << sales::badReturnLine;
    QTest::newRow("infinite quantity")
        << Lines{{2, 50, inf, 1}} << 50.0 << 0.0 << sales::badReturnLine;
    // The amount of 0 fits this line, yet the answer is a bad line and not an empty return, since
    // a line is there.
    QTest::newRow("zero quantity") << Lines{{2, 50, 0, 1}} << 0.0 << 0.0 << sales::badReturnLine;
    QTest::newRow("negative amount") << one << -50.0 << 0.0 << sales::badReturnAmount;
    QTest::newRow("infinite amount") << one << inf << 0.0 << sales::badReturnAmount;
    QTest::newRow("amount no number") << one << nan << 0.0 << sales::badReturnAmount;
    QTest::newRow("negative points") << one << 50.0 << -5.0 << sales::badReturnPoints;
    QTest::newRow("points no number") << one << 50.0 << nan << sales::badReturnPoints;
}

void TestCustomerReturn::refusals()
{
    QFETCH(Lines, lines);
    QFETCH(double, amount);
    QFETCH(double, points);
    QFETCH(QString, message);

    SaleFixture fixture;
    // Comparing the whole file also catches a moved balance or stock, which counting rows would
    // miss.
    const QByteArray before = fixture.databaseBytes();
    const auto saved = sales::saveCustomerReturn(sales::writeContext(fixture.dm()),
                                                 returnOf(fixture, 1, lines, amount, points));
    QVERIFY(!saved);
    // A refusal comes from a rule and counts as an answer to the operator; isFailed() is kept for
    // errors such as the injected one in failedSecondLineLeavesTheDatabaseAsItWas.
    QVERIFY(!saved.outcome().isFailed());
    QCOMPARE(saved.message(), message);
    QCOMPARE(fixture.databaseBytes(), before);
}

// The card stopped, refunded or re-issued while the return form stood open.
// The card and the goods as they stand when the return is saved, not as the
// form found them.
void TestCustomerReturn::cardAsItStandsNow_data()
{
    // An empty refusal tells the test to expect a saved return, and storedCardNo is read just in
    // that case.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("storedCardNo");
    QTest::newRow("stopped") << "update hy set sfyinchang = 2 where id = 1"
                             << "该会员卡暂停使用，不能进行操作" << QString();
    QTest::newRow("refunded") << "update hy set sfyinchang = 3 where id = 1"
                              << "该会员已退卡，不能进行操作" << QString();
    QTest::newRow("re-issued") << "update hy set cardno = 'B9999' where id = 1" << QString()
                               << "B9999";
    QTest::newRow("goods deleted")
        << "delete from sp where id = 2" << sales::returnGoodsGone << QString();
}

void TestCustomerReturn::cardAsItStandsNow()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    QFETCH(QString, storedCardNo);
    SaleFixture fixture;
    // Built before the change, the record still holds card A0001 and the goods as they were. Built
    // after it, it would carry the new state already, and the deleted goods would have no row to
    // load.
    const sales::CustomerReturnRecord record = returnOf(fixture, 1, Lines{{2, 50, 1, 1}}, 50, 5);
    fixture.home.exec(change);
    const QByteArray before = fixture.databaseBytes();
    const auto saved = sales::saveCustomerReturn(sales::writeContext(fixture.dm()), record);
    if (!refusal.isEmpty()) {
        QVERIFY(!saved);
        QCOMPARE(saved.message(), refusal);
        QCOMPARE(fixture.databaseBytes(), before);
        return;
    }
    QVERIFY2(saved, qPrintable(saved.message()));
    // The record says A0001, so finding B9999 shows that the save reads the card again.
    QCOMPARE(fixture.value(QStringLiteral("select hycardno from xs")).toString(), storedCardNo);
}

void TestCustomerReturn::failedSecondLineLeavesTheDatabaseAsItWas()
{
    SaleFixture fixture;
    // The trigger lets a sale's first line in and aborts the second, so there is already something
    // to roll back. It is created before the bytes are read, being part of the file itself.
    fixture.home.exec(QStringLiteral("create trigger second_line_fails before insert on xsc "
                                     "when (select count(*) from xsc where pid = new.pid) >= 1 "
                                     "begin select raise(abort, 'injected'); end"));
    const QByteArray before = fixture.databaseBytes();
    // Qt Test reports a failure if an announced message does not arrive, so this also checks that
    // the SQL error is logged while the operator gets the general text.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not saved: injected")));
    const auto saved = sales::saveCustomerReturn(
        sales::writeContext(fixture.dm()),
        returnOf(fixture, 1, Lines{{2, 50, 2, 0.9}, {3, 18, 1, 1}}, 108, 10));
    QVERIFY(!saved);
    QVERIFY(saved.outcome().isFailed());
    QCOMPARE(saved.message(), sales::saleNotSaved);
    QCOMPARE(fixture.databaseBytes(), before);
}

// Rule 0 rounds the quotient up, 1 rounds it down and 2 keeps it: 95 / 10 gives 10, 9 and 9.5.
void TestCustomerReturn::pointsTakenBack_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("rule");
    QTest::addColumn<double>("points");
    QTest::newRow("rate 10, down, 95") << 95.0 << 10.0 << 1 << 9.0;
    QTest::newRow("rate 10, up, 95") << 95.0 << 10.0 << 0 << 10.0;
    QTest::newRow("rate 10, kept, 95") << 95.0 << 10.0 << 2 << 9.5;
    // In doubles 33 / 1.1 falls a hair short of 30, and plain rounding down would make it 29.
    QTest::newRow("exact quotient 33 / 1.1") << 33.0 << 1.1 << 1 << 30.0;
    // A rate of -1 stands for no card kind. It must give 0 and not negative points, just as a rate
    // of 0 must not lead to a division by zero.
    QTest::newRow("no card kind") << 95.0 << -1.0 << 1 << 0.0;
    QTest::newRow("rate 0") << 95.0 << 0.0 << 1 << 0.0;
    QTest::newRow("amount 0") << 0.0 << 10.0 << 0 << 0.0;
}

void TestCustomerReturn::pointsTakenBack()
{
    QFETCH(double, amount);
    QFETCH(double, rate);
    QFETCH(int, rule);
    QFETCH(double, points);
    // QCOMPARE allows doubles a tiny relative difference, so an expected 0 has to be met exactly.
    QCOMPARE(sales::returnPoints(amount, rate, rule), points);
}

QTEST_MAIN(TestCustomerReturn)
#include "test_customer_return.moc"
