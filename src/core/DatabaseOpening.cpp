#include "core/DatabaseOpening.h"

namespace opening
{

namespace
{
// SQLite's primary result codes that say something beyond "not usable".
constexpr int sqliteBusy = 5;
constexpr int sqliteLocked = 6;
constexpr int sqliteReadOnly = 8;
} // namespace

State classify(const Probe& probe)
{
    if (!probe.fileExists)
        return State::NoDatabase;
    if (probe.engineCode == sqliteBusy || probe.engineCode == sqliteLocked)
        return State::Busy;
    if (probe.engineCode == sqliteReadOnly)
        return State::ReadOnlyFile;
    if (probe.engineCode != 0 || !probe.holdsTables)
        return State::NoDatabase;
    // A read-only file opens and reads well; only the first sale would fail.
    if (probe.fileReadOnly)
        return State::ReadOnlyFile;
    if (!probe.folderWritable)
        return State::ReadOnlyFolder;
    return State::Open;
}

QString message(State state)
{
    switch (state) {
    case State::Open:
        return {};
    case State::NoDatabase:
        return QStringLiteral("请确保安装文件的数据库路径正确");
    case State::Busy:
        return QStringLiteral("数据库正被其他程序占用，请关闭其他程序后再启动。");
    case State::ReadOnlyFile:
        return QStringLiteral("数据库文件是只读的，请检查文件权限。");
    case State::ReadOnlyFolder:
        return QStringLiteral("数据库所在的文件夹是只读的，请检查文件夹权限。");
    }
    return {};
}

} // namespace opening
