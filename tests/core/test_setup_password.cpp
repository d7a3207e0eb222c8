/*
 * Runs the setup program as a separate process and checks which ways of giving the first
 * operator's password it accepts. Each case hands it a fresh temporary home, compares the exit
 * code, and then looks at the database setup left there, or checks that there is none. The stored
 * text is read back and judged by login::passwordMatches, so the cases don't depend on how the
 * password is stored.
 */
#include "core/Login.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The stored password of "admin" in the home's new database.
QString storedPassword(const QString& home)
{
    QString stored;
    {
        // The inner block ends db and q before removeDatabase runs. Qt warns about a connection
        // removed while still in use, and its queries stop working.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        db.setDatabaseName(home + QStringLiteral("/data/dravolenhydb.db"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("select password from log where name = 'admin'"), db);
            if (q.next())
                stored = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    return stored;
}

int runSetup(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess setup;
    setup.start(QStringLiteral(HYPOS_SETUP_BINARY), arguments);
    setup.write(input);
    // Closing the channel gives setup the end of its input, so a read up to end of file can
    // finish.
    setup.closeWriteChannel();
    setup.waitForFinished(20000);
    return setup.exitStatus() == QProcess::NormalExit ? setup.exitCode() : -1;
}
} // namespace

// The first operator's password never stands on a command line, where every
// process of the machine can read it.
class TestSetupPassword : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromStandardInput()
    {
        QTemporaryDir home;
        // The input has a Windows line end and a second line. Just "Kai 开店" may count, without the
        // \r, and its UTF-8 bytes must survive.
        QCOMPARE(
            runSetup({QStringLiteral("--admin-password-file"), QStringLiteral("-"), home.path()},
                     "Kai 开店\r\nsecond line\n"),
            0);
        const QString stored = storedPassword(home.path());
        QVERIFY(!stored.contains(QStringLiteral("Kai")));
        QVERIFY(login::passwordMatches(stored, QStringLiteral("Kai 开店")));
    }

    void fromAFile()
    {
        QTemporaryDir home;
        QFile file(home.filePath(QStringLiteral("pw.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("s3cret\n");
        file.close();
        QCOMPARE(runSetup({QStringLiteral("--admin-password-file"), file.fileName(), home.path()}),
                 0);
        QVERIFY(login::passwordMatches(storedPassword(home.path()), QStringLiteral("s3cret")));
    }

    void refusedOnTheCommandLine()
    {
        QTemporaryDir home;
        // Exit code 2 stands for the refused option, 1 for a password file that cannot be read.
        // Both must come before the database is created.
        QCOMPARE(runSetup({QStringLiteral("--admin-password"), QStringLiteral("x"), home.path()}),
                 2);
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("data/dravolenhydb.db"))));
        QCOMPARE(runSetup({QStringLiteral("--admin-password-file"),
                           home.filePath(QStringLiteral("missing.txt")), home.path()}),
                 1);
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("data/dravolenhydb.db"))));
    }
};

QTEST_GUILESS_MAIN(TestSetupPassword)
#include "test_setup_password.moc"
