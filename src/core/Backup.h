#pragma once

#include "core/Outcome.h"

#include <QDateTime>
#include <QString>
#include <functional>

class Tdm;

// Backups of the shop's database and restoring one. A backup is SQLite's own
// online copy of the open connection into a dated folder, so a half-written
// page never reaches the copy; a restore checks the chosen file before the
// live database is touched and always leaves a usable connection behind.
namespace core::backup
{

inline const QString fileName = QStringLiteral("korvex.dat");

inline const QString pathMissing = QStringLiteral("请指定备份路径！");
inline const QString cannotCreatePath = QStringLiteral("不能创建备份路径！");
inline const QString databaseMissing = QStringLiteral("没有找到目标文件！");
inline const QString backupDone = QStringLiteral("数据库备份成功！");
inline const QString backupFailed = QStringLiteral("数据库备份失败！");
inline const QString restoreDone = QStringLiteral("数据恢复成功！");
inline const QString restoreFailed = QStringLiteral("数据恢复失败！");
inline const QString restoreQuestion = QStringLiteral("恢复数据将覆盖当前数据，是否继续？");
inline const QString autoPathMissing =
    QStringLiteral("自动备份的备份路径不存在，自动备份失败，请再系统中设置中指定正确的备份路径");
inline const QString autoFailed = QStringLiteral("自动备份失败，请选择手动备份");

// "yyyy_mm_dd hh_mm_ss": the folder name of a backup made at `at`.
QString backupName(const QDateTime& at);

// Percent done, for the form's progress bar.
using Progress = std::function<void(int percent)>;

// Copies the open database to `typedPath`/<now>/korvex.dat, making every
// missing folder of the path. A relative path counts from the home folder.
// Answers the copy's full path.
Result<QString> backupDatabase(Tdm& dm, const QString& typedPath, const Progress& progress = {});

// Writes a consistent copy of the open database to `target` (replacing it),
// through a temporary name, so `target` is either whole or untouched.
Outcome copyDatabase(Tdm& dm, const QString& target);

// Whether `file` is a database of this program, read without changing it:
// SQLite's quick check, every base table, and an operator to log in with.
Outcome checkRestoreFile(const QString& file);

// What followed a restore that went through, as at start.
struct Restored {
    QString keptCopy; // the replaced database, kept as an automatic backup
    Outcome upgrade = Outcome::ok();
    Outcome commission = Outcome::ok();
};

// Puts a checked copy of `file` in place of the database, keeping the old
// file until the new one opens, and reopens the connection in every case.
// The database it replaces is first kept as an automatic backup
// (keepCurrentDatabase); when that copy fails nothing is replaced. A
// failure leaves the database as it was, open.
Result<Restored> restoreDatabase(Tdm& dm, const QString& file, const Progress& progress = {});

// Renames files; tests replace it to fail a step. Empty puts QFile::rename back.
using FileRename = std::function<bool(const QString& from, const QString& to)>;
void setFileRename(FileRename rename);

} // namespace core::backup
