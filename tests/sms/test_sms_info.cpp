#include "core/SmsQueue.h"
#include "sms/forms/TSMSInfo_frm.h"
#include "sms/forms/TfrmSendSglMsg.h"
#include "support/FakeMessenger.h"
#include "support/FileBytes.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

class TestSmsInfo : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    Tdm& dm() { return m_home->dm(); }
    QString sysIni() const { return m_home->file(QStringLiteral("data/sys.ini")); }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_home->createDatabase();
        m_home->open();
    }
    void cleanup() { m_home.reset(); }

    void opensWithTheDefaults()
    {
        TSMSInfo_frm form(dm());
        for (int i : {1, 2, 3, 4, 6, 7, 8, 9})
            QVERIFY(!child<QCheckBox>(form, QStringLiteral("RzCheckBox%1").arg(i))->isChecked());
        for (int i : {1, 2, 3, 4, 6, 8, 9})
            QVERIFY(child<QPlainTextEdit>(form, QStringLiteral("RzMemo%1").arg(i))
                        ->toPlainText()
                        .isEmpty());
        QCOMPARE(child<QLineEdit>(form, QStringLiteral("edtChongCSP"))->text(),
                 QStringLiteral("0"));
        QCOMPARE(child<QPlainTextEdit>(form, QStringLiteral("RzMemo7"))->toPlainText(),
                 sms::defaultSummaryTemplate);
        QVERIFY(!child<QCheckBox>(form, QStringLiteral("RzCheckBox5"))->isVisibleTo(&form));
    }

    void lowCountMustBeAWholeNumberAboveZero_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("negative") << "-2";
        QTest::newRow("a fraction") << "3.5";
    }
    void lowCountMustBeAWholeNumberAboveZero()
    {
        QFETCH(QString, typed);
        QVERIFY(dm().settings().writeString(QStringLiteral("SMSInfo"), QStringLiteral("xf"),
                                            QStringLiteral("1")));
        const QByteArray before = fileBytes(sysIni());
        FakeMessenger messages;
        TSMSInfo_frm form(dm());
        child<QCheckBox>(form, QStringLiteral("RzCheckBox7"))->setChecked(true);
        child<QLineEdit>(form, QStringLiteral("edtChongCSP"))->setText(typed);
        child<QPlainTextEdit>(form, QStringLiteral("RzMemo3"))->setPlainText(QStringLiteral("x"));
        form.Button1Click();
        QCOMPARE(messages.texts(), QStringList{"充次商品低于次数应为大于0的数字！！！"});
        QCOMPARE(fileBytes(sysIni()), before);
    }

    // Every key in its order, the hidden booking keys as they were, a
    // two-line template on one line of the file; reopened, the form shows it all.
    void savesEveryKeyAndShowsItAgain()
    {
        kit::IniStore& ini = dm().settings();
        QVERIFY(
            ini.writeString(QStringLiteral("SMSInfo"), QStringLiteral("yd"), QStringLiteral("1")));
        QVERIFY(ini.writeString(QStringLiteral("SMSInfo"), QStringLiteral("ydinfo"),
                                QStringLiteral("预订[会员姓名]")));
        FakeMessenger messages;
        {
            TSMSInfo_frm form(dm());
            child<QCheckBox>(form, QStringLiteral("RzCheckBox3"))->setChecked(true);
            child<QPlainTextEdit>(form, QStringLiteral("RzMemo3"))
                ->setPlainText(QStringLiteral("[会员姓名]您好\n本次消费[消费金额]元\\谢谢"));
            child<QCheckBox>(form, QStringLiteral("RzCheckBox7"))->setChecked(true);
            child<QLineEdit>(form, QStringLiteral("edtChongCSP"))->setText(QStringLiteral(" 3"));
            form.Button1Click();
            QCOMPARE(messages.texts(), QStringList{"保存成功"});
            QCOMPARE(form.result(), int(QDialog::Rejected)); // it stays open
        }
        QCOMPARE(ini.keys(QStringLiteral("SMSInfo")),
                 (QStringList{"yd", "ydinfo", "bk", "bkinfo", "cz", "czinfo", "xf", "xfinfo", "zz",
                              "zzinfo", "chongcxf", "chongcxfinfo", "chongcSPZD", "chongcSPZDinfo",
                              "cc", "ccinfo", "TaoCCZ", "TaoCCZinfo", "tjinfo"}));
        ini.reload();
        QCOMPARE(ini.readString(QStringLiteral("SMSInfo"), QStringLiteral("xfinfo")),
                 QStringLiteral("[会员姓名]您好\\n本次消费[消费金额]元\\\\谢谢"));
        QCOMPARE(ini.readString(QStringLiteral("SMSInfo"), QStringLiteral("chongcSPZDinfo")),
                 QStringLiteral("3"));
        QCOMPARE(ini.readString(QStringLiteral("SMSInfo"), QStringLiteral("ydinfo")),
                 QStringLiteral("预订[会员姓名]"));

        TSMSInfo_frm again(dm());
        QVERIFY(child<QCheckBox>(again, QStringLiteral("RzCheckBox7"))->isChecked());
        QCOMPARE(child<QLineEdit>(again, QStringLiteral("edtChongCSP"))->text(),
                 QStringLiteral("3"));
        QCOMPARE(child<QPlainTextEdit>(again, QStringLiteral("RzMemo3"))->toPlainText(),
                 QStringLiteral("[会员姓名]您好\n本次消费[消费金额]元\\谢谢"));
        QVERIFY(child<QCheckBox>(again, QStringLiteral("RzCheckBox5"))->isChecked());

        // The sender reads the template the same way.
        QVERIFY(sms::queueEvent(dm(), sms::event::consumption, QStringLiteral("13800138000"),
                                {{QStringLiteral("[会员姓名]"), QStringLiteral("张三")}}));
        QCOMPARE(m_home->value(QStringLiteral("select info from sendSMS")).toString(),
                 QStringLiteral("张三您好\n本次消费[消费金额]元\\谢谢"));
    }

    void singleSmsIsQueuedAsTyped()
    {
        FakeMessenger messages;
        TfrmSendSglMsg form(dm(), QStringLiteral("13800138000"), QStringLiteral("张三"));
        QCOMPARE(child<QLineEdit>(form, QStringLiteral("edtMingCheng"))->text(),
                 QStringLiteral("张三"));
        child<QPlainTextEdit>(form, QStringLiteral("mmMsg"))
            ->setPlainText(QStringLiteral("[会员姓名]您好，周末八折"));
        form.RzBmpButton50Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(m_home
                     ->value(QStringLiteral("select shouji || '|' || info || '|' || flag "
                                            "from sendSMS"))
                     .toString(),
                 QStringLiteral("13800138000|[会员姓名]您好，周末八折|未发"));
    }

    // A row holds 252 characters: a longer message goes on in the next, never cut.
    void aLongSingleSmsGoesInSeveralRows()
    {
        FakeMessenger messages;
        TfrmSendSglMsg form(dm(), QStringLiteral("13800138000"), QStringLiteral("张三"));
        const QString text = QString(252, u'好') + QStringLiteral("再见");
        child<QPlainTextEdit>(form, QStringLiteral("mmMsg"))->setPlainText(text);
        form.RzBmpButton50Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(m_home
                     ->value(QStringLiteral("select group_concat(info, '') from "
                                            "(select info from sendSMS order by id)"))
                     .toString(),
                 text);
        QCOMPARE(m_home->value(QStringLiteral("select count(*) from sendSMS")).toInt(), 2);
    }
};

QTEST_MAIN(TestSmsInfo)
#include "test_sms_info.moc"
