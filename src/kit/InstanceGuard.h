#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace kit
{

// One running copy per home folder. A lock file named after "hy_qc" stands in
// for a named mutex; a lock left by a crashed copy is taken over.
class InstanceGuard
{
public:
    enum class State { Acquired, HeldByAnother, Unavailable };

    explicit InstanceGuard(const QString& folder);
    State state() const { return m_state; }

private:
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::Unavailable;
};

} // namespace kit
