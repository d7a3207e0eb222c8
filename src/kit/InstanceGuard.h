#pragma once

#include <QString>

namespace kit
{

// One running copy per home folder. The file "hy_qc.lock" stands in for a
// named mutex: a copy holds the kernel's lock on it for as long as it runs,
// so the lock dies with its process, power cuts included. What the file
// holds (the holder's process id) is only for people reading it: an empty
// or garbled file, or a folder of that name left by anything, never keeps
// the program from starting.
class InstanceGuard
{
public:
    enum class State { Acquired, HeldByAnother, Unavailable };

    explicit InstanceGuard(const QString& folder);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

// What the copy refused by a running one tells the operator.
inline const QString alreadyRunning = QStringLiteral("本软件已经在运行，不能同时打开两个。");

} // namespace kit
