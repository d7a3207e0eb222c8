#include "sms/Pdu.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace sms::pdu
{

namespace
{

constexpr int singlePartUnits = 70;
constexpr int partUnits = 67;

// The default alphabet, code by code; 0x1B is the escape.
const char16_t defaultAlphabet[128] = {
    u'@', u'£', u'$', u'¥', u'è', u'é', u'ù', u'ì', u'ò', u'Ç',  u'\n', u'Ø', u'ø',    u'\r', u'Å',
    u'å', u'Δ', u'_', u'Φ', u'Γ', u'Λ', u'Ω', u'Π', u'Ψ', u'Σ',  u'Θ',  u'Ξ', u'\x1B', u'Æ',  u'æ',
    u'ß', u'É', u' ', u'!', u'"', u'#', u'¤', u'%', u'&', u'\'', u'(',  u')', u'*',    u'+',  u',',
    u'-', u'.', u'/', u'0', u'1', u'2', u'3', u'4', u'5', u'6',  u'7',  u'8', u'9',    u':',  u';',
    u'<', u'=', u'>', u'?', u'¡', u'A', u'B', u'C', u'D', u'E',  u'F',  u'G', u'H',    u'I',  u'J',
    u'K', u'L', u'M', u'N', u'O', u'P', u'Q', u'R', u'S', u'T',  u'U',  u'V', u'W',    u'X',  u'Y',
    u'Z', u'Ä', u'Ö', u'Ñ', u'Ü', u'§', u'¿', u'a', u'b', u'c',  u'd',  u'e', u'f',    u'g',  u'h',
    u'i', u'j', u'k', u'l', u'm', u'n', u'o', u'p', u'q', u'r',  u's',  u't', u'u',    u'v',  u'w',
    u'x', u'y', u'z', u'ä', u'ö', u'ñ', u'ü', u'à'};

char16_t escaped(int code)
{
    switch (code) {
    case 0x0A:
        return u'\f';
    case 0x14:
        return u'^';
    case 0x28:
        return u'{';
    case 0x29:
        return u'}';
    case 0x2F:
        return u'\\';
    case 0x3C:
        return u'[';
    case 0x3D:
        return u'~';
    case 0x3E:
        return u']';
    case 0x40:
        return u'|';
    case 0x65:
        return u'€';
    default:
        return defaultAlphabet[code]; // an unknown escape shows its base character
    }
}

QString hexOctet(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// Reads a PDU octet by octet; any read past the end marks it broken.
class Reader
{
public:
    explicit Reader(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    int octet()
    {
        if (m_at >= m_bytes.size()) {
            m_broken = true;
            return 0;
        }
        return quint8(m_bytes.at(m_at++));
    }
    QByteArray take(int count)
    {
        if (count < 0 || m_at + count > m_bytes.size()) {
            m_broken = true;
            return {};
        }
        QByteArray part = m_bytes.mid(m_at, count);
        m_at += count;
        return part;
    }
    // Semi-octet digits, each octet low half first; an "F" filler ends them.
    QString digits(int octets)
    {
        QString out;
        for (const char byte : take(octets)) {
            for (const int half : {quint8(byte) & 0x0F, quint8(byte) >> 4}) {
                if (half == 0x0F)
                    return out;
                out += QChar(half < 10 ? u'0' + half : u'A' + half - 10);
            }
        }
        return out;
    }
    bool broken() const { return m_broken; }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
    bool m_broken = false;
};

QString centreOf(Reader& in)
{
    const int length = in.octet();
    if (length == 0)
        return {};
    in.octet(); // type of address
    return shownNumber(in.digits(length - 1));
}

QString addressOf(Reader& in)
{
    const int digitCount = in.octet();
    const int type = in.octet();
    const int octets = (digitCount + 1) / 2;
    if ((type & 0x70) == 0x50) // alphanumeric sender
        return Unpack7Bit(in.take(octets), digitCount * 4 / 7);
    return shownNumber(in.digits(octets).left(digitCount));
}

// The seven octets of a time stamp; the zone is not shown.
QString timeOf(Reader& in, QChar dateSeparator)
{
    const QString d = in.digits(7);
    if (d.size() < 12)
        return {};
    return d.mid(0, 2) + dateSeparator + d.mid(2, 2) + dateSeparator + d.mid(4, 2) +
           QLatin1Char(' ') + d.mid(6, 2) + QLatin1Char(':') + d.mid(8, 2) + QLatin1Char(':') +
           d.mid(10, 2);
}

enum class Alphabet { Gsm7, Eight, Ucs2 };

Alphabet alphabetOf(int dcs)
{
    if ((dcs & 0xC0) == 0x00 || (dcs & 0xC0) == 0x40) {
        switch ((dcs >> 2) & 0x03) {
        case 0:
            return Alphabet::Gsm7;
        case 2:
            return Alphabet::Ucs2;
        default:
            return Alphabet::Eight;
        }
    }
    if ((dcs & 0xF0) == 0xF0)
        return (dcs & 0x04) ? Alphabet::Eight : Alphabet::Gsm7;
    if ((dcs & 0xF0) == 0xE0)
        return Alphabet::Ucs2;
    if ((dcs & 0xF0) == 0xC0 || (dcs & 0xF0) == 0xD0)
        return Alphabet::Gsm7;
    return Alphabet::Eight;
}

QString userText(Reader& in, int firstOctet, int dcs)
{
    const int length = in.octet();
    const bool header = firstOctet & 0x40;
    const Alphabet alphabet = alphabetOf(dcs);
    if (alphabet == Alphabet::Gsm7) {
        // The length counts septets; a header is followed by fill bits up to
        // the next septet boundary.
        const QByteArray data = in.take((length * 7 + 7) / 8);
        const int headerOctets = header && !data.isEmpty() ? quint8(data.at(0)) + 1 : 0;
        return Unpack7Bit(data, length, (headerOctets * 8 + 6) / 7);
    }
    QByteArray data = in.take(length);
    if (header && !data.isEmpty())
        data.remove(0, quint8(data.at(0)) + 1);
    if (alphabet != Alphabet::Ucs2 || data.size() % 2 != 0)
        return {};
    return UCS2HexToText(QString::fromLatin1(data.toHex()));
}

std::optional<QByteArray> bytesOf(const QString& pduHex)
{
    return HexToBytes(pduHex.trimmed());
}

} // namespace

int CountChars(const QString& text)
{
    return int(text.size());
}

int ChunkEnd(const QString& text, int from)
{
    int end = std::min(from + partUnits, int(text.size()));
    if (end < text.size() && end > from + 1 && text.at(end - 1).isHighSurrogate())
        --end;
    return end;
}

QStringList splitParts(const QString& text)
{
    if (CountChars(text) <= singlePartUnits)
        return {text};
    QStringList parts;
    for (int at = 0; at < text.size();) {
        const int end = ChunkEnd(text, at);
        parts << text.mid(at, end - at);
        at = end;
    }
    return parts;
}

QString TextToUCS2Hex(const QString& text)
{
    QString hex;
    hex.reserve(text.size() * 4);
    for (const QChar unit : text)
        hex += QStringLiteral("%1").arg(unit.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return hex;
}

QString UCS2HexToText(const QString& hex)
{
    QString digits = hex;
    digits.remove(QLatin1Char(' '));
    if (digits.size() % 4 != 0)
        return {};
    QString text;
    for (qsizetype at = 0; at < digits.size(); at += 4) {
        bool ok = false;
        const ushort unit = digits.mid(at, 4).toUShort(&ok, 16);
        if (!ok)
            return {};
        text += QChar(unit);
    }
    return text;
}

std::optional<QByteArray> HexToBytes(const QString& hex)
{
    static const QRegularExpression hexDigits(QStringLiteral("^(?:[0-9A-Fa-f]{2})*$"));
    if (!hexDigits.match(hex).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(hex.toLatin1());
}

QString SwapSemiOctets(const QString& digits)
{
    QString padded = digits;
    if (padded.size() % 2 != 0)
        padded += QLatin1Char('F');
    QString swapped;
    for (qsizetype at = 0; at < padded.size(); at += 2)
        swapped += padded.at(at + 1) + QString(padded.at(at));
    return swapped;
}

QString Unpack7Bit(const QByteArray& bytes, int septets, int skip)
{
    QString text;
    bool escape = false;
    for (int i = skip; i < septets; ++i) {
        const int bit = i * 7;
        const int byte = bit / 8;
        if (byte >= bytes.size())
            break;
        int value = quint8(bytes.at(byte)) >> (bit % 8);
        if (bit % 8 > 1 && byte + 1 < bytes.size())
            value |= quint8(bytes.at(byte + 1)) << (8 - bit % 8);
        value &= 0x7F;
        if (escape) {
            text += QChar(escaped(value));
            escape = false;
        } else if (value == 0x1B) {
            escape = true;
        } else {
            text += QChar(defaultAlphabet[value]);
        }
    }
    return text;
}

QString RandomReference()
{
    return hexOctet(int(QRandomGenerator::global()->bounded(256)));
}

bool isDialable(const QString& number)
{
    static const QRegularExpression dialable(QStringLiteral("^\\+?[0-9]{11,20}$"));
    return dialable.match(number).hasMatch();
}

QString destinationField(const QString& number)
{
    QString digits = number;
    int type = 0x91;
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    else if (digits.size() == 11)
        digits.prepend(QStringLiteral("86"));
    else
        type = 0x81;
    return hexOctet(int(digits.size())) + hexOctet(type) + SwapSemiOctets(digits);
}

QString shownNumber(const QString& digits)
{
    if (digits.size() == 13 && digits.startsWith(QStringLiteral("86")))
        return digits.mid(2);
    return digits;
}

Submit submitPart(const QString& number, const QString& partText, int index, int count,
                  const QString& reference)
{
    QString userData = TextToUCS2Hex(partText);
    if (count > 1)
        userData =
            QStringLiteral("050003") + reference + hexOctet(count) + hexOctet(index) + userData;
    // SMS-SUBMIT, relative validity, status report asked for; with a header
    // the user-data-header bit as well.
    const QString firstOctet = count > 1 ? QStringLiteral("71") : QStringLiteral("31");
    const QString tpdu = firstOctet + QStringLiteral("00") + destinationField(number) +
                         QStringLiteral("0008FF") + hexOctet(int(userData.size() / 2)) + userData;
    return {QStringLiteral("00") + tpdu, int(tpdu.size() / 2)};
}

bool isStatusReport(const QString& pduHex)
{
    const std::optional<QByteArray> bytes = bytesOf(pduHex);
    if (!bytes || bytes->isEmpty())
        return false;
    const int centreLength = quint8(bytes->at(0));
    if (bytes->size() <= centreLength + 1)
        return false;
    return (quint8(bytes->at(centreLength + 1)) & 0x03) == 0x02;
}

std::optional<Deliver> DecodeDeliverPDU(const QString& pduHex)
{
    const std::optional<QByteArray> bytes = bytesOf(pduHex);
    if (!bytes)
        return std::nullopt;
    Reader in(*bytes);
    Deliver d;
    d.center = centreOf(in);
    const int firstOctet = in.octet();
    d.phone = addressOf(in);
    in.octet(); // protocol
    const int dcs = in.octet();
    d.time = timeOf(in, QLatin1Char('/'));
    d.text = userText(in, firstOctet, dcs);
    if (in.broken())
        return std::nullopt;
    return d;
}

std::optional<StatusReport> DecodeStatusReport(const QString& pduHex)
{
    const std::optional<QByteArray> bytes = bytesOf(pduHex);
    if (!bytes)
        return std::nullopt;
    Reader in(*bytes);
    StatusReport r;
    r.center = centreOf(in);
    in.octet(); // first octet
    in.octet(); // message reference
    r.recipient = addressOf(in);
    r.centreTime = timeOf(in, QLatin1Char('-'));
    r.dischargeTime = timeOf(in, QLatin1Char('-'));
    if (in.broken())
        return std::nullopt;
    return r;
}

} // namespace sms::pdu
