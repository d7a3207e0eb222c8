#include "kit/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit
{

namespace
{

QString systemError(const char* step, int code)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step),
                                        QString::fromLocal8Bit(std::strerror(code)));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that takes nothing would loop for ever; count it as full.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A new file beside `target` that nobody else has opened; the mode follows
// the umask like any new file, so a first save looks as it always did.
int createBeside(const QByteArray& target, QByteArray& tempName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void syncFolder(const QByteArray& folder)
{
    // Makes the rename itself durable; a folder that cannot be opened for
    // reading still got the rename, so this is best effort.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    auto fail = [error](const char* step, int code) {
        if (error)
            *error = systemError(step, code);
        return false;
    };
    if (path.isEmpty())
        return fail("open", ENOENT);

    // A link is written through, also when its target is not there yet, so
    // the link itself stays a link.
    const QFileInfo info(path);
    const QString resolved = !info.isSymLink() ? path
                             : info.exists()   ? info.canonicalFilePath()
                                               : info.symLinkTarget();
    const QByteArray target = QFile::encodeName(resolved);
    // Renaming would replace a file its owner made read-only; writing in
    // place would have been refused, so this is too.
    if (::access(target.constData(), F_OK) == 0 && ::access(target.constData(), W_OK) != 0)
        return fail("open", errno);

    QByteArray tempName;
    const int fd = createBeside(target, tempName);
    if (fd < 0)
        return fail("create", errno);

    auto abandon = [&](const char* step) {
        const int code = errno;
        ::close(fd);
        ::unlink(tempName.constData());
        return fail(step, code);
    };
    struct stat old {
    };
    if (::stat(target.constData(), &old) == 0) {
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon("chmod");
        // The new file keeps the old one's owner where we may give it
        // (running as root); elsewhere it is ours, as the old one was.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0 && ::geteuid() == 0)
            return abandon("chown");
    }
    if (!writeAll(fd, bytes))
        return abandon("write");
    if (::fsync(fd) != 0)
        return abandon("sync");
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(tempName.constData());
        return fail("close", code);
    }
    if (::rename(tempName.constData(), target.constData()) != 0) {
        const int code = errno;
        ::unlink(tempName.constData());
        return fail("rename", code);
    }
    syncFolder(QFile::encodeName(QFileInfo(resolved).absolutePath()));
    return true;
}

} // namespace kit
