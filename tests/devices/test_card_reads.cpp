/*
 * Runs the card reads of both readers against simulated hardware and checks the number returned,
 * the texts shown and, in the two large tables, the exact driver calls made. A fixture is built
 * afresh for each row; the card, the faults and the settings must be in place before the read is
 * called. The simulated card keeps its state between reads in one fixture, which the test of the
 * try counter relies on. The last test goes beneath the reads that show messages and checks that
 * the texts come back as values instead.
 */
#include "ReaderFixture.h"
#include "devices/CardBytes.h"
#include "devices/IC_dll_pas.h"
#include "devices/M1_dll_pas.h"
#include "devices/ReadMemberCard.h"
#include "devices/forms/CardReads.h"
#include "kit/IniStore.h"

#include <QtTest>

using devices::CardImage;
using devices::M1Card;
using devices::Sle4442Card;

namespace
{
// Given when the card has one try left. A wrong code would then take the counter from 1 to 0 and
// lock the card, so the code is held back.
const QString lastTry = QStringLiteral("此卡只剩最后一次密码校验机会，为防止锁卡，已停止校验。"
                                       "请核对企业密码设置，或确认这是本店发售的卡");
const QString locked = QStringLiteral("此卡密码错误次数过多，已被锁定，不能再使用");

// The SLE4442 card a row puts on the reader.
std::optional<CardImage> sle4442Card(const QString& name)
{
    if (name == QLatin1String("issued"))
        return CardImage::of(ReaderFixture::sle4442Card(QStringLiteral("123")));
    if (name == QLatin1String("factory code"))
        return CardImage::of(Sle4442Card::issued(QStringLiteral("123"), QByteArray(3, char(0xFF))));
    // The shop's code is put on a blank card so that the read gets past the code check and fails
    // only at the number.
    if (name == QLatin1String("blank number area")) {
        Sle4442Card card = Sle4442Card::blank();
        card.code = devices::securityCodeBytes(ReaderFixture::shopCode());
        return CardImage::of(card);
    }
    if (name == QLatin1String("other kind"))
        return CardImage::ofOtherKind(QStringLiteral("SLE4428"));
    // Rows say "none" for an empty reader, but any other unknown name ends here too, so a misspelt
    // one would act as a missing card.
    return std::nullopt;
}

std::optional<CardImage> m1Card(const QString& name)
{
    if (name == QLatin1String("issued"))
        return CardImage::of(ReaderFixture::m1Card(QStringLiteral("123")));
    if (name == QLatin1String("blank"))
        return CardImage::of(M1Card::blank(1));
    return std::nullopt;
}

void put(devices::MemoryCardSlot& slot, const std::optional<CardImage>& card)
{
    if (card)
        slot.put(*card);
    else
        slot.take();
}

QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

class TestCardReads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Two forms of the read are covered. The first asks for the card type (chk_4442) before the
    // counter; the second leaves that out but reads the code back (rsc_4442) after presenting it
    // and compares. Both end with ic_exit in every row, and nothing but ic_exit follows the call
    // that failed.
    void sle4442Reads_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("message"); // empty: the number 000000000000123 is read
        QTest::addColumn<QStringList>("calls");
        const QStringList none;
        const QString noNumber = QStringLiteral("读出卡号错误");

        QTest::newRow("type check: number read")
            << false << "issued" << none << ""
            << words("auto_init chk_4442 rsct_4442 csc_4442 srd_4442 ic_exit");
        // The reader is closed even though opening it failed, unlike the M1 read, which makes no
        // closing call in that case.
        QTest::newRow("type check: reader does not open")
            << false << "issued" << QStringList{"auto_init"} << "初始化设备失败"
            << words("auto_init ic_exit");
        QTest::newRow("type check: no card") << false << "none" << none << "卡类型不是SLE4442卡"
                                             << words("auto_init chk_4442 ic_exit");
        QTest::newRow("type check: another kind of card")
            << false << "other kind" << none << "卡类型不是SLE4442卡"
            << words("auto_init chk_4442 ic_exit");
        QTest::newRow("type check: counter unreadable")
            << false << "issued" << QStringList{"rsct_4442"} << "读取错误计数失败"
            << words("auto_init chk_4442 rsct_4442 ic_exit");
        QTest::newRow("type check: code refused")
            << false << "factory code" << none << "校验错误"
            << words("auto_init chk_4442 rsct_4442 csc_4442 ic_exit");
        QTest::newRow("type check: number unreadable")
            << false << "issued" << QStringList{"srd_4442"} << noNumber
            << words("auto_init chk_4442 rsct_4442 csc_4442 srd_4442 ic_exit");
        QTest::newRow("type check: blank number area")
            << false << "blank number area" << none << noNumber
            << words("auto_init chk_4442 rsct_4442 csc_4442 srd_4442 ic_exit");

        QTest::newRow("read back: number read")
            << true << "issued" << none << ""
            << words("auto_init rsct_4442 csc_4442 rsc_4442 srd_4442 ic_exit");
        QTest::newRow("read back: reader does not open")
            << true << "issued" << QStringList{"auto_init"} << "初始化设备失败"
            << words("auto_init ic_exit");
        // Without the type check a missing card is noticed at the error counter instead, and so
        // has another text than in the first form.
        QTest::newRow("read back: no card")
            << true << "none" << none << "读取错误计数失败" << words("auto_init rsct_4442 ic_exit");
        QTest::newRow("read back: code refused") << true << "factory code" << none << "校验错误"
                                                 << words("auto_init rsct_4442 csc_4442 ic_exit");
        QTest::newRow("read back: code not read back")
            << true << "issued" << QStringList{"rsc_4442"} << "读企业密码失败"
            << words("auto_init rsct_4442 csc_4442 rsc_4442 ic_exit");
        // With this fault the call itself succeeds but gives back a different code, so it is the
        // comparison that fails.
        QTest::newRow("read back: code read back differs")
            << true << "issued" << QStringList{"rsc_4442_other"} << "企业密码验证失败"
            << words("auto_init rsct_4442 csc_4442 rsc_4442 ic_exit");
        QTest::newRow("read back: number unreadable")
            << true << "issued" << QStringList{"srd_4442"} << noNumber
            << words("auto_init rsct_4442 csc_4442 rsc_4442 srd_4442 ic_exit");
    }
    void sle4442Reads()
    {
        QFETCH(bool, checked);
        QFETCH(QString, card);
        QFETCH(QStringList, faults);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        ReaderFixture f;
        put(f.sle4442Slot, sle4442Card(card));
        for (const QString& call : faults)
            f.sle4442.failCall(call);

        const auto number = checked ? IC_dll_pas::ReadCardNoChecked() : IC_dll_pas::ReadCardNo();

        QCOMPARE(f.sle4442.calls(), calls);
        if (message.isEmpty()) {
            QCOMPARE(number, std::optional<QString>(QStringLiteral("000000000000123")));
            QCOMPARE(f.messages.texts(), QStringList());
        } else {
            QCOMPARE(number, std::nullopt);
            QCOMPARE(f.messages.texts(), QStringList{message});
        }
    }

    // The code is the setting's first six characters read as three hexadecimal pairs. A setting
    // that is too short or has a bad pair gives the factory code FFFFFF instead of an error:
    // A1BGC3 fails at its middle pair, BG, and so opens a card that has the factory code.
    void securityCodeFromTheSetting_data()
    {
        QTest::addColumn<QString>("mm");
        QTest::addColumn<QByteArray>("cardCode");
        const QByteArray factory(3, char(0xFF));
        QTest::newRow("empty") << "" << factory;
        QTest::newRow("five characters") << "A1B2C" << factory;
        QTest::newRow("a pair not hexadecimal") << "A1BGC3" << factory;
        // Qt's number conversion accepts a leading sign, so +1 would pass as the value 1 if the
        // digits were not checked themselves.
        QTest::newRow("a signed pair") << "+1B2C3" << factory;
        QTest::newRow("upper case") << "A1B2C3" << QByteArray::fromHex("A1B2C3");
        QTest::newRow("lower case") << "a1b2c3" << QByteArray::fromHex("A1B2C3");
        QTest::newRow("first six of longer text") << "0A0B0C0D" << QByteArray::fromHex("0A0B0C");
    }
    void securityCodeFromTheSetting()
    {
        QFETCH(QString, mm);
        QFETCH(QByteArray, cardCode);
        ReaderFixture f;
        f.set(QStringLiteral("IC_setting"), QStringLiteral("mm"), mm);
        f.sle4442Slot.put(CardImage::of(Sle4442Card::issued(QStringLiteral("7"), cardCode)));
        QCOMPARE(IC_dll_pas::ReadCardNo(),
                 std::optional<QString>(QStringLiteral("000000000000007")));
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // The setting holds the card's pairs in reverse order, C3 B2 A1 against A1 B2 C3. A read that
    // accepted it would be presenting the last pair first.
    void theCodeIsPresentedFirstPairFirst()
    {
        ReaderFixture f;
        f.set(QStringLiteral("IC_setting"), QStringLiteral("mm"), QStringLiteral("C3B2A1"));
        f.sle4442Slot.put(CardImage::of(ReaderFixture::sle4442Card(QStringLiteral("7"))));
        QCOMPARE(IC_dll_pas::ReadCardNo(), std::nullopt);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("校验错误")});
    }

    // The number runs from byte 32 for at most fifteen bytes and stops at the first zero byte. In
    // the first row byte 47 is the 9, the sixteenth character, and is left out.
    void sle4442NumberArea_data()
    {
        QTest::addColumn<QByteArray>("area"); // bytes 32 to 47
        QTest::addColumn<QString>("number");  // empty with `bad`: refused
        QTest::addColumn<bool>("bad");
        QTest::newRow("fifteen digits, zeros kept, byte 47 never taken")
            << QByteArray("0000000000001239") << "000000000000123" << false;
        QTest::newRow("five digits then zero bytes")
            << QByteArray("12345\0\0\0\0\0\0\0\0\0\0\0", 16) << "12345" << false;
        // An empty number is a successful read and not a refusal, which is why the table needs the
        // extra column.
        QTest::newRow("zero byte first: empty number") << QByteArray(16, '\0') << "" << false;
        // The literal is split because a hexadecimal escape takes in all the hex digits that
        // follow it, and 45 would become part of it.
        QTest::newRow("a control character") << QByteArray("12\x01"
                                                           "45\0",
                                                           6)
                                             << "" << true;
    }
    void sle4442NumberArea()
    {
        QFETCH(QByteArray, area);
        QFETCH(QString, number);
        QFETCH(bool, bad);
        ReaderFixture f;
        Sle4442Card card = ReaderFixture::sle4442Card({});
        card.memory.replace(32, area.size(), area);
        f.sle4442Slot.put(CardImage::of(card));
        const auto read = IC_dll_pas::ReadCardNo();
        if (bad) {
            QCOMPARE(read, std::nullopt);
            QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("读出卡号错误")});
        } else {
            QCOMPARE(read, std::optional<QString>(number));
        }
    }

    void aWrongCodeCannotUseUpTheLastTry()
    {
        ReaderFixture f;
        // A card of another shop, read again and again with this shop's code.
        f.sle4442Slot.put(
            CardImage::of(Sle4442Card::issued(QStringLiteral("1"), QByteArray::fromHex("0F0F0F"))));
        // Five rounds of two reads make ten. The first two present the wrong code and take the
        // counter from 3 to 1; the other eight stop before presenting it. Mixing both forms of the
        // read shows that they obey the same limit.
        for (int read = 0; read < 5; ++read) {
            QCOMPARE(IC_dll_pas::ReadCardNo(), std::nullopt);
            QCOMPARE(IC_dll_pas::ReadCardNoChecked(), std::nullopt);
        }
        QCOMPARE(f.messages.texts().mid(0, 3),
                 (QStringList{QStringLiteral("校验错误"), QStringLiteral("校验错误"), lastTry}));
        QCOMPARE(f.messages.texts().count(lastTry), 8);
        QCOMPARE(f.sle4442.calls().count(QStringLiteral("csc_4442")), 2);
        QCOMPARE(f.sle4442Slot.card()->sle4442.counter, 1);
    }

    void aLockedCardIsRefusedWithoutPresentingTheCode()
    {
        ReaderFixture f;
        Sle4442Card card = ReaderFixture::sle4442Card(QStringLiteral("1"));
        // A counter at 0 marks a locked card. It gets its own text, and the code is not presented,
        // since the card would now refuse even the right one.
        card.counter = 0;
        f.sle4442Slot.put(CardImage::of(card));
        QCOMPARE(IC_dll_pas::ReadCardNo(), std::nullopt);
        QCOMPARE(f.messages.texts(), QStringList{locked});
        QVERIFY(!f.sle4442.calls().contains("csc_4442"));
    }

    void theReaderOpensOnTheSettingsInTheFile_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("baud");
        QTest::addColumn<bool>("opens");
        // A null text leaves the key out of the file, so the defaults apply; an empty text would
        // be written as a value.
        QTest::newRow("defaults") << QString() << QString() << true;
        QTest::newRow("com4 9600") << "com4"
                                   << "9600" << true;
        // Case matters in port names: com4 opens the reader, COM1 does not.
        QTest::newRow("upper-case port") << "COM1"
                                         << "9600" << false;
        QTest::newRow("com5") << "com5"
                              << "9600" << false;
        QTest::newRow("baud not a number") << "com1"
                                           << "96OO" << false;
        QTest::newRow("baud the reader does not speak") << "com1"
                                                        << "115200" << false;
    }
    void theReaderOpensOnTheSettingsInTheFile()
    {
        QFETCH(QString, port);
        QFETCH(QString, baud);
        QFETCH(bool, opens);
        ReaderFixture f;
        // Written behind the settings store's back: the open reads the file.
        kit::IniStore file(f.home.file(QStringLiteral("data/sys.ini")));
        if (!port.isNull())
            file.writeString(QStringLiteral("IC_setting"), QStringLiteral("duankou"), port);
        if (!baud.isNull())
            file.writeString(QStringLiteral("IC_setting"), QStringLiteral("botelv"), baud);
        const int handle = IC_dll_pas::InitReader();
        QCOMPARE(handle > 0, opens);
    }

    // In these rows a read that stops after a successful rf_init closes the reader with rf_exit; a
    // failed rf_init leaves nothing to close. Once the block is read the number is kept: a failing
    // rf_halt or rf_reset shows its text, skips the calls after it up to rf_exit and still returns
    // the number. The beep comes only if halt and reset both succeeded.
    void m1Reads_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");
        const QStringList none;
        const QString key = ReaderFixture::shopKey();
        const QString number = QStringLiteral("0000000000000123");
        const QString upToRead = QStringLiteral(
            "rf_init rf_get_status rf_load_key_hex rf_card rf_authentication rf_read");

        QTest::newRow("number read")
            << "issued" << none << key << number << ""
            << words(qPrintable(upToRead + " rf_halt rf_reset rf_beep rf_exit"));
        QTest::newRow("reader does not open, is not closed")
            << "issued" << QStringList{"rf_init"} << key << ""
            << "打开设备出现故障，请检查串口，波特率的设置" << words("rf_init");
        QTest::newRow("reader does not answer")
            << "issued" << QStringList{"rf_get_status"} << key << ""
            << "无效的sn号" << words("rf_init rf_get_status rf_exit");
        // Eleven digits: the key is refused when it is loaded, before a card is looked for. A
        // well-formed but wrong key gets further and fails at authentication.
        QTest::newRow("key not twelve hex digits")
            << "issued" << none << "11223344556"
            << ""
            << "密码错误" << words("rf_init rf_get_status rf_load_key_hex rf_exit");
        // The missing card is told in the returned text itself, not by a message, so a caller must
        // tell this text from a number.
        QTest::newRow("no card, no message")
            << "none" << none << key << "没有插卡"
            << "" << words("rf_init rf_get_status rf_load_key_hex rf_card rf_exit");
        QTest::newRow("wrong key")
            << "issued" << none << "FFFFFFFFFFFF"
            << ""
            << "验证失败"
            << words("rf_init rf_get_status rf_load_key_hex rf_card rf_authentication rf_exit");
        QTest::newRow("block unreadable")
            << "issued" << QStringList{"rf_read"} << key << ""
            << "读取卡号错误" << words(qPrintable(upToRead + " rf_exit"));
        QTest::newRow("halt fails, number kept")
            << "issued" << QStringList{"rf_halt"} << key << number << "关闭失败"
            << words(qPrintable(upToRead + " rf_halt rf_exit"));
        QTest::newRow("reset fails, number kept")
            << "issued" << QStringList{"rf_reset"} << key << number << "重置失败"
            << words(qPrintable(upToRead + " rf_halt rf_reset rf_exit"));
        // The block of a blank card gives an empty number without a message, and the read counts
        // as complete, beep included.
        QTest::newRow("blank card: empty number")
            << "blank" << none << "FFFFFFFFFFFF"
            << ""
            << "" << words(qPrintable(upToRead + " rf_halt rf_reset rf_beep rf_exit"));
    }
    void m1Reads()
    {
        QFETCH(QString, card);
        QFETCH(QStringList, faults);
        QFETCH(QString, key);
        QFETCH(QString, result);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        ReaderFixture f;
        put(f.m1Slot, m1Card(card));
        for (const QString& call : faults)
            f.m1.failCall(call);

        QCOMPARE(M1_dll_pas::ReadCardNo(2, 115200, key), result);
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.m1.calls(), calls);
        QCOMPARE(f.m1.beeps(), calls.contains("rf_beep") ? 1 : 0);
    }

    void m1NumberBlock_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("number");
        QTest::newRow("sixteen digits") << QByteArray("1234567890123456") << "1234567890123456";
        QTest::newRow("short number padded with zeros")
            << QByteArray("0000000000000042") << "0000000000000042";
        // The length of 5 keeps the bytes after the zero in the block, so the row shows that 99 is
        // ignored.
        QTest::newRow("zero byte ends it early") << QByteArray("42\0"
                                                               "99",
                                                               5)
                                                 << "42";
    }
    void m1NumberBlock()
    {
        QFETCH(QByteArray, block);
        QFETCH(QString, number);
        ReaderFixture f;
        M1Card card = ReaderFixture::m1Card({});
        // Block 4 is the first block of sector 1, with four blocks to a sector, and sector 1 is
        // read when the settings name none.
        card.setBlock(4, block);
        f.m1Slot.put(CardImage::of(card));
        QCOMPARE(M1_dll_pas::ReadCardNo(0, 115200, ReaderFixture::shopKey()), number);
    }

    void theSectorComesFromTheSettings()
    {
        ReaderFixture f;
        // The number 22 goes in sector 2, so in block 8, while block 4 gets 11. The number
        // returned tells which sector was read.
        M1Card card = ReaderFixture::m1Card(QStringLiteral("22"), 2);
        card.setBlock(4, "0000000000000011");
        f.m1Slot.put(CardImage::of(card));
        f.set(QStringLiteral("M1_setting"), QStringLiteral("sector"), QStringLiteral("2"));
        QCOMPARE(M1_dll_pas::ReadCardNo(0, 115200, ReaderFixture::shopKey()),
                 QStringLiteral("0000000000000022"));
        // A sector that is not a number falls back to sector 1. The card was issued for sector 2,
        // so sector 1 still opens with the default key and not with the shop's.
        f.set(QStringLiteral("M1_setting"), QStringLiteral("sector"), QStringLiteral("x"));
        QCOMPARE(M1_dll_pas::ReadCardNo(0, 115200, QStringLiteral("FFFFFFFFFFFF")),
                 QStringLiteral("0000000000000011"));
    }

    // The configured read takes its port, baud, key and sector from M1_setting and sorts the
    // outcome into kinds. NothingRead covers the missing card and stays silent; Failed adds 读卡失败
    // after the text of the step that failed, if there is one.
    void theConfiguredRead_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("shop key") << "issued"
                                  << ""
                                  << "" << int(devices::CardRead::Number) << "0000000000000123"
                                  << QStringList();
        QTest::newRow("no card") << "none"
                                 << ""
                                 << "" << int(devices::CardRead::NothingRead) << ""
                                 << QStringList();
        QTest::newRow("default key on a shop card")
            << "issued"
            << "mm"
            << "" << int(devices::CardRead::Failed) << "" << QStringList{"验证失败", "读卡失败"};
        QTest::newRow("port com2")
            << "issued"
            << "duankou"
            << "com2" << int(devices::CardRead::Number) << "0000000000000123" << QStringList();
        QTest::newRow("the SLE4442 reader's baud")
            << "issued"
            << "botelv"
            << "9600" << int(devices::CardRead::Failed) << ""
            << QStringList{"打开设备出现故障，请检查串口，波特率的设置", "读卡失败"};
        // ReadCardNo returns an empty number with no text for a blank card; here that becomes a
        // failure with the general text alone.
        QTest::newRow("blank card")
            << "blank"
            << "mm"
            << "FFFFFFFFFFFF" << int(devices::CardRead::Failed) << "" << QStringList{"读卡失败"};
    }
    void theConfiguredRead()
    {
        QFETCH(QString, card);
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QStringList, messages);
        ReaderFixture f;
        put(f.m1Slot, m1Card(card));
        // The key is deleted, not set to an empty text, so that the row tests the default for an
        // absent key.
        if (setting == QLatin1String("mm") && value.isEmpty())
            f.home.dm().settings().deleteKey(QStringLiteral("M1_setting"), QStringLiteral("mm"));
        else if (!setting.isEmpty())
            f.set(QStringLiteral("M1_setting"), setting, value);

        const devices::CardRead read = M1_dll_pas::ReadConfiguredCardNo();
        QCOMPARE(int(read.kind), kind);
        QCOMPARE(read.number, number);
        QCOMPARE(f.messages.texts(), messages);
    }

    // Beneath the forms' reads the rules tell nobody: each answer carries the
    // texts the read buttons show.
    void theRulesAnswerWithTheirTexts()
    {
        ReaderFixture f;
        f.sle4442Slot.put(
            CardImage::of(Sle4442Card::issued(QStringLiteral("1"), QByteArray::fromHex("0F0F0F"))));
        // The refusal and its text come back in the Result and nothing is shown, which leaves it
        // to the caller to tell the user.
        const core::Result<QString> refused = IC_dll_pas::cardNumber();
        QVERIFY(refused.outcome().isRefused());
        QCOMPARE(refused.message(), QStringLiteral("校验错误"));

        f.m1Slot.put(CardImage::of(ReaderFixture::m1Card(QStringLiteral("123"))));
        f.m1.failCall(QStringLiteral("rf_halt"));
        // A failed halt comes back as a warning beside the number, since the number was already
        // read and must not be lost.
        const M1_dll_pas::M1Read kept = M1_dll_pas::cardNumber(0, 115200, ReaderFixture::shopKey());
        QCOMPARE(kept.number.value(), QStringLiteral("0000000000000123"));
        QCOMPARE(kept.warning, QStringLiteral("关闭失败"));

        // With both switches on, the member card read tries both readers, the SLE4442 first, and
        // gives one step for each.
        f.set(QStringLiteral("IC_setting"), QStringLiteral("isIC"), QStringLiteral("1"));
        f.set(QStringLiteral("M1_setting"), QStringLiteral("isM1"), QStringLiteral("1"));
        f.sle4442Slot.put(CardImage::of(ReaderFixture::sle4442Card(QStringLiteral("7"))));
        // A wrong key stops the M1 read at authentication, before rf_halt, so the fault set above
        // plays no part in the second step.
        f.set(QStringLiteral("M1_setting"), QStringLiteral("mm"), QStringLiteral("FFFFFFFFFFFF"));
        const QList<devices::CardReadStep> steps =
            devices::memberCardReads(devices::MemberCardCaller::FrontDesk);
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].messages, QStringList());
        QCOMPARE(steps[0].number, std::optional<QString>(QStringLiteral("000000000000007")));
        QCOMPARE(steps[1].messages,
                 (QStringList{QStringLiteral("验证失败"), QStringLiteral("读卡失败")}));
        // The failed M1 step carries an empty number, which is not the same as carrying none.
        QCOMPARE(steps[1].number, std::optional<QString>(QString()));
        QCOMPARE(f.messages.texts(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCardReads)
#include "test_card_reads.moc"
