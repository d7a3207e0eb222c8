#include "ReaderFixture.h"
#include "devices/CardBytes.h"
#include "devices/IC_dll_pas.h"
#include "devices/M1Writer.h"
#include "devices/M1_dll_pas.h"
#include "devices/Sle4442Writer.h"

#include <QtTest>

using devices::CardImage;
using devices::CardIssue;
using devices::M1Card;
using devices::Sle4442Card;

namespace
{
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Answers every question the same way and keeps them.
struct Questions {
    bool answer = true;
    QStringList asked;
    devices::Confirm confirm()
    {
        return [this](const QString& question) {
            asked << question;
            return answer;
        };
    }
};

CardImage sle4442Card(const QString& name)
{
    if (name == QLatin1String("issued"))
        return CardImage::of(ReaderFixture::sle4442Card(QStringLiteral("77")));
    if (name == QLatin1String("other kind"))
        return CardImage::ofOtherKind(QStringLiteral("SLE4428"));
    Sle4442Card card = Sle4442Card::blank();
    if (name == QLatin1String("blank, one try left"))
        card.counter = 1;
    return CardImage::of(card);
}

const QString written = QStringLiteral("ok");
const char* const okSle4442Issue = "chk_4442 rsct_4442 csc_4442 rsct_4442 swr_4442";
} // namespace

class TestCardWriters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sle4442Write_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("newCard");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");
        const QStringList none;
        QTest::newRow("new card") << "blank" << true << " 12 " << none << written
                                  << words("chk_4442 rsct_4442 csc_4442 rsct_4442 swr_4442 "
                                           "wsc_4442");
        QTest::newRow("issued card keeps its code")
            << "issued" << false << "123456789012345" << none << written << words(okSle4442Issue);
        QTest::newRow("16 characters")
            << "blank" << true << "1234567890123456" << none << "卡号不能超过15位" << none;
        QTest::newRow("empty") << "blank" << true << "  " << none << "请输入新卡号" << none;
        QTest::newRow("not ASCII") << "blank" << true << "卡12" << none
                                   << "卡号只能由英文字母、数字和半角符号组成" << none;
        QTest::newRow("counter 0") << "blank" << true << "12" << QStringList{"rsct_4442_zero"}
                                   << "错误计数为0，此卡不能写入" << words("chk_4442 rsct_4442");
        QTest::newRow("issued card choice on a factory card")
            << "blank" << false << "12" << none << "校验错误"
            << words("chk_4442 rsct_4442 csc_4442");
        QTest::newRow("other kind")
            << "other kind" << true << "12" << none << "卡类型不是SLE4442卡" << words("chk_4442");
        QTest::newRow("counter unreadable") << "blank" << true << "12" << QStringList{"rsct_4442"}
                                            << "读取错误计数失败" << words("chk_4442 rsct_4442");
        QTest::newRow("number not written") << "blank" << true << "12" << QStringList{"swr_4442"}
                                            << "写入卡号错误" << words(okSle4442Issue);
        QTest::newRow("code not replaced")
            << "blank" << true << "12" << QStringList{"wsc_4442"} << "初始化公司信息失败"
            << words("chk_4442 rsct_4442 csc_4442 rsct_4442 swr_4442 wsc_4442");
    }
    void sle4442Write()
    {
        QFETCH(QString, card);
        QFETCH(bool, newCard);
        QFETCH(QString, number);
        QFETCH(QStringList, faults);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        ReaderFixture f;
        const CardImage before = sle4442Card(card);
        f.sle4442Slot.put(before);
        for (const QString& fault : faults)
            f.sle4442.failCall(fault);
        const int handle = f.sle4442.auto_init(0, 9600);
        f.sle4442.clearCalls();
        Questions questions;

        const core::Outcome outcome = devices::sle4442::writeCardNumber(
            handle, newCard ? CardIssue::NewCard : CardIssue::IssuedCard, number,
            ReaderFixture::shopCode(), questions.confirm());
        QCOMPARE(outcome.isOk() ? written : outcome.message(), message);
        QCOMPARE(f.sle4442.calls(), calls);
        QVERIFY(questions.asked.isEmpty());
        if (calls.isEmpty())
            QCOMPARE(*f.sle4442Slot.card(), before);
        if (!outcome)
            return;
        const Sle4442Card chip = f.sle4442Slot.card()->sle4442;
        const QByteArray onCard = number.trimmed() == QLatin1String("12")
                                      ? QByteArray("000000000000012")
                                      : number.toLatin1();
        QCOMPARE(chip.memory.mid(32, 15), onCard);
        QCOMPARE(chip.code, devices::securityCodeBytes(ReaderFixture::shopCode()));
    }

    // After a new card is written, the shop's code reads it; the factory code
    // no longer does.
    void sle4442NewCardAnswersToTheShopCode()
    {
        ReaderFixture f;
        f.sle4442Slot.put(CardImage::of(Sle4442Card::blank()));
        const int handle = f.sle4442.auto_init(0, 9600);
        Questions questions;
        QVERIFY(devices::sle4442::writeCardNumber(handle, CardIssue::NewCard, "12",
                                                  ReaderFixture::shopCode(), questions.confirm()));
        QCOMPARE(
            devices::sle4442::readCardNumber(handle, ReaderFixture::shopCode(), questions.confirm())
                .value(),
            QStringLiteral("000000000000012"));
        f.sle4442.ic_exit(handle);
        QCOMPARE(IC_dll_pas::checkedCardNumber().value(), QStringLiteral("000000000000012"));
        f.set(QStringLiteral("IC_setting"), QStringLiteral("mm"), QString());
        QCOMPARE(IC_dll_pas::cardNumber().message(), QStringLiteral("校验错误"));
        QVERIFY(questions.asked.isEmpty());
    }

    // The writer asks before it spends a card's last try or issues a card
    // anyone can rewrite; "no" leaves the card untouched.
    void sle4442AsksFirst_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("shopCode");
        QTest::addColumn<QString>("question");
        QTest::newRow("last try") << "blank, one try left" << ReaderFixture::shopCode()
                                  << "此卡只剩最后一次密码校验机会";
        QTest::newRow("factory code as the shop's") << "blank"
                                                    << "FFFFFF"
                                                    << "任何人都能改写";
        QTest::newRow("empty shop code") << "blank"
                                         << ""
                                         << "任何人都能改写";
    }
    void sle4442AsksFirst()
    {
        QFETCH(QString, card);
        QFETCH(QString, shopCode);
        QFETCH(QString, question);
        for (const bool yes : {false, true}) {
            ReaderFixture f;
            const CardImage before = sle4442Card(card);
            f.sle4442Slot.put(before);
            const int handle = f.sle4442.auto_init(0, 9600);
            Questions questions;
            questions.answer = yes;
            const core::Outcome outcome = devices::sle4442::writeCardNumber(
                handle, CardIssue::NewCard, "12", shopCode, questions.confirm());
            QCOMPARE(questions.asked.size(), 1);
            QVERIFY(questions.asked.first().contains(question));
            QCOMPARE(outcome.isOk(), yes);
            if (!yes) {
                QVERIFY(!f.sle4442.calls().contains(QStringLiteral("csc_4442")));
                QCOMPARE(*f.sle4442Slot.card(), before);
            }
        }
    }

    void m1Write_data()
    {
        QTest::addColumn<bool>("newCard");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("trailer");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");
        const QString key = ReaderFixture::shopKey();
        const QStringList none;
        const QStringList opened = words("rf_init rf_load_key_hex rf_card rf_authentication");
        const QStringList checked = opened + words("rf_write rf_check_write");
        const QStringList tail = words("rf_halt rf_reset rf_beep rf_exit");
        const QStringList exit{QStringLiteral("rf_exit")};

        QTest::newRow("new card") << true << key << "1"
                                  << "7"
                                  << "12" << none << written
                                  << checked + QStringList{"rf_write_hex"} + tail;
        QTest::newRow("sector 2") << true << key << "2"
                                  << "11"
                                  << "1234567890123456" << none << written
                                  << checked + QStringList{"rf_write_hex"} + tail;
        QTest::newRow("issued card: no trailer") << false << key << "1"
                                                 << "7"
                                                 << "12" << none << "验证失败" << opened + exit;
        QTest::newRow("sector 2 with trailer 7")
            << true << key << "2"
            << "7"
            << "12" << none << "块必须是扇区 2 的密码块 11（扇区×4+3）" << none;
        QTest::newRow("trailer 6 is a data block")
            << true << key << "1"
            << "6"
            << "12" << none << "块必须是扇区 1 的密码块 7（扇区×4+3）" << none;
        QTest::newRow("sector 0") << true << key << "0"
                                  << "3"
                                  << "12" << none << "扇区必须是 1 到 15 之间的整数" << none;
        QTest::newRow("sector 16") << true << key << "16"
                                   << "67"
                                   << "12" << none << "扇区必须是 1 到 15 之间的整数" << none;
        QTest::newRow("key of 11 digits") << true << "11223344556"
                                          << "1"
                                          << "7"
                                          << "12" << none << "您写的密码无效，请再次输入" << none;
        QTest::newRow("key not hex") << false << "11223344556G"
                                     << "1"
                                     << "7"
                                     << "12" << none << "您写的密码无效，请再次输入" << none;
        QTest::newRow("17 characters") << true << key << "1"
                                       << "7"
                                       << "12345678901234567" << none << "卡号不能超过16位" << none;
        QTest::newRow("unplugged")
            << true << key << "1"
            << "7"
            << "12" << QStringList{"unplugged"} << "打开设备出现故障，请检查串口，波特率的设置"
            << QStringList{"rf_init"};
        QTest::newRow("torn write")
            << true << key << "1"
            << "7"
            << "12" << QStringList{"rf_write_torn"} << "写入校验失败" << checked + exit;
        const struct {
            const char* call;
            const char* message;
            QStringList calls;
        } failures[] = {
            {"rf_load_key_hex", "密码错误", words("rf_init rf_load_key_hex rf_exit")},
            {"rf_card", "密码错误，读sn号失败", words("rf_init rf_load_key_hex rf_card rf_exit")},
            {"rf_authentication", "验证失败", opened + exit},
            {"rf_write", "写入失败", opened + words("rf_write rf_exit")},
            {"rf_check_write", "写入校验失败", checked + exit},
            {"rf_write_hex", "写入密码失败", checked + words("rf_write_hex rf_exit")},
            {"rf_halt", "关闭失败", checked + words("rf_write_hex rf_halt rf_exit")},
            {"rf_reset", "重置失败", checked + words("rf_write_hex rf_halt rf_reset rf_exit")},
        };
        for (const auto& failure : failures)
            QTest::newRow(failure.call) << true << key << "1"
                                        << "7"
                                        << "12" << QStringList{QString::fromLatin1(failure.call)}
                                        << QString::fromUtf8(failure.message) << failure.calls;
    }
    void m1Write()
    {
        QFETCH(bool, newCard);
        QFETCH(QString, key);
        QFETCH(QString, sector);
        QFETCH(QString, trailer);
        QFETCH(QString, number);
        QFETCH(QStringList, faults);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        ReaderFixture f;
        const CardImage before = CardImage::of(M1Card::blank(0x01020304));
        f.m1Slot.put(before);
        for (const QString& fault : faults)
            if (fault == QLatin1String("unplugged"))
                f.m1.setPlugged(false);
            else
                f.m1.failCall(fault);
        Questions questions;
        const devices::m1::CardWrite write{
            "com1", "115200", key,
            sector, trailer,  newCard ? CardIssue::NewCard : CardIssue::IssuedCard,
            number};

        const core::Outcome outcome = devices::m1::writeCardNumber(write, questions.confirm());
        QCOMPARE(outcome.isOk() ? written : outcome.message(), message);
        QCOMPARE(f.m1.calls(), calls);
        QVERIFY(questions.asked.isEmpty());
        if (calls.size() <= 1)
            QCOMPARE(*f.m1Slot.card(), before);
        if (!outcome)
            return;
        const M1Card card = f.m1Slot.card()->m1;
        const int block = sector.toInt() * 4;
        const QByteArray onCard =
            number == QLatin1String("12") ? QByteArray("0000000000000012") : number.toLatin1();
        QCOMPARE(card.block(block), onCard);
        QCOMPARE(card.block(block + 3), QByteArray::fromHex("112233445566FF078069FFFFFFFFFFFF"));
        QCOMPARE(f.m1.beeps(), 1);
    }

    // A card issued as new answers to the shop's key only; the read uses the
    // configured sector.
    void m1NewCardAnswersToTheShopKey()
    {
        ReaderFixture f;
        f.set(QStringLiteral("M1_setting"), QStringLiteral("sector"), QStringLiteral("2"));
        f.m1Slot.put(CardImage::of(M1Card::blank(7)));
        Questions questions;
        QVERIFY(devices::m1::writeCardNumber(
            {"com1", "115200", ReaderFixture::shopKey(), "2", "11", CardIssue::NewCard, "12"},
            questions.confirm()));
        QCOMPARE(M1_dll_pas::cardNumber(0, 115200, ReaderFixture::shopKey()).number.value(),
                 QStringLiteral("0000000000000012"));
        QCOMPARE(M1_dll_pas::cardNumber(0, 115200, devices::factoryM1Key()).number.message(),
                 QStringLiteral("验证失败"));
        // An issued card is written again with the shop's key.
        QVERIFY(devices::m1::writeCardNumber(
            {"com1", "115200", ReaderFixture::shopKey(), "2", "11", CardIssue::IssuedCard, "99"},
            questions.confirm()));
        QCOMPARE(M1_dll_pas::cardNumber(0, 115200, ReaderFixture::shopKey()).number.value(),
                 QStringLiteral("0000000000000099"));
        QVERIFY(questions.asked.isEmpty());
        // A sector of 0 in the settings is never read as a number.
        f.set(QStringLiteral("M1_setting"), QStringLiteral("sector"), QStringLiteral("0"));
        QCOMPARE(M1_dll_pas::cardNumber(0, 115200, ReaderFixture::shopKey()).number.message(),
                 QStringLiteral("扇区必须是 1 到 15 之间的整数"));
    }

    void m1FactoryKeyAsksFirst()
    {
        for (const bool yes : {false, true}) {
            ReaderFixture f;
            f.m1Slot.put(CardImage::of(M1Card::blank(7)));
            Questions questions;
            questions.answer = yes;
            const core::Outcome outcome = devices::m1::writeCardNumber(
                {"com1", "115200", "ffffffffffff", "1", "7", CardIssue::NewCard, "12"},
                questions.confirm());
            QCOMPARE(questions.asked, QStringList{devices::weakSecretQuestion});
            QCOMPARE(outcome.isOk(), yes);
            QCOMPARE(f.m1.calls().isEmpty(), !yes);
        }
    }
};

QTEST_GUILESS_MAIN(TestCardWriters)
#include "test_card_writers.moc"
