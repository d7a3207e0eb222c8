/*
 * Filters telephone texts, writes them to a text file and provides the object that opens a file on
 * the desktop. That object sits behind a seam, so a caller can put another DesktopOpener in its
 * place.
 */
#include "members/PhoneExport.h"

#include "kit/AtomicWrite.h"
#include "kit/Seam.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace members
{
namespace
{

class SystemDesktopOpener : public DesktopOpener
{
public:
    bool open(const QString& path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

using OpenerSeam = kit::Seam<DesktopOpener, SystemDesktopOpener>;

} // namespace

QStringList nonEmptyPhones(const QStringList& phones)
{
    QStringList kept;
    // Trimming serves only the test: a text of blanks is dropped, while a kept one goes on with
    // its blanks.
    for (const QString& phone : phones)
        if (!phone.trimmed().isEmpty())
            kept << phone;
    return kept;
}

QString phoneListPath(const QString& home)
{
    return QDir(home).filePath(QStringLiteral("txt/note.txt"));
}

core::Result<QString> writePhoneList(const QString& home, const QStringList& phones)
{
    const QString path = phoneListPath(home);
    QByteArray content;
    // The last line ends in a newline too; an empty list gives an empty file.
    for (const QString& phone : phones)
        content += phone.toUtf8() + '\n';
    if (!QDir(home).mkpath(QStringLiteral("txt")) || !kit::writeFileAtomically(path, content))
        return core::Outcome::failed(QStringLiteral("导出失败"), path);
    return path;
}

DesktopOpener& desktopOpener()
{
    return OpenerSeam::get();
}

void setDesktopOpener(DesktopOpener* replacement)
{
    OpenerSeam::set(replacement);
}

} // namespace members
