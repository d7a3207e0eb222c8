#include "core/DatabaseOpening.h"
#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/StartUp.h"
#include "kit/ProcessExit.h"
#include "support/FakeMessenger.h"
#include "support/FileBytes.h"
#include "support/TestHome.h"

#include <QFile>
#include <QtTest>
#include <sys/mount.h>
#include <unistd.h>

// The table columns hold their values by meta type, so the enum has to be known there.
Q_DECLARE_METATYPE(opening::State)

namespace
{
// Stands in for the end of the process. It must leave by throwing, since a noreturn function may
// not return; the exception unwinds the start code back to the test.
[[noreturn]] void throwingExit(int code)
{
    throw kit::ProcessExited{code};
}

// The expected texts are spelled out here, so a changed wording in the program makes the tests
// fail.
const QString kWrongPath = QStringLiteral("请确保安装文件的数据库路径正确");
const QString kBusy = QStringLiteral("数据库正被其他程序占用，请关闭其他程序后再启动。");
const QString kReadOnlyFile = QStringLiteral("数据库文件是只读的，请检查文件权限。");
const QString kReadOnlyFolder = QStringLiteral("数据库所在的文件夹是只读的，请检查文件夹权限。");

// Starts the data module as main does; the exit code, or -1 when it went on.
int startExitCode(const QString& home)
{
    // The module lives just for this call and is gone before the caller looks at the file.
    Tdm dm(home);
    try {
        core::forms::startDataModule(dm);
    } catch (const kit::ProcessExited& e) {
        return e.code;
    }
    // Zero is a real exit code in these tests, so a start that went on needs another value.
    return -1;
}

// Another program's connection holding the database.
class LockHolder
{
public:
    // The begin statement picks the lock: IMMEDIATE still lets readers in, EXCLUSIVE keeps them
    // out in SQLite's rollback-journal mode. The connection name is fixed, so one holder may exist
    // at a time.
    LockHolder(const QString& path, const QString& begin)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        m_db.setDatabaseName(path);
        if (m_db.open())
            core::runQuery(m_db, begin);
    }
    ~LockHolder()
    {
        m_db.close();
        // The member has to let go of the connection before removeDatabase, or Qt warns that it is
        // still in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }

private:
    QSqlDatabase m_db;
};

// A read-only file system over the data folder (root only: root writes
// through any file mode).
class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const QString& folder) : m_folder(QFile::encodeName(folder)) {}
    ~ReadOnlyMount()
    {
        // Detaching works even while something still has a file open in the folder.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    // Mounts writable, because the database has to be created on the new file system before
    // makeReadOnly locks it. Whatever the folder held before is hidden meanwhile.
    bool mount()
    {
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=4m") == 0;
        return m_mounted;
    }
    bool makeReadOnly()
    {
        // A remount changes the flags of the existing mount, so source and type are left null.
        return ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) ==
               0;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};
} // namespace

class TestDataModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this ahead of the test functions; without the handler an expected exit would end
    // the test program.
    void initTestCase() { kit::setExitHandler(&throwingExit); }

    // A database that cannot be opened ends the program with code 0 after the
    // message, and never leaves an empty or rewritten file in its place.
    void unusableDatabaseEndsStartUp_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // Tells a missing file from an empty one, since both rows carry empty contents.
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not a database")
            << QByteArray("Standard Jet DB garbage, not sqlite") << true;
        // SQLite opens a file of zero bytes as a valid database without tables, so opening alone
        // does not reveal it.
        QTest::newRow("empty file is not the shop's database") << QByteArray() << true;
    }
    void unusableDatabaseEndsStartUp()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, present);
        FakeMessenger messages;
        TestHome home;
        const QString db = home.file(QStringLiteral("data/dravolenhydb.db"));
        if (present) {
            QFile file(db);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        QCOMPARE(startExitCode(home.path()), 0);
        QCOMPARE(messages.texts(), QStringList{kWrongPath});
        // SQLite by default creates a missing file when it opens one, so the file must still be
        // absent after the start.
        QCOMPARE(QFile::exists(db), present);
        if (present)
            QCOMPARE(fileBytes(db), contents);
    }

    // Another program holding the database past the busy wait is told as
    // such, not as a wrong path; a writer that lets readers in is no obstacle.
    void databaseHeldByAnotherProgram()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        const QString db = home.file(QStringLiteral("data/dravolenhydb.db"));
        {
            LockHolder writer(db, QStringLiteral("BEGIN IMMEDIATE"));
            Tdm dm(home.path());
            QVERIFY(dm.connect());
        }
        // Read after the successful connection is over, so the comparison covers the refused start
        // alone.
        const QByteArray before = fileBytes(db);
        {
            LockHolder holder(db, QStringLiteral("BEGIN EXCLUSIVE"));
            QCOMPARE(startExitCode(home.path()), 0);
        }
        QCOMPARE(messages.texts(), QStringList{kBusy});
        QCOMPARE(fileBytes(db), before);
    }

    void readOnlyDatabase()
    {
        FakeMessenger messages;
        TestHome home;
        const QString folder = home.file(QStringLiteral("data"));
        const QString db = home.file(QStringLiteral("data/dravolenhydb.db"));
        // Declared after home, so it is unmounted before home is destroyed.
        ReadOnlyMount mount(folder);
        // Mode bits do not stop root from writing, so root needs the read-only mount; other users
        // get by with the file's permissions.
        const bool root = ::geteuid() == 0;
        if (root && !mount.mount())
            QSKIP("no tmpfs can be mounted here");
        // Has to come after the mount, which would otherwise hide the new database.
        home.createDatabase();
        const QByteArray before = fileBytes(db);
        if (root)
            QVERIFY(mount.makeReadOnly());
        else
            QVERIFY(QFile::setPermissions(db, QFile::ReadOwner | QFile::ReadGroup));
        QCOMPARE(startExitCode(home.path()), 0);
        // On the read-only mount the folder takes no writes either, and the file's message is the
        // one expected.
        QCOMPARE(messages.texts(), QStringList{kReadOnlyFile});
        QCOMPARE(fileBytes(db), before);
    }

    // Root writes into any folder whatever its mode, so this one needs a
    // user's account; the message itself is checked by the table below.
    void readOnlyFolder()
    {
        if (::geteuid() == 0)
            QSKIP("root writes into any folder");
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        const QString folder = home.file(QStringLiteral("data"));
        const auto writable = QFile::permissions(folder);
        // The execute bit keeps the database inside reachable; what is barred is making new files
        // next to it, such as SQLite's journal.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const int code = startExitCode(home.path());
        // Restored before the checks, because a failing QCOMPARE returns at once and would leave
        // the folder locked.
        QFile::setPermissions(folder, writable);
        QCOMPARE(code, 0);
        QCOMPARE(messages.texts(), QStringList{kReadOnlyFolder});
    }

    // What the start tells for each thing the probe can find, whether or not
    // this machine can produce it.
    void openingClassified_data()
    {
        QTest::addColumn<bool>("fileExists");
        // SQLite's result code, where 0 means no error.
        QTest::addColumn<int>("engineCode");
        QTest::addColumn<bool>("holdsTables");
        QTest::addColumn<bool>("fileReadOnly");
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<opening::State>("state");
        QTest::addColumn<QString>("message");
        using opening::State;
        QTest::newRow("opens") << true << 0 << true << false << true << State::Open << QString();
        QTest::newRow("missing") << false << 0 << false << false << true << State::NoDatabase
                                 << kWrongPath;
        QTest::newRow("cannot open (14)")
            << true << 14 << false << false << true << State::NoDatabase << kWrongPath;
        QTest::newRow("not a database (26)")
            << true << 26 << false << false << true << State::NoDatabase << kWrongPath;
        // No error from the engine, but no tables either, which counts as no database.
        QTest::newRow("empty database")
            << true << 0 << false << false << true << State::NoDatabase << kWrongPath;
        QTest::newRow("busy (5)") << true << 5 << false << false << true << State::Busy << kBusy;
        QTest::newRow("locked (6)") << true << 6 << false << false << true << State::Busy << kBusy;
        QTest::newRow("read-only refusal (8)")
            << true << 8 << false << false << true << State::ReadOnlyFile << kReadOnlyFile;
        // Opening and reading work here, and the start is refused all the same because nothing
        // could be written.
        QTest::newRow("opened for reading only")
            << true << 0 << true << true << true << State::ReadOnlyFile << kReadOnlyFile;
        QTest::newRow("folder takes no journal")
            << true << 0 << true << false << false << State::ReadOnlyFolder << kReadOnlyFolder;
        // The engine's code outranks the folder: the same unwritable folder with code 0 and tables
        // gives ReadOnlyFolder in the row above.
        QTest::newRow("garbage in a read-only folder is still garbage")
            << true << 26 << false << false << false << State::NoDatabase << kWrongPath;
    }
    void openingClassified()
    {
        QFETCH(bool, fileExists);
        QFETCH(int, engineCode);
        QFETCH(bool, holdsTables);
        QFETCH(bool, fileReadOnly);
        QFETCH(bool, folderWritable);
        QFETCH(opening::State, state);
        QFETCH(QString, message);
        // Designated initialisers must follow the order in which Probe declares its fields.
        const opening::Probe probe{.fileExists = fileExists,
                                   .engineCode = engineCode,
                                   .holdsTables = holdsTables,
                                   .fileReadOnly = fileReadOnly,
                                   .folderWritable = folderWritable};
        QCOMPARE(opening::classify(probe), state);
        QCOMPARE(opening::message(state), message);
    }

    // The rules report and show nothing; the connection stays closed.
    void connectReportsWithoutAMessage()
    {
        FakeMessenger messages;
        TestHome home;
        Tdm dm(home.path());
        const Tdm::StartReport report = dm.create();
        QVERIFY(report.database.isFailed());
        QCOMPARE(report.database.message(), kWrongPath);
        QVERIFY(!dm.database().isOpen());
        QVERIFY(messages.texts().isEmpty());

        // The form-side name shows it and ends the start.
        int code = -1;
        try {
            dm.ConnectDatabase();
        } catch (const kit::ProcessExited& e) {
            code = e.code;
        }
        QCOMPARE(code, 0);
        // One message in total: create left none, and ConnectDatabase added this one.
        QCOMPARE(messages.texts(), QStringList{kWrongPath});
    }

    void missingDataFolderIsCreated()
    {
        FakeMessenger messages;
        TestHome home;
        // Takes away the folder that the home starts with, so opening has to make it again.
        // Whether a database came up is not checked.
        QDir(home.file(QStringLiteral("data"))).removeRecursively();
        home.open();
        QVERIFY(QFileInfo(home.file(QStringLiteral("data"))).isDir());
    }

    void startsOnTheDeliveredDatabase()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        {
            QFile ini(home.file(QStringLiteral("data/sys.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // Written before the module opens, since the values are expected right after the
            // start. The file is not opened in text mode, so the line ends stay as given.
            ini.write("[option]\r\nJiFenFangShi=1\r\n[newskin]\r\nskinname=blue\r\n");
        }
        Tdm& dm = home.open();
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(DM_pas::DatabaseFile, home.file(QStringLiteral("data/dravolenhydb.db")));
        QCOMPARE(DM_pas::PointsMode, 1);
        QCOMPARE(dm.skinName, QStringLiteral("blue"));
        // Neither value has an entry in the file above, so both are 0.
        QCOMPARE(dm.skinHue, 0);
        QCOMPARE(dm.skinSat, 0);
    }

    void sharedQueries()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();

        QVERIFY(Shared::TableExists(dm, QStringLiteral("RECORD")));
        // SQLite keeps this table for itself, and it must not count as one of the program's.
        QVERIFY(!Shared::TableExists(dm, QStringLiteral("sqlite_sequence")));
        QVERIFY(!Shared::TableExists(dm, QStringLiteral("nosuchtable")));

        // A sum over no rows is null in SQL. Null, a missing row and a text that is no number all
        // read as 0 in these helpers.
        QCOMPARE(Shared::QueryFloat(dm, QStringLiteral("select sum(ye) from hy")), 0.0);
        QCOMPARE(Shared::QueryInteger(dm, QStringLiteral("select id from hy where id=-1")), 0);
        QCOMPARE(Shared::QueryFloat(dm, QStringLiteral("select 'abc'")), 0.0);
        QCOMPARE(Shared::QueryFloat(dm, QStringLiteral("select ?"), {12.5}), 12.5);
        // A broken statement throws, so it cannot be mistaken for a result of 0.
        QVERIFY_THROWS_EXCEPTION(core::SqlError,
                                 Shared::QueryFloat(dm, QStringLiteral("select from")));

        QVERIFY_THROWS_EXCEPTION(core::SqlError,
                                 dm.OpenTempQuery(QStringLiteral("select nothing from hy")));

        home.exec(QStringLiteral("insert into zy(mingcheng) values (?)"), {QStringLiteral("张三")});
        home.exec(QStringLiteral("insert into zy(mingcheng) values (?)"), {QStringLiteral("李四")});
        QStringList ids, names;
        // The two lists run side by side, so they must have the same length for an index into one
        // to fit the other.
        Shared::LoadStaffLists(dm, ids, names);
        QCOMPARE(names, QStringList({QStringLiteral("张三"), QStringLiteral("李四")}));
        QCOMPARE(ids.size(), 2);
    }
};

QTEST_MAIN(TestDataModule)
#include "test_datamodule.moc"
