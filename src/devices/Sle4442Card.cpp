/*
 * Holds the card's own rules: what a blank or issued card contains, how tries are counted and
 * which bytes accept a write. Verification is not checked here, so callers must do that before
 * write().
 */
#include "devices/Sle4442Card.h"

#include "devices/CardBytes.h"

namespace devices
{

namespace
{
constexpr int numberAddress = 32;
constexpr int numberLength = 15;
} // namespace

Sle4442Card Sle4442Card::blank()
{
    Sle4442Card card;
    card.memory.replace(0, 4, QByteArray::fromHex("A2131091"));
    card.code = factorySecurityCode();
    return card;
}

Sle4442Card Sle4442Card::issued(const QString& number, const QByteArray& code)
{
    Sle4442Card card = blank();
    card.memory.replace(numberAddress, numberLength, paddedCardNumber(number, numberLength));
    card.code = code;
    return card;
}

bool Sle4442Card::present(const QByteArray& candidate)
{
    if (counter <= 0)
        return false;
    // The try is spent before comparing: from 3, a wrong code leaves 2, and a right one then
    // restores 3.
    --counter;
    if (candidate != code)
        return false;
    counter = fullCounter;
    return true;
}

bool Sle4442Card::inMemory(int address, int length) const
{
    return address >= 0 && length > 0 && address + length <= memorySize;
}

bool Sle4442Card::write(int address, const QByteArray& bytes)
{
    if (!inMemory(address, int(bytes.size())))
        return false;
    // The whole range is checked before anything changes. For 4 bytes at address 30, bits 30 and
    // 31 are tested and bytes 32 and 33 are free.
    for (int at = address; at < address + bytes.size() && at < protectedArea; ++at)
        if (!(protection & (1u << at)))
            return false;
    memory.replace(address, bytes.size(), bytes);
    return true;
}

} // namespace devices
