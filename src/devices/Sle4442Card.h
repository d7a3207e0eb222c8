#pragma once

#include <QByteArray>
#include <QString>

namespace devices
{

// An SLE4442 memory card as the chip keeps it: 256 bytes of main memory, the
// protection bits of its first 32 bytes, and the security memory with the
// 3-byte security code and the error counter. Whether the code was presented
// in this power session is the reader's business, not the card's.
struct Sle4442Card {
    static constexpr int memorySize = 256;
    static constexpr int protectedArea = 32;
    static constexpr int fullCounter = 3;

    QByteArray memory = QByteArray(memorySize, char(0xFF));
    // Bit n set: byte n (0 to 31) may still be written. A cleared bit is
    // never set again.
    quint32 protection = 0xFFFFFFF0;
    QByteArray code = QByteArray(3, char(0xFF));
    // Presentations left (0 to 3); 0 locks the card for good: it can still be
    // read but never verified or written again.
    int counter = fullCounter;

    // A card as it leaves the factory: the maker's bytes at 0 to 3, 0xFF
    // everywhere else, the factory code and a full counter.
    static Sle4442Card blank();
    // A card as the shop issues it: `number` left-padded with "0" to 15
    // characters at address 32, and the shop's code.
    static Sle4442Card issued(const QString& number, const QByteArray& code);

    // One presentation of a code: a locked card refuses it; otherwise one try
    // is spent and, when the code matches, the counter is full again.
    bool present(const QByteArray& candidate);
    bool inMemory(int address, int length) const;
    // Writes main memory; false when the range leaves it or touches a
    // protected byte (then nothing is written).
    bool write(int address, const QByteArray& bytes);

    bool operator==(const Sle4442Card&) const = default;
};

} // namespace devices
