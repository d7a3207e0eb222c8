/*
 * Converts between texts and card bytes with plain functions that keep no state. Unusable input is
 * answered with a fallback value or nullopt, so callers must check for these.
 */
#include "devices/CardBytes.h"

namespace devices
{

namespace
{
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
} // namespace

QByteArray factorySecurityCode()
{
    return QByteArray(3, char(0xFF));
}

QString factoryM1Key()
{
    return QStringLiteral("FFFFFFFFFFFF");
}

std::optional<QByteArray> bytesFromHex(const QString& hex, int length)
{
    // The length and every digit are checked first because QByteArray::fromHex silently skips
    // characters that are not hexadecimal and would return fewer bytes.
    if (hex.size() != 2 * length)
        return std::nullopt;
    for (QChar c : hex)
        if (!isHexDigit(c))
            return std::nullopt;
    return QByteArray::fromHex(hex.toLatin1());
}

QByteArray securityCodeBytes(const QString& text)
{
    return bytesFromHex(text.left(6), 3).value_or(factorySecurityCode());
}

int portIndex(const QString& text)
{
    for (int i = 0; i < 4; ++i)
        if (text == QStringLiteral("com%1").arg(i + 1))
            return i;
    return -1;
}

int baudNumber(const QString& text)
{
    // toInt alone would accept "+9600" or surrounding spaces. The `ok` flag then catches an empty
    // or overflowing text.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

std::optional<QString> cardNumberFromBytes(const QByteArray& bytes, int maxLength)
{
    QByteArray number = bytes.left(maxLength);
    // A zero in the first byte gives an empty number, not nullopt.
    const qsizetype end = number.indexOf('\0');
    if (end >= 0)
        number.truncate(end);
    for (char c : number)
        if (uchar(c) < 0x20 || uchar(c) > 0x7E)
            return std::nullopt;
    return QString::fromLatin1(number);
}

QByteArray paddedCardNumber(const QString& number, int width)
{
    // With width 6, "123" becomes "000123" and "1234567" becomes "123456": the excess is cut on
    // the right.
    return number.toLatin1().rightJustified(width, '0', true);
}

} // namespace devices
