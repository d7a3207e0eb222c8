/*
 * Tests desk::moveBill, which hands an open bill to another member, reprices its lines and
 * releases the former customer. Every data row and test builds a fresh DeskShop, and the ids,
 * prices and discounts expected in the tables refer to what its constructor inserts. Successful
 * moves are checked value by value; refused and failed ones by comparing the database file byte
 * for byte. The commission settings live in DM_pas outside the shop, so two shops must not exist
 * at once.
 */
#include "core/Tdm.h"
#include "desk/BillMove.h"
#include "support/TestHome.h"

#include <QFile>
#include <QtTest>

namespace
{
constexpr int bill = 100;

// A shop whose bill 100 belongs to 张三 (普通卡, service 0.9, stock 0.95):
//   line 1 精洗: service 100 / member 80, category without discount,
//          technician 阿明, helper 小李 at 4.5; the operator cut it to 60
//   line 2 蜡 x2: stock goods 50 / member 45, assistant 阿芳
//   line 3 毛巾: stock goods 20 / member 18, category 0.8, "折上折"
//   line 4 贴膜: 200 / member 150, takes no discount; the operator gave 0.5;
//          阿明 and 阿芳 with shares of an earlier price (20 and 7)
// Commissions by mode 7: technician 10%, assistant 5% of the amount.
class DeskShop
{
public:
    DeskShop()
    {
        home.createDatabase();
        home.open();
        // spdz is the service discount and spdz_jkc the one for stock goods. They differ on the
        // first two cards, so applying the wrong one changes an amount.
        exec(
            "insert into hycard (id, kaleixing, jifen, jifencz, spdzoption, spdz, spdz_jkc) values "
            "(1, '普通卡', 10, 1, 0, 0.9, 0.95), (2, '金卡', 10, 1, 0, 0.8, 0.7), "
            "(3, '会员价卡', 10, 1, 1, 0.5, 0.5)");
        exec("insert into spfl (keyid, parentid, CataName, zk) values ('S1', '', '洗车', 1), "
             "('S2', '', '用品', 0.8)");
        exec("insert into sp (id, mingcheng, danjia, hyjia, xsjia, splx, spfl, notzk) values "
             "(1, '精洗', 30, 80, 100, '服务项目', 'S1', 0), "
             "(2, '蜡', 25, 45, 50, '计库存商品', 'S1', 0), "
             "(3, '毛巾', 8, 18, 20, '计库存商品', 'S2', 0), "
             "(4, '贴膜', 90, 150, 200, '服务项目', 'S1', 1)");
        exec("insert into zy (id, mingcheng, ticheng, zyfwtc) values (1, '阿明', 0.1, 0.2), "
             "(2, '阿芳', 0.05, 0.1), (3, '小李', 0, 0)");
        // temppid holds the number of the member's open bill, 0 for none. State is 0 for an idle
        // member, 1 for one with a bill and 2 for a temporary customer with or without a bill.
        // Cards 6 and 7 end one day apart, on either side of the validity limit.
        exec("insert into hy (id, mingcheng, cardno, cardkind, cardkindno, sfyinchang, yxriqi, "
             "state, temppid) values "
             "(1, '张三', 'A0001', '普通卡', 1, 0, null, 1, 100), "
             "(2, '李四', 'A0002', '金卡', 2, 0, null, 0, 0), "
             "(3, '王五', 'A0003', '金卡', 2, 0, null, 1, 200), "
             "(4, '停卡', 'A0004', '金卡', 2, 2, null, 0, 0), "
             "(5, '退卡', 'A0005', '金卡', 2, 3, null, 0, 0), "
             "(6, '过期', 'A0006', '金卡', 2, 0, '2026-12-17', 0, 0), "
             "(7, '今天到期', 'A0007', '普通卡', 1, 0, '2026-12-18', 0, 0), "
             "(8, '散客', '', '非会员散客', 0, 0, null, 0, 0), "
             "(9, '会员价', 'A0009', '会员价卡', 3, 0, null, 0, 0), "
             "(10, '临时客户10', '', '非会员散客', 0, 0, null, 2, 300), "
             "(11, '临时客户11', '', '非会员散客', 0, 0, null, 2, 0)");
        exec("insert into tempxsc (id, pid, spbianhao, danjia, shuliang, zhekou, Flzhekou, "
             "DoubleZK, jine, avgjia, zyid, zytc, zyxm, zyid2, zytc2, zyxm2, zyid3, zytc3, zyxm3) "
             "values (1, 100, 1, 60, 1, 0.9, 1, 0, 54, 30, 1, 5.4, '阿明', 0, 0, '', 3, 4.5, "
             "'小李'), "
             "(2, 100, 2, 50, 2, 0.95, 1, 0, 95, 25, 0, 0, '', 2, 4.75, '阿芳', 0, 0, ''), "
             "(3, 100, 3, 20, 1, 0.95, 0.8, 1, 15.2, 8, 0, 0, '', 0, 0, '', 0, 0, ''), "
             "(4, 100, 4, 200, 1, 0.5, 1, 0, 100, 90, 1, 20, '阿明', 2, 7, '阿芳', 0, 0, ''), "
             "(5, 300, 1, 100, 1, 1, 1, 0, 100, 30, 1, 10, '阿明', 0, 0, '', 0, 0, '')");
        // Bill 300 belongs to temporary customer 10, who has prepaid 50.
        exec("insert into TempXS (PID, YuFJinE, XiaFRQ) values (300, 50, '2026-12-18')");
        DM_pas::SaleCommissionMode = 7;
        DM_pas::TechnicianRate = 10;
        DM_pas::AssistantRate = 5;
    }
    ~DeskShop()
    {
        // These settings outlive the shop, so they are put back to 0 for whatever runs next.
        DM_pas::SaleCommissionMode = 0;
        DM_pas::TechnicianRate = 0;
        DM_pas::AssistantRate = 0;
    }

    Tdm& dm() { return home.dm(); }
    void exec(const char* sql) { home.exec(QString::fromUtf8(sql)); }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        return home.value(sql, binds);
    }
    // A column name cannot be bound as a parameter, so it is pasted into the statement; pass only
    // fixed names. A NULL in the column reads as 0.0, just like a share of zero.
    double line(int id, const char* column)
    {
        return value(
                   QStringLiteral("select %1 from tempxsc where id = ?").arg(QLatin1String(column)),
                   {id})
            .toDouble();
    }
    // Joins all holders, so a bill held by two members gives "a,b" and fails a comparison with one
    // name.
    QString holderOf(int billNumber)
    {
        return value(QStringLiteral("select group_concat(mingcheng) from hy where temppid = ?"),
                     {billNumber})
            .toString();
    }
    // Reads the whole file, so two equal results mean that nothing was committed in between. An
    // unreadable file aborts the run, since two empty arrays would compare as equal.
    QByteArray databaseBytes()
    {
        QFile file(home.file(QStringLiteral("data/dravolenhydb.db")));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the database file");
        return file.readAll();
    }

    TestHome home;
};
} // namespace

class TestBillMove : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs each slot once per row of the slot that has the same name plus _data.
    void refusals_data();
    void refusals();
    void repricing_data();
    void repricing();
    void formerCustomerIsReleased_data();
    void formerCustomerIsReleased();
    void prepaidRowStaysWithTheBill();
    void failureRollsBackEverything();
};

void TestBillMove::refusals_data()
{
    QTest::addColumn<int>("billNumber");
    QTest::addColumn<int>("memberId");
    QTest::addColumn<QString>("message");

    QTest::newRow("member with a bill of his own") << bill << 3 << "请选择没有在消费的会员";
    // 张三 also has an open bill, so this case must be recognised before the general check for
    // members with a bill, or the other message would appear.
    QTest::newRow("the bill's own customer") << bill << 1 << "该会员就是本单的客户，请选择其他会员";
    // State 2 alone is no reason to refuse: customer 11 has it too but holds no bill, and is
    // accepted in the repricing rows.
    QTest::newRow("temporary customer still at the desk") << bill << 10 << "请选择没有在消费的会员";
    QTest::newRow("stopped card") << bill << 4 << "该会员卡已经暂停使用";
    QTest::newRow("refunded card") << bill << 5 << "该会员已退卡，不能进行操作";
    // The other side of this limit, a card whose last day is today, is accepted in the repricing
    // rows.
    QTest::newRow("expired yesterday") << bill << 6 << "该会员卡已过有效期，不能进行操作";
    QTest::newRow("member gone") << bill << 99 << "没有找到该会员，不能进行操作";
    QTest::newRow("bill checked out meanwhile") << 555 << 2 << "该单据已经结账或取消，请刷新后再试";
    // Free members carry temppid 0, so looking up 0 like any other number would find several of
    // them as holders.
    QTest::newRow("bill number 0 names no bill") << 0 << 2 << "该单据已经结账或取消，请刷新后再试";
}

void TestBillMove::refusals()
{
    QFETCH(int, billNumber);
    QFETCH(int, memberId);
    QFETCH(QString, message);
    DeskShop shop;
    // Taken after the shop is filled, so any later difference comes from moveBill.
    const QByteArray before = shop.databaseBytes();

    const core::Outcome outcome = desk::moveBill(shop.dm(), billNumber, memberId);

    QVERIFY(outcome.isRefused());
    QCOMPARE(outcome.message(), message);
    QCOMPARE(shop.databaseBytes(), before);
}

// Every line keeps the price, category discount and "折上折" the operator
// left on it and takes the new customer's member discount; a line whose goods
// take no discount keeps its discount too. Every line's shares are worked
// again from its amount.
void TestBillMove::repricing_data()
{
    QTest::addColumn<int>("memberId");
    // Entry i of both lists belongs to line i + 1.
    QTest::addColumn<QList<double>>("memberDiscounts");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<double>("technicianShare"); // line 1
    QTest::addColumn<double>("assistantShare");  // line 2

    using L = QList<double>;
    QTest::newRow("金卡: discounts by goods type, both on the double-discount line")
        << 2 << L{0.8, 0.7, 0.7, 0.5} << L{48, 70, 11.2, 100} << 4.8 << 3.5;
    QTest::newRow("no card kind: no member discount, the category discount stays")
        << 8 << L{1, 1, 1, 0.5} << L{60, 100, 16, 100} << 6.0 << 5.0;
    QTest::newRow("member-price card: its discount rates, the edited price kept")
        << 9 << L{0.5, 0.5, 0.5, 0.5} << L{30, 50, 8, 100} << 3.0 << 2.5;
    QTest::newRow("card valid until today, same card kind")
        << 7 << L{0.9, 0.95, 0.95, 0.5} << L{54, 95, 15.2, 100} << 5.4 << 4.75;
    QTest::newRow("temporary customer without bill: no member discount")
        << 11 << L{1, 1, 1, 0.5} << L{60, 100, 16, 100} << 6.0 << 5.0;
}

void TestBillMove::repricing()
{
    QFETCH(int, memberId);
    QFETCH(QList<double>, memberDiscounts);
    QFETCH(QList<double>, amounts);
    QFETCH(double, technicianShare);
    QFETCH(double, assistantShare);
    DeskShop shop;

    const core::Outcome outcome = desk::moveBill(shop.dm(), bill, memberId);

    QVERIFY2(outcome.isOk(), qPrintable(outcome.message()));
    // The prices on the lines before the move, expected unchanged for every new customer.
    const QList<double> prices{60, 50, 20, 200};
    for (int id = 1; id <= 4; ++id) {
        const QByteArray row = "line " + QByteArray::number(id);
        QVERIFY2(qFuzzyCompare(shop.line(id, "danjia"), prices[id - 1]), row);
        // Products such as 20 x 0.7 x 0.8 need not be exact in binary, hence the relative
        // comparison. It suits these values because none of them is 0.
        QVERIFY2(qFuzzyCompare(shop.line(id, "zhekou"), memberDiscounts[id - 1]), row);
        QVERIFY2(qFuzzyCompare(shop.line(id, "jine"), amounts[id - 1]), row);
    }
    QCOMPARE(shop.line(3, "Flzhekou"), 0.8);
    QCOMPARE(shop.line(3, "DoubleZK"), 1.0);
    QCOMPARE(shop.line(2, "shuliang"), 2.0);
    QCOMPARE(shop.line(1, "zytc"), technicianShare);
    QCOMPARE(shop.line(2, "zytc2"), assistantShare);
    // Nobody served those roles, and the helper's share is his whatever the price.
    QCOMPARE(shop.line(1, "zytc2"), 0.0);
    QCOMPARE(shop.line(2, "zytc"), 0.0);
    QCOMPARE(shop.line(1, "zytc3"), 4.5);
    QCOMPARE(shop.line(4, "zytc"), 10.0);
    QCOMPARE(shop.line(4, "zytc2"), 5.0);
    // The other bill is not touched.
    QCOMPARE(shop.line(5, "jine"), 100.0);
    QCOMPARE(shop.line(5, "zytc"), 10.0);
}

void TestBillMove::formerCustomerIsReleased_data()
{
    QTest::addColumn<int>("billNumber");
    QTest::addColumn<int>("formerId");
    QTest::addColumn<int>("formerState");
    QTest::addColumn<int>("newId");
    QTest::addColumn<int>("newState");

    QTest::newRow("member to member") << bill << 1 << 0 << 2 << 1;
    // The former customer goes back to 2 and not to 0, so that he remains a temporary one.
    QTest::newRow("temporary customer stays temporary") << 300 << 10 << 2 << 2 << 1;
    // The new holder keeps state 2 as well; only an ordinary member changes to 1.
    QTest::newRow("to a temporary customer without bill") << bill << 1 << 0 << 11 << 2;
}

void TestBillMove::formerCustomerIsReleased()
{
    QFETCH(int, billNumber);
    QFETCH(int, formerId);
    QFETCH(int, formerState);
    QFETCH(int, newId);
    QFETCH(int, newState);
    DeskShop shop;

    QVERIFY(desk::moveBill(shop.dm(), billNumber, newId).isOk());

    // Puts state and bill number into one text, such as "1/100", so that both are compared
    // together.
    const auto stateOf = [&](int id) {
        return shop
            .value(QStringLiteral("select state || '/' || temppid from hy where id = ?"), {id})
            .toString();
    };
    QCOMPARE(stateOf(formerId), QStringLiteral("%1/0").arg(formerState));
    QCOMPARE(stateOf(newId), QStringLiteral("%1/%2").arg(newState).arg(billNumber));
    // Exactly one holder: neither left with the former customer nor lost on the way.
    QCOMPARE(shop.value(QStringLiteral("select count(*) from hy where temppid = ?"), {billNumber})
                 .toInt(),
             1);
    // The other open bill keeps its customer.
    QCOMPARE(shop.holderOf(200), QStringLiteral("王五"));
}

// The prepaid money was handed over for the bill, so it goes wherever the
// bill goes and is there when the new customer checks out or cancels.
void TestBillMove::prepaidRowStaysWithTheBill()
{
    DeskShop shop;

    QVERIFY(desk::moveBill(shop.dm(), 300, 2).isOk());

    QCOMPARE(shop.value(QStringLiteral("select count(*) from TempXS")).toInt(), 1);
    const int holder = shop.value(QStringLiteral("select id from hy where temppid = 300")).toInt();
    QCOMPARE(holder, 2);
    // Reaches the money through the new customer's temppid, which proves the link to him and not
    // just that the row survived.
    QCOMPARE(shop.value(QStringLiteral("select YuFJinE from TempXS where PID = "
                                       "(select temppid from hy where id = 2)"))
                 .toDouble(),
             50.0);
    // 李四's 金卡 takes 0.8 on the service.
    QCOMPARE(shop.line(5, "jine"), 80.0);
}

void TestBillMove::failureRollsBackEverything()
{
    DeskShop shop;
    shop.exec("create trigger third_line_fails before update on tempxsc when new.id = 3 "
              "begin select raise(abort, 'injected'); end");
    // Read after the trigger is created, because creating it changes the file too.
    const QByteArray before = shop.databaseBytes();

    const core::Outcome outcome = desk::moveBill(shop.dm(), bill, 2);

    // A database error counts as failed, whereas a broken business rule in the tests above counts
    // as refused.
    QVERIFY(outcome.isFailed());
    QCOMPARE(outcome.message(), QStringLiteral("更换用户失败"));
    QCOMPARE(shop.databaseBytes(), before);
    // Asked through the open connection, which would also see changes that were made but not
    // committed to the file.
    QCOMPARE(shop.holderOf(bill), QStringLiteral("张三"));
    // Nothing is left half-open: the same move goes through once it can,
    // and shows in the file the comparison above reads.
    shop.exec("drop trigger third_line_fails");
    QVERIFY(desk::moveBill(shop.dm(), bill, 2).isOk());
    QCOMPARE(shop.holderOf(bill), QStringLiteral("李四"));
    QVERIFY(shop.databaseBytes() != before);
}

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestBillMove)
#include "test_bill_move.moc"
