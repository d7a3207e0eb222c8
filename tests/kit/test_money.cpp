#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QtTest>

class TestMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundsThroughTenThousandths_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("100 x 0.57 is 57") << 100 * 0.57 << 2 << "57.00";
        QTest::newRow("38 x 0.85") << 38 * 0.85 << 2 << "32.30";
        QTest::newRow("half a cent up") << 0.125 << 2 << "0.13";
        QTest::newRow("negative half away from zero") << -0.125 << 2 << "-0.13";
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
        for (int i = 0; i < 600000; ++i)
            units += money::toUnits(12.34);
        QCOMPARE(money::format(money::fromUnits(units), 4), QStringLiteral("7404000.0000"));
        QVERIFY(money::equal(0.1 + 0.2, 0.3));
        QCOMPARE(money::compare(10.0, 10.0001), -1);
        QCOMPARE(money::currency(-1234.5), QStringLiteral("￥-1,234.50"));
    }

    void strictNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << " 12.5 " << true;
        QTest::newRow("leading point") << ".5" << true;
        QTest::newRow("exponent") << "1e3" << false;
        QTest::newRow("nan") << "nan" << false;
        QTest::newRow("infinity") << "inf" << false;
        QTest::newRow("comma") << "12,5" << false;
        QTest::newRow("junk after") << "12abc" << false;
        QTest::newRow("empty") << "" << false;
    }
    void strictNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(kit::parseNumber(text).has_value(), accepted);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
