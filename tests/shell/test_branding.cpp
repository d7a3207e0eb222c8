/*
 * Checks the scrambled company texts kept in softini.ini, from the bare byte arithmetic up to what
 * the about box shows. The first tests call the scrambling functions directly with hex texts, then
 * others write scrambled values into a temporary home and read them back by key through
 * ReadOEMValue. The last test lays out a home twice, to prove that a name already in the file
 * survives. The file is found through the current home folder, so a home has to exist before
 * anything is read.
 */
#include "HomeLayout.h"
#include "kit/HomeFolder.h"
#include "kit/IniStore.h"
#include "shell/Branding.h"
#include "shell/forms/TAboutCompFrm.h"
#include "support/TestHome.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Puts the given key and value pairs into the section that ReadOEMValue looks in. Values are
// written as they come, so the caller scrambles them first, or passes damaged text on purpose.
void writeBranding(const TestHome& home, const QList<std::pair<QString, QString>>& values)
{
    kit::IniStore store(home.file(QStringLiteral("softini.ini")));
    // A failed QVERIFY marks the test as failed but returns from this helper only; the calling
    // test runs on.
    QVERIFY(store.replaceSection(QStringLiteral("公司信息"), values));
}
} // namespace

class TestBranding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The expected values were worked out by hand from the start byte, the
    // key "57K82m39" and the wrap by 255.
    void descrambles_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray key = GetOEMInfo::scrambleKey();
        QTest::newRow("empty value") << QString() << key << QByteArray();
        QTest::newRow("blanks only") << QStringLiteral("   ") << key << QByteArray();
        // The first pair only seeds the arithmetic and yields no character, so n pairs give at
        // most n - 1 bytes.
        QTest::newRow("start byte alone") << QStringLiteral("5A") << key << QByteArray();
        // 0x25 xor the first key byte 0x35 is 0x10, equal to the start byte. The difference of
        // zero is read as 255, not as 0, so equality belongs to the wrapping case.
        QTest::newRow("xor gives the start byte: code 255")
            << QStringLiteral("1025") << key << QByteArray("\xFF");
        // 0x07 xor 0x35 is 50, which is below the start byte 240, so 50 + 255 - 240 gives 65, 'A'.
        QTest::newRow("below the start byte wraps by 255")
            << QStringLiteral("F007") << key << QByteArray("A");
        QTest::newRow("lower-case hex and blanks around")
            << QStringLiteral("  f007 ") << key << QByteArray("A");
        // Each scrambled byte becomes the offset for the next: 0x64 xor 0x35 is 81, less 16 gives
        // 65, 'A'; then 0x91 xor 0x37 is 166, less 0x64 (100) gives 66, 'B'.
        QTest::newRow("key longer than the text")
            << QStringLiteral("106491") << key << QByteArray("AB");
        QTest::newRow("text longer than the key cycles it")
            << QStringLiteral("5AF76A9D3293DE65ED55F610080B50") << key
            << QByteArray("hello world 12");
        QTest::newRow("short key cycles")
            << QStringLiteral("221B241F1A27") << QByteArray("xy") << QByteArray("ABCDE");
        QTest::newRow("odd trailing digit ignored")
            << QStringLiteral("F007A") << key << QByteArray("A");
        // Decoding stops at the first pair that is not hex, so the valid 41 behind ZZ is not used
        // and the 'A' before it is kept.
        QTest::newRow("bad pair ends the text")
            << QStringLiteral("F007ZZ41") << key << QByteArray("A");
        QTest::newRow("bad start byte gives nothing")
            << QStringLiteral("ZZ07") << key << QByteArray();
    }

    void descrambles()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, bytes);
        // Raw bytes are compared here, before any text decoding, so a row can expect 0xFF, which
        // is no character by itself.
        QCOMPARE(GetOEMInfo::descrambleBytes(value, key), bytes);
    }

    // Fixed scrambled texts pin the format in both directions. A round trip alone would also pass
    // if both functions changed in the same way, and files already written would then no longer be
    // readable.
    void decodesGbkAndRoundTrips()
    {
        // Seven pairs are one start byte and six data bytes, two GBK bytes for each of the three
        // characters.
        QCOMPARE(GetOEMInfo::descramble(QStringLiteral("33DB8A14FD8F55")),
                 QStringLiteral("会员卡"));
        const QString name = QStringLiteral("hypos 会员管理系统");
        QCOMPARE(GetOEMInfo::scramble(name, 0x5A),
                 QStringLiteral("5AF746FD55FA7601DB8500F2F78A15D7B4B75C"));
        // The start byte is stored in front of the text, so descramble needs no word of which one
        // was used.
        QCOMPARE(GetOEMInfo::descramble(GetOEMInfo::scramble(name, 0xF3)), name);
    }

    void readsEachFieldOfTheFile()
    {
        TestHome home;
        QList<std::pair<QString, QString>> values;
        // The field's own suffix is part of its value, which ties each value read back to the key
        // it was stored under.
        for (const GetOEMInfo::Field& field : GetOEMInfo::fields())
            values.append(
                {field.key, GetOEMInfo::scramble(field.suffix + QStringLiteral("值"), 0x40)});
        writeBranding(home, values);
        for (const GetOEMInfo::Field& field : GetOEMInfo::fields())
            QCOMPARE(GetOEMInfo::ReadOEMValue(field.key), field.suffix + QStringLiteral("值"));
        // A key that the section lacks gives an empty string, just as a missing file does.
        QCOMPARE(GetOEMInfo::ReadOEMValue(QStringLiteral("没有这个键：")), QString());
    }

    void missingFileGivesEmptyValues()
    {
        TestHome home;
        for (const GetOEMInfo::Field& field : GetOEMInfo::fields())
            QCOMPARE(GetOEMInfo::ReadOEMValue(field.key), QString());
    }

    void aboutBoxShowsCaptionsAndValues()
    {
        TestHome home;
        // The telephone entry is stored raw instead of scrambled: F007 decodes to 'A' and ZZ ends
        // the text.
        writeBranding(home, {{QStringLiteral("地    址："),
                              GetOEMInfo::scramble(QStringLiteral("东大街1号"), 0x21)},
                             {QStringLiteral("软件名称："),
                              GetOEMInfo::scramble(QStringLiteral("店里的系统"), 0x77)},
                             {QStringLiteral("电    话："), QStringLiteral("F007ZZ")}});
        TAboutCompFrm about;
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("关于. . ."));
        auto label = [&](const QString& name) { return about.findChild<QLabel*>(name); };
        QCOMPARE(label(QStringLiteral("lblAddr"))->text(), QStringLiteral("地    址："));
        QCOMPARE(label(QStringLiteral("edtAddr"))->text(), QStringLiteral("东大街1号"));
        QCOMPARE(label(QStringLiteral("edtSoft"))->text(), QStringLiteral("店里的系统"));
        QVERIFY(label(QStringLiteral("lblSoft"))->isHidden());
        // A damaged value shows what could be read of it.
        QCOMPARE(label(QStringLiteral("edtTel"))->text(), QStringLiteral("A"));
        // A field with no entry in the file keeps its caption and shows an empty value.
        QCOMPARE(label(QStringLiteral("lblQQ"))->text(), QStringLiteral("联 系 QQ："));
        QCOMPARE(label(QStringLiteral("edtQQ"))->text(), QString());
    }

    // Laying out a home fills in the product name when it is missing and leaves a name that is
    // already there alone.
    void setupLaysOutOurNameAndKeepsTheShops()
    {
        QTemporaryDir root;
        kit::setHomeFolder(root.path());
        QString error;
        QVERIFY2(layOutHome(root.path(), {}, &error), qPrintable(error));
        QCOMPARE(GetOEMInfo::ReadOEMValue(QStringLiteral("软件名称：")),
                 QStringLiteral("hypos 会员管理系统"));

        kit::IniStore shops(root.filePath(QStringLiteral("softini.ini")));
        shops.writeString(QStringLiteral("公司信息"), QStringLiteral("软件名称："),
                          GetOEMInfo::scramble(QStringLiteral("小店"), 0x30));
        // The second layout runs over a file that now holds the shop's name; overwriting it would
        // bring the default name back.
        QVERIFY2(layOutHome(root.path(), {}, &error), qPrintable(error));
        QCOMPARE(GetOEMInfo::ReadOEMValue(QStringLiteral("软件名称：")), QStringLiteral("小店"));
        // Lets go of the temporary folder before QTemporaryDir removes it at the end of the
        // method.
        kit::setHomeFolder({});
    }
};

QTEST_MAIN(TestBranding)
#include "test_branding.moc"
