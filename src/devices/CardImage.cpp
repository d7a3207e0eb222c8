/*
 * Translates a simulated card between a CardImage and a text of name=value lines. Reading takes
 * two passes: readEntries sorts the lines by name, then sleFrom or m1From, picked by the type,
 * checks the values and lays them over a blank card. The type line may therefore stand anywhere in
 * the text. The first mistake ends the reading, and its reason is passed up through the error
 * strings. Writing puts out the card's full contents as rows, so text entries do not come back as
 * such.
 */
#include "devices/CardImage.h"

#include "devices/CardBytes.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace devices
{

namespace
{
constexpr int rowSize = 16;

// What the lines said, before the values are checked against a card type. A name repeated in
// `fields` or `rows` keeps its last value, while `texts` keeps every entry. The number of a row is
// a byte address for an SLE4442 card and a block number for an M1 card.
struct Entries {
    QString type;
    QMap<QString, QString> fields;        // code, counter, protection, serial, faults
    QMap<int, QString> rows;              // memNNN / blockNN
    QList<std::pair<int, QString>> texts; // textNNN, in file order
};

// Accepts the prefix followed by digits alone: "mem016" gives 16, while "mem", "mem1x" and a
// number too large for int give nullopt. The caller can therefore try one prefix after another.
std::optional<int> numberAfter(const QString& key, const QString& prefix)
{
    if (!key.startsWith(prefix) || key.size() == prefix.size())
        return std::nullopt;
    const QString digits = key.mid(prefix.size());
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Within this range every character fits one byte, so toLatin1 loses nothing.
bool printable(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

std::optional<Entries> readEntries(const QString& text, QString& error)
{
    Entries entries;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    // Blank and comment lines are counted too, so the number in an error message matches the line
    // in the text.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        // Only the first "=" separates, so "text032=a=b" has the value "a=b". Position 0 means an
        // empty name and is refused like a missing "=".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            error = QStringLiteral("第%1行不是“名称=值”").arg(i + 1);
            return std::nullopt;
        }
        // Names are matched without regard to case. Values keep theirs, except the type, which is
        // raised to upper case.
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("type")) {
            entries.type = value.toUpper();
        } else if (key == QLatin1String("code") || key == QLatin1String("counter") ||
                   key == QLatin1String("protection") || key == QLatin1String("serial") ||
                   key == QLatin1String("faults")) {
            entries.fields[key] = value;
        } else if (auto at = numberAfter(key, QStringLiteral("text"))) {
            entries.texts.append({*at, value});
        } else if (auto row = numberAfter(key, QStringLiteral("mem"))) {
            entries.rows[*row] = value;
        } else if (auto block = numberAfter(key, QStringLiteral("block"))) {
            entries.rows[*block] = value;
        } else {
            error = QStringLiteral("第%1行的名称“%2”不认识").arg(i + 1).arg(key);
            return std::nullopt;
        }
    }
    if (entries.type.isEmpty()) {
        error = QStringLiteral("缺少 type");
        return std::nullopt;
    }
    return entries;
}

// Later layers win: the blank card first, then the single fields, then the rows, and the texts
// last, so a text overwrites the part of a row it covers. A card is returned only if every entry
// was valid.
std::optional<Sle4442Card> sleFrom(const Entries& e, QString& error)
{
    Sle4442Card card = Sle4442Card::blank();
    if (e.fields.contains(QStringLiteral("code"))) {
        const auto code = bytesFromHex(e.fields[QStringLiteral("code")], 3);
        if (!code) {
            error = QStringLiteral("code 应为6位十六进制数");
            return std::nullopt;
        }
        card.code = *code;
    }
    if (e.fields.contains(QStringLiteral("counter"))) {
        bool ok = false;
        card.counter = e.fields[QStringLiteral("counter")].toInt(&ok);
        if (!ok || card.counter < 0 || card.counter > Sle4442Card::fullCounter) {
            error = QStringLiteral("counter 应为0到3");
            return std::nullopt;
        }
    }
    if (e.fields.contains(QStringLiteral("protection"))) {
        const auto bits = bytesFromHex(e.fields[QStringLiteral("protection")], 4);
        if (!bits) {
            error = QStringLiteral("protection 应为8位十六进制数");
            return std::nullopt;
        }
        // The first pair of digits becomes the highest byte: "FF000000" gives 0xFF000000. The
        // writer's eight-digit form reads back to the same value.
        card.protection = bits->toHex().toUInt(nullptr, 16);
    }
    for (auto it = e.rows.begin(); it != e.rows.end(); ++it) {
        const auto bytes = bytesFromHex(it.value(), rowSize);
        // A row must start on a multiple of 16 and fit in the memory: mem016 is accepted, mem020
        // is not.
        if (it.key() % rowSize != 0 || !card.inMemory(it.key(), rowSize) || !bytes) {
            error = QStringLiteral("mem%1 有误").arg(it.key(), 3, 10, QLatin1Char('0'));
            return std::nullopt;
        }
        card.memory.replace(it.key(), rowSize, *bytes);
    }
    for (const auto& [at, text] : e.texts) {
        // A zero byte is added after the text while there is room, which is where
        // cardNumberFromBytes stops reading. "12" at 32 fills bytes 32 and 33 and puts the zero at
        // 34; a text that ends on the last byte of the memory goes without.
        QByteArray bytes = text.toLatin1();
        if (at + bytes.size() < Sle4442Card::memorySize)
            bytes.append('\0');
        if (!printable(text) || !card.inMemory(at, int(bytes.size()))) {
            error = QStringLiteral("text%1 有误").arg(at, 3, 10, QLatin1Char('0'));
            return std::nullopt;
        }
        card.memory.replace(at, bytes.size(), bytes);
    }
    return card;
}

// Blocks are set first and texts after them, so a text for the same block is applied last.
std::optional<M1Card> m1From(const Entries& e, QString& error)
{
    // Used when there is no serial line, so all such images share this serial.
    quint32 serial = 0x1A2B3C4D;
    if (e.fields.contains(QStringLiteral("serial"))) {
        const auto bytes = bytesFromHex(e.fields[QStringLiteral("serial")], 4);
        if (!bytes) {
            error = QStringLiteral("serial 应为8位十六进制数");
            return std::nullopt;
        }
        serial = bytes->toHex().toUInt(nullptr, 16);
    }
    M1Card card = M1Card::blank(serial);
    for (auto it = e.rows.begin(); it != e.rows.end(); ++it) {
        const auto bytes = bytesFromHex(it.value(), M1Card::blockSize);
        if (!M1Card::isBlock(it.key()) || !bytes) {
            error = QStringLiteral("block%1 有误").arg(it.key(), 2, 10, QLatin1Char('0'));
            return std::nullopt;
        }
        card.setBlock(it.key(), *bytes);
    }
    for (const auto& [block, text] : e.texts) {
        if (!printable(text) || !M1Card::isBlock(block) || text.size() > M1Card::blockSize) {
            error = QStringLiteral("text%1 有误").arg(block, 2, 10, QLatin1Char('0'));
            return std::nullopt;
        }
        card.setBlock(block, text.toLatin1());
    }
    return card;
}

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}
} // namespace

CardImage CardImage::of(const Sle4442Card& card)
{
    CardImage image;
    image.type = sle4442Type();
    image.sle4442 = card;
    return image;
}

CardImage CardImage::of(const M1Card& card)
{
    CardImage image;
    image.type = m1Type();
    image.m1 = card;
    return image;
}

// Carries the type alone; neither the SLE4442 nor the M1 card is filled in.
CardImage CardImage::ofOtherKind(const QString& type)
{
    CardImage image;
    image.type = type;
    return image;
}

// A type that is neither SLE4442 nor M1 is still a valid image, and its rows, texts and other card
// fields are dropped unchecked. `error` may be null and is written only when nothing is returned.
std::optional<CardImage> parseCardImage(const QString& text, QString* error)
{
    QString reason;
    std::optional<CardImage> image;
    if (const auto entries = readEntries(text, reason)) {
        if (entries->type == CardImage::sle4442Type()) {
            if (const auto card = sleFrom(*entries, reason))
                image = CardImage::of(*card);
        } else if (entries->type == CardImage::m1Type()) {
            if (const auto card = m1From(*entries, reason))
                image = CardImage::of(*card);
        } else {
            image = CardImage::ofOtherKind(entries->type);
        }
        // Faults apply to every card type. Spaces and commas both separate the names, so "A, b"
        // gives "a" and "b".
        if (image)
            for (const QString& name :
                 entries->fields.value(QStringLiteral("faults"))
                     .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts))
                image->faults.insert(name.toLower());
    }
    if (!image && error)
        *error = reason;
    return image;
}

QString formatCardImage(const CardImage& card)
{
    QStringList lines{QStringLiteral("# hypos 模拟卡映像（格式见 src/devices/CARD_IMAGE.md）"),
                      QStringLiteral("type=") + card.type};
    if (card.isSle4442()) {
        const Sle4442Card& c = card.sle4442;
        // toUpper here covers the whole line, name included, giving "PROTECTION=". That reads back
        // because readEntries lowers the names; the serial line relies on the same.
        lines
            << QStringLiteral("code=") + hex(c.code) << QStringLiteral("counter=%1").arg(c.counter)
            << QStringLiteral("protection=%1").arg(c.protection, 8, 16, QLatin1Char('0')).toUpper();
        // Rows are named by their byte address, so mem000 is followed by mem016.
        for (int at = 0; at < Sle4442Card::memorySize; at += rowSize)
            lines << QStringLiteral("mem%1=").arg(at, 3, 10, QLatin1Char('0')) +
                         hex(c.memory.mid(at, rowSize));
    } else if (card.isM1()) {
        lines << QStringLiteral("serial=%1").arg(card.m1.serial, 8, 16, QLatin1Char('0')).toUpper();
        for (int b = 0; b < M1Card::blocks; ++b)
            lines << QStringLiteral("block%1=").arg(b, 2, 10, QLatin1Char('0')) +
                         hex(card.m1.block(b));
    }
    if (!card.faults.isEmpty()) {
        // Sorted, so the same faults give the same text whatever order the container holds them
        // in.
        QStringList names(card.faults.begin(), card.faults.end());
        names.sort();
        lines << QStringLiteral("faults=") + names.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace devices
