/*
 * Turns the branding texts of softini.ini into scrambled hexadecimal and back. ReadOEMValue
 * fetches a value from the home folder's file and gives it to descramble, which decodes the bytes
 * that descrambleBytes recovers; scramble is the inverse used when a new file is laid out. Both
 * directions must keep the same key order, chaining and wrap, or existing files can no longer be
 * read.
 */
#include "shell/Branding.h"

#include "kit/HomeFolder.h"
#include "kit/IniStore.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace GetOEMInfo
{

namespace
{
// GB18030 reads every GBK sequence the same way, as the ini store does.
constexpr const char* kTextEncoding = "GB18030";

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The byte of the hex pair at `at`, or -1 when it is not one.
int hexByte(const QString& text, qsizetype at)
{
    // The caller makes sure that at + 1 still lies inside the text.
    const int high = hexDigit(text.at(at));
    const int low = hexDigit(text.at(at + 1));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}
} // namespace

const QList<Field>& fields()
{
    static const QList<Field> all{
        {QStringLiteral("公司名称："), QStringLiteral("Name")},
        {QStringLiteral("地    址："), QStringLiteral("Addr")},
        {QStringLiteral("电    话："), QStringLiteral("Tel")},
        {QStringLiteral("联 系 人："), QStringLiteral("Man")},
        {QStringLiteral("联 系 QQ："), QStringLiteral("QQ")},
        {QStringLiteral("网    址："), QStringLiteral("Web")},
        {QStringLiteral("淘宝网址："), QStringLiteral("TBWeb")},
        {QStringLiteral("软件名称："), QStringLiteral("Soft")},
    };
    return all;
}

QString softwareNameKey()
{
    return QStringLiteral("软件名称：");
}

QByteArray scrambleKey()
{
    return QByteArrayLiteral("57K82m39");
}

QByteArray descrambleBytes(const QString& value, const QByteArray& key)
{
    const QString text = value.trimmed();
    if (text.size() < 2 || key.isEmpty())
        return {};
    int previous = hexByte(text, 0);
    if (previous < 0)
        return {};
    QByteArray bytes;
    qsizetype k = 0;
    for (qsizetype at = 2; at + 1 < text.size(); at += 2) {
        const int scrambled = hexByte(text, at);
        if (scrambled < 0)
            break;
        // The key index moves once per pair and starts at 0 after the start byte, just as in
        // scramble.
        const int mixed = scrambled ^ quint8(key.at(k++ % key.size()));
        // 255, not 256: that is how every delivered file was made.
        const int plain = previous < mixed ? mixed - previous : mixed - previous + 255;
        bytes.append(char(plain));
        // The chain runs over the scrambled byte, not the plain one.
        previous = scrambled;
    }
    return bytes;
}

QString descramble(const QString& value, const QByteArray& key)
{
    QStringDecoder decode(kTextEncoding);
    return decode(descrambleBytes(value, key));
}

QString scramble(const QString& text, quint8 startByte, const QByteArray& key)
{
    QStringEncoder encode(kTextEncoding);
    const QByteArray bytes = encode(text);
    // The start byte is written unscrambled, so a reader needs nothing but the key. Two padded
    // digits per byte keep the pairs aligned: 5 becomes "05".
    QString out = QStringLiteral("%1").arg(startByte, 2, 16, QLatin1Char('0'));
    int previous = startByte;
    qsizetype k = 0;
    for (const char byte : bytes) {
        const int plain = quint8(byte);
        // With previous 250 and plain 10 the sum 260 becomes 5, and descrambleBytes gets 5 - 250 +
        // 255 = 10 back. A plain 0 leaves mixed equal to previous and would come back as 255,
        // hence the ban on NUL.
        const int mixed = plain + previous <= 255 ? plain + previous : plain + previous - 255;
        const int scrambled = mixed ^ quint8(key.at(k++ % key.size()));
        out += QStringLiteral("%1").arg(scrambled, 2, 16, QLatin1Char('0'));
        previous = scrambled;
    }
    return out.toUpper();
}

QString ReadOEMValue(const QString& key)
{
    const kit::IniStore store(brandingFilePath());
    return descramble(store.readString(QStringLiteral("公司信息"), key));
}

QString brandingFilePath()
{
    return kit::homeFile(QStringLiteral("softini.ini"));
}

} // namespace GetOEMInfo
