/*
 * Checks how the settings of the two card readers are read from and stored in data/sys.ini,
 * without any form. Most tests read a set-up struct, change some fields, store it through the
 * program's settings and then read the file afresh with onDisk, so that a value held just in
 * memory cannot pass. A code or key that is refused leaves the stored one in place while the other
 * fields are still written. Enabling one reader switches the other off, so the tests for this
 * first switch the other on.
 */
#include "ReaderFixture.h"
#include "core/SettingsForms.h"
#include "devices/ReaderSetup.h"
#include "kit/IniStore.h"

#include <QtTest>

namespace
{
// What a fresh read of data/sys.ini holds, as the next start reads it.
QString onDisk(ReaderFixture& f, const QString& section, const QString& key)
{
    // The fallback tells a missing key from one stored with an empty value.
    return kit::IniStore(f.home.file(QStringLiteral("data/sys.ini")))
        .readString(section, key, QStringLiteral("<missing>"));
}
} // namespace

class TestReaderSetup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The boxes hold decimal bytes, the file two hex digits for each: 0, 15 and 255 become 00, 0F
    // and FF, stored as 000FFF.
    void sle4442CodeBoxes_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("stored"); // the code stored afterwards
        QTest::addColumn<bool>("refused");
        QTest::newRow("three bytes, small ones padded")
            << QStringList{"0", "15", "255"} << "000FFF" << false;
        QTest::newRow("blanks around a number")
            << QStringList{" 161", "178 ", "195"} << "A1B2C3" << false;
        // Text that is no number is not an error: the empty box and "x" both become FF, and 1
        // becomes 01.
        QTest::newRow("a box without a number is the factory byte")
            << QStringList{"", "x", "1"} << "FFFF01" << false;
        // One byte out of range keeps the whole code. The valid 1 and 2 are not stored either.
        QTest::newRow("300 keeps the stored code")
            << QStringList{"300", "1", "2"} << "A1B2C3" << true;
        QTest::newRow("a negative byte keeps it")
            << QStringList{"1", "-1", "2"} << "A1B2C3" << true;
        // Too large for a 32-bit integer, yet it has to count as out of range and not as text,
        // which would quietly store FF.
        QTest::newRow("a huge number keeps it")
            << QStringList{"1", "2", "99999999999999"} << "A1B2C3" << true;
    }
    void sle4442CodeBoxes()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        ReaderFixture f;
        // Switched on first, so that the 0 found at the end comes from the store.
        f.set(QStringLiteral("M1_setting"), QStringLiteral("isM1"), QStringLiteral("1"));
        devices::Sle4442Setup setup = devices::readSle4442Setup(f.home.dm().settings());
        // The fixture's code A1B2C3 in decimal: A1 is 161, B2 is 178 and C3 is 195.
        QCOMPARE(setup.codeBoxes, (std::array<QString, 3>{"161", "178", "195"}));
        setup.codeBoxes = {boxes[0], boxes[1], boxes[2]};
        setup.port = QStringLiteral("com3");
        setup.enabled = true;

        const core::Outcome saved = devices::storeSle4442Setup(f.home.dm().settings(), setup);
        QCOMPARE(saved.isRefused(), refused);
        if (refused)
            QCOMPARE(saved.message(), devices::invalidCode);
        QCOMPARE(onDisk(f, "IC_setting", "mm"), stored);
        // The rest of the form is saved either way, and M1 reading goes off.
        QCOMPARE(onDisk(f, "IC_setting", "duankou"), QStringLiteral("com3"));
        QCOMPARE(onDisk(f, "IC_setting", "botelv"), QStringLiteral("9600"));
        QCOMPARE(onDisk(f, "IC_setting", "xinghao"), QStringLiteral("4442默认IC卡"));
        QCOMPARE(onDisk(f, "IC_setting", "isIC"), QStringLiteral("1"));
        QCOMPARE(onDisk(f, "M1_setting", "isM1"), QStringLiteral("0"));
    }

    void m1Key_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        // The key is stored as typed, with its small letters.
        QTest::newRow("12 hex digits") << "a0a1a2a3a4a5"
                                       << "a0a1a2a3a4a5";
        QTest::newRow("11 digits") << "A0A1A2A3A4A"
                                   << "112233445566";
        QTest::newRow("not hex") << "A0A1A2A3A4AZ"
                                 << "112233445566";
        // Unlike an empty SLE4442 box, an empty key does not stand for the factory value: it is
        // refused.
        QTest::newRow("empty") << ""
                               << "112233445566";
    }
    void m1Key()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        ReaderFixture f;
        f.set(QStringLiteral("IC_setting"), QStringLiteral("isIC"), QStringLiteral("1"));
        devices::M1Setup setup = devices::readM1Setup(f.home.dm().settings());
        QCOMPARE(setup.key, ReaderFixture::shopKey());
        setup.key = key;
        setup.port = QStringLiteral("com2");
        setup.enabled = true;
        const core::Outcome saved = devices::storeM1Setup(f.home.dm().settings(), setup);
        // In the accepted row the typed key is the stored one. In the refused rows they differ, as
        // the old key stays.
        QCOMPARE(saved.isOk(), key == stored);
        QCOMPARE(onDisk(f, "M1_setting", "mm"), stored);
        QCOMPARE(onDisk(f, "M1_setting", "duankou"), QStringLiteral("com2"));
        // Holds for a refused key too: the reader is still enabled, with the old key.
        QCOMPARE(onDisk(f, "M1_setting", "isM1"), QStringLiteral("1"));
        QCOMPARE(onDisk(f, "IC_setting", "isIC"), QStringLiteral("0"));
    }

    // Switching a reader off leaves the other alone; defaults on a fresh file.
    void switchingOffTouchesOnlyItsOwnReader()
    {
        ReaderFixture f;
        // A store built without a file has no values, so what comes back are the defaults.
        const devices::M1Setup m1 = devices::readM1Setup(kit::IniStore());
        QCOMPARE(m1.port, QStringLiteral("com1"));
        QCOMPARE(m1.baud, QStringLiteral("115200"));
        QCOMPARE(m1.key, QStringLiteral("FFFFFFFFFFFF"));
        QVERIFY(!m1.enabled);
        const devices::Sle4442Setup ic = devices::readSle4442Setup(kit::IniStore());
        QCOMPARE(ic.codeBoxes, (std::array<QString, 3>{"255", "255", "255"}));
        QVERIFY(!ic.enabled);

        f.set(QStringLiteral("M1_setting"), QStringLiteral("isM1"), QStringLiteral("1"));
        // ic is disabled, so storing it must leave isM1 at 1, unlike the enabled set-up in
        // sle4442CodeBoxes.
        QVERIFY(devices::storeSle4442Setup(f.home.dm().settings(), ic));
        QCOMPARE(onDisk(f, "IC_setting", "isIC"), QStringLiteral("0"));
        QCOMPARE(onDisk(f, "M1_setting", "isM1"), QStringLiteral("1"));
        QCOMPARE(onDisk(f, "IC_setting", "ismm"), QStringLiteral("1"));
    }

    // A save that cannot reach the file says so and changes nothing.
    void failedSaveIsReported()
    {
        ReaderFixture f;
        const QString ini = f.home.file(QStringLiteral("data/sys.ini"));
        QVERIFY(QFile::remove(ini));
        QVERIFY(QDir().mkpath(ini)); // a folder where the file should be
        devices::M1Setup setup;
        // Twelve hex digits, so the key passes its check and the failure comes from writing the
        // file.
        setup.key = QStringLiteral("000000000000");
        setup.enabled = true;
        const core::Outcome saved = devices::storeM1Setup(f.home.dm().settings(), setup);
        QVERIFY(saved.isFailed());
        QCOMPARE(saved.message(), core::settings::saveFailed);
        // The store in memory must not run ahead of the file: it still gives the old key after the
        // failed write.
        QCOMPARE(f.home.dm().settings().readString("M1_setting", "mm"), ReaderFixture::shopKey());
    }

    void m1PlaceIsStoredOnlyInRange()
    {
        ReaderFixture f;
        kit::IniStore& ini = f.home.dm().settings();
        QCOMPARE(devices::readM1Place(ini).sector, QStringLiteral("1"));
        QCOMPARE(devices::readM1Place(ini).block, QStringLiteral("7"));
        // Blanks around the number are dropped, so " 2 " is stored as 2.
        QVERIFY(devices::storeM1Sector(ini, QStringLiteral(" 2 ")));
        QVERIFY(devices::storeM1Block(ini, QStringLiteral("11")));
        // Sectors 0 and 16 lie just outside the accepted range. A value that is not taken still
        // counts as success, so the proof is the unchanged file below.
        for (const char* bad : {"0", "16", "x", "-1"})
            QVERIFY(devices::storeM1Sector(ini, QString::fromLatin1(bad)));
        QVERIFY(devices::storeM1Block(ini, QStringLiteral("64")));
        QCOMPARE(onDisk(f, "M1_setting", "sector"), QStringLiteral("2"));
        QCOMPARE(onDisk(f, "M1_setting", "block"), QStringLiteral("11"));
    }
};

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestReaderSetup)
#include "test_reader_setup.moc"
