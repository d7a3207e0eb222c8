/*
 * Creates folders and files that only their owner can open, setting the mode through POSIX calls.
 */
#include "kit/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit
{

bool makePrivateFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).path();
    // The recursion climbs until a level exists or the root is its own parent.
    if (parent != absolute && !makePrivateFolder(parent))
        return false;
    // EEXIST may mean another process was faster, or a plain file; the last check tells.
    if (::mkdir(QFile::encodeName(absolute).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return QFileInfo(absolute).isDir();
}

bool makePrivateFile(const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // open() applies its mode only to new files.
    const bool done = ::fchmod(fd, 0600) == 0;
    return ::close(fd) == 0 && done;
}

} // namespace kit
