#include "kit/IniStore.h"

#include <QFile>
#include <QSaveFile>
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
    m_lines.clear();
    m_utf8 = false;
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_utf8 = true;
        parse(QString::fromUtf8(bytes.mid(3)));
        return;
    }
    QStringDecoder decode(kFileEncoding);
    parse(decode(bytes));
}

void IniStore::parse(const QString& text)
{
    QString section;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString raw : lines) {
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        Line line;
        line.raw = raw;
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            line.kind = Line::Section;
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.section = section;
        } else if (!trimmed.startsWith(QLatin1Char(';')) && trimmed.contains(QLatin1Char('='))) {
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

bool IniStore::writeString(const QString& section, const QString& key, const QString& value)
{
    const int at = findEntry(section, key);
    if (at >= 0) {
        Line& line = m_lines[size_t(at)];
        if (line.value == value)
            return save();
        line.value = value;
        line.changed = true;
        return save();
    }
    Line entry;
    entry.kind = Line::Entry;
    entry.section = section;
    entry.key = key;
    entry.value = value;
    entry.changed = true;
    int start = findSection(section);
    if (start < 0) {
        Line header;
        header.kind = Line::Section;
        header.section = section;
        header.raw = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.push_back(header);
        m_lines.push_back(entry);
        return save();
    }
    // After the section's last entry, so trailing blank lines and comments stay apart.
    size_t insertAt = size_t(start) + 1;
    for (size_t i = insertAt; i < m_lines.size() && m_lines[i].kind != Line::Section; ++i)
        if (m_lines[i].kind == Line::Entry)
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + qsizetype(insertAt), entry);
    return save();
}

bool IniStore::writeInt(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniStore::writeFloat(const QString& section, const QString& key, double value)
{
    return writeString(section, key, QString::number(value, 'g', 15));
}

bool IniStore::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniStore::deleteKey(const QString& section, const QString& key)
{
    const int at = findEntry(section, key);
    if (at < 0)
        return true;
    m_lines.erase(m_lines.begin() + at);
    return save();
}

bool IniStore::eraseSection(const QString& section)
{
    const int start = findSection(section);
    if (start < 0)
        return true;
    size_t end = size_t(start) + 1;
    while (end < m_lines.size() && m_lines[end].kind != Line::Section)
        ++end;
    m_lines.erase(m_lines.begin() + start, m_lines.begin() + qsizetype(end));
    return save();
}

bool IniStore::replaceSection(const QString& section,
                              const QList<std::pair<QString, QString>>& entries)
{
    const std::vector<Line> before = m_lines;
    int start = findSection(section);
    if (start < 0) {
        Line header;
        header.kind = Line::Section;
        header.section = section;
        header.raw = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.push_back(header);
        start = int(m_lines.size()) - 1;
    }
    const QString name = m_lines[size_t(start)].section;
    // Old entries go; comments and blank lines of the section stay where they were.
    for (size_t i = size_t(start) + 1; i < m_lines.size() && m_lines[i].kind != Line::Section;) {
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
    m_lines.insert(m_lines.begin() + start + 1, added.begin(), added.end());
    if (save())
        return true;
    m_lines = before;
    return false;
}

QString IniStore::text() const
{
    QString out;
    for (const Line& line : m_lines) {
        if (line.kind == Line::Entry && line.changed)
            out += line.key + QLatin1Char('=') + line.value;
        else
            out += line.raw;
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool IniStore::save()
{
    if (m_path.isEmpty())
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    if (m_utf8) {
        bytes = "\xEF\xBB\xBF" + text().toUtf8();
    } else {
        QStringEncoder encode(kFileEncoding);
        bytes = encode(text());
    }
    file.write(bytes);
    return file.commit();
}

} // namespace kit
