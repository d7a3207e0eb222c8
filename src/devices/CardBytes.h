#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The small conversions between settings texts, card bytes and card numbers
// that every reader call shares.
namespace devices
{

// The security code every SLE4442 card leaves the factory with.
QByteArray factorySecurityCode();
// The key A and key B of every sector of a new M1 card, as 12 hex digits.
QString factoryM1Key();

// The three bytes of a security code text: its first six characters as three
// hexadecimal pairs, the first pair first. An empty or short text, or a pair
// that is not hexadecimal, gives the factory code.
QByteArray securityCodeBytes(const QString& text);

// Bytes from hexadecimal text of exactly 2 x `length` digits; nullopt otherwise.
std::optional<QByteArray> bytesFromHex(const QString& hex, int length);

// "com1" to "com4" (exact, lower case) give 0 to 3; anything else -1, a port
// no reader answers on.
int portIndex(const QString& text);
// A baud text holding a positive whole number gives that number, anything
// else 0, a rate no reader opens at.
int baudNumber(const QString& text);

// The card number in a number area: the bytes up to the first zero byte,
// never more than `maxLength`. nullopt when one of them is not a printable
// ASCII character (a blank SLE4442 card holds 0xFF bytes there), so no junk
// reaches a card-number box.
std::optional<QString> cardNumberFromBytes(const QByteArray& bytes, int maxLength);

// A card number as it is written onto a card: left-padded with "0" to `width`
// characters, then cut to `width`.
QByteArray paddedCardNumber(const QString& number, int width);

} // namespace devices
