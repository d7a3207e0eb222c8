#include "kit/IniStore.h"
#include "sms/ModemConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
const QStringList ports{QStringLiteral("ttyS0"), QStringLiteral("ttyS1"),
                        QStringLiteral("ttyUSB0")};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}
} // namespace

class TestModemConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scrambleRoundTrip()
    {
        QStringList texts;
        for (int i = 0; i <= 255; ++i)
            texts << QString::number(i);
        texts << QStringLiteral("ttyUSB0") << QStringLiteral("/dev/pts/7");
        QSet<QString> distinct;
        for (const QString& text : texts) {
            const QString hex = sms::Scramble(text);
            QCOMPARE(hex.size(), text.size() * 2);
            QCOMPARE(sms::Unscramble(hex), std::optional<QString>(text));
            distinct << hex;
        }
        QCOMPARE(distinct.size(), texts.size());
        QVERIFY(sms::Scramble(QStringLiteral("2")) != QStringLiteral("32"));
    }

    void storedPortReadsBack()
    {
        QTemporaryDir home;
        kit::IniStore config(sms::configPath(home.path()));
        const sms::ModemSettings chosen{QStringLiteral("ttyUSB0"), QStringLiteral("8613800100500"),
                                        QStringLiteral("9600")};
        QVERIFY(sms::storeModemSettings(config, chosen, ports));
        kit::IniStore again(sms::configPath(home.path()));
        QCOMPARE(again.readString(QStringLiteral("COMCFG"), QStringLiteral("COMN")),
                 sms::Scramble(QStringLiteral("2")));
        const sms::ModemSettings read = sms::readModemSettings(again, ports);
        QCOMPARE(read.port, chosen.port);
        QCOMPARE(read.centre, chosen.centre);
        QCOMPARE(read.baud, chosen.baud);
        // The port list changed: an index past its end falls back to the first.
        QCOMPARE(sms::readModemSettings(again, ports.mid(0, 2)).port, QStringLiteral("ttyS0"));
    }

    void unreadableValuesFallBack_data()
    {
        QTest::addColumn<QString>("comn");
        QTest::addColumn<QString>("br");
        QTest::newRow("nothing stored") << ""
                                        << "";
        QTest::newRow("odd length, odd rate") << "ABC"
                                              << "12345";
        QTest::newRow("not hex, no number") << "ZZ"
                                            << "abc";
        QTest::newRow("scrambled text, not a number") << sms::Scramble(QStringLiteral("x")) << "";
    }
    void unreadableValuesFallBack()
    {
        QFETCH(QString, comn);
        QFETCH(QString, br);
        QTemporaryDir home;
        kit::IniStore config(sms::configPath(home.path()));
        QVERIFY(config.writeStrings(QStringLiteral("COMCFG"),
                                    {{QStringLiteral("COMN"), comn}, {QStringLiteral("BR"), br}}));
        const sms::ModemSettings read = sms::readModemSettings(config, ports);
        QCOMPARE(read.port, QStringLiteral("ttyS0"));
        QCOMPARE(read.baud, QStringLiteral("115200"));
    }

    // A centre number that is not 13 digits never reaches a file or a command.
    void badCentreLeavesTheFileAlone_data()
    {
        QTest::addColumn<QString>("centre");
        QTest::newRow("12 digits") << "861380010050";
        QTest::newRow("14 digits") << "86138001005000";
        QTest::newRow("empty") << "";
        QTest::newRow("a command chained") << "8613800100;50";
        QTest::newRow("a carriage return") << "861380010050\r0";
        QTest::newRow("plus inside") << "86138+0100500";
    }
    void badCentreLeavesTheFileAlone()
    {
        QFETCH(QString, centre);
        QTemporaryDir home;
        kit::IniStore config(sms::configPath(home.path()));
        QVERIFY(config.writeString(QStringLiteral("COMCFG"), QStringLiteral("CSCA"),
                                   QStringLiteral("8613800100500")));
        const QByteArray before = bytesOf(config.path());
        const core::Outcome stored = sms::storeModemSettings(
            config, {QStringLiteral("ttyS1"), centre, QStringLiteral("9600")}, ports);
        QVERIFY(stored.isRefused());
        QCOMPARE(stored.message(), QStringLiteral("请先输入正确的短信中心号码"));
        QCOMPARE(bytesOf(config.path()), before);
    }

    void centreWithItsPlus()
    {
        QCOMPARE(sms::centreDigits(QStringLiteral(" +8613800100500 ")),
                 std::optional<QString>(QStringLiteral("8613800100500")));
    }
};

QTEST_APPLESS_MAIN(TestModemConfig)
#include "test_modem_config.moc"
