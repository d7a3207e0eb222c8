/*
 * Checks the business summary from stored rows through to queued messages, without a window. Tests
 * on figures build a fresh TestHome, create and open its database, fill it from the shared
 * fixture, and compare the label texts made from computeSummary's result. Others take those labels
 * on into a message template, split typed phone numbers, queue rows in sendSMS, or store the
 * remembered numbers in the settings. The expected figures follow from the fixture rows, so the
 * two have to change together.
 */
#include "core/SqlError.h"
#include "summary/BusinessSummary.h"
#include "summary/SummarySms.h"
#include "summary_fixture.h"
#include "support/TestHome.h"

#include <QtTest>

namespace
{

const QDate day{2024, 5, 1};

// Starts from new figures on each call, so nothing carries over from one period to the next. An
// exception from computeSummary passes straight to the calling test.
summary::Labels labelsOf(TestHome& home, const QDate& from, const QDate& to)
{
    summary::SummaryFigures figures;
    summary::computeSummary(home.dm().database(), from, to, figures);
    return summary::labelTexts(figures);
}

// Counts rows whatever their number or flag, so a partly stored batch shows as a higher count.
int queued(TestHome& home)
{
    return home.value("select count(*) from sendSMS").toInt();
}

} // namespace

class TestBusinessSummary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with aDayOfEveryKind by the _data suffix and runs that test once per row,
    // each time on a new database.
    void aDayOfEveryKind_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        // 150 - 50 from the first sale, then -30 with its NULL change taken as 0, gives 70.
        QTest::newRow("cash less change, a return lowering it") << "lblxsxianjine"
                                                                << "70";
        QTest::newRow("vouchers") << "lblxsdjq"
                                  << "5";
        QTest::newRow("stored value") << "lblxshyk"
                                      << "40";
        QTest::newRow("credit card") << "lblxsxyk"
                                     << "30";
        QTest::newRow("custom 1") << "lblxszdy1"
                                  << "1";
        QTest::newRow("custom 3") << "lblxszdy3"
                                  << "3";
        QTest::newRow("prepaid") << "lblYUF"
                                 << "7";
        // 70 + 5 + 40 + 30 + 1 + 2 + 3 + 7 = 158, the custom 2 amount included.
        QTest::newRow("sales total") << "lblhj1"
                                     << "158";
        // 200 + 25 = 225. In SQL a comparison with NULL is not true, so a plain filter on the
        // description would lose the 25.
        QTest::newRow("cash recharges, a NULL description counting") << "lblczxianjine"
                                                                     << "225";
        QTest::newRow("bank card recharges") << "lblczxyk"
                                             << "300";
        QTest::newRow("opening balances") << "lblczcsje"
                                          << "50";
        // The 450 is JiaG in TaoC_CZJL, not the 500 credited in hychongmoney.
        QTest::newRow("a package at the price paid") << "lblczTaoC"
                                                     << "450";
        // 225 + 300 + 50 + 450 = 1025; the 80 paid by 微信 and the card refund's 60 stay out.
        QTest::newRow("recharge total, other texts left out") << "lblhj2"
                                                              << "1025";
        QTest::newRow("counts bought, not packages, uses or refunds") << "lbljine"
                                                                      << "200";
        QTest::newRow("other income") << "lblqtsr"
                                      << "120.5";
        QTest::newRow("other expense") << "lblqtzc"
                                       << "20.25";
        QTest::newRow("other total") << "lblhj3"
                                     << "100.25";
        QTest::newRow("refunded balance") << "lblTCZ"
                                          << "60";
        QTest::newRow("refunded counts") << "lblTCC"
                                         << "80";
        QTest::newRow("refund total") << "lblTKHJ"
                                      << "140";
        // Sales, recharges, counts and the other total, less refunds: 158 + 1025 + 200 + 100.25 -
        // 140 = 1343.25.
        QTest::newRow("grand total") << "lblhj"
                                     << "1343.25";
        // 70 + 225 + 50 + 200 + 100.25 - 140 = 505.25, so opening balances and counts bought are
        // included as cash.
        QTest::newRow("cash total less refunds") << "lblxjhj"
                                                 << "505.25";
        // Credit card sales and bank card recharges together: 30 + 300.
        QTest::newRow("credit total") << "lblxykhj"
                                      << "330";
    }
    void aDayOfEveryKind()
    {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        TestHome home;
        home.createDatabase();
        home.open();
        fillSummaryDay(home);
        QCOMPARE(summary::labelText(labelsOf(home, day, day), label), expected);
    }

    // With no refunds the three refund labels are empty text, while the other labels show 0. A
    // reversed period matches no rows and gives the same texts instead of an error.
    void anEmptyDayShowsZerosAndNoRefunds()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // The rows are needed although none may count: on an empty database the test would pass
        // even if the dates were ignored.
        fillSummaryDay(home);
        // A day without rows, and a from-day after the to-day.
        for (const auto& [from, to] :
             {std::pair{QDate(2024, 4, 1), QDate(2024, 4, 1)}, std::pair{QDate(2024, 5, 2), day}}) {
            for (const auto& [label, text] : labelsOf(home, from, to)) {
                const bool refund = label == "lblTCZ" || label == "lblTCC" || label == "lblTKHJ";
                QCOMPARE(text, refund ? QString() : QStringLiteral("0"));
            }
        }
    }

    void manyRowsSumExactly()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // 600000 rows of 12.34 make 7404000. Binary floating point cannot hold 12.34 exactly, so a
        // plain running sum could drift. No other kind of row exists, so the grand total must show
        // the same text.
        home.exec("with recursive n(i) as (select 1 union all select i + 1 from n "
                  "where i < 600000) insert into gsqtsr (jine, rq) "
                  "select 12.34, '2024-05-01 10:00:00' from n");
        const summary::Labels labels = labelsOf(home, day, day);
        QCOMPARE(summary::labelText(labels, "lblqtsr"), QStringLiteral("7404000"));
        QCOMPARE(summary::labelText(labels, "lblhj"), QStringLiteral("7404000"));
    }

    void aFailedPanelLeavesTheLaterOnesAsTheyWere()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        fillSummaryDay(home);
        home.exec("drop table gsqtzc");
        summary::SummaryFigures figures;
        figures.otherIncome = 9;
        figures.refundTotal = 9;
        // Sales and counts are already stored when the missing gsqtzc table makes the call throw.
        // The refund figures come after it, so the 9 set beforehand remains instead of the
        // fixture's 140.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 summary::computeSummary(home.dm().database(), day, day, figures));
        QCOMPARE(figures.cashSales, 70.0);
        QCOMPARE(figures.counts, 200.0);
        QCOMPARE(figures.refundTotal, std::optional<double>(9));
    }

    void smsDateText()
    {
        QCOMPARE(summary::smsDateText(day, QDate(2024, 5, 31)),
                 QStringLiteral("2024-05-01至2024-05-31"));
        // Equal days give a single date here, without the 至 that joins a longer period.
        QCOMPARE(summary::smsDateText(day, day), QStringLiteral("2024-05-01"));
        QCOMPARE(summary::betweenText(day, QDate(2024, 5, 31)),
                 QStringLiteral("从：2024-05-01    到：2024-05-31 "));
    }

    void messageFillsEachPlaceholder()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        fillSummaryDay(home);
        const summary::Labels labels = labelsOf(home, day, QDate(2024, 5, 31));
        const QString date = summary::smsDateText(day, QDate(2024, 5, 31));
        // The longer period takes in the next day's rows: 158 + 999 = 1157, cash 70 + 999 = 1069,
        // recharges 1025 + 1000 = 2025.
        QCOMPARE(
            summary::summaryMessage(summary::summaryTemplate(home.dm().settings()), date, labels),
            QStringLiteral("2024-05-01至2024-05-31:会员消费1157,其中现金消费1069,"
                           "会员充值2025,会员充次200,会员退卡140"));
        // A repeated placeholder is filled at each place and an unknown bracketed name is left as
        // it stands. The refund label is empty text for this day, yet the message shows 0.
        QCOMPARE(summary::summaryMessage("[会员消费]/[会员消费] [别的] [会员退卡]", date,
                                         labelsOf(home, QDate(2024, 4, 1), QDate(2024, 4, 1))),
                 QStringLiteral("0/0 [别的] 0"));
    }

    void phoneNumbersAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("comma") << "13800000001,13900000002"
                               << QStringList{"13800000001", "13900000002"};
        QTest::newRow("blanks separate too") << "138 139" << QStringList{"138", "139"};
        QTest::newRow("a quoted blank stays") << "\"138 1\",139" << QStringList{"138 1", "139"};
        QTest::newRow("empty items give nothing") << " ,138,, ,139," << QStringList{"138", "139"};
        QTest::newRow("not a phone number, kept") << "abc" << QStringList{"abc"};
        QTest::newRow("blank") << "   " << QStringList{};
    }
    // Splitting does not check that an item looks like a phone number; it only drops empty items
    // and honours quotes.
    void phoneNumbersAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, numbers);
        QCOMPARE(summary::phoneNumbers(text), numbers);
    }

    void queuesOneRowPerNumberInOrder()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        QVERIFY(summary::queueSummary(home.dm(), {"138", "139"}, "今日营业").isOk());
        QSqlQuery rows = core::runQuery(home.dm().database(),
                                        "select shouji, info, flag from sendSMS order by id");
        QStringList seen;
        while (rows.next())
            seen << rows.value(0).toString() + "|" + rows.value(1).toString() + "|" +
                        rows.value(2).toString();
        QCOMPARE(seen, (QStringList{"138|今日营业|未发", "139|今日营业|未发"}));
        // A failure part way queues none.
        home.exec("create trigger stop before insert on sendSMS when new.shouji = 'x' "
                  "begin select raise(abort, 'stop'); end");
        // 137 comes before the failing x and would be accepted alone, so a count still at 2 shows
        // that it was taken back too.
        QVERIFY(!summary::queueSummary(home.dm(), {"137", "x"}, "今日营业").isOk());
        QCOMPARE(queued(home), 2);
    }

    void remembersNumbers()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        kit::IniStore& settings = home.dm().settings();
        QCOMPARE(summary::rememberedNumbers(settings), QString());
        QVERIFY(summary::storeRemember(settings, true, "138,139"));
        QCOMPARE(settings.readString("SMSInfo", "tjphone"), QStringLiteral("1"));
        QCOMPARE(summary::rememberedNumbers(settings), QStringLiteral("138,139"));
        // Switching off changes only the flag: the text passed in is not stored and the old
        // numbers stay under tjphone_num, but rememberedNumbers gives empty text while the flag is
        // 0.
        QVERIFY(summary::storeRemember(settings, false, "ignored"));
        QCOMPARE(settings.readString("SMSInfo", "tjphone"), QStringLiteral("0"));
        QCOMPARE(settings.readString("SMSInfo", "tjphone_num"), QStringLiteral("138,139"));
        QCOMPARE(summary::rememberedNumbers(settings), QString());
    }
};

QTEST_GUILESS_MAIN(TestBusinessSummary)
#include "test_business_summary.moc"
