#include "FakeModem.h"
#include "kit/Clock.h"
#include "sms/ModemTiming.h"
#include "sms/TComm.h"

#include <QSignalSpy>
#include <QtTest>

using Answer = FakeModem::Answer;

namespace
{
const QString phone = QStringLiteral("13800138000");
const QString niHao = QStringLiteral("0891683108100005F0040D91683108108300F0000832107261943523"
                                     "044F60597D");
const QString report =
    QStringLiteral("0891683108100005F006A30D91683108108300F0321072619435233210726194452300");

QStringList startingWith(const QStringList& lines, const QString& prefix)
{
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            found << line;
    return found;
}
} // namespace

class TestTComm : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeModemRig> m_rig;
    std::unique_ptr<sms::TComm> m_comm;
    kit::FixedClock m_clock{QDateTime(QDate(2026, 12, 18), QTime(10, 30, 5))};

    FakeModem& modem() { return m_rig->modem; }
    sms::TComm& comm() { return *m_comm; }
    void connectModem()
    {
        QCOMPARE(comm().InitModem(), QStringLiteral("设备连接成功"));
        modem().commands.clear();
    }
    void settle() { QTest::qWait(sms::timing().command * 4); }

private Q_SLOTS:
    void init()
    {
        kit::setClock(&m_clock);
        m_rig = std::make_unique<FakeModemRig>();
        m_comm = std::make_unique<sms::TComm>();
    }
    void cleanup()
    {
        m_comm.reset();
        m_rig.reset();
        kit::setClock(nullptr);
    }

    void initSetsTheModemUp()
    {
        comm().CommName = QStringLiteral("ttyUSB0");
        comm().BaudRate = 115200;
        QCOMPARE(comm().InitModem(), QStringLiteral("设备连接成功"));
        QCOMPARE(m_rig->transport->openedDevice, QStringLiteral("ttyUSB0"));
        QCOMPARE(m_rig->transport->openedBaud, 115200u);
        QCOMPARE(modem().commands, (QStringList{"ATE0", "AT+CMGF=0", "AT+CNMI=2,1,0,0,1",
                                                "AT+CCLK=\"26/12/18,10:30:05\""}));
    }

    // A second "初始化" after the modem went away is no success on the
    // strength of the first one's answers; nor is a port that does not open.
    void initWithTheModemGone()
    {
        connectModem();
        comm().ClosePort();
        modem().present = false;
        QCOMPARE(comm().InitModem(), QStringLiteral("设备连接失败"));

        m_comm.reset();
        m_rig->pluggedIn = false;
        m_comm = std::make_unique<sms::TComm>();
        QCOMPARE(comm().InitModem(), QStringLiteral("设备连接失败"));
        QVERIFY_THROWS_EXCEPTION(sms::ECommsError, comm().OpenPort());
    }

    void sendsTheExactPdu()
    {
        connectModem();
        QCOMPARE(comm().SendSMS(phone, QStringLiteral("你好")), QStringLiteral("1"));
        QCOMPARE(modem().commands, QStringList{"AT+CMGS=19"});
        QCOMPARE(modem().pdus, QStringList{"0031000D91683108108300F00008FF044F60597D"});
        QVERIFY(!comm().busy);
    }

    void longTextGoesInParts()
    {
        connectModem();
        QCOMPARE(comm().SendSMS(phone, QString(150, u'好')), QStringLiteral("1,2,3"));
        QCOMPARE(modem().commands, (QStringList{"AT+CMGS=155", "AT+CMGS=155", "AT+CMGS=53"}));
        QCOMPARE(modem().lengthMismatches, 0);
        const QString reference = modem().pdus.at(0).mid(38, 2);
        for (const QString& pdu : modem().pdus)
            QCOMPARE(pdu.mid(38, 2), reference);
    }

    // Every answer, whole or split anywhere: what the send reports and how
    // often the message went.
    void sendAnswers_data()
    {
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("commands");
        QTest::newRow("accepted, a byte at a time") << 1 << "你好" << QList<Answer>{} << "1" << 1;
        QTest::newRow("accepted in chunks of three") << 3 << "你好" << QList<Answer>{} << "1" << 1;
        QTest::newRow("refused four times, then accepted")
            << 0 << "你好" << QList<Answer>(4, Answer::Refuse) << "1" << 5;
        QTest::newRow("refused five times")
            << 0 << "你好" << QList<Answer>(5, Answer::Refuse) << "-" << 5;
        QTest::newRow("a part refused six times, the next goes")
            << 2 << QString(71, u'a') << QList<Answer>(6, Answer::Refuse) << "-,1" << 7;
        QTest::newRow("a part refused five times goes at the sixth")
            << 0 << QString(71, u'a') << QList<Answer>(5, Answer::Refuse) << "1,2" << 7;
        QTest::newRow("silence") << 0 << "你好" << QList<Answer>{Answer::Silent} << "-0" << 1;
        QTest::newRow("an OK alone is no answer")
            << 1 << "你好" << QList<Answer>{Answer::OkOnly} << "-0" << 1;
        QTest::newRow("the second part silent")
            << 0 << QString(71, u'a') << QList<Answer>{Answer::Accept, Answer::Silent} << "1,-0"
            << 2;
    }
    void sendAnswers()
    {
        QFETCH(int, chunkSize);
        QFETCH(QString, text);
        QFETCH(QList<Answer>, answers);
        QFETCH(QString, result);
        QFETCH(int, commands);
        connectModem();
        modem().chunkSize = chunkSize;
        modem().answerSends(answers);
        const QString got = comm().SendSMS(phone, text);
        // A refused part reads "-" and a number from 11 to 30.
        const QStringList gotParts = got.split(QLatin1Char(','));
        const QStringList wanted = result.split(QLatin1Char(','));
        QCOMPARE(gotParts.size(), wanted.size());
        for (int i = 0; i < wanted.size(); ++i) {
            if (wanted.at(i) == QLatin1String("-")) {
                const int n = gotParts.at(i).mid(1).toInt();
                QVERIFY2(gotParts.at(i).startsWith(QLatin1Char('-')) && n >= 11 && n <= 30,
                         qPrintable(got));
            } else {
                QCOMPARE(gotParts.at(i), wanted.at(i));
            }
        }
        QCOMPARE(startingWith(modem().commands, QStringLiteral("AT+CMGS=")).size(), commands);
        QVERIFY(!comm().busy);
    }

    // Control characters in a number would end the PDU and run the rest as
    // commands: such a number never reaches the modem.
    void undialableNumbersAreNeverWritten()
    {
        connectModem();
        for (const QString& bad : {QStringLiteral("1380013\r8000"),
                                   QStringLiteral("13800138000\x1A"
                                                  "ATD1"),
                                   QStringLiteral("138001380")})
            QCOMPARE(comm().SendSMS(bad, QStringLiteral("你好")), QStringLiteral("-0"));
        QVERIFY(modem().commands.isEmpty());
    }

    void ringDuringASendIsHungUp()
    {
        connectModem();
        modem().inject("\r\nRING\r\n");
        QCOMPARE(comm().SendSMS(phone, QStringLiteral("你好")), QStringLiteral("1"));
        QCOMPARE(modem().commands, (QStringList{"AT+CMGS=19", "AT+CHUP"}));
    }

    // Indications name the storage and index; every one in a chunk is read
    // and then deleted, one at a time.
    void indicationsAreReadAndDeleted_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("index 3") << QByteArray("\r\n+CMTI: \"SM\",3\r\n")
                                 << QStringList{"AT+CMGR=3", "AT+CMGD=3"};
        QTest::newRow("index 12") << QByteArray("\r\n+CMTI: \"SM\",12\r\n")
                                  << QStringList{"AT+CMGR=12", "AT+CMGD=12"};
        QTest::newRow("four in one chunk")
            << QByteArray("\r\n+CMTI: \"SM\",1\r\n\r\n+CMTI: \"SM\",2\r\n\r\n+CMTI: \"SM\",3\r\n"
                          "\r\n+CDSI: \"SR\",4\r\n")
            << QStringList{"AT+CMGR=4", "AT+CMGD=4", "AT+CMGR=3", "AT+CMGD=3",
                           "AT+CMGR=2", "AT+CMGD=2", "AT+CMGR=1", "AT+CMGD=1"};
        QTest::newRow("garbage around it")
            << QByteArray("\x01\xFFnoise\r\n+CMTI: \"SM\",3\r\n+CMTI: \"SM\",4;ATD1\r\n\x7F")
            << QStringList{"AT+CMGR=3", "AT+CMGD=3"};
    }
    void indicationsAreReadAndDeleted()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(QStringList, expected);
        connectModem();
        for (int i = 1; i <= 12; ++i)
            modem().stored.insert(i, niHao);
        QSignalSpy received(&comm(), &sms::TComm::OnReceiveSMS);
        modem().inject(chunk);
        QTRY_COMPARE_WITH_TIMEOUT(modem().commands, expected, 2000);
        QCOMPARE(received.size(), expected.size() / 2);
        QCOMPARE(received.first().at(1).toString(), phone);
        QCOMPARE(received.first().at(2).toString(), QStringLiteral("你好"));
        QVERIFY(!comm().busy);
    }

    // A message that cannot be read stays stored, and the modem is free again.
    void unreadableMessageClearsBusy_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("refused") << true;
        QTest::newRow("read times out") << false;
    }
    void unreadableMessageClearsBusy()
    {
        QFETCH(bool, answers);
        connectModem();
        modem().inject("\r\n+CMTI: \"SM\",5\r\n");
        modem().present = answers;
        QTRY_VERIFY_WITH_TIMEOUT(comm().pending().isEmpty() && !comm().busy, 2000);
        settle();
        QCOMPARE(modem().commands, answers ? QStringList{"AT+CMGR=5"} : QStringList{});
        QVERIFY(!comm().busy);
        QVERIFY(comm().ready);
        QCOMPARE(comm().awaiting, 0);
    }

    void listingOfThree()
    {
        connectModem();
        modem().stored = {{1, niHao}, {4, report}, {7, niHao}};
        modem().chunkSize = 5;
        QSignalSpy received(&comm(), &sms::TComm::OnReceiveSMS);
        comm().listed.clear();
        comm().answered = false;
        comm().WriteData("AT+CMGL=0\r");
        QVERIFY(comm().WaitFor(sms::timing().listAnswer, [&] { return comm().answered; }));
        QCOMPARE(comm().listed, (QStringList{"1", "4", "7"}));
        // The delivery report is listed, not shown as a message.
        QCOMPARE(received.size(), 2);
    }

    void deliveryReportMatchesTheSentMessage()
    {
        connectModem();
        QCOMPARE(comm().SendSMS(phone, QStringLiteral("你好")), QStringLiteral("1"));
        modem().stored.insert(2, report);
        QSignalSpy reports(&comm(), &sms::TComm::OnReceiveREP);
        QSignalSpy messages(&comm(), &sms::TComm::OnReceiveSMS);
        modem().inject("\r\n+CDSI: \"SR\",2\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 2000);
        QCOMPARE(reports.first(),
                 (QVariantList{"SMS", "26-12-18 10:30:05", "23-01-27 16:49:54", phone, "1"}));
        QCOMPARE(messages.size(), 0);
    }

    // Closing the tool in the middle of a send ends the wait at once.
    void abortEndsTheWait()
    {
        // An answer wait only the close can end within the test's time.
        sms::ModemTiming waitsLong = sms::timing();
        waitsLong.sendAnswer = 600000;
        sms::setTiming(waitsLong);
        connectModem();
        modem().answerSends({Answer::Silent});
        QTimer::singleShot(50, &comm(), &sms::TComm::Abort);
        QCOMPARE(comm().SendSMS(phone, QString(71, u'a')), QStringLiteral("-0"));
        QCOMPARE(modem().commands, QStringList{"AT+CMGS=155"});
        QVERIFY(!comm().WriteData("AT\r"));
    }
};

QTEST_MAIN(TestTComm)
#include "test_tcomm.moc"
