/*
 * Starts the guard on a fresh temporary home again and again and reads back its state and its lock
 * file. One data-driven test first puts a leftover in the lock's place, then expects the guard to
 * take over and write its own process id there. The other test runs guards side by side and one
 * after the other, so what counts there is how long each one lives.
 */
#include "kit/InstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace
{
QString lockPath(const QTemporaryDir& home)
{
    return QDir(home.path()).filePath(QStringLiteral("hy_qc.lock"));
}

// QVERIFY returns from this helper alone: a failed open marks the test as failed, but the caller
// carries on. The bytes reach the disk when the QFile goes out of scope, so they are there before
// the guard is built.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

class TestInstanceGuard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What a power cut, a crash or a stray copy leaves in the lock's place
    // never keeps the next start out.
    void leftoversAreTakenOver_data()
    {
        QTest::addColumn<QString>("leftover");
        // A null string matches no branch in the test, so the guard starts in an empty home.
        QTest::newRow("no file") << QString();
        QTest::newRow("empty file") << QStringLiteral("empty");
        QTest::newRow("garbled file") << QStringLiteral("garbled");
        QTest::newRow("id of a process long gone") << QStringLiteral("dead");
        QTest::newRow("empty folder") << QStringLiteral("folder");
        QTest::newRow("folder holding a file") << QStringLiteral("full folder");
    }

    void leftoversAreTakenOver()
    {
        QFETCH(QString, leftover);
        QTemporaryDir home;
        const QString lock = lockPath(home);
        if (leftover == QLatin1String("empty"))
            writeFile(lock, {});
        else if (leftover == QLatin1String("garbled"))
            writeFile(lock, QByteArray("\x00\xff\xfe garbage", 12));
        else if (leftover == QLatin1String("dead"))
            writeFile(lock, "2147483646\nhypos\nhost\n");
        else if (leftover == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(lock));
        else if (leftover == QLatin1String("full folder")) {
            QVERIFY(QDir().mkdir(lock));
            // The note makes the folder non-empty, so a plain rmdir could not clear the way for
            // the lock file.
            writeFile(lock + QStringLiteral("/note.txt"), "kept");
        }

        kit::InstanceGuard guard(home.path());
        QCOMPARE(guard.state(), kit::InstanceGuard::State::Acquired);
        QVERIFY(QFileInfo(lock).isFile());
        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole trimmed file must be the id, so the longer "dead" text of three lines has to
        // be replaced, not written over in part.
        QCOMPARE(file.readAll().trimmed(), QByteArray::number(qint64(::getpid())));
        if (leftover == QLatin1String("full folder")) {
            // Moved aside whole, not deleted.
            const QStringList aside =
                QDir(home.path())
                    .entryList({QStringLiteral("hy_qc.lock.*")}, QDir::Dirs | QDir::NoDotAndDotDot);
            QCOMPARE(aside.size(), 1);
            QVERIFY(QFileInfo::exists(home.filePath(aside.first() + QStringLiteral("/note.txt"))));
        }
    }

    void aLiveCopyKeepsTheNextOneOut()
    {
        QTemporaryDir home;
        {
            kit::InstanceGuard first(home.path());
            QCOMPARE(first.state(), kit::InstanceGuard::State::Acquired);
            // Both guards live in one process and share its id, so the second must be refused even
            // though the holder's id is its own.
            kit::InstanceGuard second(home.path());
            QCOMPARE(second.state(), kit::InstanceGuard::State::HeldByAnother);
        }
        // Once the first copy has ended, the file it leaves is no obstacle.
        kit::InstanceGuard next(home.path());
        QCOMPARE(next.state(), kit::InstanceGuard::State::Acquired);
    }
};

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "test_instance_guard.moc"
