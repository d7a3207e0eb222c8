/*
 * Checks the money helpers: cutting an amount at a decimal place, writing it in Chinese capital
 * numerals, and deciding which keys an amount box accepts. Qt Test runs a slot once per row that
 * the matching `_data` slot added, and the slot fetches its columns by name, so names and types
 * must agree in both. The last test sends key events to a real line edit with the filter
 * installed.
 */
#include "core/Amounts.h"
#include "core/forms/AmountKeyFilter.h"

#include <QLineEdit>
#include <QtTest>

class TestAmounts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A positive `place` counts decimals kept, a negative one the whole digits zeroed: -2 turns
    // 1999 into 1900.
    void truncate_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("expected");
        QTest::newRow("two decimals cut, not rounded") << 2 << 12.349 << 12.34;
        QTest::newRow("negative cut toward zero") << 2 << -12.349 << -12.34;
        QTest::newRow("hundreds") << -2 << 1999.0 << 1900.0;
        QTest::newRow("whole units of -0.9 is 0") << 0 << -0.9 << 0.0;
        QTest::newRow("tens") << -1 << 95.0 << 90.0;
        QTest::newRow("one decimal") << 1 << 7.99 << 7.9;
        // In binary 100 * 0.57 is 56.99999999999999, which a bare cut would turn into 56.99.
        QTest::newRow("100 x 0.57 stays 57") << 2 << 100 * 0.57 << 57.0;
        QTest::newRow("38 x 0.85 stays 32.30") << 2 << 38 * 0.85 << 32.3;
        // Scaling is a trap too: 0.29 * 100 is 28.999999999999996, so flooring that would give
        // 0.28.
        QTest::newRow("0.29 stays 0.29") << 2 << 0.29 << 0.29;
        QTest::newRow("1.15 x 100 at whole units") << 0 << 1.15 * 100 << 115.0;
        QTest::newRow("unknown place 3 cuts nothing") << 3 << 12.349 << 12.349;
        QTest::newRow("unknown place -3 cuts nothing") << -3 << 1999.5 << 1999.5;
    }
    void truncate()
    {
        QFETCH(int, place);
        QFETCH(double, amount);
        QFETCH(double, expected);
        const double result = amounts::truncate(place, amount);
        // This comparison takes 0.0 and -0.0 as equal, hence the separate look at the sign bit.
        QCOMPARE(result, expected);
        QVERIFY(!std::signbit(result) || result != 0); // never "-0"
    }

    void toChinese_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12.34") << 12.34 << "壹拾贰元叁角肆分";
        QTest::newRow("zeros are written") << 100.0 << "壹佰零拾零元零角零分";
        QTest::newRow("below one") << 0.5 << "零元伍角零分";
        QTest::newRow("ten thousand") << 10000.0 << "壹万零仟零佰零拾零元零角零分";
        // The double nearest 1.005 lies slightly below it, so rounding the raw binary value would
        // lose the cent.
        QTest::newRow("rounded to cents") << 1.005 << "壹元零角壹分";
        QTest::newRow("hundred millions")
            << 123456789.01 << "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元零角壹分";
        QTest::newRow("negative") << -3.2 << "负叁元贰角零分";
    }
    void toChinese()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(amounts::toChinese(amount), expected);
    }

    // Only the two ends are checked; how the digits above the hundred millions are grouped is left
    // open.
    void hugeAmountDoesNotBreak()
    {
        const QString text = amounts::toChinese(1e13);
        QVERIFY(text.endsWith(QStringLiteral("零元零角零分")));
        QCOMPARE(text.left(1), QStringLiteral("壹"));
    }

    void keyAllowed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("allowed");
        const QChar backspace(8);
        QTest::newRow("third decimal after the point refused")
            << "12.34" << 5 << QChar('5') << false;
        // Same text and key as the row above; only the caret differs. The result would be 152.34,
        // still with two decimals.
        QTest::newRow("digit before the point passes") << "12.34" << 1 << QChar('5') << true;
        QTest::newRow("backspace after two decimals passes") << "12.34" << 5 << backspace << true;
        QTest::newRow("second decimal passes") << "12.3" << 4 << QChar('4') << true;
        QTest::newRow("second point refused") << "12.3" << 2 << QChar('.') << false;
        QTest::newRow("point without one passes") << "12" << 2 << QChar('.') << true;
        QTest::newRow("minus refused") << "12" << 0 << QChar('-') << false;
        QTest::newRow("letter refused") << "" << 0 << QChar('a') << false;
        QTest::newRow("backspace in an empty box") << "" << 0 << backspace << true;
    }
    void keyAllowed()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QChar, key);
        QFETCH(bool, allowed);
        QCOMPARE(amounts::keyAllowed(text, caret, key), allowed);
    }

    // The box itself: typed characters are filtered, editing keys are not.
    void filterOnABox()
    {
        QLineEdit edit;
        forms::installAmountKeyFilter(&edit);
        // Dropped on the way: the letter, the minus, the second point, then 5 and 6 as third
        // decimals.
        QTest::keyClicks(&edit, QStringLiteral("1a2.3-4.56"));
        QCOMPARE(edit.text(), QStringLiteral("12.34"));
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("12.4"));
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("2.4"));
        // A selected amount is typed over, even with its two decimals.
        edit.setText(QStringLiteral("0.90"));
        // Judged against the old text, the first 0 would be a third decimal and refused.
        edit.selectAll();
        QTest::keyClicks(&edit, QStringLiteral("0.85"));
        QCOMPARE(edit.text(), QStringLiteral("0.85"));
    }
};

QTEST_MAIN(TestAmounts)
#include "test_amounts.moc"
