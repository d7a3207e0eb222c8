/*
 * Puts texts through the parser functions and compares acceptance, value and the reason for
 * refusal. Each row of the number table is checked through parseNumber, isTooLarge and numberOr at
 * once, so the three cannot disagree about a text. A smaller table covers parseInteger, which
 * refuses decimals and anything beyond an int.
 */
#include "kit/NumberParse.h"

#include <QtTest>
#include <cmath>

// The one strict parser: what it takes, what it refuses, and which refusals
// are for size alone so a form can say "too large".
class TestNumberParse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void strictNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("tooLarge");
        // 401 digits, past the range of a double. It is still a well-formed number, so it must be
        // reported as too large and not as malformed.
        const QString hundredsOfDigits = QStringLiteral("1") + QString(400, QLatin1Char('0'));
        // A value of 10^-401 is too small for a double. It is accepted and becomes plain zero.
        const QString hundredsOfZeros =
            QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1");

        QTest::newRow("plain") << " 12.5 " << true << 12.5 << false;
        QTest::newRow("leading point") << ".5" << true << 0.5 << false;
        QTest::newRow("trailing point") << "7." << true << 7.0 << false;
        QTest::newRow("just below the limit")
            << "999999999999.99" << true << 999999999999.99 << false;
        QTest::newRow("just below, negative")
            << "-999999999999.99" << true << -999999999999.99 << false;
        QTest::newRow("the limit") << "1000000000000" << false << 0.0 << true;
        QTest::newRow("the limit, negative") << "-1000000000000" << false << 0.0 << true;
        // Doubles just below 10^12 lie about 0.0001 apart, so this text becomes 10^12 itself and
        // meets the limit.
        QTest::newRow("rounds up to the limit") << "999999999999.99999999" << false << 0.0 << true;
        QTest::newRow("where 64-bit ten-thousandths end")
            << "920000000000000" << false << 0.0 << true;
        QTest::newRow("typed into the points box") << "10000000000000000" << false << 0.0 << true;
        QTest::newRow("beyond a double") << hundredsOfDigits << false << 0.0 << true;
        QTest::newRow("below a double") << hundredsOfZeros << true << 0.0 << false;
        QTest::newRow("minus zero") << "-0" << true << 0.0 << false;
        QTest::newRow("minus zero point zero") << "-0.00" << true << 0.0 << false;
        // Exponents are refused as a form of writing, whatever their value. That is why "1e308"
        // further down is not reported as too large either.
        QTest::newRow("exponent") << "1e3" << false << 0.0 << false;
        QTest::newRow("1e308") << "1e308" << false << 0.0 << false;
        QTest::newRow("-1e308") << "-1e308" << false << 0.0 << false;
        QTest::newRow("nan") << "nan" << false << 0.0 << false;
        QTest::newRow("infinity") << "inf" << false << 0.0 << false;
        QTest::newRow("negative infinity") << "-inf" << false << 0.0 << false;
        QTest::newRow("comma") << "12,5" << false << 0.0 << false;
        QTest::newRow("junk after") << "12abc" << false << 0.0 << false;
        QTest::newRow("two points") << "1.2.3" << false << 0.0 << false;
        QTest::newRow("empty") << "" << false << 0.0 << false;
    }
    void strictNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        QFETCH(bool, tooLarge);
        const std::optional<double> parsed = kit::parseNumber(text);
        QCOMPARE(parsed.has_value(), accepted);
        if (parsed) {
            QCOMPARE(*parsed, value);
            // 0.0 and -0.0 compare equal, so the comparison above would miss a negative zero. The
            // sign bit shows it, and it may be set only for values below zero.
            QVERIFY(!std::signbit(*parsed) || value < 0);
        }
        QCOMPARE(kit::isTooLarge(text), tooLarge);
        // -7 is not a value of any row, so getting it back proves that the fallback was used.
        QCOMPARE(kit::numberOr(text, -7), accepted ? value : -7.0);
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "42" << true;
        QTest::newRow("negative") << "-3" << true;
        // The largest 32-bit int is 2147483647, so this one is refused rather than wrapped.
        QTest::newRow("beyond int") << "3000000000" << false;
        // Refused although its value is whole, as a decimal point is not allowed in an integer.
        QTest::newRow("decimal") << "4.0" << false;
        QTest::newRow("exponent") << "1e3" << false;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(kit::parseInteger(text).has_value(), accepted);
    }
};

QTEST_GUILESS_MAIN(TestNumberParse)
#include "test_numberparse.moc"
