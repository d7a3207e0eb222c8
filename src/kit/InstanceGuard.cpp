#include "kit/InstanceGuard.h"

#include <QDir>

namespace kit
{

InstanceGuard::InstanceGuard(const QString& folder)
    : m_lock(std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("hy_qc.lock"))))
{
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_state = State::Acquired;
        return;
    }
    // Only a lock held by a live copy ends this one; any other failure
    // (read-only folder, say) lets the program start as if it were alone.
    m_state =
        m_lock->error() == QLockFile::LockFailedError ? State::HeldByAnother : State::Unavailable;
}

} // namespace kit
