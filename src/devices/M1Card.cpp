/*
 * Models the memory of an M1 card and the access rules that its sector trailers impose. All
 * content lies in one byte array that block and setBlock slice without checking rights, which is
 * how blank and issued build cards. Reads and writes made with a key go by mayRead, mayWrite,
 * readAs and writeAs, which look up the sector's stored access bits in the rights tables. A change
 * to a trailer therefore takes effect on the next call.
 */
#include "devices/M1Card.h"

#include "devices/CardBytes.h"

namespace devices
{

namespace
{
constexpr int keyALength = 6;
constexpr int accessAt = 6;
constexpr int accessLength = 4;
constexpr int keyBAt = 10;

// Rights as bits: which key may do a thing.
constexpr int byA = 1;
constexpr int byB = 2;
constexpr int byAB = byA | byB;

// Data blocks by access condition C1 C2 C3 (as a number 0 to 7).
constexpr int dataRead[8] = {byAB, byAB, byAB, byB, byAB, byB, byAB, 0};
// Condition 6 (110), for example, lets both keys read but only key B write, while 7 (111) shuts
// the block to both.
constexpr int dataWrite[8] = {byAB, 0, 0, byB, byB, 0, byB, 0};

// Trailer parts by access condition: key A write, access bytes read, access
// bytes write, key B read, key B write.
enum TrailerPart { keyAWrite, accessRead, accessWrite, keyBRead, keyBWrite };
constexpr int trailer[8][5] = {
    {byA, byA, 0, byA, byA},   // 000
    {byA, byA, byA, byA, byA}, // 001, the transport setting
    {0, byA, 0, byA, 0},       // 010
    {byB, byAB, byB, 0, byB},  // 011
    {byB, byAB, 0, 0, byB},    // 100
    {0, byAB, byB, 0, 0},      // 101
    {0, byAB, 0, 0, 0},        // 110
    {0, byAB, 0, 0, 0},        // 111
};

int bit(int byte, int at)
{
    return (byte >> at) & 1;
}

int keyBit(M1Card::Key key)
{
    return key == M1Card::Key::A ? byA : byB;
}

// Decodes to condition 0 for the three data blocks and 1 (001) for the trailer: in bytes 7 and 8,
// 07 and 80, the only condition bit set is the top bit of 80, which is C3 of block 3.
const QByteArray transportAccess = QByteArray::fromHex("FF078069");
} // namespace

M1Card M1Card::blank(quint32 serial)
{
    M1Card card;
    card.serial = serial;
    QByteArray maker(blockSize, '\0');
    // Lowest byte first: serial 0x1A2B3C4D is stored as 4D 3C 2B 1A.
    for (int i = 0; i < 4; ++i)
        maker[i] = char((serial >> (8 * i)) & 0xFF);
    // The XOR of the four serial bytes; for 4D 3C 2B 1A it is 40.
    maker[4] = char(maker[0] ^ maker[1] ^ maker[2] ^ maker[3]);
    maker.replace(5, 3, QByteArray::fromHex("080400"));
    card.setBlock(0, maker);
    const QByteArray key = QByteArray::fromHex(factoryM1Key().toLatin1());
    for (int s = 0; s < sectors; ++s)
        card.setBlock(trailerOf(s), key + transportAccess + key);
    return card;
}

M1Card M1Card::issued(const QString& number, const QString& keyA, int sector, quint32 serial)
{
    M1Card card = blank(serial);
    card.setBlock(sector * blocksPerSector, paddedCardNumber(number, blockSize));
    QByteArray trailer = card.block(trailerOf(sector));
    // Only key A changes; the access bytes and key B stay as blank set them. The key is cut or
    // zero-padded to 6 bytes so that the trailer keeps its layout.
    trailer.replace(0, keyALength,
                    QByteArray::fromHex(keyA.toLatin1()).leftJustified(6, '\0', true));
    card.setBlock(trailerOf(sector), trailer);
    return card;
}

QByteArray M1Card::block(int number) const
{
    return data.mid(number * blockSize, blockSize);
}

void M1Card::setBlock(int number, const QByteArray& bytes)
{
    // Cutting or padding to exactly 16 bytes keeps the following blocks at their offsets. The
    // number must satisfy isBlock, as it is not checked here.
    data.replace(number * blockSize, blockSize, bytes.leftJustified(blockSize, '\0', true));
}

QByteArray M1Card::keyA(int sector) const
{
    return block(trailerOf(sector)).left(keyALength);
}

QByteArray M1Card::keyB(int sector) const
{
    return block(trailerOf(sector)).mid(keyBAt, keyALength);
}

bool M1Card::accessValid(int sector) const
{
    const QByteArray t = block(trailerOf(sector));
    const int b6 = uchar(t[6]), b7 = uchar(t[7]), b8 = uchar(t[8]);
    for (int i = 0; i < 4; ++i) {
        // Each condition bit is stored twice, once inverted, so the two copies must differ: C1 in
        // the high half of byte 7 against the low half of byte 6, C2 in the low half of byte 8
        // against the high half of byte 6, C3 in the high half of byte 8 against the low half of
        // byte 7.
        const bool c1 = bit(b7, 4 + i) != bit(b6, i);
        const bool c2 = bit(b8, i) != bit(b6, 4 + i);
        const bool c3 = bit(b8, 4 + i) != bit(b7, i);
        if (!(c1 && c2 && c3))
            return false;
    }
    return true;
}

int M1Card::condition(int number) const
{
    const QByteArray t = block(trailerOf(sectorOf(number)));
    // The position in the sector, 0 to 3, selects the bit column; 3 is the trailer itself.
    const int i = number % blocksPerSector;
    const int b7 = uchar(t[7]), b8 = uchar(t[8]);
    return bit(b7, 4 + i) << 2 | bit(b8, i) << 1 | bit(b8, 4 + i);
}

int M1Card::trailerRights(int sector, int part) const
{
    return trailer[condition(trailerOf(sector))][part];
}

bool M1Card::mayRead(int block, Key key) const
{
    const int sector = sectorOf(block);
    if (!accessValid(sector))
        return false;
    // Where key B can be read it is plain data, and opens nothing.
    if (key == Key::B && (trailerRights(sector, keyBRead) & byA))
        return false;
    // A trailer counts as readable when its access bytes are; readAs then blanks the parts that
    // this key may not see.
    if (block == trailerOf(sector))
        return trailerRights(sector, accessRead) & keyBit(key);
    return dataRead[condition(block)] & keyBit(key);
}

bool M1Card::mayWrite(int block, Key key) const
{
    const int sector = sectorOf(block);
    if (block == 0 || !accessValid(sector))
        return false;
    // The same rule as in mayRead. Under the transport setting key A can read key B, so key B
    // writes nothing, although dataWrite[0] names both keys.
    if (key == Key::B && (trailerRights(sector, keyBRead) & byA))
        return false;
    if (block == trailerOf(sector)) {
        // One writable part is enough here; writeAs sorts out which parts really change.
        for (int part : {keyAWrite, accessWrite, keyBWrite})
            if (trailerRights(sector, part) & keyBit(key))
                return true;
        return false;
    }
    return dataWrite[condition(block)] & keyBit(key);
}

// Masks but does not refuse: whether the block may be read at all is mayRead's answer.
QByteArray M1Card::readAs(int block, Key key) const
{
    QByteArray bytes = this->block(block);
    const int sector = sectorOf(block);
    if (block != trailerOf(sector))
        return bytes;
    bytes.replace(0, keyALength, QByteArray(keyALength, '\0'));
    if (!(trailerRights(sector, accessRead) & keyBit(key)))
        bytes.replace(accessAt, accessLength, QByteArray(accessLength, '\0'));
    if (!(trailerRights(sector, keyBRead) & keyBit(key)))
        bytes.replace(keyBAt, keyALength, QByteArray(keyALength, '\0'));
    return bytes;
}

bool M1Card::writeAs(int block, Key key, const QByteArray& bytes)
{
    if (!mayWrite(block, key))
        return false;
    const int sector = sectorOf(block);
    const QByteArray incoming = bytes.leftJustified(blockSize, '\0', true);
    if (block != trailerOf(sector)) {
        setBlock(block, incoming);
        return true;
    }
    // Every part is judged by the rights the trailer had before this write.
    QByteArray merged = this->block(block);
    const auto take = [&](int part, int at, int length) {
        // A part this key may not write keeps its old bytes and the call still succeeds. With
        // trailer condition 4 (100), key B replaces both keys while the access bytes stay.
        if (trailerRights(sector, part) & keyBit(key))
            merged.replace(at, length, incoming.mid(at, length));
    };
    take(keyAWrite, 0, keyALength);
    take(accessWrite, accessAt, accessLength);
    take(keyBWrite, keyBAt, keyALength);
    // The new access bytes are stored as given. If their inverted copies do not match, accessValid
    // fails from then on and the sector refuses every read and write by key.
    setBlock(block, merged);
    return true;
}

} // namespace devices
