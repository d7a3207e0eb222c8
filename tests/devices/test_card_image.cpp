/*
 * Checks the text form in which a card's contents are kept, first by formatting and parsing alone,
 * then through the readers that work over files. An image is written as lines of name=value, and
 * parsing gives either a CardImage or nothing. The reader test runs in steps that build on each
 * other: settings and files written in one step stay for the next. The last test covers how a
 * configured file name becomes a path within the data folder.
 */
#include "ReaderFixture.h"
#include "devices/CardImage.h"
#include "devices/IC_dll_pas.h"
#include "devices/M1_dll_pas.h"
#include "devices/forms/CardReads.h"

#include <QFile>
#include <QtTest>

using devices::CardImage;

namespace
{
// A failed QVERIFY returns from this function only, so the calling test runs on to its next line.
// The file is closed when it goes out of scope, which writes the text out before a reader opens
// it.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
// An empty result stands both for a file that cannot be opened and for text that does not parse.
std::optional<CardImage> readImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return devices::parseCardImage(QString::fromUtf8(file.readAll()));
}
} // namespace

class TestCardImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void imagesSurviveTheirTextForm()
    {
        CardImage sle = CardImage::of(ReaderFixture::sle4442Card(QStringLiteral("123")));
        sle.sle4442.counter = 1;
        sle.sle4442.protection = 0x0000FFF0;
        sle.faults = {QStringLiteral("rf_halt"), QStringLiteral("srd_4442")};
        CardImage m1 = CardImage::of(ReaderFixture::m1Card(QStringLiteral("88"), 5));
        // The top bit is set, so this shows that a serial above the signed 32-bit range survives.
        m1.m1.serial = 0xDEADBEEF;
        for (const CardImage& image :
             {sle, m1, CardImage::ofOtherKind(QStringLiteral("SLE4428"))}) {
            QString error;
            const auto back = devices::parseCardImage(devices::formatCardImage(image), &error);
            QVERIFY2(back.has_value(), qPrintable(error));
            QCOMPARE(*back, image);
        }
    }

    void theShortFormsAnOperatorWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a bare type is a new card") << "type=sle4442\n" << true;
        QTest::newRow("comments, blanks, case") << "# card\n\n TYPE = M1 \n;x\nText04=88\n" << true;
        QTest::newRow("no type") << "code=A1B2C3\n" << false;
        QTest::newRow("unknown name") << "type=SLE4442\ncolour=red\n" << false;
        QTest::newRow("code too short") << "type=SLE4442\ncode=A1B2\n" << false;
        QTest::newRow("counter out of range") << "type=SLE4442\ncounter=4\n" << false;
        QTest::newRow("memory row off the grid") << "type=SLE4442\nmem033=00\n" << false;
        // Seven characters from byte 250 reach byte 256, one past the last byte, 255, of a
        // 256-byte memory.
        QTest::newRow("text past the memory") << "type=SLE4442\ntext250=1234567\n" << false;
        QTest::newRow("block past the card")
            << "type=M1\nblock64=00000000000000000000000000000000\n"
            << false;
        // Seventeen characters, one more than the sixteen bytes of a block.
        QTest::newRow("M1 text too long") << "type=M1\ntext04=12345678901234567\n" << false;
        QTest::newRow("line without =") << "type=M1\nblock04\n" << false;
    }
    void theShortFormsAnOperatorWrites()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(devices::parseCardImage(text).has_value(), valid);
    }

    void textLinesPutANumberWhereItIsRead()
    {
        const auto sle =
            devices::parseCardImage(QStringLiteral("type=SLE4442\ncode=A1B2C3\ntext032=123\n"));
        QVERIFY(sle);
        // The length is given because a literal alone would stop at the zero byte. That byte ends
        // the number, and byte 36 still holds 0xFF, so the text does not clear the rest of the
        // area.
        QCOMPARE(sle->sle4442.memory.mid(32, 4), QByteArray("123\0", 4));
        QCOMPARE(sle->sle4442.memory.at(36), char(0xFF));
        const auto m1 = devices::parseCardImage(QStringLiteral("type=M1\ntext04=88\n"));
        QVERIFY(m1);
        QCOMPARE(m1->m1.block(4), QByteArray("88").leftJustified(16, '\0'));
        // Block 0 begins with the four serial bytes and their check byte, which is the XOR of
        // them: 4D^3C=71, 71^2B=5A, 5A^1A=40.
        QCOMPARE(m1->m1.block(0).left(5), QByteArray::fromHex("4D3C2B1A40"));
    }

    // The readers the program ships with, over the files an operator puts in
    // the data folder.
    void theShippedReadersReadTheImageFiles()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        FakeMessenger messages;
        dm.settings().writeString(QStringLiteral("IC_setting"), QStringLiteral("mm"),
                                  QStringLiteral("A1B2C3"));
        QCOMPARE(IC_dll_pas::ReadCardNo(), std::nullopt);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("卡类型不是SLE4442卡")});

        const QString sle4442 = home.file(QStringLiteral("data/sle4442_card.txt"));
        writeFile(sle4442, "type=SLE4442\ncode=0F0F0F\ntext032=000000000000123\n");
        QCOMPARE(IC_dll_pas::ReadCardNo(), std::nullopt);
        // The spent try is kept on the card, that is, in its file.
        const auto kept = readImage(sle4442);
        QVERIFY(kept);
        QCOMPARE(kept->sle4442.counter, 2);
        // The file holds the card's code, so group and others must not be able to read it.
        QCOMPARE(QFile(sle4442).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFileDevice::Permissions());

        dm.settings().writeString(QStringLiteral("IC_setting"), QStringLiteral("cardimage"),
                                  QStringLiteral("cards/shop.txt"));
        QDir(home.file(QStringLiteral("data"))).mkdir(QStringLiteral("cards"));
        writeFile(home.file(QStringLiteral("data/cards/shop.txt")),
                  "type=SLE4442\ncode=A1B2C3\ntext032=000000000000123\n");
        QCOMPARE(IC_dll_pas::ReadCardNo(),
                 std::optional<QString>(QStringLiteral("000000000000123")));

        // With no sector set the number is read from block 4, and the halt fault gives a warning
        // without losing the number.
        writeFile(home.file(QStringLiteral("data/m1_card.txt")),
                  "type=M1\ntext04=77\nfaults=rf_halt\n");
        messages.clear();
        const devices::CardRead read = M1_dll_pas::ReadConfiguredCardNo();
        QCOMPARE(read.number, QStringLiteral("77"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("关闭失败")});
    }

    void aSettingCannotLeaveTheDataFolder_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("path");
        QTest::newRow("a name") << "card.txt"
                                << "/d/data/card.txt";
        QTest::newRow("a subfolder") << "cards/a.txt"
                                     << "/d/data/cards/a.txt";
        // The path is judged after its dots are resolved: this one leaves cards but ends inside
        // the data folder, while ../sys.ini ends outside it and gives an empty path.
        QTest::newRow("up and back in") << "cards/../a.txt"
                                        << "/d/data/a.txt";
        QTest::newRow("up and out") << "../sys.ini"
                                    << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void aSettingCannotLeaveTheDataFolder()
    {
        QFETCH(QString, setting);
        QFETCH(QString, path);
        QCOMPARE(devices::cardImagePath(QStringLiteral("/d/data"), setting), path);
    }
};

QTEST_GUILESS_MAIN(TestCardImage)
#include "test_card_image.moc"
