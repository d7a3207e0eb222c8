#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>

// "导出手机号": the listed members' telephones as a text file, opened on the
// desktop afterwards.
namespace members
{

// The non-empty telephones, in list order.
QStringList nonEmptyPhones(const QStringList& phones);

// txt/note.txt under `home`.
QString phoneListPath(const QString& home);

// Writes one telephone per line to txt/note.txt under `home` (folder and file
// made when missing, the content replaced); the file's path, or failed with
// "导出失败" when it cannot be written.
core::Result<QString> writePhoneList(const QString& home, const QStringList& phones);

// Opens a file with the desktop's own program for it.
class DesktopOpener
{
public:
    virtual ~DesktopOpener() = default;
    virtual bool open(const QString& path) = 0;
};

DesktopOpener& desktopOpener();
// nullptr puts the program's own back.
void setDesktopOpener(DesktopOpener* replacement);

} // namespace members
