#include "core/SmsQueue.h"
#include "core/SqlError.h"
#include "summary/MemberStatement.h"
#include "support/TestHome.h"

#include <QtTest>

namespace
{

const QDate from{2024, 5, 10};
const QDate to{2024, 5, 20};
const QStringList figures = {"QICHUYUE",   "QICHUDAIJINQ", "ZONGXF",       "XIANJINXF",
                             "CHUZHIKAXF", "XINYONGKAXF",  "DAIJINQUANXF", "ZCHONGZHI",
                             "ZDAIJQ",     "QIMOYUE",      "QIMODAIJQ"};

void exec(TestHome& home, const QStringList& rows)
{
    for (const QString& row : rows)
        home.exec(row);
}

// 张三: 1000 paid (1100 credited) and 300 spent from stored value before the
// period, 200 recharged on the from-day (stored without a time) and 150
// spent at 23:59:30 of the to-day. 李四 (a quote in his card number): a sale
// before the period but no recharge. 王五: recharges but no sale in the
// period, and a sale just after it.
void fillShop(TestHome& home)
{
    exec(home,
         {
             "insert into hy (id, mingcheng, cardno, dizhi, dianhua, bkriqi) values "
             "(1, '张三', '1001', '北街', '138', '2024-01-01'), (2, '李四', '10''02', '', '', "
             "'2024-02-01'), (3, '王五', '1003', '', '', '2024-03-01')",
             "insert into hychongmoney (hybianhao, riqi, sfmoney, czmoney, DaiJQ, shuoming) values "
             "(1, '2024-05-01 10:00:00', 1000, 1100, 50, '会员充值'), "
             "(1, '2024-05-10', 200, 200, 10, '会员充值'), "
             "(3, '2024-05-12 10:00:00', 500, 500, 0, '会员充值')",
             "insert into xs (id, hybianhao, buyriqi) values (1, 1, '2024-05-05 12:00:00'), "
             "(2, 1, '2024-05-20 23:59:30'), (3, 2, '2024-05-02 09:00:00'), "
             "(4, 2, '2024-05-10 00:00:00'), (5, 3, '2024-05-21 00:00:00')",
             "insert into xsjiezhang (xsid, hybianhao, xfjine, xianjine, chuzhika, xinyongka, "
             "daijinequan) values (1, 1, 320, 0, 300, 0, 20), (2, 1, 180, 30, 150, 0, 0), "
             "(3, 2, 10, 0, 10, 0, 0), (4, 2, 50, 25, 20, 5, 0), (5, 3, 99, 99, 0, 0, 0)",
         });
}

QString cell(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("-") : sms::amountText(value.toDouble());
}

// "card: figure figure ..." per row, in the order of `fields`.
QStringList rowsOf(QSqlQuery query, const QString& cardField)
{
    QStringList rows;
    while (query.next()) {
        QStringList cells{query.value(cardField).toString() + ":"};
        for (const QString& field : figures)
            cells << cell(query.value(field));
        rows << cells.join(' ');
    }
    rows.sort();
    return rows;
}

QStringList statementOf(TestHome& home, const QDate& f, const QDate& t, const QString& card = {})
{
    const grid::Statement statement = summary::memberStatement(f, t, card);
    return rowsOf(core::runQuery(home.dm().database(), statement.sql, statement.binds), "CARDNO");
}

// The statement as first written for the shop, word for word bar the date
// format (the shop's engine formats with Format, SQLite with strftime).
QStringList firstStatementOf(TestHome& home)
{
    const QString start = "'2024-05-10 00:00:00'";
    const QString end = "'2024-05-20 23:59:59'";
    const QString f = "strftime('%Y-%m-%d %H:%M:%S', %1)";
    const QString sql =
        "SELECT *,COALESCE(T3.QICHUYUE,0) + COALESCE(T4.ZCHONGZHI,0) - COALESCE(T2.CHUZHIKAXF,0) "
        "AS QIMOYUE,COALESCE(T3.QICHUDAIJINQ,0) + COALESCE(T4.ZDAIJQ,0) - "
        "COALESCE(T2.DAIJINQUANXF,0) AS QIMODAIJQ FROM (((SELECT A.ID,A.MINGCHENG, A.CARDNO, "
        "A.DIZHI, A.DIANHUA, A.BKRIQI, B.ALLMONEY FROM HY AS A LEFT JOIN (SELECT "
        "HYBIANHAO,SUM(SFMONEY) AS ALLMONEY FROM HYCHONGMONEY WHERE " +
        f.arg("RIQI") + " BETWEEN " + start + " AND " + end +
        " GROUP BY HYBIANHAO) B ON A.ID=B.HYBIANHAO) T1 LEFT JOIN (SELECT XS.HYBIANHAO, "
        "SUM(XFJINE) AS ZONGXF, SUM(CHUZHIKA) AS CHUZHIKAXF,SUM(XIANJINE) AS XIANJINXF, "
        "SUM(DAIJINEQUAN) AS DAIJINQUANXF, SUM(XINYONGKA) AS XINYONGKAXF FROM XS, XSJIEZHANG "
        "WHERE XS.ID=XSJIEZHANG.XSID And " +
        f.arg("XS.BUYRIQI") + " BETWEEN " + start + " AND " + end +
        "GROUP BY XS.HYBIANHAO) T2 ON T1.ID=T2.HYBIANHAO) LEFT JOIN (SELECT "
        "C.HYBIANHAO,COALESCE(C.M2,0)-COALESCE(D.M4,0) AS QICHUDAIJINQ,"
        "COALESCE(C.M1,0)-COALESCE(D.M3,0) AS QICHUYUE FROM (SELECT HYBIANHAO,SUM(SFMONEY) AS "
        "M1,SUM(DAIJQ) AS M2 FROM HYCHONGMONEY WHERE " +
        f.arg("RIQI") + "<" + start +
        " GROUP BY HYBIANHAO) C LEFT JOIN (SELECT XS.HYBIANHAO,SUM(CHUZHIKA) AS "
        "M3,SUM(DAIJINEQUAN) AS M4 FROM XS,XSJIEZHANG WHERE XS.ID=XSJIEZHANG.XSID AND " +
        f.arg("XS.BUYRIQI") + "<" + start +
        "GROUP BY XS.HYBIANHAO) D ON C.HYBIANHAO=D.HYBIANHAO) T3 ON T1.ID=T3.HYBIANHAO) LEFT "
        "JOIN (SELECT HYBIANHAO,SUM(SFMONEY) AS ZCHONGZHI,SUM(DAIJQ) AS ZDAIJQ FROM "
        "HYCHONGMONEY WHERE " +
        f.arg("RIQI") + " BETWEEN " + start + " AND " + end +
        " GROUP BY HYBIANHAO) T4 ON T1.ID=T4.HYBIANHAO WHERE ZONGXF IS NOT NULL";
    return rowsOf(core::runQuery(home.dm().database(), sql), "CARDNO");
}

struct Shop {
    TestHome home;
    Shop()
    {
        home.createDatabase();
        home.open();
        fillShop(home);
    }
};

} // namespace

class TestMemberStatement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void balancesFromWhatWasPaid()
    {
        Shop shop;
        // 王五 recharged in the period but bought nothing in it: no row.
        // 李四 has no recharge before the start: his opening is empty, his
        // closing counts it 0.
        QCOMPARE(statementOf(shop.home, from, to),
                 (QStringList{"10'02: - - 50 25 20 5 0 - - -20 0",
                              "1001: 700 30 180 30 150 0 0 200 10 750 40"}));
    }

    void theWholeToDayAndTheFromDayCount()
    {
        Shop shop;
        // One day earlier at the end: the 23:59:30 sale falls out, and so does
        // nothing else of 张三's period but that sale's spending.
        QCOMPARE(statementOf(shop.home, from, QDate(2024, 5, 19)),
                 (QStringList{"10'02: - - 50 25 20 5 0 - - -20 0"}));
        // Starting a day later, the date-only recharge of the 10th is before it.
        QCOMPARE(statementOf(shop.home, QDate(2024, 5, 11), to),
                 (QStringList{"1001: 900 40 180 30 150 0 0 - - 750 40"}));
        QCOMPARE(statementOf(shop.home, to, from), QStringList{});
    }

    void oneMemberByCardNumber()
    {
        Shop shop;
        QCOMPARE(statementOf(shop.home, from, to, " 10'02 "),
                 (QStringList{"10'02: - - 50 25 20 5 0 - - -20 0"}));
        QCOMPARE(statementOf(shop.home, from, to, "1003"), QStringList{});
        QCOMPARE(statementOf(shop.home, from, to, "' or 1=1 --"), QStringList{});
    }

    void aRefundAndAPackageInThePeriod()
    {
        Shop shop;
        // The refund pays back 400 and takes the 20 vouchers; the package
        // credits 300 and 5 vouchers with nothing paid on its row.
        exec(shop.home,
             {"insert into hychongmoney (hybianhao, riqi, sfmoney, czmoney, DaiJQ, shuoming, "
              "CZID) values (2, '2024-05-15 10:00:00', 400, 0, 20, '会员退卡', null), "
              "(2, '2024-05-12', null, 300, 5, '套餐充值', 7)"});
        QCOMPARE(statementOf(shop.home, from, to, "10'02"),
                 (QStringList{"10'02: - - 50 25 20 5 0 -100 -15 -120 -15"}));
    }

    void agreesWithTheFirstStatement()
    {
        Shop shop;
        QCOMPARE(statementOf(shop.home, from, to), firstStatementOf(shop.home));
    }
};

QTEST_GUILESS_MAIN(TestMemberStatement)
#include "test_member_statement.moc"
