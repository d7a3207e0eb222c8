#include "core/Login.h"
#include "core/PasswordHash.h"
#include "core/RightsCatalogue.h"
#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/WholePoints.h"
#include "core/forms/StartUp.h"
#include "core/schema/InitialDatabase.h"
#include "core/schema/LiveSchema.h"
#include "core/schema/SchemaRegistry.h"
#include "core/schema/SchemaUpgrade.h"
#include "support/FakeMessenger.h"
#include "support/FileBytes.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QtTest>

namespace
{

// Relative to the home folder: home.file() makes the full path from it, and a Tdm built on
// home.path() opens the same file.
const QString kDatabase = QStringLiteral("data/dravolenhydb.db");

// Every table the database has matches its registry entry: the same columns
// (names without regard to case), the same SQLite types, the same key.
void verifyAgainstRegistry(const QSqlDatabase& db, bool withUpgradeTables)
{
    // QVERIFY and QCOMPARE return from the function they stand in, so a failed check ends this
    // helper and marks the test as failed, but the calling test goes on with its next line.
    const schema::LiveSchema live(db);
    int expectedTables = 0;
    for (const schema::Table& table : schema::tables()) {
        // Before the upgrade its tables must be absent, not merely ignored, so a file that was
        // upgraded too early fails here.
        if (table.createdByUpgrade && !withUpgradeTables) {
            QVERIFY2(!live.hasTable(table.name), qPrintable(table.name));
            continue;
        }
        // Counts the tables that should be there, 20 without the upgrade's and 36 with them, for
        // the total at the end.
        ++expectedTables;
        QVERIFY2(live.hasTable(table.name), qPrintable(table.name));
        QSqlQuery info = core::runQuery(
            db, QStringLiteral("select name, type, pk from pragma_table_info(?)"), {table.name});
        int count = 0;
        while (info.next()) {
            ++count;
            const QString name = info.value(0).toString();
            // A null result means that the file has a column the registry does not list.
            const schema::Column* wanted = table.column(name);
            QVERIFY2(wanted, qPrintable(table.name + QLatin1Char('.') + name));
            QCOMPARE(info.value(1).toString(), schema::storageType(wanted->kind));
            // pk is the column's place in the primary key, counted from 1, and 0 outside it;
            // testing for > 0 therefore also fits a key made of several columns. A Counter column
            // is expected in the key even when its key flag is not set.
            QCOMPARE(info.value(2).toInt() > 0,
                     wanted->kind == schema::Kind::Counter || wanted->key);
        }
        // The loop shows that each column found is registered; the equal count then shows that no
        // registered column is missing.
        QCOMPARE(count, table.columns.size());
    }
    // Beside them, the upgrade's full-text index over hy and the tables
    // SQLite keeps it in.
    const QStringList searchIndex{QStringLiteral("hy_search"), QStringLiteral("hy_search_config"),
                                  QStringLiteral("hy_search_data"),
                                  QStringLiteral("hy_search_docsize"),
                                  QStringLiteral("hy_search_idx")};
    // The comparison works both ways: a missing index table fails after the upgrade, and one that
    // is there too early fails before it.
    for (const QString& name : searchIndex)
        QCOMPARE(live.tableNames().contains(name), withUpgradeTables);
    // With the expected names all found, equal totals rule out a stray table: 20 before the
    // upgrade, 36 + 5 = 41 after it.
    QCOMPARE(live.tableNames().size(),
             expectedTables + (withUpgradeTables ? searchIndex.size() : 0));
}

// Runs `work` on a connection of its own to the database file, as an older
// version or another program would have written it.
template <typename Work> void onFile(const QString& path, Work work)
{
    {
        // The inner block ends the life of this handle before removeDatabase runs; Qt warns that
        // the connection is still in use as long as a QSqlDatabase refers to it.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        work(db);
        // Closed before the caller goes on, so that this connection holds no lock on the file when
        // the test opens its own or reads the bytes.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("side"));
}

// The 20 base tables as an old version left them, before any column step,
// with a few rows whose fill-ins the upgrade must get right.
void writeOldDatabase(const QString& path)
{
    // The tables come from the registry's PreUpgrade column set, so the columns that the steps add
    // are still missing and the rows below are there before any fill-in runs.
    onFile(path, [](const QSqlDatabase& db) {
        for (const schema::Table& table : schema::tables())
            if (!table.createdByUpgrade)
                core::runQuery(db, schema::createTableSql(table, schema::ColumnSet::PreUpgrade));
        // The values sit on the edges of the fill-in rules: points of 15.7, -2.5, null and 15.2 to
        // be made whole, an spdz of 1 beside 0.9, and an amount of 50 with a quantity of 0, which
        // cannot be divided. oldDatabaseIsBroughtUpToDate expects a result for each of them, so a
        // change here must be followed there.
        const QStringList rows{
            QStringLiteral("insert into log (name, password, qx) values ('admin', '', 'a')"),
            QStringLiteral(
                "insert into hy (id, mingcheng, jifen) values (1, 'a', 15.7), (2, 'b', -2.5), "
                "(3, 'c', null), (4, 'd', 15.2)"),
            QStringLiteral("insert into hycard (id, kaleixing, spdz) values (1, 'gold', 1), (2, "
                           "'silver', 0.9)"),
            QStringLiteral(
                "insert into chongsp (id, jine, shuliang) values (1, 100, 3), (2, 50, 0)"),
            QStringLiteral("insert into sp (id, mingcheng) values (1, 'wash')"),
        };
        for (const QString& sql : rows)
            core::runQuery(db, sql);
    });
}

// The schema and every row of every table, as text.
QStringList dump(const QSqlDatabase& db)
{
    // Ordering the schema by name keeps two dumps comparable. Triggers and indexes are listed in
    // sqlite_master too, so a trigger that was dropped or rewritten shows up as a difference.
    QStringList out;
    QSqlQuery master = core::runQuery(
        db, QStringLiteral("select type, name, sql from sqlite_master order by name"));
    while (master.next())
        out << master.value(0).toString() + master.value(1).toString() + master.value(2).toString();
    for (const QString& table : schema::LiveSchema(db).tableNames()) {
        // In stored order: some of the index's tables have no rowid.
        QSqlQuery rows = core::runQuery(db, QStringLiteral("select * from \"%1\"").arg(table));
        while (rows.next()) {
            QStringList values;
            // The 0 or 1 after the bar tells null from empty text, which toString() alone would
            // merge: null gives "|1" and an empty string "|0".
            for (int i = 0; i < rows.record().count(); ++i)
                values << rows.value(i).toString() + QLatin1Char('|') +
                              QString::number(rows.value(i).isNull());
            out << table + QLatin1Char(':') + values.join(QLatin1Char(','));
        }
    }
    return out;
}

// The database file of `home`: as an old version left it, or as set-up lays
// it out today.
QString writeDatabase(TestHome& home, bool old)
{
    const QString path = home.file(kDatabase);
    if (old)
        writeOldDatabase(path);
    else
        home.createDatabase();
    return path;
}

// Runs the upgrade on a connected Tdm and returns its progress lines in the order they were
// reported. A failed run still returns the lines up to the stop and adds a warning with the
// reason, so the caller's comparison of lines is what fails the test.
QStringList upgradeLines(Tdm& dm)
{
    QStringList lines;
    const core::Outcome upgraded =
        schema::runUpgrade(dm, [&lines](const QString& line) { lines << line; });
    if (!upgraded)
        qWarning("upgrade stopped: %s", qPrintable(upgraded.message()));
    return lines;
}

// Every row this connection has inserted, changed or deleted so far.
int totalChanges(const QSqlDatabase& db)
{
    // SQLite counts per connection and includes rows written by triggers, so two readings can be
    // compared only when both come from the same connection. The -1 stands for a query that gave
    // no row.
    QSqlQuery q = core::runQuery(db, QStringLiteral("select total_changes()"));
    return q.next() ? q.value(0).toInt() : -1;
}

// A complete run reports kStart first and kEnd last; a run that stops on an error never gets to
// kEnd, and the tests below use that to tell the two apart.
const QString kStart = QStringLiteral("***********开始升级*************");
const QString kEnd = QStringLiteral("***********升级完成*************");

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The step numbers must be exactly 1 to 79. Comparing the sorted list with that run catches a
    // gap, a duplicate and a number beyond the end in one check. Of the 36 tables 20 are base
    // tables, which leaves 16 for the upgrade to create.
    void registryHasEveryStepOnce()
    {
        QList<int> steps;
        int base = 0;
        for (const schema::Table& table : schema::tables()) {
            base += table.createdByUpgrade ? 0 : 1;
            for (const schema::Column& column : table.columns)
                if (column.step > 0)
                    steps << column.step;
        }
        // The registry groups the steps by table, not by number, so they are sorted before the
        // comparison.
        std::sort(steps.begin(), steps.end());
        QList<int> expected;
        for (int i = 1; i <= 79; ++i)
            expected << i;
        QCOMPARE(steps, expected);
        QCOMPARE(schema::tables().size(), 36);
        QCOMPARE(base, 20);
    }

    // The two rows take the two branches of the password check: nothing given, and a password with
    // a capital letter that is later tried in lower case.
    void deliveredDatabase_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty password stays empty") << QString();
        QTest::newRow("a given password is kept as its hash") << QStringLiteral("Secret7");
    }
    void deliveredDatabase()
    {
        QFETCH(QString, password);
        FakeMessenger messages;
        TestHome home;
        QString error;
        QVERIFY(schema::createInitialDatabase(home.file(kDatabase), password, &error));
        // Hidden files are listed as well, so a journal or a temporary file left beside the
        // database would fail this.
        QCOMPARE(QDir(home.file(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("dravolenhydb.db")});
        onFile(home.file(kDatabase), [&password](const QSqlDatabase& db) {
            // The check compares full column lists, so the base tables of a new file must already
            // have the columns of the upgrade's steps; just the upgrade's tables and the search
            // index are still to come.
            verifyAgainstRegistry(db, false);
            QSqlQuery admin =
                core::runQuery(db, QStringLiteral("select name, qx, password from log"));
            QVERIFY(admin.next());
            QCOMPARE(admin.value(0).toString(), QStringLiteral("admin"));
            QCOMPARE(admin.value(1).toString(), QStringLiteral("a"));
            const QVariant stored = admin.value(2);
            // The null check has to stand beside the text check, because a null QString and an
            // empty one compare as equal.
            if (password.isEmpty()) {
                QVERIFY(!stored.isNull());
                QCOMPARE(stored.toString(), QString());
            } else {
                QVERIFY(passwords::isHash(stored.toString()));
                // Stored from "Secret7" and matched by "secret7": the case of a password does not
                // count, while an empty entry is refused.
                QVERIFY(login::passwordMatches(stored.toString(), QStringLiteral("secret7")));
                QVERIFY(!login::passwordMatches(stored.toString(), QString()));
            }
            // A second row in log would mean a login that nobody asked for.
            QVERIFY(!admin.next());
        });
    }

    // Creation must refuse a path that is taken, give a reason and leave the bytes alone, even
    // when the file is no database at all. It must also fail when the folder does not exist,
    // without making that folder.
    void deliveredDatabaseNeverOverwrites()
    {
        TestHome home;
        const QString path = home.file(kDatabase);
        {
            // The block closes the file, and so writes it out, before createInitialDatabase looks
            // at the path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the shop's data");
        }
        QString error;
        QVERIFY(!schema::createInitialDatabase(path, {}, &error));
        QVERIFY(!error.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the shop's data"));

        QVERIFY(
            !schema::createInitialDatabase(home.file(QStringLiteral("nofolder/x.db")), {}, &error));
        QVERIFY(!QFileInfo::exists(home.file(QStringLiteral("nofolder"))));
    }

    // Ids number themselves and are never reused, text compares without
    // case, and money divides as money.
    void declarationsBehaveLikeTheOldEngine()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        // Two rows get the ids 1 and 2, both are deleted, and the next row must get 3. A plain
        // integer key in SQLite would start again at 1 in the emptied table.
        for (const QString& table : {QStringLiteral("tceshi"), QStringLiteral("ohterhytixing")}) {
            const QString column =
                table == QLatin1String("tceshi") ? QStringLiteral("t") : QStringLiteral("content");
            home.exec(QStringLiteral("insert into %1 (%2) values ('1')").arg(table, column));
            home.exec(QStringLiteral("insert into %1 (%2) values ('1')").arg(table, column));
            home.exec(QStringLiteral("delete from %1").arg(table));
            home.exec(QStringLiteral("insert into %1 (%2) values ('1')").arg(table, column));
            QCOMPARE(home.value(QStringLiteral("select id from %1").arg(table)).toInt(), 3);
        }
        // The stored name is "admin", so the count of 1 depends on the column comparing without
        // case.
        QCOMPARE(
            home.value(QStringLiteral("select count(*) from log where name = 'ADMIN'")).toInt(), 1);
        // With 100 stored as an integer, SQLite would divide to 33; the result 33.3333 shows that
        // the column keeps it as a real number.
        home.exec(QStringLiteral("insert into hy (mingcheng, ye) values ('x', 100)"));
        QCOMPARE(home.value(QStringLiteral("select round(ye / 3, 4) from hy")).toDouble(), 33.3333);
        // The insert names one other column, so the date read back is the default from the
        // declaration.
        home.exec(QStringLiteral("insert into chongsp (hybianhao) values (1)"));
        QCOMPARE(home.value(QStringLiteral("select Dq_riqi from chongsp")).toString(),
                 QStringLiteral("3000-01-01"));
    }

    void oldDatabaseIsBroughtUpToDate()
    {
        FakeMessenger messages;
        TestHome home;
        writeOldDatabase(home.file(kDatabase));
        home.open();
        verifyAgainstRegistry(home.dm().database(), true);

        const auto ints = [&home](const QString& sql) {
            QStringList out;
            QSqlQuery q = core::runQuery(home.dm().database(), sql);
            while (q.next())
                out << (q.value(0).isNull() ? QStringLiteral("null") : q.value(0).toString());
            return out.join(QLatin1Char(' '));
        };
        // Points become whole accumulated points, halves to the even number;
        // a member in debt of points starts from none.
        QCOMPARE(ints(QStringLiteral("select LeiJJF || typeof(LeiJJF) from hy order by id")),
                 QStringLiteral("16integer 0integer null 15integer"));
        QCOMPARE(ints(QStringLiteral("select state + temppid from hy order by id")),
                 QStringLiteral("0 0 0 0"));
        QCOMPARE(ints(QStringLiteral("select spdzoption from hycard order by id")),
                 QStringLiteral("1 0"));
        QCOMPARE(ints(QStringLiteral("select danjia from chongsp order by id")),
                 QStringLiteral("33.3333 null"));
        QCOMPARE(ints(QStringLiteral("select XfLx || Dq_riqi from chongsp order by id")),
                 QStringLiteral("按次数消费3000-01-01 按次数消费3000-01-01"));
        QCOMPARE(ints(QStringLiteral("select isjf || notzk || jstc || zdxx from sp")),
                 QStringLiteral("200.00"));
        QCOMPARE(ints(QStringLiteral("select count(*) from pass where pid = 0 and compass = 0")),
                 QStringLiteral("4"));
        QCOMPARE(ints(QStringLiteral(
                     "select group_concat(compass) from (select r.compass from pass r "
                     "join pass g on g.id = r.pid where g.name = '系统设置' order by r.id)")),
                 QStringLiteral("17,18,19,20,21,22,23,24,41"));
        QCOMPARE(ints(QStringLiteral(
                     "select count(*) from pass r join pass g on g.id = r.pid and g.pid = 0 "
                     "where r.pid <> 0")),
                 QStringLiteral("40"));
        for (const rights::Right& right : rights::catalogue())
            QCOMPARE(home.value(QStringLiteral("select compass from pass where name = ?"),
                                {right.caption})
                         .toInt(),
                     right.number);
    }

    // The fill runs once per database, whether the upgrade adds the column or
    // finds it filled at every start by an earlier version; after that only
    // the roads move the totals, so one they brought to 0 (a return, a
    // deletion) or any other figure stays as it is at every later start.
    void accumulatedPointsAreFilledOnce_data()
    {
        QTest::addColumn<bool>("columnAdded");
        QTest::newRow("column added by the upgrade") << true;
        QTest::newRow("column of an earlier version") << false;
    }
    void accumulatedPointsAreFilledOnce()
    {
        QFETCH(bool, columnAdded);
        FakeMessenger messages;
        TestHome home;
        const QString path = writeDatabase(home, columnAdded);
        onFile(path, [](const QSqlDatabase& db) {
            core::runQuery(db, QStringLiteral("delete from hy"));
            core::runQuery(db, QStringLiteral("insert into hy (id, mingcheng, jifen) values "
                                              "(1, 'a', 15), (2, 'b', -3), (3, 'c', 40)"));
        });
        home.open();
        const auto totals = [&home] {
            QStringList out;
            QSqlQuery q = core::runQuery(home.dm().database(),
                                         QStringLiteral("select LeiJJF from hy order by id"));
            while (q.next())
                out << q.value(0).toString();
            return out.join(QLatin1Char(' '));
        };
        QCOMPARE(totals(), QStringLiteral("15 0 40"));

        // What the roads did since: a return took member 1 down to 0, member
        // 3 spent into debt of points with his total at 0.
        home.exec(QStringLiteral("update hy set LeiJJF = 0 where id = 1"));
        home.exec(QStringLiteral("update hy set jifen = -5, LeiJJF = 0 where id = 3"));
        const QStringList before = dump(home.dm().database());
        for (int start = 0; start < 2; ++start) {
            home.open();
            QCOMPARE(totals(), QStringLiteral("0 0 0"));
            QCOMPARE(dump(home.dm().database()), before);
        }
        QVERIFY(messages.texts().isEmpty());
    }

    // The fill and the sale make points whole by the same rule: the fill of
    // a member's empty total gives what core::wholePoints gives, or 0 for
    // points in debt.
    void accumulatedPointsRoundHalfToEven_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("14.5 down to the even 14") << 14.5 << qint64(14);
        QTest::newRow("15.5 up to the even 16") << 15.5 << qint64(16);
        QTest::newRow("112.49999 is 112.5 at four decimals, then 112") << 112.49999 << qint64(112);
        QTest::newRow("113.49999 is 113.5 at four decimals, then 114") << 113.49999 << qint64(114);
        QTest::newRow("just above the half") << 14.5001 << qint64(15);
        QTest::newRow("just below the half") << 15.4999 << qint64(15);
        QTest::newRow("-2.5 to the even -2") << -2.5 << qint64(-2);
        QTest::newRow("-3.5 to the even -4") << -3.5 << qint64(-4);
        QTest::newRow("-0.5 to 0") << -0.5 << qint64(0);
        QTest::newRow("whole points stay") << 1200.0 << qint64(1200);
    }
    void accumulatedPointsRoundHalfToEven()
    {
        QFETCH(double, points);
        QFETCH(qint64, whole);
        QCOMPARE(core::wholePoints(points), whole);

        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        onFile(home.file(kDatabase), [points](const QSqlDatabase& db) {
            core::runQuery(db,
                           QStringLiteral("insert into hy (id, mingcheng, jifen, LeiJJF) values "
                                          "(1, 'empty', ?, null), (2, 'zero', ?, 0), "
                                          "(3, 'kept', ?, 7)"),
                           {points, points, points});
        });
        home.open();
        for (int id : {1, 2})
            QCOMPARE(
                home.value(QStringLiteral("select LeiJJF from hy where id = ?"), {id}).toLongLong(),
                std::max<qint64>(0, whole));
        QCOMPARE(
            home.value(QStringLiteral("select typeof(LeiJJF) from hy where id = 1")).toString(),
            QStringLiteral("integer"));
        QCOMPARE(home.value(QStringLiteral("select LeiJJF from hy where id = 3")).toInt(), 7);
    }

    // A progress line spells its table and column as earlier versions'
    // logs did, and still names what the registry added.
    void progressLinesKeepTheirSpelling()
    {
        FakeMessenger messages;
        TestHome home;
        writeOldDatabase(home.file(kDatabase));
        // Connected without home.open(), which would have run the upgrade already and left no
        // column lines to collect.
        Tdm dm(home.path());
        QVERIFY(dm.connect());
        const QStringList lines = upgradeLines(dm);
        // Written out by hand because these spellings differ in case from one line to the next, as
        // in "HYCard", "hycard" and "HyCard"; the comparison here is exact.
        for (const char* spelled :
             {"HYCard,JFSX", "HY,JFFS", "HY,CardDJ", "chongsp,XfLx", "hycard,jffs", "hy,LeiJJF",
              "HyCard,spdz_jkc", "Hy,state", "hychongmoney,JingBR", "hyChongMoney,CZID",
              "HYCard,spdzoption", "xsc,Flzhekou", "tempxsc,DoubleZK"})
            QVERIFY2(
                lines.contains(
                    QStringLiteral("***********%1*************").arg(QString::fromLatin1(spelled))),
                spelled);
        // The expected lines are built from the registry in lower case, so a new step is covered
        // without touching this test; spelling is the business of the loop above.
        QStringList added;
        for (const schema::Table& table : schema::tables())
            for (const schema::Column& column : table.columns)
                if (column.step > 0)
                    added << QStringLiteral("***********%1,%2*************")
                                 .arg(table.name, column.name)
                                 .toLower();
        QStringList reported;
        // The stars and the single comma pick out the lines that name a table and a column; the
        // start and end lines have no comma.
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("***********")) && line.count(QLatin1Char(',')) == 1)
                reported << line.toLower();
        // Steps are reported in another order than the registry lists them, so both sides are
        // sorted.
        added.sort();
        reported.sort();
        QCOMPARE(reported, added);
    }

    // Each created table and each added column reports once; a second run
    // finds nothing to do and changes no schema and no row.
    void secondRunChangesNothing()
    {
        FakeMessenger messages;
        TestHome home;
        writeOldDatabase(home.file(kDatabase));
        Tdm dm(home.path());
        QVERIFY(dm.connect());
        const QStringList first = upgradeLines(dm);
        // start, 16 tables, 79 column steps with two extra lines, end
        QCOMPARE(first.size(), 1 + 16 + 79 + 2 + 1);
        QCOMPARE(first.at(1), QStringLiteral("添加套餐充值赠品记录表"));
        QVERIFY(first.contains(QStringLiteral("***********hy,LeiJJF*************")));
        QCOMPARE(first.last(), kEnd);

        // The state after the first run is the baseline. The dump would miss a row rewritten with
        // the same values, which is why the change counter is compared as well.
        const QStringList before = dump(dm.database());
        const int changesBefore = totalChanges(dm.database());
        QCOMPARE(upgradeLines(dm), QStringList({kStart, kEnd}));
        QCOMPARE(dump(dm.database()), before);
        // Not a row written, not even to refill the search index with what
        // it already holds.
        QCOMPARE(totalChanges(dm.database()), changesBefore);
    }

    // An older database gets the member search index at its next start,
    // filled with the members it already has; once there, a start leaves it
    // be, and its triggers keep it in step with any statement that writes hy.
    void oldDatabaseGetsTheMemberSearchIndex()
    {
        FakeMessenger messages;
        TestHome home;
        writeOldDatabase(home.file(kDatabase));
        // Member 10 is written before the index exists, so just the fill during the upgrade can
        // put it there; no trigger has seen this row.
        onFile(home.file(kDatabase), [](const QSqlDatabase& db) {
            core::runQuery(db, QStringLiteral("insert into hy (id, mingcheng, pinyin, cardno, "
                                              "dianhua) values (10, '张三丰', 'zsf', 'VIP-88', "
                                              "'13812345678')"));
        });
        home.open();
        // Returns the ids of the members that match. Callers put the phrase in double quotes, so
        // that the full-text query takes characters such as the hyphen in "p-8" as text and not as
        // syntax.
        const auto indexed = [&home](const QString& phrase) {
            QStringList ids;
            QSqlQuery q = core::runQuery(
                home.dm().database(),
                QStringLiteral(
                    "select rowid from hy_search where hy_search match ? order by rowid"),
                {phrase});
            while (q.next())
                ids << q.value(0).toString();
            return ids.join(QLatin1Char(' '));
        };
        QCOMPARE(indexed(QStringLiteral("\"张三丰\"")), QStringLiteral("10"));
        // Matches inside "VIP-88" and in the other case, as "2345" below matches in the middle of
        // the phone number.
        QCOMPARE(indexed(QStringLiteral("\"p-8\"")), QStringLiteral("10"));
        QCOMPARE(indexed(QStringLiteral("\"2345\"")), QStringLiteral("10"));
        // An underscore in LIKE stands for any one character, so the ones in the name are escaped;
        // the last is left open for the letter that tells the three triggers apart, as in
        // hy_search_ai.
        QCOMPARE(home.value(QStringLiteral("select count(*) from sqlite_master where type = "
                                           "'trigger' and tbl_name = 'hy' and name like "
                                           "'hy\\_search\\_a_' escape '\\'"))
                     .toInt(),
                 3);

        const int changesBefore = totalChanges(home.dm().database());
        QVERIFY(schema::runUpgrade(home.dm(), {}));
        QCOMPARE(totalChanges(home.dm().database()), changesBefore);

        // A balance or points write, as every sale makes, leaves the index
        // alone; a rename is followed.
        home.exec(QStringLiteral("update hy set ye = 5, jifen = 7 where id = 10"));
        // The one change is the hy row itself; a write to the index tables would raise the counter
        // further.
        QCOMPARE(totalChanges(home.dm().database()), changesBefore + 1);
        // After the rename the old name must find nothing, which shows that the trigger removes
        // the old entry as well as adding the new one.
        home.exec(QStringLiteral("update hy set mingcheng = '李四光' where id = 10"));
        QCOMPARE(indexed(QStringLiteral("\"张三丰\"")), QString());
        QCOMPARE(indexed(QStringLiteral("\"李四光\"")), QStringLiteral("10"));
    }

    // A dropped trigger would leave the index behind what hy holds: the next
    // start makes the triggers anew and refills the index, so members
    // written meanwhile are found.
    void missingTriggerRefillsTheIndex()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        // Without this trigger the insert below reaches hy but not the index, until the next open
        // repairs both.
        home.exec(QStringLiteral("drop trigger hy_search_ai"));
        home.exec(QStringLiteral("insert into hy (id, mingcheng) values (3, '王小二')"));
        home.open();
        QCOMPARE(home.value(QStringLiteral("select group_concat(rowid) from hy_search where "
                                           "hy_search match '\"王小二\"'"))
                     .toString(),
                 QStringLiteral("3"));
        QCOMPARE(home.value(QStringLiteral("select count(*) from sqlite_master where type = "
                                           "'trigger' and name = 'hy_search_ai'"))
                     .toInt(),
                 1);
    }

    // Rights and groups are recognised by name. A pass table that already holds one of each keeps
    // their rows as they are, including a parent and a number the catalogue would not give, and
    // the upgrade adds just the names that are missing.
    void existingRightKeepsItsNumber()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        onFile(home.file(kDatabase), [](const QSqlDatabase& db) {
            core::runQuery(db, schema::createTableSql(*schema::findTable(QStringLiteral("pass"))));
            core::runQuery(db, QStringLiteral("insert into pass (id, pid, name, compass) values "
                                              "(5, 0, '统计报表', 0), (9, 77, '商品设置', 99)"));
        });
        home.open();
        QCOMPARE(
            home.value(QStringLiteral("select count(*) from pass where name = '商品设置'")).toInt(),
            1);
        QCOMPARE(home.value(QStringLiteral(
                                "select pid || ',' || compass from pass where name = '商品设置'"))
                     .toString(),
                 QStringLiteral("77,99"));
        QCOMPARE(
            home.value(QStringLiteral("select count(*) from pass where name = '统计报表'")).toInt(),
            1);
        // The new rights of the group hang under its existing id 5; the kept right stays under 77
        // and is not among these 15.
        QCOMPARE(home.value(QStringLiteral("select count(*) from pass where pid = 5")).toInt(), 15);
        // 4 groups and 40 rights, the two planted rows included; a duplicate of either would give
        // 45.
        QCOMPARE(home.value(QStringLiteral("select count(*) from pass")).toInt(), 44);
    }

    // A column that is there under another case is there: the step adds
    // nothing, so its checked ALTER never runs into the existing column.
    void columnUnderAnotherCaseIsNotAddedAgain()
    {
        FakeMessenger messages;
        TestHome home;
        writeOldDatabase(home.file(kDatabase));
        onFile(home.file(kDatabase), [](const QSqlDatabase& db) {
            // SQLite compares column names without case, so a second "xiaogong" beside this one
            // would be an error and stop the run.
            core::runQuery(db, QStringLiteral("alter table ZY add XIAOGONG TEXT COLLATE NOCASE"));
        });
        Tdm dm(home.path());
        QVERIFY(dm.connect());
        const QStringList lines = upgradeLines(dm);
        QCOMPARE(lines.last(), kEnd);
        QVERIFY(!lines.contains(QStringLiteral("***********zy,xiaogong*************")));
        verifyAgainstRegistry(dm.database(), true);
    }

    // Any statement of the upgrade that fails (a column added to a table
    // that is now a view, a fill-in or a rights row a trigger refuses) rolls
    // the whole run back: the file is byte for byte what it was, and the
    // outcome is failed with the engine's text.
    void failedStepRollsTheRunBack_data()
    {
        QTest::addColumn<bool>("oldDatabase");
        QTest::addColumn<QStringList>("planted");
        QTest::addColumn<QString>("engineText");
        QTest::newRow("alter table on a table replaced by a view")
            << true
            << QStringList{QStringLiteral("drop table zy"),
                           QStringLiteral("create view zy as select 1 as id, 'a' as mingcheng")}
            << QStringLiteral("view");
        QTest::newRow("fill-in refused")
            << true
            << QStringList{QStringLiteral("create trigger frozen before update on sp begin "
                                          "select raise(abort, 'sp is frozen'); end")}
            << QStringLiteral("sp is frozen");
        QTest::newRow("rights row refused")
            << false
            << QStringList{schema::createTableSql(*schema::findTable(QStringLiteral("pass"))),
                           QStringLiteral("create trigger norights before insert on pass "
                                          "when new.pid <> 0 begin "
                                          "select raise(abort, 'no rights here'); end")}
            << QStringLiteral("no rights here");
    }
    void failedStepRollsTheRunBack()
    {
        QFETCH(bool, oldDatabase);
        QFETCH(QStringList, planted);
        QFETCH(QString, engineText);
        FakeMessenger messages;
        TestHome home;
        const QString path = writeDatabase(home, oldDatabase);
        onFile(path, [&planted](const QSqlDatabase& db) {
            for (const QString& sql : planted)
                core::runQuery(db, sql);
        });
        const QByteArray before = fileBytes(path);

        Tdm dm(home.path());
        QVERIFY(dm.connect());
        QStringList lines;
        const core::Outcome upgraded =
            schema::runUpgrade(dm, [&lines](const QString& line) { lines << line; });
        dm.closeConnection();

        QVERIFY(upgraded.isFailed());
        QVERIFY2(upgraded.message().contains(engineText), qPrintable(upgraded.message()));
        QVERIFY2(upgraded.detail().contains(engineText), qPrintable(upgraded.detail()));
        QVERIFY(!lines.contains(kEnd));
        QCOMPARE(fileBytes(path), before);
        QVERIFY(messages.texts().isEmpty());
    }

    // A table that cannot be created stops the upgrade with the engine's
    // text; nothing of it stays half done and the start goes on, telling it.
    void blockingFailureStopsTheUpgrade()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        {
            // The marker is read back below as dm.ShopMarker, as a sign that the start went on
            // past the failed upgrade.
            QFile ini(home.file(QStringLiteral("data/sys.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[dianbie]\r\ndianbie=A1\r\n");
        }
        onFile(home.file(kDatabase), [](const QSqlDatabase& db) {
            // A view and a table cannot share a name in SQLite, so creating the table must fail.
            core::runQuery(db, QStringLiteral("create view TaoC_ZB as select 1 as id"));
        });
        Tdm dm(home.path());
        // The result is true although the upgrade failed: the failure costs one message, not the
        // start.
        QVERIFY(core::forms::startDataModule(dm));
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.last().contains(QStringLiteral("TaoC_ZB")), qPrintable(messages.last()));
        QCOMPARE(dm.ShopMarker, QStringLiteral("A1"));
        // Neither table may remain after the run was rolled back.
        QVERIFY(!Shared::TableExists(dm, QStringLiteral("TaoC_ZPJL")));
        QVERIFY(!Shared::TableExists(dm, QStringLiteral("pass")));
    }
};

// The moc output is included at the end because the Q_OBJECT class is defined in this source file
// and has no header of its own.
QTEST_MAIN(TestSchema)
#include "test_schema.moc"
