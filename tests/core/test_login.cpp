#include "core/Login.h"
#include "core/Operator.h"
#include "core/PasswordHash.h"
#include "core/Shared.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QtTest>

namespace
{
// Wrong password and unknown name must both give this same text, so the answer does not tell which
// of the two was at fault.
const QString wrong = QStringLiteral("您输入的密码有错误");

// Needs the record table to exist, so the test that drops it counts in another way.
int countLines(TestHome& home)
{
    return home.value(QStringLiteral("select count(*) from record")).toInt();
}
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each data row too. Without it an accepted row would leave
    // hasLoggedIn() true for the refused row that follows.
    void cleanup() { clearCurrentOperator(); }

    // The stored password as the database holds it, against what is typed.
    void logIn_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        const QString hashed = login::hashPassword(QStringLiteral("abc"));
        QTest::newRow("fresh admin with the empty initial password") << QString() << "admin"
                                                                     << "" << true;
        QTest::newRow("empty password refuses a typed one") << QString() << "admin"
                                                            << "x" << false;
        QTest::newRow("login name in another case") << QString() << "ADMIN"
                                                    << "" << true;
        QTest::newRow("unknown name refused even with empty password") << QString() << "nobody"
                                                                       << "" << false;
        QTest::newRow("clear text typed in another case") << "abc"
                                                          << "admin"
                                                          << "ABC" << true;
        QTest::newRow("clear text with Chinese, latin case ignored") << "密码x"
                                                                     << "admin"
                                                                     << "密码X" << true;
        QTest::newRow("clear text refuses an empty entry") << "abc"
                                                           << "admin"
                                                           << "" << false;
        QTest::newRow("hash typed in another case") << hashed << "admin"
                                                    << "aBC" << true;
        QTest::newRow("hash refuses another password") << hashed << "admin"
                                                       << "abd" << false;
    }
    void logIn()
    {
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        if (!stored.isNull())
            home.exec(QStringLiteral("update log set password = ? where name = 'admin'"), {stored});
        const int before = countLines(home);

        const login::Result result = login::logIn(home.dm(), name, typed);

        QCOMPARE(result.ok, ok);
        QCOMPARE(hasLoggedIn(), ok);
        if (!ok) {
            // Every refused try is in the system log, under the operator it
            // named (never the typed name itself) and nobody logged in.
            QCOMPARE(result.message, wrong);
            QCOMPARE(countLines(home), before + 1);
            QSqlQuery line = home.dm().OpenTempQuery(
                QStringLiteral("select zybh, zymc, content, leixing from record order by id desc"));
            QVERIFY(line.next());
            const bool known = name.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
            QCOMPARE(line.value(0).toInt(), known ? 1 : 0);
            QCOMPARE(line.value(1).toString(), known ? QStringLiteral("admin") : QString());
            QCOMPARE(line.value(2).toString(),
                     known ? login::failedLogin : login::failedUnknownName);
            QCOMPARE(line.value(3).toString(), QStringLiteral("基本操作"));
            return;
        }
        const int id =
            home.value(QStringLiteral("select id from log where name = 'admin'")).toInt();
        QCOMPARE(currentOperator().id, id);
        QCOMPARE(currentOperator().name, QStringLiteral("admin"));
        QVERIFY(currentOperator().isAdministrator());
        QCOMPARE(countLines(home), before + 1);
        QSqlQuery line = home.dm().OpenTempQuery(QStringLiteral(
            "select zybh, zymc, content, leixing, riqi, bz1, bz2 from record order by id desc"));
        QVERIFY(line.next());
        QCOMPARE(line.value(0).toInt(), id);
        QCOMPARE(line.value(1).toString(), QStringLiteral("admin"));
        QCOMPARE(line.value(2).toString(), QStringLiteral("登录系统"));
        QCOMPARE(line.value(3).toString(), QStringLiteral("基本操作"));
        QCOMPARE(line.value(4).toString(), QStringLiteral("2026-12-18"));
        QCOMPARE(line.value(5).toString(), QString());
        QVERIFY(messages.texts().isEmpty());
    }

    // Two free tries, then each refused one doubles the wait, up to a
    // minute; a success starts again.
    void attemptsSlowDown()
    {
        login::Attempts attempts;
        QDateTime now(QDate(2026, 12, 18), QTime(10, 0));
        QList<int> waits;
        for (int i = 0; i < 10; ++i) {
            attempts.failed(now);
            waits << attempts.waitSeconds(now);
        }
        QCOMPARE(waits, (QList<int>{0, 0, 2, 4, 8, 16, 32, 60, 60, 60}));
        QCOMPARE(attempts.waitSeconds(now.addMSecs(59500)), 1);
        QCOMPARE(attempts.waitSeconds(now.addSecs(60)), 0);
        attempts.succeeded();
        attempts.failed(now);
        QCOMPARE(attempts.waitSeconds(now), 0);
    }

    // The clear text of an older database is replaced by its hash, and the
    // password still works in any latin case; an empty one stays empty.
    void clearTextBecomesHash()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        home.exec(QStringLiteral("update log set password = 'Secret1' where name = 'admin'"));
        // This login is compared with the clear text and is the one that must replace it with the
        // hash.
        QVERIFY(login::logIn(home.dm(), QStringLiteral("admin"), QStringLiteral("sEcReT1")).ok);
        const QString stored =
            home.value(QStringLiteral("select password from log where name = 'admin'")).toString();
        QVERIFY(passwords::isHash(stored));
        // Looks for a fragment in any case, so neither the stored "Secret1" nor the typed
        // "sEcReT1" may survive beside the hash.
        QVERIFY(!stored.contains(QStringLiteral("ecret"), Qt::CaseInsensitive));
        // From here on the comparison runs against the hash: a third spelling is accepted, a
        // changed last character refused.
        QVERIFY(login::logIn(home.dm(), QStringLiteral("admin"), QStringLiteral("SECRET1")).ok);
        QVERIFY(!login::logIn(home.dm(), QStringLiteral("admin"), QStringLiteral("Secret2")).ok);

        home.exec(QStringLiteral("update log set password = '' where name = 'admin'"));
        QVERIFY(login::logIn(home.dm(), QStringLiteral("admin"), QString()).ok);
        // An empty password must not be turned into the hash of an empty text.
        QCOMPARE(
            home.value(QStringLiteral("select password from log where name = 'admin'")).toString(),
            QString());
    }

    void recordTableCreatedWhenMissing()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        home.exec(QStringLiteral("drop table record"));
        QVERIFY(login::logIn(home.dm(), QStringLiteral("admin"), QString()).ok);
        QVERIFY(Shared::TableExists(home.dm(), QStringLiteral("record")));
        // The second login finds the table already there and must add to it, neither failing nor
        // starting it anew.
        QVERIFY(login::logIn(home.dm(), QStringLiteral("admin"), QString()).ok);
        // Two logins of one day: two lines, the same date, no time.
        QCOMPARE(home.value(QStringLiteral("select count(*) from record where riqi = '2026-12-18'"))
                     .toInt(),
                 2);
    }

    void rightsComeFromTheRow()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // Level "1" and a rights string of 30 characters, shorter than the full 244, so the login
        // has to pad it.
        home.exec(QStringLiteral(
                      "insert into log (name, password, qx, qxext) values ('cashier', '', '1', ?)"),
                  {QStringLiteral("1").repeated(30)});
        QVERIFY(login::logIn(home.dm(), QStringLiteral("cashier"), QString()).ok);
        // 30 ones and 214 zeros make the 244 characters.
        QCOMPARE(currentOperator().qxext,
                 QStringLiteral("1").repeated(30) + QString(214, QLatin1Char('0')));
        // Right 30 is the last stored character; right 41 falls into the padding and is denied.
        // Deleting is refused because of level "1", not because of the rights string.
        QVERIFY(currentOperator().allows(30));
        QVERIFY(!currentOperator().allows(41));
        QVERIFY(!currentOperator().mayDelete());

        // A database whose log keeps no rights: only level "a" opens guarded features.
        home.exec(QStringLiteral("alter table log drop column qxext"));
        // The login must work without the column, and its result replaces the operator set by the
        // login above.
        QVERIFY(login::logIn(home.dm(), QStringLiteral("cashier"), QString()).ok);
        QCOMPARE(currentOperator().qxext, QString(244, QLatin1Char('0')));
    }

    void operatorNamesInIdOrder()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        home.exec(QStringLiteral(
            "insert into log (name, password, qx) values ('b', '', '0'), ('a', '', '0')"));
        // "b" is inserted before "a" and so has the smaller id; sorting by name would swap the two
        // and fail here.
        QCOMPARE(login::operatorNames(home.dm()), (QStringList{"admin", "b", "a"}));
    }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "test_login.moc"
