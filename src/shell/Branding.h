#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The program carries no vendor name of its own: the software name and the
// vendor's contact details come from softini.ini beside the program, section
// [公司信息], each value scrambled as hexadecimal text. The scrambling only
// keeps the file from being edited by hand; it protects nothing secret.
namespace GetOEMInfo
{

struct Field {
    QString key;    // the label caption that is the key, "软件名称："
    QString suffix; // the about box's label pair "lbl" + suffix, "edt" + suffix
};

// The eight fields in the order the about box shows them.
const QList<Field>& fields();
// The key of the software name: the window title and the message-box title.
QString softwareNameKey();

// The key every delivered softini.ini is scrambled with.
QByteArray scrambleKey();

// The text of a scrambled value: the first hex pair is a start byte, each
// following pair one byte, XORed with the key cycled from its first
// character and taken back from the previous byte (wrapping by 255). A pair
// that is not hex ends the text; an odd trailing digit is ignored. The bytes
// are GBK text.
QString descramble(const QString& value, const QByteArray& key = scrambleKey());
// The same before the GBK decoding.
QByteArray descrambleBytes(const QString& value, const QByteArray& key = scrambleKey());
// The value that descrambles to `text`, for laying out a new softini.ini.
// `text` must not hold a NUL byte once encoded.
QString scramble(const QString& text, quint8 startByte, const QByteArray& key = scrambleKey());

// The descrambled value of `key` in softini.ini [公司信息] in the home
// folder; empty when the file, the key or the value is missing.
QString ReadOEMValue(const QString& key);

// softini.ini in the home folder.
QString brandingFilePath();

} // namespace GetOEMInfo
