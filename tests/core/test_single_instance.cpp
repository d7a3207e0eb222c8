/*
 * Starts the built program twice on one temporary home and compares how the two processes end,
 * launching the second only once the first has left its lock file.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Real copies of the program: the second one on the same home must end at
// once with code 0 and leave the first running.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondCopyEndsSilently()
    {
        QTemporaryDir home;
        // The home has to be set up before any copy starts; execute() blocks until the setup
        // program ends and hands back its exit code.
        QCOMPARE(QProcess::execute(QStringLiteral(HYPOS_SETUP_BINARY), {home.path()}), 0);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HYPOS_HOME"), home.path());
        // The offscreen platform lets both copies run where there is no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QStringLiteral(HYPOS_BINARY));
        QVERIFY(first.waitForStarted());
        const QString lock = QDir(home.path()).filePath(QStringLiteral("hy_qc.lock"));
        // waitForStarted() only tells that the process exists. The lock file shows that it has
        // taken the home; a second copy started earlier could win the race.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 10000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(HYPOS_BINARY));
        QVERIFY(second.waitForFinished(10000));
        // An exit code means something only after a normal exit, so the status is compared first.
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // Waiting after the kill keeps a dying copy from using the home while the temporary
        // directory is being removed.
        first.kill();
        first.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
