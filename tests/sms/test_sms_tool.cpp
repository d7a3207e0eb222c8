#include "FakeModem.h"
#include "kit/HomeFolder.h"
#include "kit/IniStore.h"
#include "sms/ModemTiming.h"
#include "sms/Pdu.h"
#include "sms/SmsTool.h"
#include "sms/forms/SmsForms.h"
#include "sms/forms/TSMSFORM.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using Answer = FakeModem::Answer;

namespace
{
class TwoPorts : public sms::PortLister
{
public:
    QStringList ports() const override
    {
        return {QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")};
    }
};

// An incoming message from `sender` as the modem stores it.
QString deliverPdu(const QString& sender, const QString& text)
{
    const QString digits = sender.size() == 11 ? QStringLiteral("86") + sender : sender;
    const QString ud = sms::pdu::TextToUCS2Hex(text);
    return QStringLiteral("0891683108100005F004") +
           QStringLiteral("%1").arg(digits.size(), 2, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral("91") + sms::pdu::SwapSemiOctets(digits) +
           QStringLiteral("000832107261943523") +
           QStringLiteral("%1").arg(ud.size() / 2, 2, 16, QLatin1Char('0')).toUpper() + ud;
}
} // namespace

class TestSmsTool : public QObject
{
    Q_OBJECT

    TwoPorts m_ports;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<FakeModemRig> m_rig;

    FakeModem& modem() { return m_rig->modem; }
    QString panel(TSMSFORM& form)
    {
        return child<QLabel>(form, QStringLiteral("RzPanel1"))->text();
    }
    // "初始化" and the start-up listing that follows it.
    void connectTool(TSMSFORM& form)
    {
        form.RzButton1Click();
        QCOMPARE(panel(form), QStringLiteral("设备正在初始化"));
        QTRY_COMPARE_WITH_TIMEOUT(panel(form), QStringLiteral("设备初始化操作完成,可以发信"), 3000);
        modem().commands.clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        sms::setPortLister(&m_ports);
        sms::forms::registerSmsForms();
    }
    void cleanupTestCase() { sms::setPortLister(nullptr); }
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        kit::setHomeFolder(m_home->path());
        m_rig = std::make_unique<FakeModemRig>();
    }
    void cleanup()
    {
        m_rig.reset();
        kit::setHomeFolder({});
        m_home.reset();
    }

    void numbersToSendTo()
    {
        const sms::SendPlan plan = sms::planNumbers(
            QStringLiteral(" 13800138000 "),
            {QStringLiteral("1380013800"), QStringLiteral(""), QStringLiteral("1390013900\r1"),
             QStringLiteral("+8613700137000"), QStringLiteral("1370013700a")});
        QCOMPARE(plan.numbers, (QStringList{"13800138000", "+8613700137000"}));
        QCOMPARE(plan.refused, (QStringList{"1390013900\r1", "1370013700a"}));
    }

    // Every number's result counts, once per send.
    void judgement_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("message");
        QTest::newRow("one part") << QStringList{"7"} << "短信发送成功";
        QTest::newRow("two parts") << QStringList{"7,8"} << "短信发送成功";
        QTest::newRow("a part refused") << QStringList{"7,-15"} << "短信发送失败：13800000001";
        QTest::newRow("a part unanswered") << QStringList{"7,-0"} << "短信发送失败：13800000001";
        QTest::newRow("no answer") << QStringList{"-0"} << "设备未连接成功";
        QTest::newRow("no answer anywhere") << QStringList{"-0", "-0"} << "设备未连接成功";
        QTest::newRow("only the first of five fails")
            << QStringList{"-15", "2", "3", "4", "5"} << "短信发送失败：13800000001";
        QTest::newRow("only the last of five fails")
            << QStringList{"1", "2", "3", "4", "-0"} << "短信发送失败：13800000005";
        QTest::newRow("two fail") << QStringList{"-12", "2", "-0"}
                                  << "短信发送失败：13800000001、13800000003";
        QTest::newRow("nobody to send to") << QStringList{} << "没有可以发送的手机号码";
    }
    void judgement()
    {
        QFETCH(QStringList, results);
        QFETCH(QString, message);
        QList<sms::NumberResult> numbered;
        for (int i = 0; i < results.size(); ++i)
            numbered << sms::NumberResult{QStringLiteral("1380000000%1").arg(i + 1), results.at(i)};
        QCOMPARE(sms::judgement(numbered, {}), message);
    }

    void startUpListsAndDeletesTheStoredMessages()
    {
        modem().stored = {{2, deliverPdu(QStringLiteral("13900139000"), QStringLiteral("早"))},
                          {5, deliverPdu(QStringLiteral("13700137000"), QStringLiteral(""))}};
        FakeMessenger messages;
        TSMSFORM form(m_home->path());
        form.SendAll();
        QCOMPARE(messages.texts(), QStringList{"请链接好设备，并且完成初始化"});
        form.RzButton1Click();
        QTRY_COMPARE_WITH_TIMEOUT(panel(form), QStringLiteral("设备初始化操作完成,可以发信"), 3000);
        QCOMPARE(modem().commands.mid(4), (QStringList{"AT+CMGL=0", "AT+CMGD=2", "AT+CMGD=5"}));
        QVERIFY(modem().stored.isEmpty());
        QCOMPARE(child<QPlainTextEdit>(form, QStringLiteral("Memo4"))->toPlainText(),
                 QStringLiteral("13900139000#早\n13700137000#<空>"));
        QCOMPARE(m_rig->transport->openedDevice, QStringLiteral("ttyS0"));
        QCOMPARE(m_rig->transport->openedBaud, 115200u);
    }

    // Markup arrives as typed; a sender that is no mobile number is not shown.
    void receivedMessagesAreShownAsTyped()
    {
        TSMSFORM form(m_home->path());
        connectTool(form);
        modem().stored = {
            {1, deliverPdu(QStringLiteral("13900139000"), QStringLiteral("<b>hi</b>"))},
            {2, deliverPdu(QStringLiteral("10086"), QStringLiteral("余额"))}};
        modem().inject("\r\n+CMTI: \"SM\",1\r\n+CMTI: \"SM\",2\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(modem().stored.size(), 0, 3000);
        auto* shown = child<QPlainTextEdit>(form, QStringLiteral("Memo4"));
        QCOMPARE(shown->toPlainText(), QStringLiteral("13900139000#<b>hi</b>"));
        QVERIFY(shown->isReadOnly());
    }

    void sendsToTheSingleNumberAndTheList()
    {
        FakeMessenger messages;
        TSMSFORM form(m_home->path());
        form.SetPhoneListMode(
            {QStringLiteral("13700137000"), QStringLiteral("138"), QStringLiteral("1360013600x")});
        connectTool(form);
        child<QLineEdit>(form, QStringLiteral("Edit4"))->setText(QStringLiteral("13800138000"));
        child<QPlainTextEdit>(form, QStringLiteral("Memo5"))->setPlainText(QStringLiteral("你好"));
        modem().answerSends({Answer::Accept, Answer::Refuse, Answer::Refuse, Answer::Refuse,
                             Answer::Refuse, Answer::Refuse});
        form.Button2Click();
        QCOMPARE(messages.texts(),
                 QStringList{"短信发送失败：13700137000\n号码有误，未发送：1360013600x"});
        QCOMPARE(modem().commands.size(), 6);
        QCOMPARE(modem().pdus.first().mid(12, 12), QStringLiteral("3108108300F0"));
        QCOMPARE(modem().pdus.last().mid(12, 12), QStringLiteral("3107107300F0"));

        messages.clear();
        form.Button2Click();
        QCOMPARE(messages.texts(), QStringList{"短信发送成功\n号码有误，未发送：1360013600x"});
    }

    void aBusyModemSaysSo()
    {
        FakeMessenger messages;
        TSMSFORM form(m_home->path());
        connectTool(form);
        form.tool().Comm1.busy = true;
        child<QLineEdit>(form, QStringLiteral("Edit4"))->setText(QStringLiteral("13800138000"));
        child<QPlainTextEdit>(form, QStringLiteral("Memo5"))->setPlainText(QStringLiteral("你好"));
        form.SendAll();
        QCOMPARE(messages.texts(), QStringList{"设备忙，请稍后再试"});
        QVERIFY(modem().commands.isEmpty());
    }

    // Closing in the middle of a send: the wait ends, nothing more is sent or shown.
    void closingInAWait()
    {
        // An answer wait only the close can end within the test's time.
        sms::ModemTiming waitsLong = sms::timing();
        waitsLong.sendAnswer = 600000;
        sms::setTiming(waitsLong);
        FakeMessenger messages;
        TSMSFORM form(m_home->path());
        connectTool(form);
        child<QLineEdit>(form, QStringLiteral("Edit4"))->setText(QStringLiteral("13800138000"));
        form.SetPhoneListMode({QStringLiteral("13700137000")});
        child<QPlainTextEdit>(form, QStringLiteral("Memo5"))->setPlainText(QStringLiteral("你好"));
        modem().answerSends({Answer::Silent});
        QTimer::singleShot(50, &form, &TSMSFORM::reject);
        form.SendAll();
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(modem().commands, QStringList{"AT+CMGS=19"});
        QVERIFY(!form.tool().Comm1.isOpen());
    }

    void settingsGiveTheModemItsCentre()
    {
        FakeModalRunner runner;
        FakeMessenger messages;
        runner.answer(QStringLiteral("TSet_frm"), [&](QDialog& dialog) {
            child<QComboBox>(dialog, QStringLiteral("RzComboBox1"))
                ->setCurrentText(QStringLiteral("ttyUSB0"));
            child<QLineEdit>(dialog, QStringLiteral("RzEdit1"))
                ->setText(QStringLiteral("861380010050"));
            QMetaObject::invokeMethod(&dialog, "RzBitBtn1Click");
            if (dialog.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            child<QLineEdit>(dialog, QStringLiteral("RzEdit1"))
                ->setText(QStringLiteral("8613800100500"));
            QMetaObject::invokeMethod(&dialog, "RzBitBtn1Click");
            return dialog.result();
        });
        TSMSFORM form(m_home->path());
        form.Button1Click();
        QCOMPARE(messages.texts(), QStringList{"请先输入正确的短信中心号码"});
        QCOMPARE(m_rig->transport->openedDevice, QStringLiteral("ttyUSB0"));
        QVERIFY(modem().commands.contains(QStringLiteral("AT+CSCA=+8613800100500")));
        QCOMPARE(panel(form), QStringLiteral("设备正在初始化"));
        kit::IniStore config(sms::configPath(m_home->path()));
        QCOMPARE(config.readString(QStringLiteral("COMCFG"), QStringLiteral("CSCA")),
                 QStringLiteral("8613800100500"));
    }
};

QTEST_MAIN(TestSmsTool)
#include "test_sms_tool.moc"
