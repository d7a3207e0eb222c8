#include "core/BackupAuto.h"

#include "core/Backup.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Clock.h"
#include "kit/IniStore.h"
#include "kit/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace core::backup
{

namespace
{
const QString section = QStringLiteral("autobak");
constexpr int leastKept = 2;
} // namespace

AutoSettings readAutoSettings(const kit::IniStore& ini, const QString& home)
{
    AutoSettings settings;
    settings.enabled = ini.readBool(section, QStringLiteral("isbak"), false);
    settings.path =
        ini.readString(section, QStringLiteral("path"), home + QStringLiteral("/autobak/"));
    settings.fileCount = ini.readInt(section, QStringLiteral("fileCount"), 5);
    return settings;
}

Outcome storeAutoSettings(kit::IniStore& ini, const AutoSettings& settings)
{
    if (settings.fileCount < leastKept)
        return Outcome::refused(fileCountTooSmall);
    const bool saved = ini.writeStrings(
        section,
        {{QStringLiteral("isbak"), settings.enabled ? QStringLiteral("1") : QStringLiteral("0")},
         {QStringLiteral("path"), settings.path},
         {QStringLiteral("fileCount"), QString::number(settings.fileCount)}});
    return saved ? Outcome::ok() : Outcome::failed(QStringLiteral("设置保存失败"));
}

bool isAutoBackupName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^auto\\d{4}_\\d{2}_\\d{2} \\d{2}_\\d{2}_\\d{2}$"));
    return pattern.match(name).hasMatch();
}

namespace
{
// When a backup was made, as its file says: a copy's name comes from the
// clock of the day, which may have been set back since.
QDateTime madeAt(const QString& folder, const QString& name)
{
    const QFileInfo copy(folder + QLatin1Char('/') + name + QLatin1Char('/') + fileName);
    if (copy.exists())
        return copy.lastModified();
    return QFileInfo(folder + QLatin1Char('/') + name).lastModified();
}
} // namespace

QStringList autoBackups(const QString& folder)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    QList<std::pair<QDateTime, QString>> ours;
    for (const QString& entry : entries)
        if (isAutoBackupName(entry))
            ours.append({madeAt(folder, entry), entry});
    // By the time of the copy, the name deciding between equal times, so
    // the order is the same on every file system.
    std::sort(ours.begin(), ours.end());
    QStringList names;
    for (const auto& backup : ours)
        names << backup.second;
    return names;
}

Outcome DeleteBackupFolder(const QString& folder, const QString& name)
{
    if (!isAutoBackupName(name))
        return Outcome::refused(autoFailed);
    QDir dir(folder + QLatin1Char('/') + name);
    const QString copy = dir.filePath(fileName);
    if (QFileInfo::exists(copy) && !QFile::remove(copy))
        return Outcome::failed(autoFailed, QStringLiteral("cannot delete ") + copy);
    // A copy cut short by a power cut is ours too.
    QFile::remove(copy + QStringLiteral(".part"));
    // rmdir refuses a folder that still holds anything: what is not ours stays.
    if (!QDir(folder).rmdir(name))
        return Outcome::failed(autoFailed, QStringLiteral("cannot remove ") + dir.path());
    return Outcome::ok();
}

Outcome pruneAutoBackups(const QString& folder, int keep, const QStringList& spared)
{
    keep = std::max(keep, leastKept);
    const QStringList present = autoBackups(folder);
    // Oldest first; a folder that cannot go (something not ours inside) is
    // passed over, so it never stops the pruning of the others for good.
    qsizetype surplus = present.size() - keep;
    Outcome result = Outcome::ok();
    for (const QString& name : present) {
        if (surplus <= 0)
            break;
        if (spared.contains(name))
            continue;
        const Outcome deleted = DeleteBackupFolder(folder, name);
        if (deleted)
            --surplus;
        else
            result = deleted;
    }
    return result;
}

namespace
{
// An empty path is the current folder to Qt: neither it nor a relative one
// names a place the operator chose. Empty when `path` is no usable folder.
QString usableFolder(const QString& path)
{
    QString folder = QDir::fromNativeSeparators(path.trimmed());
    if (folder.isEmpty() || QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
        return {};
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// Copies the database into a new "auto" + now folder of `folder`, then
// prunes the others to `fileCount` in all. Answers the copy's path.
Result<QString> autoCopy(Tdm& dm, const QString& folder, int fileCount, QStringList spared = {})
{
    // The new copy comes first: a copy that fails (a full disk) leaves no
    // empty folder behind and pushes no good backup out.
    const QString name = QStringLiteral("auto") + backupName(kit::clock().now());
    const QString target = folder + QLatin1Char('/') + name;
    const bool made = !QFileInfo(target).isDir();
    if (made && !kit::makePrivateFolder(target))
        return Outcome::failed(autoFailed, QStringLiteral("cannot create ") + target);
    const QString copy = target + QLatin1Char('/') + fileName;
    const Outcome copied = copyDatabase(dm, copy);
    if (!copied) {
        if (made)
            QDir(folder).rmdir(name);
        // A full disk keeps its words for the restore that needs this copy.
        return Outcome::failed(copied.message() == core::diskFull ? core::diskFull : autoFailed,
                               copied.detail());
    }
    // The new copy counts among those kept, and is never one of those pruned.
    spared.prepend(name);
    const Outcome pruned = pruneAutoBackups(folder, fileCount, spared);
    if (!pruned)
        return Outcome::failed(autoFailed, pruned.detail());
    return copy;
}
} // namespace

Outcome AutoBackup(Tdm& dm)
{
    const AutoSettings settings = readAutoSettings(dm.settings(), dm.home());
    const QString folder = usableFolder(settings.path);
    if (folder.isEmpty())
        return Outcome::refused(autoPathMissing);
    // At exit the operator is told to back up by hand, whatever the reason.
    const Result<QString> made = autoCopy(dm, folder, settings.fileCount);
    return made ? Outcome::ok() : Outcome::failed(autoFailed, made.outcome().detail());
}

Result<QString> keepCurrentDatabase(Tdm& dm, const QString& restoring)
{
    const AutoSettings settings = readAutoSettings(dm.settings(), dm.home());
    QString folder = usableFolder(settings.path);
    if (folder.isEmpty()) {
        folder = dm.home() + QStringLiteral("/autobak");
        if (!QFileInfo(folder).isDir() && !kit::makePrivateFolder(folder))
            return Outcome::failed(autoFailed, QStringLiteral("cannot create ") + folder);
    }
    // The backup being restored may be the oldest one kept: it stays (by
    // its folder's name; one of that name elsewhere only spares its twin).
    QStringList spared;
    if (!restoring.isEmpty())
        spared << QFileInfo(restoring).absoluteDir().dirName();
    return autoCopy(dm, folder, settings.fileCount, spared);
}

} // namespace core::backup
