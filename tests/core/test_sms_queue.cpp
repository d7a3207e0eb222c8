/*
 * Checks how message texts are filled in, formatted and put in the sendSMS table. The text
 * functions are tried alone with tables of inputs, while the queue cases open a new database
 * through TestHome, whose clock supplies the stored times. eventGating goes the whole way, from
 * the switch and template in the settings through the filling to the queued row.
 */
#include "core/SmsQueue.h"
#include "support/TestHome.h"

#include <QtTest>

namespace
{
// The keys carry their brackets. "[Money]" is in mixed case on purpose, so that "[MONEY]" in a
// template shows that case is ignored.
const sms::Values memberValues{{QStringLiteral("[会员姓名]"), QStringLiteral("张三")},
                               {QStringLiteral("[会员卡号]"), QStringLiteral("A001")},
                               {QStringLiteral("[Money]"), QStringLiteral("100")}};
} // namespace

class TestSmsQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fillTemplate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a placeholder twice") << "[会员姓名]您好，[会员姓名]"
                                             << "张三您好，张三";
        QTest::newRow("blank inside is no placeholder") << "[会员 姓名]"
                                                        << "[会员 姓名]";
        // An unknown name stays visible in the message instead of turning into an empty gap, and
        // the known one after it is still filled.
        QTest::newRow("unknown placeholder stays") << "余额[积分余额]，卡号[会员卡号]"
                                                   << "余额[积分余额]，卡号A001";
        QTest::newRow("latin names in another case") << "消费[MONEY]元"
                                                     << "消费100元";
        // Read from the first bracket on, the name is not a known one, so the good placeholder
        // inside it stays unfilled too.
        QTest::newRow("a doubled bracket is unknown") << "[[会员姓名]"
                                                      << "[[会员姓名]";
        QTest::newRow("empty template") << ""
                                        << "";
    }
    void fillTemplate()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(sms::fillTemplate(text, memberValues), expected);
    }

    // A name typed with a placeholder in it stays as typed.
    void valuesAreNotFilledAgain()
    {
        // The first value is itself a key. Replacing key after key over the whole text would turn
        // the name into A001 as well; a single pass leaves it as "[会员卡号]".
        const sms::Values values{{QStringLiteral("[会员姓名]"), QStringLiteral("[会员卡号]")},
                                 {QStringLiteral("[会员卡号]"), QStringLiteral("A001")}};
        QCOMPARE(sms::fillTemplate(QStringLiteral("[会员姓名]，卡号[会员卡号]"), values),
                 QStringLiteral("[会员卡号]，卡号A001"));
    }

    void amountText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("one decimal") << 12.5 << "12.5";
        // In doubles 0.1 + 0.2 is 0.30000000000000004, so the text has to be rounded. The next row
        // rules out the short exponent form, which would give 1.23457e+06.
        QTest::newRow("float sum") << 0.1 + 0.2 << "0.3";
        QTest::newRow("large") << 1234567.5 << "1234567.5";
    }
    void amountText()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(sms::amountText(amount), expected);
    }

    void queueRow()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // A fixed clock makes the riqi column predictable down to the second.
        home.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        home.dm().QueueSms(QStringLiteral("13800000000"), QStringLiteral("您好"));
        home.dm().QueueSms(QStringLiteral("13800000001"), QString());
        // 300 characters need two rows of 252 and 48, both with the same phone number.
        home.dm().QueueSms(QStringLiteral("13800000002"), QStringLiteral("长").repeated(300));
        QSqlQuery rows = home.dm().OpenTempQuery(
            QStringLiteral("select shouji, info, riqi, flag from sendSMS order by id"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toString(), QStringLiteral("13800000000"));
        QCOMPARE(rows.value(1).toString(), QStringLiteral("您好"));
        QCOMPARE(rows.value(2).toString(), QStringLiteral("2024-03-05 14:07:09"));
        QCOMPARE(rows.value(3).toString(), QStringLiteral("未发"));
        QVERIFY(rows.next());
        // Qt binds a null QString as SQL NULL, so the empty message has to be turned into an empty
        // text before it is stored.
        QVERIFY(!rows.value(1).isNull());
        QCOMPARE(rows.value(1).toString(), QString());
        // A longer message goes on in a second row, nothing cut.
        QVERIFY(rows.next());
        QCOMPARE(rows.value(1).toString(), QStringLiteral("长").repeated(252));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toString(), QStringLiteral("13800000002"));
        QCOMPARE(rows.value(1).toString(), QStringLiteral("长").repeated(48));
        QVERIFY(!rows.next());
    }

    void rowsNeverSplitACharacter()
    {
        // The emoji takes two UTF-16 units. After 251 letters just one unit of the 252 is free, so
        // the row ends early and the pair moves whole to the next one.
        const QString text = QString(251, u'a') + QStringLiteral("😀") + QStringLiteral("b");
        QCOMPARE(sms::messageRows(text), (QStringList{QString(251, u'a'), QStringLiteral("😀b")}));
        // An empty text still gives one empty row, not an empty list; queueRow relies on this for
        // its second message.
        QCOMPARE(sms::messageRows(QString()), QStringList{QString()});
    }

    void eventGating_data()
    {
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("queued");
        QTest::newRow("switch on with a phone") << true << "13800000000" << true;
        QTest::newRow("switch off") << false << "13800000000" << false;
        QTest::newRow("no phone") << true << "" << false;
        // A phone of blanks counts as no phone, so testing for an empty string alone would not be
        // enough.
        QTest::newRow("blank phone") << true << "  " << false;
    }
    void eventGating()
    {
        QFETCH(bool, switchOn);
        QFETCH(QString, phone);
        QFETCH(bool, queued);
        TestHome home;
        home.createDatabase();
        home.open();
        // The switch is stored under "xf" and the template under the same name with "info" added.
        // Both must be set before queueEvent reads them.
        home.dm().settings().writeBool(QStringLiteral("SMSInfo"), QStringLiteral("xf"), switchOn);
        home.dm().settings().writeString(QStringLiteral("SMSInfo"), QStringLiteral("xfinfo"),
                                         QStringLiteral("[会员姓名]于[时间]消费[Money]元"));
        const sms::Values values =
            memberValues + sms::Values{{QStringLiteral("[时间]"), sms::timeText()}};
        // The return value and the table must agree: true goes with exactly one row, false with
        // none.
        QCOMPARE(sms::queueEvent(home.dm(), sms::event::consumption, phone, values), queued);
        QCOMPARE(home.value(QStringLiteral("select count(*) from sendSMS")).toInt(),
                 queued ? 1 : 0);
        if (queued)
            QCOMPARE(home.value(QStringLiteral("select info from sendSMS")).toString(),
                     QStringLiteral("张三于2026-12-18 10:30:00消费100元"));
    }
};

QTEST_GUILESS_MAIN(TestSmsQueue)
#include "test_sms_queue.moc"
