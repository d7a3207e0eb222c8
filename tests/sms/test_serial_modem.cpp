#include "FakeModem.h"
#include "sms/ModemTiming.h"
#include "sms/SerialTransport.h"
#include "sms/TComm.h"

#include <QSignalSpy>
#include <QtTest>

// The driver through a real serial port: a pseudo-terminal with the fake
// modem on its other side. Proves the port's thread, the queued chunks and
// writes, and the port settings on a device that has no modem lines.
class TestSerialModem : public QObject
{
    Q_OBJECT

    std::unique_ptr<PtyModem> m_pty;
    std::unique_ptr<sms::TComm> m_comm;
    sms::SerialTransport* m_transport = nullptr;

private Q_SLOTS:
    void init()
    {
        sms::setTiming(sms::ModemTiming{}.scaled(3));
        m_pty = std::make_unique<PtyModem>();
        QVERIFY(m_pty->ok());
        auto transport = std::make_unique<sms::SerialTransport>();
        m_transport = transport.get();
        m_comm = std::make_unique<sms::TComm>(std::move(transport));
        m_comm->CommName = m_pty->device();
        m_comm->BaudRate = 115200;
        QCOMPARE(m_comm->InitModem(), QStringLiteral("设备连接成功"));
        QCOMPARE(m_pty->modem.commands.mid(0, 3),
                 (QStringList{"ATE0", "AT+CMGF=0", "AT+CNMI=2,1,0,0,1"}));
        m_pty->modem.commands.clear();
    }
    void cleanup()
    {
        m_comm.reset();
        m_pty.reset();
        sms::setTiming(sms::ModemTiming{});
    }

    void sendsThroughThePort()
    {
        m_pty->modem.chunkSize = 4;
        QSignalSpy drained(m_transport, &sms::ModemTransport::sendQueueEmpty);
        QCOMPARE(m_comm->SendSMS(QStringLiteral("13800138000"), QStringLiteral("你好")),
                 QStringLiteral("1"));
        QCOMPARE(m_pty->modem.commands, QStringList{"AT+CMGS=19"});
        QCOMPARE(m_pty->modem.pdus, QStringList{"0031000D91683108108300F00008FF044F60597D"});
        QVERIFY(!drained.isEmpty());
        QVERIFY(m_transport->sendBufferEmpty());
    }

    void anIndicationOverTheWire()
    {
        m_pty->modem.stored.insert(
            3,
            QStringLiteral("0891683108100005F0040D91683108108300F0000832107261943523044F60597D"));
        QSignalSpy received(m_comm.get(), &sms::TComm::OnReceiveSMS);
        m_pty->modem.inject("\r\n+CMTI: \"SM\",3\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(m_pty->modem.commands, (QStringList{"AT+CMGR=3", "AT+CMGD=3"}),
                                  5000);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().at(2).toString(), QStringLiteral("你好"));
    }

    void aSecondOpenIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(sms::ECommsError, m_comm->OpenPort());
        m_comm->ClosePort();
        m_comm->CommName = QStringLiteral("/dev/null/none");
        QCOMPARE(m_comm->InitModem(), QStringLiteral("设备连接失败"));
    }
};

QTEST_MAIN(TestSerialModem)
#include "test_serial_modem.moc"
