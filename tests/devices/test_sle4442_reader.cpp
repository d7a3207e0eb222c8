/*
 * Checks a simulated SLE4442 reader: opening it, presenting the three-byte code, the try counter,
 * reads and writes, and faults injected on purpose. Bench couples one slot with one reader and
 * opens it on the first port. Card calls go through the handle, and a write also needs csc_4442 to
 * have accepted the code since the card was last powered up or put on. Counter, code and memory
 * belong to the card in the slot, whereas the accepted state ends when the handle is closed or the
 * card is changed.
 */
#include "devices/SimulatedSle4442Reader.h"

#include <QtTest>

using devices::CardImage;
using devices::MemoryCardSlot;
using devices::SimulatedSle4442Reader;
using devices::Sle4442Card;

namespace
{
const QByteArray shopCode = QByteArray::fromHex("A1B2C3");
const QByteArray wrongCode = QByteArray::fromHex("010203");

// A reader with a card on it, opened on com1.
struct Bench {
    explicit Bench(const Sle4442Card& card) : slot(CardImage::of(card)), reader(slot)
    {
        handle = reader.auto_init(0, 9600);
    }
    int present(const QByteArray& code) { return reader.csc_4442(handle, 3, code); }
    // The start value 99 lies outside the counter's 0 to 3, so a call that reports success without
    // filling it is noticed; -1 marks a refused call.
    int counter()
    {
        quint8 value = 99;
        return reader.rsct_4442(handle, value) == 0 ? value : -1;
    }
    // Looks at the card past the reader, so a test can tell where the count is kept.
    int cardCounter() { return slot.card()->sle4442.counter; }

    // Declared before the reader because the reader is constructed from it.
    MemoryCardSlot slot;
    SimulatedSle4442Reader reader;
    int handle = 0;
};
} // namespace

class TestSle4442Reader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnlyOnItsPortsAndBaud_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("baud");
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<bool>("opens");
        // Port indexes start at 0, so com1 is 0 and com4 is 3.
        QTest::newRow("com1 9600") << 0 << 9600 << true << true;
        QTest::newRow("com4 9600") << 3 << 9600 << true << true;
        QTest::newRow("no port index") << -1 << 9600 << true << false;
        QTest::newRow("other baud") << 0 << 115200 << true << false;
        QTest::newRow("unplugged") << 0 << 9600 << false << false;
    }
    void opensOnlyOnItsPortsAndBaud()
    {
        QFETCH(int, port);
        QFETCH(int, baud);
        QFETCH(bool, plugged);
        QFETCH(bool, opens);
        MemoryCardSlot slot;
        SimulatedSle4442Reader reader(slot);
        reader.setPlugged(plugged);
        const int handle = reader.auto_init(port, baud);
        QCOMPARE(handle > 0, opens);
        // Closing a handle that never opened is harmless.
        reader.ic_exit(handle);
        // Holds for each row, those that opened included: the handle has been closed and the slot
        // is empty.
        QCOMPARE(reader.chk_4442(handle) == 0, false);
    }

    void rightCodeFillsTheCounterWrongCodeSpendsATry()
    {
        Bench bench(Sle4442Card::issued(QStringLiteral("1"), shopCode));
        QCOMPARE(bench.present(wrongCode), 1);
        QCOMPARE(bench.counter(), 2);
        QCOMPARE(bench.cardCounter(), 2); // kept on the card, not in the reader
        QCOMPARE(bench.present(wrongCode), 1);
        QCOMPARE(bench.counter(), 1);
        // The right code refills the counter from 1 straight to 3; it does not just give one try
        // back.
        QCOMPARE(bench.present(shopCode), 0);
        QCOMPARE(bench.counter(), 3);
    }

    void threeWrongCodesLockTheCardForGood()
    {
        Bench bench(Sle4442Card::issued(QStringLiteral("1"), shopCode));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(bench.present(wrongCode), 1);
        QCOMPARE(bench.counter(), 0);
        // At 0 even the right code is refused, so presenting codes can't bring the card back.
        QCOMPARE(bench.present(shopCode), 1);
        QCOMPARE(bench.counter(), 0);
        // Still readable, never writable again.
        QByteArray bytes;
        // An issued card keeps its number from address 32 on, padded to 15 digits: 1 becomes
        // fourteen zeros and a 1.
        QCOMPARE(bench.reader.srd_4442(bench.handle, 32, 15, bytes), 0);
        QCOMPARE(bytes, QByteArray("000000000000001"));
        QCOMPARE(bench.reader.swr_4442(bench.handle, 32, 1, "9"), 1);
    }

    void codeReadBackAndWritesNeedTheCodeInThisPowerSession()
    {
        Bench bench(Sle4442Card::blank());
        QByteArray code;
        // Before the code is accepted this call still returns 0 but delivers three zero bytes, so
        // the return value alone does not tell whether the real code was read.
        QCOMPARE(bench.reader.rsc_4442(bench.handle, 3, code), 0);
        QCOMPARE(code, QByteArray(3, '\0'));
        QCOMPARE(bench.reader.swr_4442(bench.handle, 32, 2, "12"), 1);

        // FF FF FF is the code of a blank card; once accepted, the same read-back and write give
        // the true code and succeed.
        QCOMPARE(bench.present(QByteArray(3, char(0xFF))), 0);
        QCOMPARE(bench.reader.rsc_4442(bench.handle, 3, code), 0);
        QCOMPARE(code, QByteArray(3, char(0xFF)));
        QCOMPARE(bench.reader.swr_4442(bench.handle, 32, 2, "12"), 0);
        QCOMPARE(bench.reader.wsc_4442(bench.handle, 3, shopCode), 0);
        // Read from the slot, so these checks prove that the new code and the bytes reached the
        // card.
        QCOMPARE(bench.slot.card()->sle4442.code, shopCode);
        QCOMPARE(bench.slot.card()->sle4442.memory.mid(32, 2), QByteArray("12"));

        // Closing powers the card down.
        bench.reader.ic_exit(bench.handle);
        bench.handle = bench.reader.auto_init(0, 9600);
        QCOMPARE(bench.reader.swr_4442(bench.handle, 32, 2, "34"), 1);
        QCOMPARE(bench.present(QByteArray(3, char(0xFF))), 1); // the code is the shop's now
    }

    void aSwappedCardIsNotVerifiedUnderAnOpenHandle()
    {
        Bench bench(Sle4442Card::blank());
        QCOMPARE(bench.present(QByteArray(3, char(0xFF))), 0);
        bench.slot.put(CardImage::of(Sle4442Card::blank())); // same kind of card, put on anew
        // The new card has the same code and the handle stayed open, yet the write is refused
        // until the code is presented to this card as well.
        QCOMPARE(bench.reader.swr_4442(bench.handle, 32, 1, "1"), 1);
        bench.slot.take();
        QCOMPARE(bench.reader.chk_4442(bench.handle), 1);
    }

    void protectedBytesAndMemoryBounds()
    {
        Bench bench(Sle4442Card::blank());
        QCOMPARE(bench.present(QByteArray(3, char(0xFF))), 0);
        // One protected byte is enough to refuse the whole range: 2 to 5 fails, 4 to 7 passes.
        QCOMPARE(bench.reader.swr_4442(bench.handle, 2, 4, "abcd"), 1); // bytes 2, 3 protected
        QCOMPARE(bench.reader.swr_4442(bench.handle, 4, 4, "abcd"), 0);
        QByteArray bytes;
        // The memory has 256 bytes: 250 + 6 ends exactly at the limit, 250 + 7 = 257 runs past it.
        QCOMPARE(bench.reader.srd_4442(bench.handle, 250, 6, bytes), 0);
        QCOMPARE(bench.reader.srd_4442(bench.handle, 250, 7, bytes), 1);
    }

    void onlyAnSle4442CardPassesTheTypeCheck()
    {
        // One handle stays open while three cards take turns, so the type is checked against the
        // slot at each call and not just on opening.
        MemoryCardSlot slot(CardImage::ofOtherKind(QStringLiteral("SLE4428")));
        SimulatedSle4442Reader reader(slot);
        const int handle = reader.auto_init(0, 9600);
        QCOMPARE(reader.chk_4442(handle), 1);
        QCOMPARE(reader.csc_4442(handle, 3, QByteArray(3, char(0xFF))), 1);
        slot.put(CardImage::of(devices::M1Card::blank(1)));
        QCOMPARE(reader.chk_4442(handle), 1);
        slot.put(CardImage::of(Sle4442Card::blank()));
        QCOMPARE(reader.chk_4442(handle), 0);
    }

    void injectedFaultsFailWithoutEffect()
    {
        Bench bench(Sle4442Card::issued(QStringLiteral("1"), shopCode));
        bench.reader.failCall(QStringLiteral("csc_4442"));
        QCOMPARE(bench.present(shopCode), 1);
        // The injected failure stops the call before the card sees a code, so no try is spent and
        // the counter is still 3.
        QCOMPARE(bench.counter(), 3);
        bench.reader.clearFaults();
        // With this fault rsc_4442 reports success but delivers bytes other than the code, the
        // case that only a comparison can catch.
        bench.reader.failCall(QStringLiteral("rsc_4442_other"));
        QCOMPARE(bench.present(shopCode), 0);
        QByteArray code;
        QCOMPARE(bench.reader.rsc_4442(bench.handle, 3, code), 0);
        QVERIFY(code != shopCode);
        // Faults named by the card image itself.
        CardImage image = CardImage::of(Sle4442Card::blank());
        // The fault travels with the image and takes effect once the card is in the slot, without
        // a failCall on the reader.
        image.faults.insert(QStringLiteral("srd_4442"));
        bench.slot.put(image);
        QByteArray bytes;
        QCOMPARE(bench.reader.srd_4442(bench.handle, 32, 15, bytes), 1);
    }
};

QTEST_GUILESS_MAIN(TestSle4442Reader)
#include "test_sle4442_reader.moc"
