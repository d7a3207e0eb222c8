/*
 * Keeps an ini file as a list of lines and serves lookups and writes from that list. reload()
 * reads the bytes, parse() sorts the lines into headers, entries and the rest, and findSection()
 * and findEntry() turn names into indexes into m_lines. A write that changes something copies
 * m_lines, edits the list and hands the copy to saveOrRestore(), which writes the encoded lines or
 * puts the copy back. The copy must therefore be taken before the first edit, and an index found
 * earlier may be stale once lines are inserted or erased.
 */
#include "kit/IniStore.h"

#include "kit/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>

namespace kit
{

namespace
{

// GB18030 is a superset of GBK: every GBK byte sequence reads the same, and a
// character outside GBK still survives a round trip instead of becoming "?".
constexpr const char* kFileEncoding = "GB18030";

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniStore::IniStore(const QString& path)
{
    open(path);
}

void IniStore::open(const QString& path)
{
    m_path = path;
    reload();
}

void IniStore::reload()
{
    // The state of the previous read goes first, so each early return below leaves an empty store.
    // A missing file stays writable, while m_unreadable blocks saving.
    m_lines.clear();
    m_utf8 = false;
    m_unreadable = false;
    QFile file(m_path);
    // A link to a file not made yet counts as missing: the first write makes it.
    if (m_path.isEmpty() || !QFileInfo(m_path).exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = true;
        return;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it got before an error. Parsing that part would let the next save cut
    // the file down to it.
    if (file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        return;
    }
    // The mark is cut off and remembered in m_utf8, because encoded() puts one in front itself;
    // left in the first line's raw bytes it would be saved twice.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_utf8 = true;
        bytes.remove(0, 3);
    }
    parse(bytes);
}

void IniStore::parse(const QByteArray& bytes)
{
    // Lines are split as bytes: no GBK, GB18030 or UTF-8 character holds the
    // byte of LF or CR, so a line that does not decode still splits right and
    // keeps its own bytes. Each line decodes on its own, so a broken one
    // cannot swallow the start of the next.
    QStringDecoder decode =
        m_utf8 ? QStringDecoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless)
               : QStringDecoder(kFileEncoding, QStringConverter::Flag::Stateless);
    QList<QByteArray> rawLines = bytes.split('\n');
    // A final LF leaves one empty piece too many: a file of two ended lines splits into three.
    // Kept, it would add a blank line with each read and save. An empty file ends up with no
    // lines.
    if (!rawLines.isEmpty() && rawLines.last().isEmpty())
        rawLines.removeLast();
    // Empty until the first header. Entries above that header are kept and saved, but findEntry()
    // starts at a header and does not reach them.
    QString section;
    for (QByteArray& raw : rawLines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        Line line;
        line.raw = raw;
        line.text = decode(raw);
        const QString trimmed = line.text.trimmed();
        // Headers are tested before entries, so "[a=b]" is a section named "a=b".
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            line.kind = Line::Section;
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.section = section;
        } else if (!trimmed.startsWith(QLatin1Char(';')) && trimmed.contains(QLatin1Char('='))) {
            // The first "=" divides: "path = a=b" gives the key "path" and the value "a=b". Quotes
            // stay part of the value.
            const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
            line.kind = Line::Entry;
            line.section = section;
            line.key = trimmed.left(eq).trimmed();
            line.value = trimmed.mid(eq + 1).trimmed();
        } else {
            line.section = section;
        }
        m_lines.push_back(line);
    }
}

IniStore::Line IniStore::sectionHeader(const QString& section)
{
    Line header;
    header.kind = Line::Section;
    header.section = section;
    header.text = QLatin1Char('[') + section + QLatin1Char(']');
    // A new header has no raw bytes; without this mark encoded() would write an empty line in its
    // place.
    header.changed = true;
    return header;
}

int IniStore::findSection(const QString& section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Section && sameName(m_lines[i].section, section))
            return int(i);
    return -1;
}

int IniStore::findEntry(const QString& section, const QString& key) const
{
    // Like the Windows ini routines, the first section of that name answers.
    const int start = findSection(section);
    if (start < 0)
        return -1;
    for (size_t i = size_t(start) + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // The next header ends the search, even one repeating the same name. Among duplicate keys
        // the first one wins.
        if (line.kind == Line::Section)
            break;
        if (line.kind == Line::Entry && sameName(line.key, key))
            return int(i);
    }
    return -1;
}

QString IniStore::readString(const QString& section, const QString& key,
                             const QString& defaultValue) const
{
    const int at = findEntry(section, key);
    return at < 0 ? defaultValue : m_lines[size_t(at)].value;
}

int IniStore::readInt(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // A missing key reads as an empty string, which toInt() refuses, so a missing key, "12abc" and
    // a number too large for int all give the default.
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

double IniStore::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    bool ok = false;
    const double value = readString(section, key).toDouble(&ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

bool IniStore::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    bool ok = false;
    // Any non-zero integer is true, so "2" reads as true; the word "true" is no integer and gives
    // the default.
    const int value = readString(section, key).toInt(&ok);
    return ok ? value != 0 : defaultValue;
}

bool IniStore::hasKey(const QString& section, const QString& key) const
{
    return findEntry(section, key) >= 0;
}

bool IniStore::hasSection(const QString& section) const
{
    return findSection(section) >= 0;
}

// Names come in file order, and a name with two headers is listed twice, though lookups use only
// the first.
QStringList IniStore::sections() const
{
    QStringList names;
    for (const Line& line : m_lines)
        if (line.kind == Line::Section)
            names << line.section;
    return names;
}

QStringList IniStore::keys(const QString& section) const
{
    QStringList names;
    const int start = findSection(section);
    if (start < 0)
        return names;
    for (size_t i = size_t(start) + 1; i < m_lines.size() && m_lines[i].kind != Line::Section; ++i)
        if (m_lines[i].kind == Line::Entry)
            names << m_lines[i].key;
    return names;
}

// Edits memory only: the caller keeps the copy for a rollback and does the save.
bool IniStore::put(const QString& section, const QString& key, const QString& value)
{
    const int at = findEntry(section, key);
    if (at >= 0) {
        Line& line = m_lines[size_t(at)];
        // The file already holds it: nothing to save, nothing that can fail.
        if (line.value == value)
            return false;
        // The key keeps the file's spelling. On saving, the line is rebuilt as key=value, so
        // spaces around "=" are lost.
        line.value = value;
        line.changed = true;
        return true;
    }
    Line entry;
    entry.kind = Line::Entry;
    entry.section = section;
    entry.key = key;
    entry.value = value;
    entry.changed = true;
    int start = findSection(section);
    if (start < 0) {
        m_lines.push_back(sectionHeader(section));
        m_lines.push_back(entry);
        return true;
    }
    // After the section's last entry, so trailing blank lines and comments stay apart.
    size_t insertAt = size_t(start) + 1;
    // With the header at 0, an entry at 1, a blank at 2 and the next header at 3, insertAt goes
    // from 1 to 2 and the new entry lands before the blank. A section without entries gets it
    // right under its header.
    for (size_t i = insertAt; i < m_lines.size() && m_lines[i].kind != Line::Section; ++i)
        if (m_lines[i].kind == Line::Entry)
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + qsizetype(insertAt), entry);
    return true;
}

bool IniStore::writeString(const QString& section, const QString& key, const QString& value)
{
    std::vector<Line> before = m_lines;
    // The file already holds it: nothing to save, nothing that can fail.
    if (!put(section, key, value))
        return true;
    return saveOrRestore(std::move(before));
}

bool IniStore::writeStrings(const QString& section,
                            const QList<std::pair<QString, QString>>& entries)
{
    QList<Entry> all;
    for (const auto& [key, value] : entries)
        all.push_back({section, key, value});
    return writeEntries(all);
}

bool IniStore::writeEntries(const QList<Entry>& entries)
{
    std::vector<Line> before = m_lines;
    bool changed = false;
    // put() stands left of || so that it runs for every entry; the other way round, the first
    // change would skip the rest. A key given twice ends with its last value.
    for (const Entry& entry : entries)
        changed = put(entry.section, entry.key, entry.value) || changed;
    if (!changed)
        return true;
    return saveOrRestore(std::move(before));
}

bool IniStore::writeInt(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniStore::writeFloat(const QString& section, const QString& key, double value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is saved as "0.3".
    return writeString(section, key, QString::number(value, 'g', 15));
}

bool IniStore::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniStore::deleteKey(const QString& section, const QString& key)
{
    // A missing key counts as deleted and no save is tried, so this succeeds even without a path.
    const int at = findEntry(section, key);
    if (at < 0)
        return true;
    std::vector<Line> before = m_lines;
    m_lines.erase(m_lines.begin() + at);
    return saveOrRestore(std::move(before));
}

bool IniStore::eraseSection(const QString& section)
{
    const int start = findSection(section);
    if (start < 0)
        return true;
    // The range runs up to the next header or the end of the list, so the section's comments and
    // blank lines go too.
    size_t end = size_t(start) + 1;
    while (end < m_lines.size() && m_lines[end].kind != Line::Section)
        ++end;
    std::vector<Line> before = m_lines;
    m_lines.erase(m_lines.begin() + start, m_lines.begin() + qsizetype(end));
    return saveOrRestore(std::move(before));
}

bool IniStore::replaceSection(const QString& section,
                              const QList<std::pair<QString, QString>>& entries)
{
    std::vector<Line> before = m_lines;
    int start = findSection(section);
    if (start < 0) {
        m_lines.push_back(sectionHeader(section));
        start = int(m_lines.size()) - 1;
    }
    // New entries carry the section name as the file spells it, not as the caller does.
    const QString name = m_lines[size_t(start)].section;
    // Old entries go; comments and blank lines of the section stay where they were.
    for (size_t i = size_t(start) + 1; i < m_lines.size() && m_lines[i].kind != Line::Section;) {
        // No step forward after an erase, since the next line has moved to index i.
        if (m_lines[i].kind == Line::Entry)
            m_lines.erase(m_lines.begin() + qsizetype(i));
        else
            ++i;
    }
    std::vector<Line> added;
    for (const auto& [key, value] : entries) {
        Line entry;
        entry.kind = Line::Entry;
        entry.section = name;
        entry.key = key;
        entry.value = value;
        entry.changed = true;
        added.push_back(entry);
    }
    // New entries go right under the header, above the comments that stayed: "a=1", ";note", "b=2"
    // replaced by "c=3" becomes "c=3", ";note". An empty list leaves the header in place.
    m_lines.insert(m_lines.begin() + start + 1, added.begin(), added.end());
    return saveOrRestore(std::move(before));
}

QString IniStore::shownText(const Line& line) const
{
    // The text of a changed entry is stale or empty, so the line is built from its key and value.
    // A new header carries its text already.
    if (line.kind == Line::Entry && line.changed)
        return line.key + QLatin1Char('=') + line.value;
    return line.text;
}

QString IniStore::text() const
{
    QString out;
    for (const Line& line : m_lines)
        out += shownText(line) + QStringLiteral("\r\n");
    return out;
}

QByteArray IniStore::encoded() const
{
    QStringEncoder encode =
        m_utf8 ? QStringEncoder(QStringEncoder::Utf8) : QStringEncoder(kFileEncoding);
    QByteArray bytes = m_utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const Line& line : m_lines) {
        // Only changed lines pass through the encoder; the others reuse their raw bytes, so
        // undecodable ones survive. Every line gets CR LF, whatever ended it before.
        bytes += line.changed ? QByteArray(encode(shownText(line))) : line.raw;
        bytes += "\r\n";
    }
    return bytes;
}

// Takes over the copy made before the edit. Each failing branch sets or passes on m_error and
// falls through to the restore, so memory and file agree again.
bool IniStore::saveOrRestore(std::vector<Line> before)
{
    m_error.clear();
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("no file");
    } else if (m_unreadable) {
        m_error = QStringLiteral("the file could not be read when it was opened");
    } else if (writeFileAtomically(m_path, encoded(), &m_error)) {
        return true;
    }
    m_lines = std::move(before);
    return false;
}

} // namespace kit
