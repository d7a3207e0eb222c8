#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>

class Tdm;

namespace kit
{
class IniStore;
}

// The automatic backup made at exit into [autobak] path, keeping the newest
// [autobak] fileCount of them.
namespace core::backup
{

// [autobak]: whether the exit backs up, where to, and how many to keep.
struct AutoSettings {
    bool enabled = false;
    QString path;
    int fileCount = 5;
};
// The path defaults to the home folder + "autobak/" as the form shows it.
AutoSettings readAutoSettings(const kit::IniStore& ini, const QString& home);
inline const QString fileCountTooSmall = QStringLiteral("保留文件最小要大于2");
// Refuses fewer than 2 to keep; writes the three keys in one save.
Outcome storeAutoSettings(kit::IniStore& ini, const AutoSettings& settings);

// Whether `name` is one of our automatic backup folders: "auto" followed by
// "yyyy_mm_dd hh_mm_ss" and nothing else. Nothing else in the folder is ours.
bool isAutoBackupName(const QString& name);

// The automatic backups in `folder`, oldest first by the time their copy
// was written (equal times by name).
QStringList autoBackups(const QString& folder);

// Deletes the backup `name` in `folder`: its korvex.dat, then the emptied
// folder. Refuses a name that is not an automatic backup's; fails when the
// folder holds anything else.
Outcome DeleteBackupFolder(const QString& folder, const QString& name);

// Deletes the oldest automatic backups until `keep` of them remain, never
// one in `spared` (the copy just made, the backup being restored), though
// they count among those kept. A keep below 2 counts as 2. A folder that
// cannot be removed is passed over (and the failure answered) so the
// others are still pruned.
Outcome pruneAutoBackups(const QString& folder, int keep, const QStringList& spared = {});

// One automatic backup: prune, then copy the database into a new
// "auto" + "yyyy_mm_dd hh_mm_ss" folder. An empty, relative or missing path
// is refused with its message; every other failure says autoFailed.
Outcome AutoBackup(Tdm& dm);

// The database as it stands, kept as one more automatic backup (in
// [autobak] path, or the home folder's "autobak" when that names no
// folder) and pruned like them, before a restore replaces it. Answers the
// copy's path; a failure says autoFailed. `restoring`, the file about to
// be restored, is never pruned.
Result<QString> keepCurrentDatabase(Tdm& dm, const QString& restoring = {});

} // namespace core::backup
