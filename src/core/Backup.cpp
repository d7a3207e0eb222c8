#include "core/Backup.h"

#include "core/BackupAuto.h"
#include "core/SqlError.h"
#include "core/SqliteHandle.h"
#include "core/Tdm.h"
#include "core/schema/SchemaRegistry.h"
#include "core/schema/SchemaUpgrade.h"
#include "kit/Clock.h"
#include "kit/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUuid>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace core::backup
{

namespace
{
FileRename& renameHook()
{
    static FileRename hook;
    return hook;
}

bool renameFile(const QString& from, const QString& to)
{
    if (renameHook())
        return renameHook()(from, to);
    return QFile::rename(from, to);
}

void report(const Progress& progress, int percent)
{
    if (progress)
        progress(percent);
}

// A folder exists or was made, level by level, each new level the shop's own.
bool ensureFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isDir();
    return kit::makePrivateFolder(path);
}

// SQLite's header: a text file or a foreign format stops before any engine call.
bool hasSqliteHeader(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    return in.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The checks of checkRestoreFile on an open read-only connection; the
// reason a file is refused, empty when it passes.
QString whyNotOurs(const QSqlDatabase& db)
{
    QSqlQuery check = core::runQuery(db, QStringLiteral("PRAGMA quick_check"));
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        return QStringLiteral("quick_check: ") + check.value(0).toString();
    check.finish();
    for (const schema::Table& table : schema::tables()) {
        if (table.createdByUpgrade)
            continue;
        QSqlQuery found =
            core::runQuery(db,
                           QStringLiteral("select count(*) from sqlite_master where type = 'table' "
                                          "and lower(name) = lower(?)"),
                           {table.name});
        if (!found.next() || found.value(0).toInt() == 0)
            return QStringLiteral("missing table ") + table.name;
    }
    QSqlQuery operators = core::runQuery(db, QStringLiteral("select count(*) from log"));
    if (!operators.next() || operators.value(0).toInt() == 0)
        return QStringLiteral("no operator in log");
    return {};
}
} // namespace

void setFileRename(FileRename rename)
{
    renameHook() = std::move(rename);
}

QString backupName(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy_MM_dd HH_mm_ss"));
}

namespace
{
// Forces the file's bytes to the disk before it takes the place of a backup.
bool flushFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}
} // namespace

Outcome copyDatabase(Tdm& dm, const QString& target)
{
    sqlite3* source = sqliteHandle(dm.database());
    if (!source)
        return Outcome::failed(backupFailed, QStringLiteral("the connection is closed"));
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    // Made here first, so the copy of the shop's data is never readable by
    // others, not even while it is written.
    if (!kit::makePrivateFile(part))
        return Outcome::failed(backupFailed, QStringLiteral("cannot create ") + part);
    // SQLite's online backup copies the pages of a consistent snapshot of the
    // open connection, at nearly the speed of a file copy; the open file
    // itself is never copied.
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &copy,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The copy is a new file nobody reads until it is renamed into place: it
    // needs no journal of its own, and one flush at the end makes it durable.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                          nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = finished;
        }
    }
    const QString why = copy ? QString::fromUtf8(sqlite3_errmsg(copy)) : QString();
    if (sqlite3_close(copy) != SQLITE_OK && rc == SQLITE_OK)
        rc = SQLITE_IOERR;
    if (rc != SQLITE_OK) {
        QFile::remove(part);
        return core::failure(
            SqlError(QStringLiteral("%1 (%2)").arg(why, QString::fromUtf8(sqlite3_errstr(rc))),
                     rc & 0xff),
            backupFailed);
    }
    if (!flushFile(part)) {
        QFile::remove(part);
        return Outcome::failed(backupFailed, QStringLiteral("cannot flush ") + part);
    }
    // rename() replaces an older copy in one step: the target is whole or untouched.
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        return Outcome::failed(backupFailed, QStringLiteral("cannot rename to ") + target);
    }
    return Outcome::ok();
}

Result<QString> backupDatabase(Tdm& dm, const QString& typedPath, const Progress& progress)
{
    QString path = typedPath.trimmed();
    if (path.isEmpty())
        return Outcome::refused(pathMissing);
    if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    path = QDir::fromNativeSeparators(path);
    if (QDir::isRelativePath(path))
        path = dm.home() + QLatin1Char('/') + path;
    if (!ensureFolder(path)) {
        report(progress, 0);
        return Outcome::failed(cannotCreatePath, path);
    }
    report(progress, 40);
    const QString name = backupName(kit::clock().now());
    report(progress, 50);
    if (!QFileInfo(dm.databasePath()).isFile())
        return Outcome::refused(databaseMissing);
    const QString folder = path + QLatin1Char('/') + name;
    if (!ensureFolder(folder)) {
        report(progress, 0);
        return Outcome::failed(cannotCreatePath, folder);
    }
    report(progress, 70);
    const QString target = folder + QLatin1Char('/') + fileName;
    const Outcome copied = copyDatabase(dm, target);
    if (!copied) {
        report(progress, 0);
        return copied;
    }
    report(progress, 100);
    return target;
}

Outcome checkRestoreFile(const QString& file)
{
    const QFileInfo info(file);
    if (file.trimmed().isEmpty() || !info.isFile())
        return Outcome::failed(restoreFailed, QStringLiteral("no such file: ") + file);
    if (!hasSqliteHeader(file))
        return Outcome::failed(restoreFailed, QStringLiteral("not an SQLite database: ") + file);
    const QString name = QStringLiteral("hypos-restore-check-") + QUuid::createUuid().toString();
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(info.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            why = QStringLiteral("cannot open: ") + file;
        } else {
            try {
                why = whyNotOurs(db);
            } catch (const SqlError& e) {
                why = e.text();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!why.isEmpty())
        return Outcome::failed(restoreFailed, why);
    return Outcome::ok();
}

Result<Restored> restoreDatabase(Tdm& dm, const QString& file, const Progress& progress)
{
    const Outcome checked = checkRestoreFile(file);
    if (!checked)
        return checked;
    // The data the restore replaces stays as a backup of its own, so a wrong
    // choice can be restored away again; without that copy nothing is replaced.
    const Result<QString> keptCopy = keepCurrentDatabase(dm, file);
    // A full disk is said as such: the operator can free room and try again.
    if (!keptCopy)
        return Outcome::failed(keptCopy.message() == diskFull ? diskFull : restoreFailed,
                               keptCopy.outcome().detail());
    report(progress, 50);

    const QString live = dm.databasePath();
    const QString staged = live + QStringLiteral(".restore");
    const QString kept = live + QStringLiteral(".old");
    const QString journal = QStringLiteral("-journal");

    // The copy is made beside the database first, so the step that replaces
    // it is one rename on the same disk.
    QFile::remove(staged);
    // QFile::copy gives the copy the chosen file's mode: the database is the shop's own.
    if (!QFile::copy(QFileInfo(file).absoluteFilePath(), staged) ||
        QFileInfo(staged).size() != QFileInfo(file).size() || !kit::makePrivateFile(staged)) {
        QFile::remove(staged);
        const bool noRoom = QStorageInfo(dm.dataFolder()).bytesAvailable() < QFileInfo(file).size();
        return Outcome::failed(noRoom ? diskFull : restoreFailed,
                               QStringLiteral("cannot copy to ") + staged);
    }

    dm.closeConnection();
    const auto giveUp = [&](const QString& why) -> Result<Restored> {
        QFile::remove(staged);
        const Outcome reopened = dm.connect();
        return Outcome::failed(restoreFailed,
                               reopened ? why : why + QStringLiteral("; ") + reopened.detail());
    };

    // A kept file beside a missing database is the shop's data from a restore
    // that stopped half-way: it is never thrown away.
    if (!QFile::exists(live) && QFile::exists(kept))
        return giveUp(QStringLiteral("the database is missing and ") + kept +
                      QStringLiteral(" holds the last one; put it back first"));
    QFile::remove(kept);
    QFile::remove(kept + journal);
    if (!renameFile(live, kept))
        return giveUp(QStringLiteral("cannot move the database aside"));
    // A journal left beside the old file belongs to it, not to the new one.
    if (QFile::exists(live + journal))
        QFile::rename(live + journal, kept + journal);
    // Puts the old database back; false (the old data still in `kept`) when it could not.
    const auto putBack = [&]() {
        QFile::remove(live);
        if (!renameFile(kept, live))
            return false;
        if (QFile::exists(kept + journal))
            QFile::rename(kept + journal, live + journal);
        return true;
    };
    const auto backOrWhere = [&](const QString& why) {
        return putBack() ? why : why + QStringLiteral("; the old database is kept as ") + kept;
    };
    if (!renameFile(staged, live))
        return giveUp(backOrWhere(QStringLiteral("cannot move the restored file into place")));
    const Outcome opened = dm.connect();
    if (!opened) {
        dm.closeConnection();
        return giveUp(backOrWhere(opened.detail()));
    }

    // As at start: an older backup gains the columns it lacks, and the
    // commission settings and shop marker come from the restored data. The
    // old database is kept until that went through: a restored file the
    // program cannot bring up to date is no restore.
    Restored restored;
    restored.keptCopy = keptCopy.value();
    restored.upgrade = schema::runUpgrade(dm, {});
    if (!restored.upgrade) {
        dm.closeConnection();
        return giveUp(backOrWhere(restored.upgrade.detail().isEmpty() ? restored.upgrade.message()
                                                                      : restored.upgrade.detail()));
    }
    QFile::remove(kept);
    QFile::remove(kept + journal);
    try {
        dm.LoadCommissionSettings();
    } catch (const SqlError& e) {
        restored.commission = core::failure(e, e.text());
    }
    report(progress, 100);
    return restored;
}

} // namespace core::backup
