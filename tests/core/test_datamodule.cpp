#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/ProcessExit.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QFile>
#include <QtTest>

namespace
{
[[noreturn]] void throwingExit(int code)
{
    throw kit::ProcessExited{code};
}
} // namespace

class TestDataModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { kit::setExitHandler(&throwingExit); }

    // A database that cannot be opened ends the program with code 0 after the
    // message, and never leaves an empty or rewritten file in its place.
    void unusableDatabaseEndsStartUp_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not a database")
            << QByteArray("Standard Jet DB garbage, not sqlite") << true;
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
        int code = -1;
        try {
            home.open();
        } catch (const kit::ProcessExited& e) {
            code = e.code;
        }
        QCOMPARE(code, 0);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("请确保安装文件的数据库路径正确")});
        QCOMPARE(QFile::exists(db), present);
        if (present) {
            QFile file(db);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), contents);
        }
    }

    void missingDataFolderIsCreated()
    {
        FakeMessenger messages;
        TestHome home;
        QDir(home.file(QStringLiteral("data"))).removeRecursively();
        try {
            home.open();
        } catch (const kit::ProcessExited&) {
        }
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
            ini.write("[option]\r\nJiFenFangShi=1\r\n[newskin]\r\nskinname=blue\r\n");
        }
        Tdm& dm = home.open();
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(DM_pas::DatabaseFile, home.file(QStringLiteral("data/dravolenhydb.db")));
        QCOMPARE(DM_pas::PointsMode, 1);
        QCOMPARE(dm.skinName, QStringLiteral("blue"));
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
        QVERIFY(!Shared::TableExists(dm, QStringLiteral("sqlite_sequence")));
        QVERIFY(!Shared::TableExists(dm, QStringLiteral("nosuchtable")));

        QCOMPARE(Shared::QueryFloat(dm, QStringLiteral("select sum(ye) from hy")), 0.0);
        QCOMPARE(Shared::QueryInteger(dm, QStringLiteral("select id from hy where id=-1")), 0);
        QCOMPARE(Shared::QueryFloat(dm, QStringLiteral("select 'abc'")), 0.0);
        QCOMPARE(Shared::QueryFloat(dm, QStringLiteral("select ?"), {12.5}), 12.5);
        QVERIFY_THROWS_EXCEPTION(core::SqlError,
                                 Shared::QueryFloat(dm, QStringLiteral("select from")));

        // Adding a column that is already there is passed over in silence.
        dm.ExecSql(QStringLiteral("alter table hy add mingcheng varchar(50)"));
        QVERIFY(!dm.lastSwallowedError().isEmpty());
        QVERIFY_THROWS_EXCEPTION(core::SqlError,
                                 dm.OpenTempQuery(QStringLiteral("select nothing from hy")));

        home.exec(QStringLiteral("insert into zy(mingcheng) values (?)"), {QStringLiteral("张三")});
        home.exec(QStringLiteral("insert into zy(mingcheng) values (?)"), {QStringLiteral("李四")});
        QStringList ids, names;
        Shared::LoadStaffLists(dm, ids, names);
        QCOMPARE(names, QStringList({QStringLiteral("张三"), QStringLiteral("李四")}));
        QCOMPARE(ids.size(), 2);
    }
};

QTEST_MAIN(TestDataModule)
#include "test_datamodule.moc"
