#include "sms/Pdu.h"

#include <QtTest>

using namespace sms::pdu;

namespace
{
const QString centreAndSender = QStringLiteral("0891683108100005F0040D91683108108300F0");
const QString timeStamp = QStringLiteral("32107261943523");

QString deliver(const QString& dcsAndRest)
{
    return centreAndSender + QStringLiteral("00") + dcsAndRest.left(2) + timeStamp +
           dcsAndRest.mid(2);
}
} // namespace

class TestPdu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void singlePartSubmit()
    {
        const Submit s =
            submitPart(QStringLiteral("13800138000"), QStringLiteral("你好"), 1, 1, {});
        QCOMPARE(s.tpduOctets, 19);
        QCOMPARE(s.pduHex, QStringLiteral("0031000D91683108108300F00008FF044F60597D"));
    }

    // How a text is cut: parts, their sizes, the length each "AT+CMGS=" names.
    void parts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QList<int>>("octets");
        QTest::newRow("70 letters, one part")
            << QString(70, u'a') << QList<int>{70} << QList<int>{15 + 140};
        QTest::newRow("71 letters, 67 and 4")
            << QString(71, u'a') << QList<int>{67, 4} << QList<int>{155, 29};
        QTest::newRow("20 Chinese characters count 20")
            << QString(20, u'好') << QList<int>{20} << QList<int>{55};
        // The 67th unit would be the first half of the pair: the part ends before it.
        QTest::newRow("a surrogate pair is never split")
            << QString(66, u'a') + QStringLiteral("😀") + QString(10, u'b') << QList<int>{66, 12}
            << QList<int>{153, 45};
    }
    void parts()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, sizes);
        QFETCH(QList<int>, octets);
        const QStringList cut = splitParts(text);
        QCOMPARE(cut.join(QString()), text);
        QList<int> gotSizes;
        QList<int> gotOctets;
        for (int i = 0; i < cut.size(); ++i) {
            gotSizes << int(cut.at(i).size());
            gotOctets << submitPart(QStringLiteral("13800138000"), cut.at(i), i + 1,
                                    int(cut.size()), QStringLiteral("2A"))
                             .tpduOctets;
        }
        QCOMPARE(gotSizes, sizes);
        QCOMPARE(gotOctets, octets);
    }

    void threePartsShareOneReference()
    {
        const QString text(150, u'x');
        const QStringList cut = splitParts(text);
        QCOMPARE(cut.size(), 3);
        const QString reference = RandomReference();
        QCOMPARE(reference.size(), 2);
        for (int i = 0; i < 3; ++i) {
            const Submit s =
                submitPart(QStringLiteral("13800138000"), cut.at(i), i + 1, 3, reference);
            // "00" centre, "71" with a header, then the destination and 0008FF, the length.
            QCOMPARE(s.pduHex.left(24), QStringLiteral("0071000D91683108108300F0"));
            QCOMPARE(s.pduHex.mid(32, 12), QStringLiteral("050003") + reference +
                                               QStringLiteral("030") + QString::number(i + 1));
        }
    }

    void destinations_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("field");
        QTest::newRow("mobile number") << "13800138000"
                                       << "0D91683108108300F0";
        QTest::newRow("international") << "+8613800138000"
                                       << "0D91683108108300F0";
        QTest::newRow("other digits") << "057188888888"
                                      << "0C81501788888888";
    }
    void destinations()
    {
        QFETCH(QString, number);
        QFETCH(QString, field);
        QVERIFY(isDialable(number));
        QCOMPARE(destinationField(number), field);
    }

    void dialable_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("dialable");
        QTest::newRow("eleven digits") << "13800138000" << true;
        QTest::newRow("carriage return inside") << "1380013\r8000" << false;
        QTest::newRow("ctrl-z at the end") << "13800138000\x1A" << false;
        QTest::newRow("command chained") << "13800138000;ATD1" << false;
        QTest::newRow("plus in the middle") << "138+00138000" << false;
        QTest::newRow("ten digits") << "1380013800" << false;
        QTest::newRow("21 digits") << QString(21, u'1') << false;
        QTest::newRow("full-width digits") << "１３８００１３８０００" << false;
    }
    void dialable()
    {
        QFETCH(QString, number);
        QFETCH(bool, dialable);
        QCOMPARE(isDialable(number), dialable);
    }

    // Incoming messages: centre and sender without "86", the time stamp, the text.
    void deliverMessages_data()
    {
        QTest::addColumn<QString>("pdu");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("text");
        QTest::newRow("UCS2") << deliver(QStringLiteral("08044F60597D")) << "13800138000"
                              << "你好";
        QTest::newRow("7-bit") << deliver(QStringLiteral("000AE8329BFD4697D9EC37")) << "13800138000"
                               << "hellohello";
        QTest::newRow("7-bit with @ and an escape")
            << deliver(QStringLiteral("000461C00605")) << "13800138000"
            << "a@{";
        // Seven septets fill seven octets: no eighth character from the spare bits.
        QTest::newRow("seven septets")
            << deliver(QStringLiteral("000761F1985C369F01")) << "13800138000"
            << "abcdefg";
        // A part of a long text: the header and its fill bit are left out.
        QTest::newRow("7-bit part of a long text")
            << QStringLiteral("0891683108100005F0440D91683108108300F000003210726194352309"
                              "0500032A02019069")
            << "13800138000"
            << "Hi";
        QTest::newRow("UCS2 part of a long text")
            << QStringLiteral("0891683108100005F0440D91683108108300F0000832107261943523"
                              "0A0500032A02014F60597D")
            << "13800138000"
            << "你好";
        QTest::newRow("a short sender is shown whole")
            << QStringLiteral("0891683108100005F00405810180F6000832107261943523044F60597D")
            << "10086"
            << "你好";
    }
    void deliverMessages()
    {
        QFETCH(QString, pdu);
        QFETCH(QString, phone);
        QFETCH(QString, text);
        QVERIFY(!isStatusReport(pdu));
        const auto d = DecodeDeliverPDU(pdu);
        QVERIFY(d);
        QCOMPARE(d->center, QStringLiteral("13800100500"));
        QCOMPARE(d->phone, phone);
        QCOMPARE(d->time, QStringLiteral("23/01/27 16:49:53"));
        QCOMPARE(d->text, text);
    }

    void brokenPdusDecodeToNothing()
    {
        QVERIFY(!DecodeDeliverPDU(QStringLiteral("0891683108100005F0040D9168")));
        QVERIFY(!DecodeDeliverPDU(QStringLiteral("08916831XYZ")));
        QVERIFY(!DecodeDeliverPDU(deliver(QStringLiteral("08084F60"))));
        QVERIFY(!DecodeStatusReport(QStringLiteral("0891683108100005F006A3")));
    }

    // The centre took it at :53, it arrived at :54: still a report, by its type bits.
    void statusReport()
    {
        const QString pdu = QStringLiteral(
            "0891683108100005F006A30D91683108108300F0321072619435233210726194452300");
        QVERIFY(isStatusReport(pdu));
        const auto r = DecodeStatusReport(pdu);
        QVERIFY(r);
        QCOMPARE(r->center, QStringLiteral("13800100500"));
        QCOMPARE(r->recipient, QStringLiteral("13800138000"));
        QCOMPARE(r->centreTime, QStringLiteral("23-01-27 16:49:53"));
        QCOMPARE(r->dischargeTime, QStringLiteral("23-01-27 16:49:54"));
    }

    void ucs2Hex()
    {
        QCOMPARE(TextToUCS2Hex(QStringLiteral("a你😀")), QStringLiteral("00614F60D83DDE00"));
        QCOMPARE(UCS2HexToText(QStringLiteral("0061 4F60 D83D DE00")), QStringLiteral("a你😀"));
        QCOMPARE(UCS2HexToText(QStringLiteral("00614")), QString());
        QCOMPARE(SwapSemiOctets(QStringLiteral("13800138000")), QStringLiteral("3108108300F0"));
    }
};

QTEST_APPLESS_MAIN(TestPdu)
#include "test_pdu.moc"
