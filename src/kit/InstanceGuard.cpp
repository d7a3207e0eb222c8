#include "kit/InstanceGuard.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kit
{

namespace
{
// A folder in the lock's place holds no lock: an empty one goes, anything
// else is moved aside whole, so nothing in it is lost.
bool clearFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return false;
    if (QDir().rmdir(path))
        return true;
    const QString aside =
        path + QStringLiteral(".") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    return QFile::rename(path, aside);
}

int openLockFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EISDIR && clearFolder(path))
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    return fd;
}
} // namespace

InstanceGuard::InstanceGuard(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("hy_qc.lock"));
    m_fd = openLockFile(path);
    // A folder the program cannot write (read-only media, say) lets it start
    // as if it were alone.
    if (m_fd < 0)
        return;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        m_state = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_state = State::Acquired;
    // Whatever an earlier copy left in the file is replaced by our id.
    const QByteArray id = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(m_fd, 0) == 0)
        (void)!::pwrite(m_fd, id.constData(), size_t(id.size()), 0);
}

InstanceGuard::~InstanceGuard()
{
    // The file stays: removing it would let a copy starting now lock a new
    // file while a third one still waits on this one.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace kit
