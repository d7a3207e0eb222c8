#include "core/SqlError.h"
#include "summary/BusinessSummary.h"
#include "summary/SummarySms.h"
#include "support/TestHome.h"

#include <QtTest>

namespace
{

const QDate day{2024, 5, 1};

// One day of every kind of row the summary reads, with rows of the next
// day that must not count.
void fillDay(TestHome& home)
{
    const QStringList rows = {
        "insert into hy (id, mingcheng, cardno) values (1, '张三', '1001')",
        "insert into xs (id, hybianhao, buyriqi, jine) values "
        "(1, 1, '2024-05-01 09:00:00', 100), (2, 1, '2024-05-01 10:00:00', -30), "
        "(3, 1, '2024-05-01 23:59:30', 158), (4, 1, '2024-05-02 00:00:00', 999)",
        // A cash sale of 100 paid with 150; a return of -30 with no change
        // recorded; a mixed sale with every part; a sale of the next day.
        "insert into xsjiezhang (xsid, hybianhao, xianjine, zhaoling, daijinequan, chuzhika, "
        "xinyongka, zdingyi1, zdingyi2, zdingyi3, YuFJinE) values "
        "(1, 1, 150, 50, 0, 0, 0, 0, 0, 0, 0), (2, 1, -30, null, 0, 0, 0, 0, 0, 0, 0), "
        "(3, 1, 0, 0, 5, 40, 30, 1, 2, 3, 7), (4, 1, 999, 0, 0, 0, 0, 0, 0, 0, 0)",
        "insert into hychongmoney (hybianhao, riqi, sfmoney, czmoney, shuoming, fkfangshi, "
        "DaiJQ, CZID) values "
        "(1, '2024-05-01 11:00:00', 200, 220, '会员充值', '现金付款', 0, null), "
        "(1, '2024-05-01', 25, 25, null, '现金付款', 0, null), "
        "(1, '2024-05-01 12:00:00', 300, 300, '会员充值', '银行卡结账', 0, 0), "
        "(1, '2024-05-01 12:30:00', 50, 50, '会员期初金额', '会员期初金额', 0, null), "
        "(1, '2024-05-01 13:00:00', 80, 80, '会员充值', '微信', 0, null), "
        "(1, '2024-05-01 14:00:00', 60, 0, '会员退卡', '现金付款', 0, null), "
        "(1, '2024-05-01', null, 500, '套餐充值', null, 10, 1), "
        "(1, '2024-05-02', 1000, 1000, '会员充值', '现金付款', 0, null)",
        "insert into TaoC_CZJL (id, TaoCID, hybianhao, riqi, JiaG, shuoming) values "
        "(1, 1, 1, '2024-05-01', 450, '套餐充值')",
        "insert into chongsp (hybianhao, spbianhao, shuliang, riqi, jine, danjia, shuoming, "
        "CZID) values "
        "(1, 3, 10, '2024-05-01 09:30:00', 200, 20, '会员充次', null), "
        "(1, 3, 5, '2024-05-01', 100, 20, '套餐充次', 1), "
        "(1, 3, -1, '2024-05-01 16:00:00', 20, 20, '会员消费预存商品', null), "
        "(1, 3, -4, '2024-05-01 14:00:00', -80, 20, '会员退卡', null)",
        "insert into gsqtsr (srxm, jine, rq) values ('房租', 120.5, '2024-05-01')",
        "insert into gsqtzc (zcxm, jine, rq) values ('水电', 20.25, '2024-05-01 08:00:00')",
        "insert into HuiYTK (HYid, SFKaNYE, SFCongCYE, SFZongJE, TuiKRQ) values "
        "(1, 60, 80, 140, '2024-05-01 14:00:00')",
    };
    for (const QString& row : rows)
        home.exec(row);
}

summary::Labels labelsOf(TestHome& home, const QDate& from, const QDate& to)
{
    summary::SummaryFigures figures;
    summary::computeSummary(home.dm().database(), from, to, figures);
    return summary::labelTexts(figures);
}

int queued(TestHome& home)
{
    return home.value("select count(*) from sendSMS").toInt();
}

} // namespace

class TestBusinessSummary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aDayOfEveryKind_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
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
        QTest::newRow("sales total") << "lblhj1"
                                     << "158";
        QTest::newRow("cash recharges, a NULL description counting") << "lblczxianjine"
                                                                     << "225";
        QTest::newRow("bank card recharges") << "lblczxyk"
                                             << "300";
        QTest::newRow("opening balances") << "lblczcsje"
                                          << "50";
        QTest::newRow("a package at the price paid") << "lblczTaoC"
                                                     << "450";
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
        QTest::newRow("grand total") << "lblhj"
                                     << "1343.25";
        QTest::newRow("cash total less refunds") << "lblxjhj"
                                                 << "505.25";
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
        fillDay(home);
        QCOMPARE(summary::labelText(labelsOf(home, day, day), label), expected);
    }

    void anEmptyDayShowsZerosAndNoRefunds()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        fillDay(home);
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
        fillDay(home);
        home.exec("drop table gsqtzc");
        summary::SummaryFigures figures;
        figures.otherIncome = 9;
        figures.refundTotal = 9;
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
        QCOMPARE(summary::smsDateText(day, day), QStringLiteral("2024-05-01"));
        QCOMPARE(summary::betweenText(day, QDate(2024, 5, 31)),
                 QStringLiteral("从：2024-05-01    到：2024-05-31 "));
    }

    void messageFillsEachPlaceholder()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        fillDay(home);
        const summary::Labels labels = labelsOf(home, day, QDate(2024, 5, 31));
        const QString date = summary::smsDateText(day, QDate(2024, 5, 31));
        QCOMPARE(
            summary::summaryMessage(summary::summaryTemplate(home.dm().settings()), date, labels),
            QStringLiteral("2024-05-01至2024-05-31:会员消费1157,其中现金消费1069,"
                           "会员充值2025,会员充次200,会员退卡140"));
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
        QVERIFY(summary::storeRemember(settings, false, "ignored"));
        QCOMPARE(settings.readString("SMSInfo", "tjphone"), QStringLiteral("0"));
        QCOMPARE(settings.readString("SMSInfo", "tjphone_num"), QStringLiteral("138,139"));
        QCOMPARE(summary::rememberedNumbers(settings), QString());
    }
};

QTEST_GUILESS_MAIN(TestBusinessSummary)
#include "test_business_summary.moc"
