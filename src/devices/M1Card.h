#pragma once

#include <QByteArray>
#include <QString>

namespace devices
{

// An M1 (MIFARE Classic 1K) card: a 4-byte serial number and 16 sectors of 4
// blocks of 16 bytes. Block 0 is the maker's block and cannot be written; the
// last block of each sector is its trailer: key A (6 bytes), the access bytes
// (3 bytes and one general-purpose byte) and key B (6 bytes). The access
// bytes say, block by block, which key may read or write what.
struct M1Card {
    static constexpr int sectors = 16;
    static constexpr int blocksPerSector = 4;
    static constexpr int blockSize = 16;
    static constexpr int blocks = sectors * blocksPerSector;

    enum class Key { A, B };

    quint32 serial = 0;
    QByteArray data = QByteArray(blocks * blockSize, '\0');

    // A card as it leaves the factory: the serial and its check byte in block
    // 0, zeroed data blocks, and in every trailer the factory key as key A
    // and key B with the transport access bytes FF 07 80 69.
    static M1Card blank(quint32 serial);
    // A card as the shop issues it: `number` left-padded with "0" to 16
    // characters in block sector x 4, and the sector's key A replaced by
    // `keyA` (12 hex digits).
    static M1Card issued(const QString& number, const QString& keyA, int sector,
                         quint32 serial = 0x1A2B3C4D);

    static int trailerOf(int sector) { return sector * blocksPerSector + 3; }
    static int sectorOf(int block) { return block / blocksPerSector; }
    static bool isBlock(int block) { return block >= 0 && block < blocks; }

    QByteArray block(int number) const;
    void setBlock(int number, const QByteArray& bytes);
    QByteArray keyA(int sector) const;
    QByteArray keyB(int sector) const;

    // False when the access bytes of the sector fail their own inverted copy:
    // such a sector can never be opened again.
    bool accessValid(int sector) const;
    // Whether the key that opened the sector may read or write the block.
    bool mayRead(int block, Key key) const;
    bool mayWrite(int block, Key key) const;

    // The block as the card hands it out: in a trailer, key A always reads as
    // zeros, the access bytes and key B as zeros where they may not be read.
    QByteArray readAs(int block, Key key) const;
    // Writes a block opened with `key`. In a trailer only the parts that key
    // may write change. False when nothing of the block may be written.
    bool writeAs(int block, Key key, const QByteArray& bytes);

    bool operator==(const M1Card&) const = default;

private:
    int condition(int number) const;
    int trailerRights(int sector, int part) const;
};

} // namespace devices
