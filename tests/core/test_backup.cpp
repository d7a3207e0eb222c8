/*
 * Exercises database backup, automatic backup with pruning, and restore, against real SQLite files
 * in a throwaway home folder. A test that needs a database builds a TestHome, creates and opens
 * the database, plants files or settings, runs one operation, then checks the result, the files on
 * disk and the still open connection. A marker row in xtsz tells which version of the data is
 * live, and the home's clock decides the names of the copies. Expected names are computed from
 * that same clock, so it has to read the same second before and after the operation.
 */
#include "core/Backup.h"
#include "core/BackupAuto.h"
#include "core/SqlError.h"
#include "core/schema/SchemaRegistry.h"
#include "support/FakeMessenger.h"
#include "support/FileBytes.h"
#include "support/TestHome.h"

#include <QtTest>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace core::backup;

namespace
{
// Replaces the file's whole content. The parent folder has to exist, since QFile makes none. If
// the open fails, QVERIFY records the failure and leaves this helper, not the calling test.
void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

// Runs `work` on a side connection to `file`.
void onFile(const QString& file, const std::function<void(const QSqlDatabase&)>& work)
{
    {
        // The inner block destroys the handle before removeDatabase, which otherwise warns that
        // the connection is still in use. The name "side" is fixed, so calls must not nest. SQLite
        // creates a file that does not exist yet, and the tests that build a database from nothing
        // rely on this.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("side"));
}

// Read through the open Tdm, so after a restore it shows what the live connection sees. Without a
// marker row the answer is an empty string.
QString marker(Tdm& dm)
{
    QSqlQuery q =
        dm.OpenTempQuery(QStringLiteral("select szvalue from xtsz where szname = 'backup-marker'"));
    return q.next() ? q.value(0).toString() : QString();
}

void setMarker(TestHome& home, const QString& value)
{
    // Deleting first leaves one marker row however often the marker is set, so the single row read
    // by marker() is the latest value.
    home.exec(QStringLiteral("delete from xtsz where szname = 'backup-marker'"));
    home.exec(QStringLiteral("insert into xtsz (szname, szvalue) values ('backup-marker', ?)"),
              {value});
}

// The connection answers a query: it was reopened after whatever happened.
bool usable(Tdm& dm)
{
    // A failing query becomes false here, so the calling test reports a failed check and does not
    // end on an exception.
    try {
        QSqlQuery q = dm.OpenTempQuery(QStringLiteral("select count(*) from log"));
        // At least one row is required: a connection that opened an empty log counts as unusable
        // too.
        return q.next() && q.value(0).toInt() > 0;
    } catch (const core::SqlError&) {
        return false;
    }
}

// Sorted by name, so that two listings taken at different times can be compared directly. Hidden
// entries are not listed.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// A backup of the database while it held the marker `then`, the marker
// being `now` since; answers the backup's file.
QString backupThenChange(TestHome& home, const QString& then, const QString& now)
{
    setMarker(home, then);
    // The "bak" folder is apart from the automatic backups, so a copy made here does not count
    // when those are pruned.
    const core::Result<QString> backup =
        core::backup::backupDatabase(home.dm(), home.file(QStringLiteral("bak")));
    // QVERIFY returns without a value and cannot be used in a function that returns one. qFatal
    // ends the whole test program instead.
    if (!backup)
        qFatal("backup failed: %s", qPrintable(backup.outcome().detail()));
    setMarker(home, now);
    return backup.value();
}

// The home's "autobak" folder, made and set as [autobak] path with `fileCount`.
QString useAutoFolder(TestHome& home, const QString& fileCount)
{
    // The folder is made before the setting is written because AutoBackup refuses a path that does
    // not exist. The count is passed as text, as it stands in the settings.
    const QString folder = home.file(QStringLiteral("autobak"));
    if (!QDir().mkpath(folder) ||
        !home.dm().settings().writeStrings(
            QStringLiteral("autobak"),
            {{QStringLiteral("path"), folder}, {QStringLiteral("fileCount"), fileCount}}))
        qFatal("cannot set the automatic backup folder");
    return folder;
}

// The permission bits of a file or folder, as chmod writes them.
int modeOf(const QString& path)
{
    struct stat st {
    };
    // The mask drops the file type bits: a regular file with mode 0100600 gives 0600. A path that
    // cannot be read gives -1, which equals no expected mode, so the comparison fails visibly.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The planted copy holds the word "copy" and is no database. That is enough for listing and
// pruning, but it cannot be restored. mkpath also makes `folder` itself when it does not exist.
void makeAutoBackup(const QString& folder, const QString& name)
{
    QVERIFY(QDir(folder).mkpath(name));
    writeBytes(folder + QLatin1Char('/') + name + QStringLiteral("/korvex.dat"), "copy");
}
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and fetches its columns with QFETCH.
class TestBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backupName_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << QDateTime(QDate(2024, 3, 5), QTime(9, 5, 0))
                                << "2024_03_05 09_05_00";
        QTest::newRow("afternoon")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << "2026_12_31 23_59_59";
    }
    void backupName()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, expected);
        // The full qualification is needed: inside the class, the slot's own name hides the
        // function. The same holds for the autoPathMissing message further down.
        QCOMPARE(core::backup::backupName(at), expected);
    }

    // Three missing levels are made, the copy is named by the clock and opens
    // as a database with the same rows.
    void backupIntoMissingLevels()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        setMarker(home, QStringLiteral("before"));
        // A fixed time makes the folder name predictable. Month, day and hour are single digits,
        // so the padding is covered as well.
        home.clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 0)));
        QList<int> steps;
        // The typed path ends in a backslash, which must not reach the result: "a/b/c\" has to
        // give "a/b/c/2024_03_05 09_05_00/korvex.dat".
        const core::Result<QString> made =
            backupDatabase(dm, home.file(QStringLiteral("a/b/c")) + QStringLiteral("\\"),
                           [&](int percent) { steps << percent; });
        QVERIFY2(made.isOk(), qPrintable(made.outcome().detail()));
        QCOMPARE(made.value(), home.file(QStringLiteral("a/b/c/2024_03_05 09_05_00/korvex.dat")));
        // The exact sequence is checked, so adding, dropping or reordering a progress call in the
        // backup means changing this list.
        QCOMPARE(steps, (QList<int>{40, 50, 70, 100}));
        // The copy is first written as korvex.dat.part. Finding korvex.dat alone shows that no
        // temporary file stays behind.
        QCOMPARE(entriesOf(home.file(QStringLiteral("a/b/c/2024_03_05 09_05_00"))),
                 QStringList{QStringLiteral("korvex.dat")});
        onFile(made.value(), [](const QSqlDatabase& db) {
            QSqlQuery q = core::runQuery(
                db, QStringLiteral("select szvalue from xtsz where szname = 'backup-marker'"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("before"));
        });
        QVERIFY(usable(dm));
    }

    void backupRefused_data()
    {
        QTest::addColumn<QString>("path"); // relative to the home folder; "-" for empty
        QTest::addColumn<QString>("message");
        // "-" stands for the empty path because the other rows are joined to the home folder, and
        // joining an empty one would give a valid folder.
        QTest::newRow("empty") << "-" << pathMissing;
        QTest::newRow("blanks") << "   " << pathMissing;
        QTest::newRow("a file in the way") << "blocker/sub" << cannotCreatePath;
        QTest::newRow("copy cannot be written") << "target" << backupFailed;
    }
    void backupRefused()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        writeBytes(home.file(QStringLiteral("blocker")), "not a folder");
        // A folder where the copy's temporary file goes: SQLite cannot write it.
        const QString name = core::backup::backupName(home.clock.now());
        // The planted folder is named from the clock's present time and blocks the copy only if
        // backupDatabase reads the same second. It matters for the "target" row; the other rows
        // are refused for their path.
        QVERIFY(QDir().mkpath(home.file(QStringLiteral("target/") + name + "/korvex.dat.part")));
        // Blanks are passed on as typed. Joined to the home folder they would no longer be a blank
        // path, and the row would test something else.
        const QString typed = path == QLatin1String("-") ? QString()
                              : path.trimmed().isEmpty() ? path
                                                         : home.file(path);
        const core::Result<QString> made = backupDatabase(dm, typed);
        QVERIFY(!made.isOk());
        QCOMPARE(made.message(), message);
        // Checked for every row: a refused or failed backup leaves no file under the final name
        // that could be taken for a good copy.
        QVERIFY(!QFile::exists(home.file(QStringLiteral("target/") + name + "/korvex.dat")));
        QVERIFY(usable(dm));
    }

    // [autobak] fileCount as written, the backups already there, how many
    // automatic backups remain after one more is made.
    void pruning_data()
    {
        // One backup is made on top of those present, and then the oldest go. With "3" and six
        // present there are seven, so four are deleted. With "0" and four present there are five,
        // and the minimum of 2 deletes three.
        QTest::addColumn<QString>("fileCount");
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("remaining");
        QTest::newRow("5 with five") << "5" << 5 << 5;
        QTest::newRow("3 with six") << "3" << 6 << 3;
        QTest::newRow("0 counts as 2") << "0" << 4 << 2;
        QTest::newRow("abc is the default 5") << "abc" << 6 << 5;
        QTest::newRow("none yet") << "5" << 0 << 1;
    }
    // A copy that fails (here its file cannot be made) pushes no good
    // backup out: the pruning waits for a copy that went through.
    void failedCopyDeletesNoBackup()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString folder = home.file(QStringLiteral("autobak"));
        QStringList kept;
        // Five backups against a fileCount of 3: if pruning ran in spite of the failure, at least
        // two of these would be gone. The day is padded to two digits, so day 1 gives
        // "auto2026_01_01 08_00_00".
        for (int day = 1; day <= 5; ++day) {
            kept << QStringLiteral("auto2026_01_%1 08_00_00").arg(day, 2, 10, QLatin1Char('0'));
            makeAutoBackup(folder, kept.last());
        }
        const QString next = QStringLiteral("auto") + core::backup::backupName(home.clock.now());
        // A folder occupies the name of the temporary file, so the copy fails after the path
        // itself has been accepted. This is what tells the case apart from a refused path.
        QVERIFY(QDir(folder).mkpath(next + QStringLiteral("/korvex.dat.part")));
        QVERIFY(dm.settings().writeStrings(QStringLiteral("autobak"),
                                           {{QStringLiteral("path"), folder},
                                            {QStringLiteral("fileCount"), QStringLiteral("3")}}));
        const core::Outcome made = AutoBackup(dm);
        QVERIFY(made.isFailed());
        QCOMPARE(made.message(), core::backup::autoFailed);
        for (const QString& name : kept)
            QVERIFY(
                QFile::exists(folder + QLatin1Char('/') + name + QStringLiteral("/korvex.dat")));
        QVERIFY(usable(dm));
    }

    void pruning()
    {
        QFETCH(QString, fileCount);
        QFETCH(int, present);
        QFETCH(int, remaining);
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString folder = home.file(QStringLiteral("autobak"));
        QVERIFY(QDir().mkpath(folder));
        QStringList expected;
        // The copies are written in the order of their names, so age by name and age by file time
        // agree here. clockSetBack covers the case where they differ.
        for (int day = 1; day <= present; ++day) {
            const QString name =
                QStringLiteral("auto2026_01_%1 08_00_00").arg(day, 2, 10, QLatin1Char('0'));
            makeAutoBackup(folder, name);
            expected << name;
        }
        // Not ours: left alone whatever their names begin with.
        writeBytes(folder + QStringLiteral("/autorun.inf"), "[autorun]");
        // This folder begins with "auto" and holds a korvex.dat, just like a real backup. The
        // missing date and time in its name are what keeps it out of the list and out of the
        // pruning.
        QVERIFY(QDir(folder).mkpath(QStringLiteral("auto-notes")));
        writeBytes(folder + QStringLiteral("/auto-notes/korvex.dat"), "notes");
        // Written with a trailing slash on purpose, while the listing below uses the path without
        // it. Both forms have to mean the same folder.
        QVERIFY(dm.settings().writeString(QStringLiteral("autobak"), QStringLiteral("path"),
                                          folder + "/"));
        QVERIFY(dm.settings().writeString(QStringLiteral("autobak"), QStringLiteral("fileCount"),
                                          fileCount));

        const core::Outcome made = AutoBackup(dm);
        QVERIFY2(made.isOk(), qPrintable(made.message() + made.detail()));

        expected << QStringLiteral("auto") + core::backup::backupName(home.clock.now());
        // `expected` runs from oldest to newest with the new copy last, so its tail is what
        // survives. For "3" with six present there are seven names, and mid(4) leaves day 05, day
        // 06 and the new one.
        expected = expected.mid(expected.size() - remaining);
        QCOMPARE(autoBackups(folder), expected);
        QVERIFY(QFile::exists(folder + QStringLiteral("/autorun.inf")));
        QCOMPARE(fileBytes(folder + QStringLiteral("/auto-notes/korvex.dat")), QByteArray("notes"));
        // The last entry is the copy just made. It is opened as a database to show that pruning
        // kept a real backup and not a planted one.
        onFile(folder + QLatin1Char('/') + expected.last() + QStringLiteral("/korvex.dat"),
               [](const QSqlDatabase& db) {
                   QSqlQuery q = core::runQuery(db, QStringLiteral("select count(*) from log"));
                   QVERIFY(q.next());
                   QVERIFY(q.value(0).toInt() > 0);
               });
    }

    // With the clock set back, the new copy's name sorts before the kept
    // ones: it still stays, and the oldest of the others by the time of
    // their copies goes, whatever their names say.
    void clockSetBack()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString folder = useAutoFolder(home, QStringLiteral("3"));
        const QStringList names{QStringLiteral("auto2031_05_01 08_00_00"),
                                QStringLiteral("auto2031_05_02 08_00_00"),
                                QStringLiteral("auto2031_05_03 08_00_00")};
        // Written in the reverse order of their names.
        const QDateTime written = QDateTime::currentDateTime().addDays(-10);
        // names[0] is dated ten days back, names[1] eleven and names[2] twelve, so the latest name
        // belongs to the oldest copy. ReadWrite opens the file without truncating it; setFileTime
        // needs it open.
        for (int i = 0; i < names.size(); ++i) {
            makeAutoBackup(folder, names[i]);
            QFile copy(folder + QLatin1Char('/') + names[i] + QStringLiteral("/korvex.dat"));
            QVERIFY(copy.open(QIODevice::ReadWrite));
            QVERIFY(copy.setFileTime(written.addDays(-i), QFileDevice::FileModificationTime));
        }
        home.clock.set(QDateTime(QDate(2024, 2, 1), QTime(9, 0)));

        const core::Outcome made = AutoBackup(dm);
        QVERIFY2(made.isOk(), qPrintable(made.message() + made.detail()));
        // Four copies against a limit of 3: names[2] goes, the oldest by file time although its
        // name sorts last. The list runs from oldest to newest by that time, which puts the 2024
        // name at the end.
        QCOMPARE(autoBackups(folder),
                 (QStringList{names[1], names[0], QStringLiteral("auto2024_02_01 09_00_00")}));
    }

    void autoPathMissing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << "";
        QTest::newRow("relative") << "autobak";
        QTest::newRow("missing") << "/nonexistent/hypos-autobak";
    }
    // Nothing is made or deleted anywhere, the current folder least of all.
    void autoPathMissing()
    {
        QFETCH(QString, path);
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        // With the home as current folder, the relative path "autobak" would lead to this existing
        // folder. The row therefore shows that the path is refused for being relative, not for
        // being absent.
        QVERIFY(QDir().mkpath(home.file(QStringLiteral("autobak"))));
        makeAutoBackup(home.file(QStringLiteral("autobak")),
                       QStringLiteral("auto2026_01_01 08_00_00"));
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(home.path());
        const QStringList before = entriesOf(home.path());
        QVERIFY(dm.settings().writeString(QStringLiteral("autobak"), QStringLiteral("path"), path));
        const core::Outcome made = AutoBackup(dm);
        // Put back before the result is checked, because a failing check leaves the slot at once
        // and later tests would run in a folder that is deleted with this home.
        QDir::setCurrent(cwd);
        // A refusal, not a failure: the unusable path is noticed before any work starts. A copy or
        // a pruning that goes wrong is reported with isFailed.
        QVERIFY(made.isRefused());
        QCOMPARE(made.message(), core::backup::autoPathMissing);
        QCOMPARE(entriesOf(home.path()), before);
        QCOMPARE(autoBackups(home.file(QStringLiteral("autobak"))).size(), 1);
    }

    // A backup folder that holds something of the operator's cannot be pruned:
    // the exit is told so, and goes on.
    void pruningErrorIsTold()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString folder = home.file(QStringLiteral("autobak"));
        makeAutoBackup(folder, QStringLiteral("auto2026_01_01 08_00_00"));
        makeAutoBackup(folder, QStringLiteral("auto2026_01_02 08_00_00"));
        // With a fileCount of 2 the new copy makes three, so the backup of 01_01 is the one to go.
        // The extra file in it must block the deletion, not be deleted along with it.
        writeBytes(folder + QStringLiteral("/auto2026_01_01 08_00_00/keep.txt"), "mine");
        QVERIFY(
            dm.settings().writeString(QStringLiteral("autobak"), QStringLiteral("path"), folder));
        QVERIFY(
            dm.settings().writeString(QStringLiteral("autobak"), QStringLiteral("fileCount"), "2"));
        const core::Outcome made = AutoBackup(dm);
        QVERIFY(made.isFailed());
        QCOMPARE(made.message(), autoFailed);
        QCOMPARE(fileBytes(folder + QStringLiteral("/auto2026_01_01 08_00_00/keep.txt")),
                 QByteArray("mine"));
        QVERIFY(usable(dm));
    }

    void deleteRefusesOthers()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("auto-notes")));
        // The folder is empty, so nothing in it stands in the way of deleting it. The refusal has
        // to come from its name.
        QVERIFY(!DeleteBackupFolder(dir.path(), QStringLiteral("auto-notes")));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("auto-notes"))).isDir());
    }

    void restoreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("text") << "text";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("no operator in log") << "nolog";
        QTest::newRow("another program's database") << "foreign";
        QTest::newRow("the rename fails") << "rename";
    }
    // Each failure leaves the database byte-identical and open.
    void restoreRefused()
    {
        QFETCH(QString, kind);
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        setMarker(home, QStringLiteral("live"));
        const core::Result<QString> backup = backupDatabase(dm, home.file(QStringLiteral("bak")));
        QVERIFY(backup.isOk());
        // The "missing" row takes none of the branches below, so this file is never made.
        QString file = home.file(QStringLiteral("chosen.dat"));
        if (kind == QLatin1String("text")) {
            writeBytes(file, "这不是数据库\n");
        } else if (kind == QLatin1String("truncated")) {
            const QByteArray whole = fileBytes(backup.value());
            // The first third still begins with a valid SQLite header. Looking at the start of the
            // file is not enough to reject it.
            writeBytes(file, whole.left(whole.size() / 3));
        } else if (kind == QLatin1String("nolog")) {
            QVERIFY(QFile::copy(backup.value(), file));
            onFile(file, [](const QSqlDatabase& db) {
                core::runQuery(db, QStringLiteral("delete from log"));
            });
        } else if (kind == QLatin1String("foreign")) {
            // This file is a valid database with a filled table called log, but without the
            // expected columns. Finding a table of that name must not be enough to accept the
            // file.
            onFile(file, [](const QSqlDatabase& db) {
                core::runQuery(db, QStringLiteral("create table notes (t text)"));
                core::runQuery(db, QStringLiteral("create table log (name text)"));
                core::runQuery(db, QStringLiteral("insert into log values ('x')"));
            });
        } else if (kind == QLatin1String("rename")) {
            file = backup.value();
            // Fails just the step that puts the restored file in place of the live one. Other
            // renames go through, so that the restore can still bring the old database back.
            setFileRename([&](const QString& from, const QString& to) {
                return to == dm.databasePath() && from.endsWith(QStringLiteral(".restore"))
                           ? false
                           : QFile::rename(from, to);
            });
        }
        const QByteArray before = fileBytes(dm.databasePath());
        const QStringList dataFiles = entriesOf(dm.dataFolder());
        const core::Result<Restored> restored = restoreDatabase(dm, file);
        // The replacement function refers to this slot's dm, so it is removed before a failing
        // check can leave the slot. Otherwise later tests would call it with dm gone.
        setFileRename({});
        QVERIFY(!restored.isOk());
        QCOMPARE(restored.message(), restoreFailed);
        // All rows share one message. The detail proves that this row got as far as the rename and
        // was not turned down earlier.
        if (kind == QLatin1String("rename"))
            QVERIFY(restored.outcome().detail().contains(QStringLiteral("restored file")));
        QVERIFY(usable(dm));
        QCOMPARE(fileBytes(dm.databasePath()), before);
        // The same listing as before the attempt means that no .restore file or other leftover
        // stays beside the database.
        QCOMPARE(entriesOf(dm.dataFolder()), dataFiles);
        QCOMPARE(marker(dm), QStringLiteral("live"));
    }

    // The database, its settings and every copy of them are the shop's
    // user's alone, whatever the umask or the mode of a restored file.
    void filesAreTheShopUsersOwn()
    {
        TestHome home;
        home.createDatabase();
        QCOMPARE(modeOf(home.file(QStringLiteral("data/dravolenhydb.db"))), 0600);
        // As an older set-up left it: the start takes it back.
        QFile::setPermissions(home.file(QStringLiteral("data/dravolenhydb.db")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        Tdm& dm = home.open();
        QCOMPARE(modeOf(dm.databasePath()), 0600);
        QCOMPARE(modeOf(home.file(QStringLiteral("data/sys.ini"))), 0600);
        QVERIFY(dm.settings().writeString(QStringLiteral("autobak"), QStringLiteral("path"),
                                          home.file(QStringLiteral("autobak"))));
        // Checked again after a write, since saving the settings must not loosen the mode that was
        // set at the start.
        QCOMPARE(modeOf(home.file(QStringLiteral("data/sys.ini"))), 0600);

        const core::Result<QString> manual =
            backupDatabase(dm, home.file(QStringLiteral("usb/shop/bak")));
        QVERIFY(manual.isOk());
        QCOMPARE(modeOf(manual.value()), 0600);
        QCOMPARE(modeOf(QFileInfo(manual.value()).path()), 0700);
        // "usb" is the topmost level the backup had to make. The levels above the copy's own
        // folder are closed to others as well.
        QCOMPARE(modeOf(home.file(QStringLiteral("usb"))), 0700);

        QVERIFY(QDir().mkpath(home.file(QStringLiteral("autobak"))));
        QVERIFY(AutoBackup(dm).isOk());
        const QString automatic =
            home.file(QStringLiteral("autobak/auto") + core::backup::backupName(home.clock.now()) +
                      QStringLiteral("/korvex.dat"));
        QCOMPARE(modeOf(automatic), 0600);
        QCOMPARE(modeOf(QFileInfo(automatic).path()), 0700);

        // The backup now has mode 0644. The restored database must still end up as 0600, so the
        // mode of the source is not carried over.
        QVERIFY(QFile::setPermissions(manual.value(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ReadGroup | QFile::ReadOther));
        // Names are exact to the second. The restore makes an automatic backup of its own, and
        // without this step it would need the name AutoBackup has just used.
        home.clock.set(home.clock.now().addSecs(60));
        QVERIFY(restoreDatabase(dm, manual.value()).isOk());
        QCOMPARE(modeOf(dm.databasePath()), 0600);
    }

    // What a restore replaces is kept as an automatic backup; restoring that
    // one undoes the restore.
    void restoreKeepsWhatItReplaces()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString folder = useAutoFolder(home, QStringLiteral("2"));
        makeAutoBackup(folder, QStringLiteral("auto2026_01_01 08_00_00"));
        makeAutoBackup(folder, QStringLiteral("auto2026_01_02 08_00_00"));
        const QString wrongChoice =
            backupThenChange(home, QStringLiteral("old backup"), QStringLiteral("today's work"));

        const core::Result<Restored> restored = restoreDatabase(dm, wrongChoice);
        QVERIFY2(restored.isOk(), qPrintable(restored.outcome().detail()));
        QCOMPARE(marker(dm), QStringLiteral("old backup"));
        const QString kept = folder + QStringLiteral("/auto") +
                             core::backup::backupName(home.clock.now()) +
                             QStringLiteral("/korvex.dat");
        QCOMPARE(restored->keptCopy, kept);
        // Pruned like the others: fileCount 2, the older one went.
        QCOMPARE(autoBackups(folder), (QStringList{QStringLiteral("auto2026_01_02 08_00_00"),
                                                   QFileInfo(kept).dir().dirName()}));

        // The second restore keeps a copy too. Moving the clock gives it a name different from the
        // backup being restored.
        home.clock.set(home.clock.now().addSecs(5));
        QVERIFY(restoreDatabase(dm, kept).isOk());
        QCOMPARE(marker(dm), QStringLiteral("today's work"));
    }

    // Restoring the oldest automatic backup kept: the copy of today's data
    // pushes another one out, never the one being restored.
    void restoringTheOldestAutomaticBackup()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString folder = useAutoFolder(home, QStringLiteral("2"));
        setMarker(home, QStringLiteral("oldest"));
        home.clock.set(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
        QVERIFY(AutoBackup(dm).isOk());
        home.clock.set(QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
        QVERIFY(AutoBackup(dm).isOk());
        setMarker(home, QStringLiteral("today"));
        home.clock.set(QDateTime(QDate(2026, 12, 18), QTime(10, 30)));

        const QString oldest = folder + QStringLiteral("/auto2026_01_01 08_00_00/korvex.dat");
        // The copy of today's data is the third against a fileCount of 2. By age alone the backup
        // of 01_01 would go, but it is the one being restored, so 01_02 goes instead.
        const core::Result<Restored> restored = restoreDatabase(dm, oldest);
        QVERIFY2(restored.isOk(), qPrintable(restored.outcome().detail()));
        QCOMPARE(marker(dm), QStringLiteral("oldest"));
        QVERIFY(QFileInfo::exists(oldest));
        QCOMPARE(autoBackups(folder), (QStringList{QStringLiteral("auto2026_01_01 08_00_00"),
                                                   QStringLiteral("auto2026_12_18 10_30_00")}));
    }

    // Without the copy of today's data there is no restore.
    void restoreWithoutKeptCopyReplacesNothing()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString backup =
            backupThenChange(home, QStringLiteral("backed up"), QStringLiteral("live"));
        // The automatic backup's folder is a file: no copy can go there.
        QVERIFY(dm.settings().writeString(QStringLiteral("autobak"), QStringLiteral("path"),
                                          QString()));
        writeBytes(home.file(QStringLiteral("autobak")), "in the way");
        const core::Result<Restored> restored = restoreDatabase(dm, backup);
        // AutoBackup refuses an empty path, but a restore with that setting has to report a
        // failure: it tries to make the copy and cannot.
        QVERIFY(restored.outcome().isFailed());
        QCOMPARE(restored.message(), restoreFailed);
        QCOMPARE(marker(dm), QStringLiteral("live"));
    }

    // No room for the copy of today's data: the operator is told the disk
    // is full, not only that the restore failed, and nothing is replaced.
    void restoreOnAFullDiskSaysSo()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString backup =
            backupThenChange(home, QStringLiteral("backed up"), QStringLiteral("live"));
        const QString disk = home.file(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(disk));
        const QByteArray target = QFile::encodeName(disk);
        // Mounting needs privileges that an ordinary user lacks, so the test is skipped there and
        // not failed.
        if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("mounting a small disk needs the right to mount");
        // Set up after the mount has succeeded, so it undoes only a real one, and it runs on early
        // returns too. Being declared after `home`, it unmounts before the home folder is removed.
        const auto unmount = qScopeGuard([&] { ::umount(target.constData()); });
        QVERIFY(dm.settings().writeString(QStringLiteral("autobak"), QStringLiteral("path"), disk));
        QFile fill(disk + QStringLiteral("/fill"));
        QVERIFY(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers its writes, so flush is what brings the full disk to light. At 4096 bytes
        // a block, 256k is used up after 64 blocks at most.
        while (fill.write(block) == block.size() && fill.flush()) {
        }
        fill.close();

        const QByteArray before = fileBytes(dm.databasePath());
        const core::Result<Restored> restored = restoreDatabase(dm, backup);
        QVERIFY(restored.outcome().isFailed());
        QCOMPARE(restored.message(), core::diskFull);
        QCOMPARE(fileBytes(dm.databasePath()), before);
        QCOMPARE(marker(dm), QStringLiteral("live"));
    }

    void restoreBringsBackTheBackup()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString backup =
            backupThenChange(home, QStringLiteral("backed up"), QStringLiteral("changed later"));
        const QStringList dataFiles = entriesOf(dm.dataFolder());
        QList<int> steps;
        const core::Result<Restored> restored =
            restoreDatabase(dm, backup, [&](int percent) { steps << percent; });
        QVERIFY2(restored.isOk(), qPrintable(restored.outcome().detail()));
        // The restore and the upgrade that follows it report separately: `restored` can be fine
        // while `upgrade` holds an error of its own.
        QVERIFY(restored->upgrade.isOk());
        QCOMPARE(steps, (QList<int>{50, 100}));
        QCOMPARE(marker(dm), QStringLiteral("backed up"));
        QCOMPARE(entriesOf(dm.dataFolder()), dataFiles);
    }

    // A backup from before the column steps gains them, as at start.
    void olderBackupIsUpgraded()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        const QString old = home.file(QStringLiteral("old.dat"));
        onFile(old, [](const QSqlDatabase& db) {
            // Tables that the upgrade creates are left out and the others get their earlier
            // columns, so the file looks as it did before any upgrade step ran.
            for (const schema::Table& table : schema::tables())
                if (!table.createdByUpgrade)
                    core::runQuery(db,
                                   schema::createTableSql(table, schema::ColumnSet::PreUpgrade));
            // A backup whose log has no rows is refused, as the "nolog" row of restoreRefused
            // shows, so the old database needs one operator.
            core::runQuery(
                db, QStringLiteral("insert into log (name, password, qx) values ('old', '', 'a')"));
        });
        const core::Result<Restored> restored = restoreDatabase(dm, old);
        QVERIFY2(restored.isOk(), qPrintable(restored.outcome().detail()));
        QVERIFY2(restored->upgrade.isOk(), qPrintable(restored->upgrade.detail()));
        // Selecting qxext fails with an SQL error if the column was not added, so reading the row
        // checks the upgrade and the kept data together.
        QSqlQuery q = dm.OpenTempQuery(QStringLiteral("select name, qxext from log"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("old"));
        QVERIFY(usable(dm));
    }
};

// Starts a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBackup)
#include "test_backup.moc"
