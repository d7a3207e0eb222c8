#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Real copies of the program: the second one on the same home says it is
// refused and leaves the first running.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondCopySaysSo()
    {
        QTemporaryDir home;
        QCOMPARE(QProcess::execute(QStringLiteral(HYPOS_SETUP_BINARY), {home.path()}), 0);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HYPOS_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QStringLiteral(HYPOS_BINARY));
        QVERIFY(first.waitForStarted());
        const QString lock = QDir(home.path()).filePath(QStringLiteral("hy_qc.lock"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 10000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(HYPOS_BINARY));
        // It tells why on its error output, and in a box that waits for the
        // operator (nobody answers it here).
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += second.readAllStandardError()).contains("本软件已经在运行"), 10000);
        QCOMPARE(first.state(), QProcess::Running);
        second.kill();
        second.waitForFinished();

        first.kill();
        first.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
