/*
 * Answers the M1 driver calls from the card image in the slot, with m_field tracking how far the
 * dialogue with the card has got. Calls that need a card enter through ready(), the others through
 * begin(), open() or close(). The working order is rf_load_key_hex, rf_card, rf_authentication,
 * then reads and writes. Authentication leaves the opened sector and the key used in m_sector and
 * m_key, which later reads and writes are checked against. Changes to the card end in keep(), and
 * its failure fails the call.
 */
#include "devices/SimulatedM1Reader.h"

#include "devices/CardBytes.h"

namespace devices
{

namespace
{
constexpr int keyLength = 6;

// Bounds the index into m_keys, which has two slots per sector: mode 0 is key A, mode 1 is key B.
bool validKey(int mode, int sector)
{
    return (mode == 0 || mode == 1) && sector >= 0 && sector < M1Card::sectors;
}
} // namespace

SimulatedM1Reader::SimulatedM1Reader(CardSlot& slot, int baud) : SimulatedReader(slot, baud) {}

bool SimulatedM1Reader::ready(const QString& call, int handle)
{
    if (!begin(call, handle))
        return false;
    if (card() && card()->isM1())
        return true;
    // With no M1 card on the reader the selection is lost, so the next M1 card has to go through
    // rf_card first.
    m_field = Field::Idle;
    return false;
}

int SimulatedM1Reader::rf_init(int port, int baud)
{
    return open(QStringLiteral("rf_init"), port, baud);
}

int SimulatedM1Reader::rf_exit(int handle)
{
    return close(QStringLiteral("rf_exit"), handle);
}

int SimulatedM1Reader::rf_get_status(int handle, QByteArray& status)
{
    if (!begin(QStringLiteral("rf_get_status"), handle))
        return failed;
    status = QByteArrayLiteral("hypos simulated M1 reader");
    return done;
}

int SimulatedM1Reader::rf_load_key_hex(int handle, int mode, int sector, const QString& keyHex)
{
    const auto key = bytesFromHex(keyHex, keyLength);
    // begin() is evaluated before the arguments are judged, so a call with a bad key text is still
    // recorded. No card is needed to load a key.
    if (!begin(QStringLiteral("rf_load_key_hex"), handle) || !validKey(mode, sector) || !key)
        return failed;
    // The A keys fill the first half of the array and the B keys the second: mode 1, sector 2
    // lands at index sectors + 2. Loading again replaces the earlier key.
    m_keys[size_t(mode * M1Card::sectors + sector)] = *key;
    return done;
}

int SimulatedM1Reader::rf_card(int handle, int mode, quint32& serial)
{
    // A halted card answers mode 1 alone. From the other states any mode selects, and an open
    // sector is closed by it because the field falls back to Selected.
    if (!ready(QStringLiteral("rf_card"), handle) || (m_field == Field::Halted && mode != 1))
        return failed;
    m_field = Field::Selected;
    serial = chip().serial;
    return done;
}

bool SimulatedM1Reader::authenticate(int mode, int sector)
{
    // A mode or sector out of range becomes an empty key instead of an array access, and so ends
    // in the same failure branch as a key that was never loaded.
    const auto& key = validKey(mode, sector) ? m_keys[size_t(mode * M1Card::sectors + sector)]
                                             : std::optional<QByteArray>();
    const M1Card::Key which = mode == 0 ? M1Card::Key::A : M1Card::Key::B;
    // An already open card may move on to another sector without a new rf_card. The test for an
    // empty key must come before *key is compared.
    if ((m_field != Field::Selected && m_field != Field::Open) || !key ||
        !chip().accessValid(sector) ||
        *key != (which == M1Card::Key::A ? chip().keyA(sector) : chip().keyB(sector))) {
        m_field = Field::Idle;
        return false;
    }
    m_field = Field::Open;
    m_sector = sector;
    m_key = which;
    return true;
}

int SimulatedM1Reader::rf_authentication(int handle, int mode, int sector)
{
    return ready(QStringLiteral("rf_authentication"), handle) && authenticate(mode, sector)
               ? done
               : failed;
}

bool SimulatedM1Reader::openFor(int block) const
{
    // isBlock() goes first so that sectorOf() is asked about valid block numbers alone. Opening
    // one sector gives no access to another.
    return m_field == Field::Open && M1Card::isBlock(block) && M1Card::sectorOf(block) == m_sector;
}

int SimulatedM1Reader::rf_read(int handle, int block, QByteArray& bytes)
{
    if (!ready(QStringLiteral("rf_read"), handle) || !openFor(block) ||
        !chip().mayRead(block, m_key))
        return failed;
    bytes = chip().readAs(block, m_key);
    return done;
}

int SimulatedM1Reader::write(const QString& call, int handle, int block,
                             const std::optional<QByteArray>& bytes)
{
    // Bytes beyond one block are cut off, while a shorter input or hex text that did not convert
    // (nullopt) is refused before the card is touched.
    if (!ready(call, handle) || !openFor(block) || !bytes || bytes->size() < M1Card::blockSize ||
        !chip().writeAs(block, m_key, bytes->left(M1Card::blockSize)))
        return failed;
    return keep() ? done : failed;
}

int SimulatedM1Reader::rf_write(int handle, int block, const QByteArray& bytes)
{
    // A torn write: the card took other bytes than it was sent, yet answered.
    if (failing(QStringLiteral("rf_write_torn")) && bytes.size() >= M1Card::blockSize) {
        QByteArray torn = bytes.left(M1Card::blockSize);
        // Inverting the last byte guarantees a difference from what was sent: 0x5A is stored as
        // 0xA5. The torn block passes the same checks in write() as a normal one.
        torn[M1Card::blockSize - 1] = char(~torn[M1Card::blockSize - 1]);
        return write(QStringLiteral("rf_write"), handle, block, torn);
    }
    return write(QStringLiteral("rf_write"), handle, block, bytes);
}

int SimulatedM1Reader::rf_write_hex(int handle, int block, const QString& hex)
{
    return write(QStringLiteral("rf_write_hex"), handle, block,
                 bytesFromHex(hex, M1Card::blockSize));
}

int SimulatedM1Reader::rf_check_write(int handle, quint32 serial, int mode, int block,
                                      const QByteArray& bytes)
{
    // The order matters: a wrong serial fails before authenticate() and leaves the field state
    // alone, and m_key is set by authenticate() before mayRead() uses it. Once authenticated, the
    // block's sector stays open, even when the comparison then fails.
    if (!ready(QStringLiteral("rf_check_write"), handle) || !M1Card::isBlock(block) ||
        chip().serial != serial || !authenticate(mode, M1Card::sectorOf(block)) ||
        !chip().mayRead(block, m_key))
        return failed;
    return chip().readAs(block, m_key) == bytes.left(M1Card::blockSize) ? done : failed;
}

int SimulatedM1Reader::rf_halt(int handle)
{
    if (!ready(QStringLiteral("rf_halt"), handle) ||
        (m_field != Field::Selected && m_field != Field::Open))
        return failed;
    m_field = Field::Halted;
    return done;
}

int SimulatedM1Reader::rf_reset(int handle, int ms)
{
    if (!begin(QStringLiteral("rf_reset"), handle))
        return failed;
    // Needs no card and does not use ms. A halted card can be selected in any mode after this, but
    // a sector must be authenticated again.
    endSession();
    return done;
}

int SimulatedM1Reader::rf_beep(int handle, int ms)
{
    if (!begin(QStringLiteral("rf_beep"), handle))
        return failed;
    ++m_beeps;
    return done;
}

} // namespace devices
