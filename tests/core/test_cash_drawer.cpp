#include "core/CashDrawer.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QFile>
#include <QtTest>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace
{
// A pseudo-terminal stands in for the drawer's port: what the program writes
// to its device arrives on the master side.
class FakePort
{
public:
    // A failure on the way to the path leaves it empty, and the test checks for that before using
    // the port.
    FakePort()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        // ptsname hands out a static buffer, so the name is copied at once.
        m_path = QString::fromLocal8Bit(ptsname(m_master));
        // Held open in raw mode, so no byte is translated on the way.
        m_slave = ::open(m_path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios raw{};
        // cfmakeraw changes just some of the flags, so the current settings are read first to fill
        // in the rest.
        tcgetattr(m_slave, &raw);
        cfmakeraw(&raw);
        // The mode belongs to the terminal and not to this descriptor, so it also holds when the
        // program opens the path itself.
        tcsetattr(m_slave, TCSANOW, &raw);
    }
    ~FakePort()
    {
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }
    QString path() const { return m_path; }
    QByteArray received()
    {
        QByteArray bytes;
        pollfd ready{m_master, POLLIN, 0};
        // Gathers bytes until 200 ms pass with nothing new, so each call ends with that wait. poll
        // also reports a hang-up as ready; the break on a failed read keeps that from looping
        // forever.
        while (poll(&ready, 1, 200) > 0) {
            char buffer[64];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
        return bytes;
    }

private:
    int m_master = -1;
    // With no slave open, Linux reports a hang-up on the master and reading fails, so this one
    // stays open after the program closes its own.
    int m_slave = -1;
    QString m_path;
};
} // namespace

class TestCashDrawer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandToThePort_data()
    {
        QTest::addColumn<QString>("printerType");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray escP("\x1B\x70\x00\x3C\xFF", 5);
        QTest::newRow("STAR") << "STAR系列兼容" << QByteArray("\x1B\x70\x07", 3);
        QTest::newRow("EPSON") << "EPSON及POS58兼容" << escP;
        QTest::newRow("empty type") << "" << escP;
        QTest::newRow("unknown type") << "star" << escP;
    }
    // The command per printer type reaches the device byte for byte (a
    // pseudo-terminal is no drawer device, so it is written to directly).
    void commandToThePort()
    {
        QFETCH(QString, printerType);
        QFETCH(QByteArray, bytes);
        FakePort port;
        QVERIFY(!port.path().isEmpty());
        QVERIFY(cashdrawer::writeToDevice(port.path(), cashdrawer::command(printerType),
                                          QStringLiteral("test")));
        QCOMPARE(port.received(), bytes);
    }

    void offeredNamesMapToDevices_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("device");
        QTest::newRow("LPT1") << "LPT1"
                              << "/dev/lp0";
        QTest::newRow("COM1") << "COM1"
                              << "/dev/ttyS0";
        QTest::newRow("com4 in lower case") << "com4"
                                            << "/dev/ttyS3";
        QTest::newRow("absolute device path") << "/dev/usb/lp0"
                                              << "/dev/usb/lp0";
        QTest::newRow("USB serial port") << "/dev/ttyUSB1"
                                         << "/dev/ttyUSB1";
        QTest::newRow("pseudo-terminal is no drawer") << "/dev/pts/3"
                                                      << "";
        QTest::newRow("path that leaves /dev") << "/dev/lp0/../../etc/passwd"
                                               << "";
        QTest::newRow("ordinary file") << "/tmp/drawer"
                                       << "";
        QTest::newRow("COM5 is not offered") << "COM5"
                                             << "";
        QTest::newRow("relative name") << "drawer.txt"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void offeredNamesMapToDevices()
    {
        QFETCH(QString, port);
        QFETCH(QString, device);
        QCOMPARE(cashdrawer::devicePath(port), device);
    }

    // A port that is no device is reported, and no file is made or changed.
    void failuresAreReported()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        const QString plainFile = home.file(QStringLiteral("notadevice"));
        {
            QFile file(plainFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        }
        const QString missing = home.file(QStringLiteral("missing-port"));
        FakePort terminal;
        for (const QString& port : {QStringLiteral("LPT9"), plainFile, missing, terminal.path()}) {
            messages.clear();
            home.dm().settings().writeString(QStringLiteral("CashBoxSetting"),
                                             QStringLiteral("Port"), port);
            // The rule says why and shows nothing; the form's call shows it.
            const core::Outcome kicked = home.dm().kickCashDrawer();
            QVERIFY2(kicked.isFailed(), qPrintable(port));
            QVERIFY(kicked.message().contains(port));
            QVERIFY(messages.texts().isEmpty());
            QVERIFY2(!home.dm().OpenCashDrawer(), qPrintable(port));
            QCOMPARE(messages.texts(), QStringList{kicked.message()});
        }
        QVERIFY(terminal.received().isEmpty());
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!QFile::exists(QStringLiteral("LPT9")));
        QFile file(plainFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
    }
};

QTEST_GUILESS_MAIN(TestCashDrawer)
#include "test_cash_drawer.moc"
