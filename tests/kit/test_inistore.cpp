#include "kit/IniStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// Success means a normal exit with code 0 within ten seconds. A tool that does not start, crashes,
// runs too long or reports an error gives false, so callers need a single check.
bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

// A small tmpfs of its own, mounted where the test runs as root, so a full
// disk and a read-only folder are real ones and not a simulation.
class SmallFileSystem
{
public:
    // The && chain stops at the first false, so mount is tried only as root and with a valid
    // folder. If it fails, the object still exists with m_mounted false, and the test chooses
    // another folder or skips.
    SmallFileSystem()
    {
        m_mounted = ::geteuid() == 0 && m_dir.isValid() &&
                    runTool(QStringLiteral("mount"),
                            {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                             QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_dir.path()});
    }
    // The unmount happens in the destructor body, which runs before m_dir is destroyed.
    // QTemporaryDir could not remove a folder that is still a mount point.
    ~SmallFileSystem()
    {
        if (m_mounted)
            runTool(QStringLiteral("umount"), {m_dir.path()});
    }
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // Changes the mount in place, so files already on it stay. The mode is joined to the option,
    // as in "remount,ro".
    bool remount(const QString& mode) const
    {
        return runTool(QStringLiteral("mount"),
                       {QStringLiteral("-o"), QStringLiteral("remount,") + mode, m_dir.path()});
    }
    // Writes a filler file until the file system takes no more.
    void fill() const
    {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        // Unbuffered, so the result of each write() tells whether the block really fitted. With a
        // buffer, write() could accept data that fails only at a later flush.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'x');
        // A short write and the error result -1 both differ from 512, so either one ends the loop.
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// What stops a save, and how it is lifted again.
class Obstacle
{
public:
    // Tests hold the obstacle as unique_ptr<Obstacle>, so the destructor must be virtual for a
    // derived one to run and undo its change when a failed check leaves the test early.
    virtual ~Obstacle() = default;
    virtual void lift() = 0;
};

class FullDisk : public Obstacle
{
public:
    // The disk is full once the constructor returns, so the file under test must be written
    // before. There is no lifting destructor, because unmounting a tmpfs discards the filler with
    // everything else.
    explicit FullDisk(const SmallFileSystem& fs) : m_fs(fs) { fs.fill(); }
    void lift() override { QFile::remove(QDir(m_fs.path()).filePath(QStringLiteral("filler"))); }

private:
    const SmallFileSystem& m_fs;
};

class ReadOnly : public Obstacle
{
public:
    explicit ReadOnly(const SmallFileSystem& fs) : m_fs(fs)
    {
        m_on = fs.remount(QStringLiteral("ro"));
    }
    bool on() const { return m_on; }
    // m_on is cleared only when the remount succeeds. A failed lift is therefore tried again by
    // the destructor, while a successful one is not repeated.
    void lift() override
    {
        if (m_on)
            m_on = !m_fs.remount(QStringLiteral("rw"));
    }
    ~ReadOnly() override { lift(); }

private:
    const SmallFileSystem& m_fs;
    bool m_on = false;
};

// Where the folder is an ordinary one (not root, or no mount): a folder
// without write permission.
class LockedFolder : public Obstacle
{
public:
    // Read and execute permission stay, so the folder can be listed and its files opened, but no
    // entry can be created, renamed or removed in it. The files inside keep their own permissions.
    explicit LockedFolder(const QString& folder) : m_folder(folder)
    {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    void lift() override
    {
        // Without the write permission restored here, QTemporaryDir could not delete what the
        // folder holds. Setting it twice does no harm, so the destructor may call this again.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~LockedFolder() override { lift(); }

private:
    QString m_folder;
};

// The process may write no file beyond `bytes`; the signal that would end it
// is ignored, so the write fails with EFBIG instead.
class FileSizeLimit : public Obstacle
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        // The signal is ignored before the limit is lowered, so there is no moment in which a
        // write could end the process. The former handler is kept for lift().
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        // Only the soft limit is lowered. The hard limit stays as it was, which is what allows an
        // unprivileged process to raise the soft one again in lift().
        limit.rlim_cur = bytes;
        m_on = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    bool on() const { return m_on; }
    void lift() override
    {
        // Covers both a limit that was never set and the second call, from the destructor, after a
        // test has lifted it explicitly.
        if (!m_on)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
        m_on = false;
    }
    ~FileSizeLimit() override { lift(); }

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_on = false;
};

} // namespace

class TestIniStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("sys.ini")); }

    void writeGbk(const QString& text)
    {
        QStringEncoder encode("GBK");
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encode(text));
    }
    QByteArray bytes() const { return bytes(path()); }
    // A file that cannot be opened gives an empty array, so a comparison with expected content
    // simply fails.
    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row. Without it, a test that
    // expects no file at the start could find the one left by its predecessor.
    void cleanup() { QFile::remove(path()); }

    void readsGbkWithoutRegardToCase()
    {
        writeGbk(QStringLiteral("; 收银设置\r\n[取整设置]\r\n是否取整=1\r\n取整范围 = 2 \r\n"
                                "[打印]\r\nPos打印份数=3\r\n[Option]\r\nXsPrint=0\r\n"));
        kit::IniStore ini(path());
        QCOMPARE(ini.readBool(QStringLiteral("取整设置"), QStringLiteral("是否取整")), true);
        QCOMPARE(ini.readInt(QStringLiteral("取整设置"), QStringLiteral("取整范围")), 2);
        // The defaults passed here and in the next check differ from the stored values. A key
        // lookup that missed because of its case would return 1 instead of 3, or true instead of
        // false.
        QCOMPARE(ini.readInt(QStringLiteral("打印"), QStringLiteral("pos打印份数"), 1), 3);
        QCOMPARE(ini.readBool(QStringLiteral("option"), QStringLiteral("xsprint"), true), false);
    }

    void defaultsForMissingOrUnreadable()
    {
        writeGbk(QStringLiteral("[option]\r\nJiFenFangShi=abc\r\n"));
        kit::IniStore ini(path());
        // "abc" is present but is no number, so the caller's default 7 comes back rather than 0.
        // The boolean read of the same text falls back in the same way.
        QCOMPARE(ini.readInt(QStringLiteral("option"), QStringLiteral("JiFenFangShi"), 7), 7);
        QCOMPARE(ini.readBool(QStringLiteral("option"), QStringLiteral("JiFenFangShi"), true),
                 true);
        QCOMPARE(
            ini.readString(QStringLiteral("无此节"), QStringLiteral("键"), QStringLiteral("缺省")),
            QStringLiteral("缺省"));
        kit::IniStore none(m_dir.filePath(QStringLiteral("missing.ini")));
        QCOMPARE(none.readInt(QStringLiteral("newskin"), QStringLiteral("skinhue"), 0), 0);
    }

    // A write reaches the file at once, in GBK, and leaves every other line,
    // comment and the order byte for byte as it was.
    void writeKeepsTheRestOfTheFile()
    {
        const QString original = QStringLiteral(
            "; 注释行\r\n[取整设置]\r\n是否取整=1\r\n\r\n[打印]\r\n打印份数=2\r\n; 尾注\r\n");
        writeGbk(original);
        kit::IniStore ini(path());
        // The three writes cover the three places a line can go: a value replaced where it stands,
        // a new key in an existing section, and a section that does not exist yet.
        QVERIFY(ini.writeString(QStringLiteral("打印"), QStringLiteral("打印份数"),
                                QStringLiteral("3")));
        QVERIFY(ini.writeBool(QStringLiteral("取整设置"), QStringLiteral("新键"), false));
        QVERIFY(ini.writeString(QStringLiteral("店别"), QStringLiteral("dianbie"),
                                QStringLiteral("一号店")));

        QStringEncoder encode("GBK");
        // The new key follows the last key of its section, before the blank line that separates it
        // from the next one. The new section goes to the very end, after the closing comment, and
        // false is stored as 0.
        const QByteArray expected = encode(QStringLiteral(
            "; 注释行\r\n[取整设置]\r\n是否取整=1\r\n新键=0\r\n\r\n[打印]\r\n打印份数=3\r\n; "
            "尾注\r\n"
            "[店别]\r\ndianbie=一号店\r\n"));
        QCOMPARE(bytes(), expected);

        kit::IniStore again(path());
        QCOMPARE(again.readString(QStringLiteral("店别"), QStringLiteral("DIANBIE")),
                 QStringLiteral("一号店"));
        QCOMPARE(again.keys(QStringLiteral("取整设置")),
                 QStringList({QStringLiteral("是否取整"), QStringLiteral("新键")}));
    }

    void missingFileIsCreatedAtFirstWrite()
    {
        kit::IniStore ini(path());
        // Constructing a store on a missing path must not create the file; that is left to the
        // first write.
        QVERIFY(!QFile::exists(path()));
        QVERIFY(ini.writeInt(QStringLiteral("newskin"), QStringLiteral("skinhue"), -12));
        QVERIFY(QFile::exists(path()));
        QCOMPARE(
            kit::IniStore(path()).readInt(QStringLiteral("newskin"), QStringLiteral("skinhue")),
            -12);
    }

    // A save that cannot be completed reports failure, leaves every byte of
    // the file as it was and no temporary file behind, and the store keeps
    // answering what the file holds; once the cause is gone the next write
    // saves only its own change.
    void failedWriteLeavesFileAndStoreAsTheyWere_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("full file system") << "full";
        QTest::newRow("file-size limit") << "limit";
        QTest::newRow("read-only folder") << "readonly";
    }
    void failedWriteLeavesFileAndStoreAsTheyWere()
    {
        QFETCH(QString, cause);
        SmallFileSystem fs;
        const bool onTmpfs = fs.mounted() && cause != QStringLiteral("limit");
        if (cause == QStringLiteral("full") && !onTmpfs)
            QSKIP("a small file system needs root and mount");
        QTemporaryDir plain;
        const QString folder = onTmpfs ? fs.path() : plain.path();
        const QString file = QDir(folder).filePath(QStringLiteral("sys.ini"));
        QStringEncoder encode("GBK");
        const QByteArray original = encode(QStringLiteral("[打印]\r\n打印份数=2\r\n"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(original), original.size());
        }
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        kit::IniStore ini(file);

        std::unique_ptr<Obstacle> obstacle;
        if (cause == QStringLiteral("full")) {
            obstacle = std::make_unique<FullDisk>(fs);
        } else if (cause == QStringLiteral("limit")) {
            auto limit = std::make_unique<FileSizeLimit>(rlim_t(4));
            QVERIFY(limit->on());
            obstacle = std::move(limit);
        } else if (onTmpfs) {
            auto readOnly = std::make_unique<ReadOnly>(fs);
            QVERIFY(readOnly->on());
            obstacle = std::move(readOnly);
        } else {
            if (::geteuid() == 0)
                QSKIP("root writes into any folder; a read-only mount needs mount");
            obstacle = std::make_unique<LockedFolder>(folder);
        }

        const QString longValue(40, QLatin1Char('9'));
        QVERIFY(!ini.writeString(QStringLiteral("打印"), QStringLiteral("打印份数"), longValue));
        QVERIFY(!ini.writeString(QStringLiteral("店别"), QStringLiteral("dianbie"), longValue));
        QVERIFY(!ini.replaceSection(QStringLiteral("打印"), {{QStringLiteral("x"), longValue}}));
        QVERIFY(
            !ini.writeStrings(QStringLiteral("打印"), {{QStringLiteral("Pos打印份数"), longValue},
                                                       {QStringLiteral("打印份数"), longValue}}));
        QVERIFY(
            !ini.writeEntries({{QStringLiteral("打印"), QStringLiteral("打印份数"), longValue},
                               {QStringLiteral("店别"), QStringLiteral("dianbie"), longValue}}));
        QVERIFY(!ini.deleteKey(QStringLiteral("打印"), QStringLiteral("打印份数")));
        QVERIFY(!ini.errorString().isEmpty());
        // The value the file already holds needs no save.
        QVERIFY(ini.writeString(QStringLiteral("打印"), QStringLiteral("打印份数"),
                                QStringLiteral("2")));
        obstacle->lift();

        QCOMPARE(bytes(file), original);
        QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        after.removeAll(QStringLiteral("filler"));
        QCOMPARE(after, before);
        QCOMPARE(ini.readString(QStringLiteral("打印"), QStringLiteral("打印份数")),
                 QStringLiteral("2"));
        QVERIFY(!ini.hasSection(QStringLiteral("店别")));

        QVERIFY(ini.writeString(QStringLiteral("打印"), QStringLiteral("打印份数"),
                                QStringLiteral("3")));
        QCOMPARE(bytes(file), encode(QStringLiteral("[打印]\r\n打印份数=3\r\n")));
    }

    // Bytes the store cannot read as text (a stray 0xFF, a lead byte cut off)
    // go back to the file exactly as they came when another key is written.
    void undecodableLinesAreKeptByteForByte_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("newLine");
        QStringEncoder gbk("GBK");
        const QByteArray broken = "; \xFF\xFE\x80 kaput\r\nname=\xB4\xF2\x81\r\n";
        // The encoder returns a proxy object, so it is turned into a QByteArray before the raw
        // bytes are joined on.
        QTest::newRow("GBK file") << QByteArray(gbk(QStringLiteral("[打印]\r\n"))) + broken
                                  << QByteArray(gbk(QStringLiteral("打印份数=3\r\n")));
        // The BOM marks the file as UTF-8, so the added line is expected in UTF-8 here and in GBK
        // in the other row.
        QTest::newRow("UTF-8 file with BOM")
            << QByteArray("\xEF\xBB\xBF") + QStringLiteral("[打印]\r\n").toUtf8() +
                   "; \xC3\x28 \xE6\x89\r\nname=\xF0\x9F\r\n"
            << QStringLiteral("打印份数=3\r\n").toUtf8();
    }
    void undecodableLinesAreKeptByteForByte()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, newLine);
        const QByteArray tail = "[b]\r\nz=1\r\n";
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(head + tail);
        }
        kit::IniStore ini(path());
        QVERIFY(ini.writeString(QStringLiteral("打印"), QStringLiteral("打印份数"),
                                QStringLiteral("3")));
        // The new key lands after the last line of its section, directly before "[b]", which is
        // why the expected file is simply head, new line and tail.
        QCOMPARE(bytes(), head + newLine + tail);
        QVERIFY(ini.writeInt(QStringLiteral("b"), QStringLiteral("z"), 2));
        QCOMPARE(bytes(), head + newLine + "[b]\r\nz=2\r\n");
        // A key whose value has undecodable bytes can still be found by its name.
        QVERIFY(ini.hasKey(QStringLiteral("打印"), QStringLiteral("name")));
    }

    // Several keys go in one save, so a reader never finds half of them.
    void severalKeysInOneSave()
    {
        writeGbk(QStringLiteral("[option]\r\nJiFenFangShi=0\r\n"));
        kit::IniStore ini(path());
        QVERIFY(ini.writeStrings(QStringLiteral("option"),
                                 {{QStringLiteral("JiFenFangShi"), QStringLiteral("1")},
                                  {QStringLiteral("ZKJF"), QStringLiteral("1")}}));
        QCOMPARE(kit::IniStore(path()).text(),
                 QStringLiteral("[option]\r\nJiFenFangShi=1\r\nZKJF=1\r\n"));
        QVERIFY(ini.writeEntries(
            {{QStringLiteral("IC_setting"), QStringLiteral("isIC"), QStringLiteral("1")},
             {QStringLiteral("option"), QStringLiteral("ZKJF"), QStringLiteral("0")}}));
        QCOMPARE(kit::IniStore(path()).text(),
                 QStringLiteral("[option]\r\nJiFenFangShi=1\r\nZKJF=0\r\n"
                                "[IC_setting]\r\nisIC=1\r\n"));
    }

    // A settings file reached through a link is written where the link
    // points, also before that file exists; the link stays a link.
    void linkIsWrittenThrough()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("real.ini"));
        const QString link = dir.filePath(QStringLiteral("sys.ini"));
        // The target does not exist yet, so the link dangles and the store has to follow it to
        // create the file.
        QVERIFY(QFile::link(target, link));
        kit::IniStore ini(link);
        QVERIFY2(ini.writeString(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1")),
                 qPrintable(ini.errorString()));
        // A save that renamed a new file over the link would leave an ordinary file here and fail
        // this check.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(bytes(target), QByteArray("[a]\r\nx=1\r\n"));
    }

    // A file that is there but cannot be read is never replaced by the few
    // keys written since.
    void unreadableFileIsNeverOverwritten()
    {
        if (::geteuid() == 0)
            QSKIP("root reads any file");
        writeGbk(QStringLiteral("[a]\r\nx=1\r\n"));
        // The file stays writable and only reading is denied, so the refusal has to come from the
        // store having failed to read it.
        QFile::setPermissions(path(), QFileDevice::WriteOwner);
        kit::IniStore ini(path());
        QVERIFY(!ini.writeString(QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("2")));
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(bytes(path()), QByteArray("[a]\r\nx=1\r\n"));
    }

    void deleteKeyAndSection()
    {
        writeGbk(QStringLiteral("[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n"));
        kit::IniStore ini(path());
        // The names differ in case from those in the file, so deletion has to match the way
        // reading does.
        QVERIFY(ini.deleteKey(QStringLiteral("A"), QStringLiteral("X")));
        QVERIFY(ini.eraseSection(QStringLiteral("b")));
        QCOMPARE(kit::IniStore(path()).text(), QStringLiteral("[a]\r\ny=2\r\n"));
    }
};

// This main creates a QCoreApplication without a GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestIniStore)
#include "test_inistore.moc"
