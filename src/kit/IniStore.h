#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kit
{

// An ini file as the program's settings files are written: GBK text, sections
// and keys compared without regard to ASCII case, a default on every read,
// booleans as "1"/"0". The whole file is held in memory and every write is
// saved at once, atomically, keeping comments, unknown lines and their order;
// a line the write does not change goes back byte for byte, even one whose
// bytes are no valid GBK. Lines end in CR LF once saved.
//
// A write that cannot be saved (full disk, read-only folder, file-size limit)
// returns false, leaves the file byte-identical and rolls the store back to
// what it held before, so a read never returns a value the file lacks.
class IniStore
{
public:
    IniStore() = default;
    explicit IniStore(const QString& path);

    // Binds the store to a file and reads it; a missing file is an empty store.
    void open(const QString& path);
    // Reads the file again, dropping what is held in memory.
    void reload();
    QString path() const { return m_path; }

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    int readInt(const QString& section, const QString& key, int defaultValue = 0) const;
    double readFloat(const QString& section, const QString& key, double defaultValue = 0) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue = false) const;
    bool hasKey(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Each write returns false when the file could not be saved; the store
    // then holds what it held before. Writing the value already held saves
    // nothing and succeeds.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInt(const QString& section, const QString& key, int value);
    bool writeFloat(const QString& section, const QString& key, double value);
    bool writeBool(const QString& section, const QString& key, bool value);
    // Several keys of one section in one save: all of them or none.
    bool writeStrings(const QString& section, const QList<std::pair<QString, QString>>& entries);
    // Keys of several sections in one save: all of them or none.
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    bool writeEntries(const QList<Entry>& entries);
    bool deleteKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);
    // Replaces every entry of the section by `entries` (creating the section
    // when missing) and saves once, so a reader never sees half a section.
    bool replaceSection(const QString& section, const QList<std::pair<QString, QString>>& entries);

    // The file's text as it would be saved.
    QString text() const;
    // Why the last failed write failed, for the log.
    QString errorString() const { return m_error; }

private:
    // Sets the value in memory; false when the store held it already.
    bool put(const QString& section, const QString& key, const QString& value);

    struct Line {
        enum Kind { Other, Section, Entry } kind = Other;
        QByteArray raw;  // the line's bytes as read, without its line end; saved unless changed
        QString text;    // the line as read, decoded
        QString section; // the section this line belongs to (for Section: its name)
        QString key;
        QString value;
        bool changed = false; // written by this program: saved from its text or key and value
    };

    void parse(const QByteArray& bytes);
    static Line sectionHeader(const QString& section);
    int findSection(const QString& section) const;
    int findEntry(const QString& section, const QString& key) const;
    QString shownText(const Line& line) const;
    QByteArray encoded() const;
    // Saves the lines; on failure puts `before` back.
    bool saveOrRestore(std::vector<Line> before);

    QString m_path;
    std::vector<Line> m_lines;
    bool m_utf8 = false;
    // The file is there but could not be read: writing would replace the
    // shop's settings with the few keys written since, so nothing is.
    bool m_unreadable = false;
    QString m_error;
};

} // namespace kit
