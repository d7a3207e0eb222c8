/*
 * Drives a simulated M1 card reader through its rf_ calls and checks what they return and what
 * ends up on the card. Bench puts a card in a slot, opens a reader on that slot and keeps the
 * handle that later calls pass. Order matters: a key is loaded into the reader for a sector,
 * rf_card selects the card, and rf_authentication then opens that one sector for reads and writes.
 * Card contents live in the slot, where a test can look at them directly, while loaded keys live
 * in the reader.
 */
#include "devices/SimulatedM1Reader.h"

#include <QtTest>

using devices::CardImage;
using devices::M1Card;
using devices::MemoryCardSlot;
using devices::SimulatedM1Reader;

namespace
{
const QString factoryKey = QStringLiteral("FFFFFFFFFFFF");
const QString shopKey = QStringLiteral("112233445566");
constexpr int keyA = 0;

struct Bench {
    explicit Bench(const M1Card& card) : slot(CardImage::of(card)), reader(slot)
    {
        handle = reader.rf_init(0, 115200);
    }
    // Loads the key, selects the card and opens the sector.
    int open(int sector, const QString& key)
    {
        quint32 serial = 0;
        // The steps fail with different negative codes, so a refused key load (-1) or selection
        // (-2) can't be taken for the 1 of a refused authentication.
        if (reader.rf_load_key_hex(handle, keyA, sector, key) != 0)
            return -1;
        if (reader.rf_card(handle, 1, serial) != 0)
            return -2;
        return reader.rf_authentication(handle, keyA, sector);
    }
    QByteArray read(int block)
    {
        QByteArray bytes;
        // A refused read comes back as a word of six letters, which can't be mistaken for a block
        // of 16 bytes.
        return reader.rf_read(handle, block, bytes) == 0 ? bytes : QByteArray("failed");
    }

    // Must stay declared before the reader, which is constructed from it: members are initialised
    // in declaration order.
    MemoryCardSlot slot;
    SimulatedM1Reader reader;
    int handle = 0;
};
} // namespace

class TestM1Reader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aNewCardOpensWithTheFactoryKey()
    {
        Bench bench(M1Card::blank(0x1A2B3C4D));
        QCOMPARE(bench.open(1, factoryKey), 0);
        // Four blocks make a sector, so sector 1 holds blocks 4 to 7 with its trailer in 7, and
        // block 8 already belongs to sector 2.
        QCOMPARE(bench.read(4), QByteArray(16, '\0'));
        // Key A never reads back; the transport bytes and key B do.
        QCOMPARE(bench.read(7).toHex().toUpper(), QByteArray("000000000000FF078069FFFFFFFFFFFF"));
        QCOMPARE(bench.read(8), QByteArray("failed")); // another sector
    }

    void keysAreTwelveHexDigitsAndStayInTheReader()
    {
        Bench bench(M1Card::blank(1));
        // Eleven digits, a twelfth that is not hex and a sector one past the last (15) are each
        // refused; lower case is accepted.
        QCOMPARE(bench.reader.rf_load_key_hex(bench.handle, keyA, 1, QStringLiteral("FFFFFFFFFFF")),
                 1);
        QCOMPARE(
            bench.reader.rf_load_key_hex(bench.handle, keyA, 1, QStringLiteral("FFFFFFFFFFFG")), 1);
        QCOMPARE(bench.reader.rf_load_key_hex(bench.handle, keyA, 16, factoryKey), 1);
        QCOMPARE(
            bench.reader.rf_load_key_hex(bench.handle, keyA, 1, QStringLiteral("ffffffffffff")), 0);
        // The key loaded before rf_exit still authenticates under the new handle, so closing does
        // not clear the reader's keys. The card itself has to be selected again.
        bench.reader.rf_exit(bench.handle);
        bench.handle = bench.reader.rf_init(0, 115200);
        quint32 serial = 0;
        QCOMPARE(bench.reader.rf_card(bench.handle, 1, serial), 0);
        QCOMPARE(serial, quint32(1));
        QCOMPARE(bench.reader.rf_authentication(bench.handle, keyA, 1), 0);
    }

    void aWrongKeyDropsTheCardUntilItIsSelectedAgain()
    {
        Bench bench(M1Card::issued(QStringLiteral("88"), shopKey, 1));
        QCOMPARE(bench.open(1, factoryKey), 1);
        // Loading the right key is not enough, because the failed authentication lost the
        // selection. Only open gets the card back, as it calls rf_card first.
        QCOMPARE(bench.reader.rf_load_key_hex(bench.handle, keyA, 1, shopKey), 0);
        QCOMPARE(bench.reader.rf_authentication(bench.handle, keyA, 1), 1); // not selected
        QCOMPARE(bench.open(1, shopKey), 0);
        QCOMPARE(bench.read(4), QByteArray("0000000000000088"));
    }

    void issuingWritesTheTrailerSoOnlyTheShopKeyOpens()
    {
        Bench bench(M1Card::blank(7));
        QCOMPARE(bench.open(2, factoryKey), 0);
        QCOMPARE(bench.reader.rf_write(bench.handle, 8, "0000000000000012"), 0);
        // The second argument is the serial number: blank(7) matches 7, and the same data checked
        // against serial 8 fails.
        QCOMPARE(bench.reader.rf_check_write(bench.handle, 7, keyA, 8, "0000000000000012"), 0);
        QCOMPARE(bench.reader.rf_check_write(bench.handle, 8, keyA, 8, "0000000000000012"), 1);
        // Block 11 is the trailer of sector 2 (blocks 8 to 11): 12 hex digits of key A, 8 of
        // access bits and 12 of key B, 16 bytes in all.
        QCOMPARE(bench.reader.rf_write_hex(bench.handle, 11,
                                           shopKey + QStringLiteral("ff078069") + factoryKey),
                 0);
        QCOMPARE(bench.reader.rf_halt(bench.handle), 0);
        QCOMPARE(bench.reader.rf_reset(bench.handle, 10), 0);
        QCOMPARE(bench.open(2, factoryKey), 1);
        QCOMPARE(bench.open(2, shopKey), 0);
        QCOMPARE(bench.read(8), QByteArray("0000000000000012"));
        QCOMPARE(bench.slot.card()->m1.keyA(2).toHex().toUpper(), shopKey.toLatin1());
    }

    void theTrailerIsWrittenOnlyInTheOpenSectorAndBlockZeroNever()
    {
        Bench bench(M1Card::blank(7));
        QCOMPARE(bench.open(2, factoryKey), 0);
        // Block 7 is a trailer too, but of sector 1. The next write has the right block and only
        // 18 hex digits, 9 bytes where a block takes 16.
        QCOMPARE(bench.reader.rf_write_hex(bench.handle, 7, shopKey + "ff078069" + factoryKey), 1);
        QCOMPARE(bench.reader.rf_write_hex(bench.handle, 11, shopKey + "ff0780"), 1);
        QCOMPARE(bench.open(0, factoryKey), 0);
        QCOMPARE(bench.reader.rf_write(bench.handle, 0, QByteArray(16, 'x')), 1);
        QCOMPARE(bench.reader.rf_write(bench.handle, 1, QByteArray(16, 'x')), 0);
    }

    void accessBitsThatFailTheirCheckLockTheSector()
    {
        Bench bench(M1Card::blank(7));
        QCOMPARE(bench.open(3, factoryKey), 0);
        // Differs from the factory trailer in one bit, 81 for 80. The write itself succeeds; the
        // damage shows at the next authentication, which fails with the right key, while sector 4
        // still opens.
        QCOMPARE(bench.reader.rf_write_hex(bench.handle, 15, factoryKey + "FF078169" + factoryKey),
                 0);
        QCOMPARE(bench.open(3, factoryKey), 1);
        QCOMPARE(bench.open(4, factoryKey), 0);
    }

    void accessBitsDecideWhichKeyReads()
    {
        // Block 4 readable and writable with key B only; the trailer keeps
        // key B secret, so key B may open the sector.
        M1Card card = M1Card::blank(7);
        card.setBlock(4, "0000000000000088");
        card.setBlock(7, QByteArray::fromHex("FFFFFFFFFFFF6F069969") +
                             QByteArray::fromHex("FFFFFFFFFFFF"));
        // Guards the setup: a trailer that failed its own check would lock the whole sector, and
        // block 4 would then fail for the wrong reason.
        QVERIFY(card.accessValid(1));
        Bench bench(card);
        QCOMPARE(bench.open(1, factoryKey), 0);
        QCOMPARE(bench.read(4), QByteArray("failed"));
        QCOMPARE(bench.read(5), QByteArray(16, '\0'));
        // Key kind 1 is key B. No new rf_card is needed, since a refused read, unlike a refused
        // authentication, leaves the card selected.
        QCOMPARE(bench.reader.rf_load_key_hex(bench.handle, 1, 1, factoryKey), 0);
        QCOMPARE(bench.reader.rf_authentication(bench.handle, 1, 1), 0);
        QCOMPARE(bench.read(4), QByteArray("0000000000000088"));
    }

    void aHaltedCardWakesOnlyForModeOne()
    {
        Bench bench(M1Card::blank(7));
        QCOMPARE(bench.open(1, factoryKey), 0);
        QCOMPARE(bench.reader.rf_halt(bench.handle), 0);
        quint32 serial = 0;
        QCOMPARE(bench.reader.rf_card(bench.handle, 0, serial), 1);
        QCOMPARE(bench.reader.rf_card(bench.handle, 1, serial), 0);
        QCOMPARE(bench.reader.rf_halt(bench.handle), 0);
        // The reset ends the halted state, so mode 0 finds the card that it passed over after the
        // first halt.
        QCOMPARE(bench.reader.rf_reset(bench.handle, 10), 0);
        QCOMPARE(bench.reader.rf_card(bench.handle, 0, serial), 0);
    }

    void noCardAndOtherKindsDoNotAnswer()
    {
        MemoryCardSlot slot;
        SimulatedM1Reader reader(slot);
        const int handle = reader.rf_init(1, 115200);
        quint32 serial = 0;
        QCOMPARE(reader.rf_card(handle, 1, serial), 1);
        slot.put(CardImage::of(devices::Sle4442Card::blank()));
        QCOMPARE(reader.rf_card(handle, 1, serial), 1);
        // A failed open leaves the open reader as it was.
        QCOMPARE(reader.rf_init(1, 9600), -1);
        QCOMPARE(reader.rf_exit(handle), 0);
    }
};

QTEST_GUILESS_MAIN(TestM1Reader)
#include "test_m1_reader.moc"
