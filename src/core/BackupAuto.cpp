#include "core/BackupAuto.h"

#include "core/Backup.h"
#include "core/Tdm.h"
#include "kit/Clock.h"
#include "kit/IniStore.h"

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

QStringList autoBackups(const QString& folder)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    QStringList ours;
    for (const QString& entry : entries)
        if (isAutoBackupName(entry))
            ours << entry;
    // The name is the time it was made, so its order is the age, the same
    // on every file system.
    std::sort(ours.begin(), ours.end());
    return ours;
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

Outcome pruneAutoBackups(const QString& folder, int keep)
{
    keep = std::max(keep, leastKept);
    const QStringList present = autoBackups(folder);
    // Oldest first; a folder that cannot go (something not ours inside) is
    // passed over, so it never stops the pruning of the others for good.
    qsizetype surplus = present.size() - (keep - 1);
    Outcome result = Outcome::ok();
    for (const QString& name : present) {
        if (surplus <= 0)
            break;
        const Outcome deleted = DeleteBackupFolder(folder, name);
        if (deleted)
            --surplus;
        else
            result = deleted;
    }
    return result;
}

Outcome AutoBackup(Tdm& dm)
{
    const AutoSettings settings = readAutoSettings(dm.settings(), dm.home());
    // An empty path is the current folder to Qt: neither it nor a relative
    // one names a place the operator chose.
    QString folder = QDir::fromNativeSeparators(settings.path.trimmed());
    if (folder.isEmpty() || QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
        return Outcome::refused(autoPathMissing);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);

    // The new copy comes first: a copy that fails (a full disk) leaves no
    // empty folder behind and pushes no good backup out.
    const QString name = QStringLiteral("auto") + backupName(kit::clock().now());
    const QString target = folder + QLatin1Char('/') + name;
    const bool made = !QFileInfo(target).isDir();
    if (made && !QDir(folder).mkdir(name))
        return Outcome::failed(autoFailed, QStringLiteral("cannot create ") + target);
    const Outcome copied = copyDatabase(dm, target + QLatin1Char('/') + fileName);
    if (!copied) {
        if (made)
            QDir(folder).rmdir(name);
        return Outcome::failed(autoFailed, copied.detail());
    }
    // The new copy counts among those kept.
    const Outcome pruned = pruneAutoBackups(folder, std::max(settings.fileCount, leastKept) + 1);
    if (!pruned)
        return Outcome::failed(autoFailed, pruned.detail());
    return Outcome::ok();
}

} // namespace core::backup
