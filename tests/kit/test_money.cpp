/*
 * Checks the money functions, which turn a double into whole ten-thousandths held in a qint64 and
 * do rounding, comparison and sums on those units. Data rows pair an amount with its expected
 * units and text, and one test function sends each row through the conversions, the formatting and
 * the comparisons together. The extreme rows and the sum test fix what happens at the bound
 * money::maxUnits, where results stop instead of overflowing.
 */
#include "kit/Money.h"

#include <QtTest>
#include <cmath>
#include <limits>

class TestMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundsThroughTenThousandths_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // In binary the product lies just under 57. Rounding to ten-thousandths first gives 570000
        // units, so the cents come out as 57.00 and not 56.99.
        QTest::newRow("100 x 0.57 is 57") << 100 * 0.57 << 2 << "57.00";
        QTest::newRow("38 x 0.85") << 38 * 0.85 << 2 << "32.30";
        QTest::newRow("half a cent up") << 0.125 << 2 << "0.13";
        QTest::newRow("negative half away from zero") << -0.125 << 2 << "-0.13";
        // -0.0001 is -1 unit, which rounds to zero cents, and the text must then carry no minus
        // sign.
        QTest::newRow("minus zero shows as zero") << -0.0001 << 2 << "0.00";
    }
    void roundsThroughTenThousandths()
    {
        QFETCH(double, amount);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(money::format(amount, decimals), text);
    }

    void sumsAndComparesExactly()
    {
        qint64 units = 0;
        // Each amount is 123400 units, so the total is exactly 74040000000, or 7404000.0000.
        // Adding the doubles themselves 600000 times could drift.
        for (int i = 0; i < 600000; ++i)
            units += money::toUnits(12.34);
        QCOMPARE(money::format(money::fromUnits(units), 4), QStringLiteral("7404000.0000"));
        // Both sides become 3000 units, although the two doubles differ.
        QVERIFY(money::equal(0.1 + 0.2, 0.3));
        QCOMPARE(money::compare(10.0, 10.0001), -1);
        QCOMPARE(money::currency(-1234.5), QStringLiteral("￥-1,234.50"));
    }

    // Every double gives a defined result: amounts beyond what 64-bit
    // ten-thousandths hold (and infinities) stop at the bound instead of
    // wrapping round to a negative, not-a-number counts as nothing, and the
    // checked variant refuses both.
    void anyDoubleIsDefined_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("text");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("just below 10^12")
            << 999999999999.99 << true << qint64(9999999999999900) << "999999999999.99";
        QTest::newRow("10^12") << 1e12 << true << qint64(10000000000000000) << "1000000000000.00";
        // The bound is 9 x 10^14, or 9 x 10^18 units, a little below the largest qint64 of about
        // 9.22 x 10^18. The next row, 9.2e14, would still fit the type but already lies beyond the
        // bound.
        QTest::newRow("the bound")
            << money::maxAmount << true << money::maxUnits << "900000000000000.00";
        QTest::newRow("9.2e14") << 9.2e14 << false << money::maxUnits << "900000000000000.00";
        QTest::newRow("-9.2e14") << -9.2e14 << false << -money::maxUnits << "-900000000000000.00";
        QTest::newRow("typed into the points box")
            << 1e16 << false << money::maxUnits << "900000000000000.00";
        QTest::newRow("1e308") << 1e308 << false << money::maxUnits << "900000000000000.00";
        QTest::newRow("-1e308") << -1e308 << false << -money::maxUnits << "-900000000000000.00";
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << false
                                        << money::maxUnits << "900000000000000.00";
        QTest::newRow("infinity") << inf << false << money::maxUnits << "900000000000000.00";
        QTest::newRow("-infinity") << -inf << false << -money::maxUnits << "-900000000000000.00";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0)
                             << "0.00";
        QTest::newRow("-0") << -0.0 << true << qint64(0) << "0.00";
        QTest::newRow("smallest double")
            << std::numeric_limits<double>::denorm_min() << true << qint64(0) << "0.00";
    }
    void anyDoubleIsDefined()
    {
        QFETCH(double, amount);
        QFETCH(bool, fits);
        QFETCH(qint64, units);
        QFETCH(QString, text);
        QCOMPARE(money::fitsUnits(amount), fits);
        QCOMPARE(money::tryUnits(amount).has_value(), fits);
        QCOMPARE(money::toUnits(amount), units);
        QCOMPARE(money::round4(amount), money::fromUnits(units));
        QCOMPARE(money::format(amount), text);
        // Runs for infinities and not-a-number as well, so rounding may not let them through at
        // any number of decimals.
        for (int decimals = 0; decimals <= 4; ++decimals)
            QVERIFY(std::isfinite(money::roundTo(amount, decimals)));
        QVERIFY(money::currency(amount).startsWith(QStringLiteral("￥")));

        // Ordered like the amounts themselves, up to the bound.
        const int sign = units > 0 ? 1 : (units < 0 ? -1 : 0);
        QCOMPARE(money::compare(amount, 0), sign);
        QCOMPARE(money::compare(0, amount), -sign);
        // Not-a-number compares equal to itself here, unlike in plain floating-point comparison,
        // because it counts as 0 units.
        QCOMPARE(money::compare(amount, amount), 0);
        QCOMPARE(money::equal(amount, money::round4(amount)), true);
    }

    void exactSumStopsAtTheBound()
    {
        money::ExactSum sum;
        // Each step is held at the bound, so the sum is still exactly maxUnits after all three.
        sum.add(1e308).add(money::maxAmount).add(1e16);
        QCOMPARE(sum.units(), money::maxUnits);
        // From the upper bound the first step leads to 0, the second to the lower bound, and the
        // third stays there.
        sum.add(-1e308).add(-1e308).add(-std::numeric_limits<double>::infinity());
        QCOMPARE(sum.units(), -money::maxUnits);
        // The sum starts at the lower bound, so both additions are needed to bring it back up to
        // the upper one.
        sum.addUnits(std::numeric_limits<qint64>::max()).addUnits(money::maxUnits);
        QCOMPARE(sum.units(), money::maxUnits);
        const QList<double> amounts{12.34, std::numeric_limits<double>::quiet_NaN(), 0.66};
        // Not-a-number adds nothing: 123400 + 0 + 6600 units are 130000, or 13.0.
        QCOMPARE(money::sumOf(amounts, [](double amount) { return amount; }), 13.0);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
