/*
 * Tests refunding a member's card, both through cards::refundCard and through the THuiYTK_Frm
 * dialog that calls on it. Each test builds its own RefundHome, a fresh database with three
 * members, and takes from it a request that is valid for member 5. A test then alters the request
 * or the database, runs the refund and reads the stored rows back with SQL. Refusals and failures
 * are checked by comparing one text snapshot of the affected tables before and after.
 */
#include "cards/CardRefund.h"
#include "cards/forms/THuiYTK_Frm.h"
#include "core/Operator.h"
#include "goods/GoodsRow.h"
#include "kit/Money.h"
#include "members/Guards.h"
#include "support/FakeMessenger.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <limits>

namespace
{

// Member 5 holds item 10 (stock goods) at 20 with 3 left and at 30 with 2
// left, service 11 at 50 with 1 left, and item 10 at 40 used up; member 6
// holds counts of item 10 too, and member 7 none.
struct RefundHome {
    // Declared ahead of the home, so it is constructed first and destroyed last.
    FakeMessenger messages;
    TestHome home;
    RefundHome()
    {
        home.createDatabase();
        home.open();
        Tlog op;
        op.id = 1;
        op.name = QStringLiteral("admin");
        setCurrentOperator(op);
        // Both ids differ from the operator's 1, so a stored JingBR of 3 or 4 shows that the
        // chosen handler was recorded and not the logged-in operator.
        home.exec(
            QStringLiteral("insert into zy (id, mingcheng) values (3, '王经理'), (4, '李员工')"));
        home.exec(QStringLiteral(
            "insert into hy (id, cardno, mingcheng, cardkind, cardkindno, bkriqi, ye, DaiJQ, "
            "sfyinchang) values (5, '000123', '张三', '金卡', 1, '2026-01-02', 150, 20, 0), "
            "(6, '8002', '李四', '金卡', 1, '2026-01-02', 80, 0, 0), "
            "(7, '8003', '王五', '金卡', 1, '2026-01-02', 30, 0, 0)"));
        // Item 10 starts with stock 7 and service 11 with 0, which makes a stock change on either
        // one visible.
        home.exec(QStringLiteral("insert into sp (id, mingcheng, splx, shuliang) values "
                                 "(10, '洗车', ?, 7), (11, '保养', ?, 0)"),
                  {goods::stockGoods, goods::serviceItem});
        // What is left is the sum of shuliang per item and price: 5 - 2 = 3 at 20, 2 at 30, 1 at
        // 50, and 1 - 1 = 0 at 40. Uses are negative rows carrying the price of the purchase they
        // draw on.
        home.exec(QStringLiteral(
            "insert into chongsp (hybianhao, spbianhao, shuliang, jine, danjia, shuoming, riqi) "
            "values (5, 10, 5, 100, 20, '会员充次', '2026-11-01'), "
            "(5, 10, -2, 0, 20, '会员消费预存商品', '2026-11-02'), "
            "(5, 10, 2, 60, 30, '会员充次', '2026-11-03'), "
            "(5, 11, 1, 50, 50, '套餐充次', '2026-11-04'), "
            "(5, 10, 1, 40, 40, '会员充次', '2026-11-05'), "
            "(5, 10, -1, 0, 40, '会员消费预存商品', '2026-11-06'), "
            "(6, 10, 4, 80, 20, '会员充次', '2026-11-07')"));
    }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        return home.value(sql, binds);
    }
    // The table name is joined into the text because a bind can stand for a value but not for an
    // identifier.
    int count(const QString& table)
    {
        return value(QStringLiteral("select count(*) from ") + table).toInt();
    }
    // Everything a refund writes, to see that a refused or failed one wrote nothing.
    QString state()
    {
        // Counts reveal added rows, while the concatenated values reveal updates to stock,
        // balance, vouchers or card state. In SQL a NULL operand turns a whole || chain into NULL,
        // so the seeded members have a value in each column read here.
        return value(QStringLiteral(
                         "select (select count(*) from HuiYTK) || '|' || "
                         "(select count(*) from chongsp) || '|' || "
                         "(select count(*) from hychongmoney) || '|' || "
                         "(select count(*) from record) || '|' || "
                         "(select group_concat(shuliang) from sp) || '|' || "
                         "(select group_concat(ye || ',' || DaiJQ || ',' || sfyinchang) from hy)"))
            .toString();
    }
    // Builds a request that passes for member 5: three groups at 10 each plus 100 of balance give
    // exactly the total of 130. The groups are a snapshot taken at this moment, so rows added to
    // chongsp afterwards make it stale. Member 7 has no groups and holds 30, so his test must
    // replace both amounts.
    cards::Refund refund(int memberId = 5)
    {
        const QList<cards::CountGroup> groups = cards::countGroups(home.dm().database(), memberId);
        return {.memberId = memberId,
                .handlerId = 3,
                .handlerName = QStringLiteral("王经理"),
                .groups = groups,
                .groupRefund = QList<double>(groups.size(), 10),
                .balanceRefunded = 100,
                .total = 130,
                .at = home.clock.now(),
                .note = QStringLiteral("搬家")};
    }
};

// Flattens the groups into one comparable string, such as "10 洗车 20x3=60" for item, name, price,
// remaining count and reference. Order matters in the comparison too.
QString groupsText(const QList<cards::CountGroup>& groups)
{
    QStringList parts;
    for (const cards::CountGroup& g : groups)
        parts << QStringLiteral("%1 %2 %3x%4=%5")
                     .arg(g.goodsId)
                     .arg(g.goodsName)
                     .arg(g.unitPrice)
                     .arg(g.remaining)
                     .arg(g.reference());
    return parts.join(QStringLiteral("; "));
}

} // namespace

class TestCardRefund : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The operator is set outside the fixture object and would outlive it; Qt Test runs this after
    // each test function and each data row.
    void cleanup() { clearCurrentOperator(); }

    void groupsByItemAndPrice()
    {
        RefundHome f;
        const QSqlDatabase db = f.home.dm().database();
        // Item 10 appears once per price, and its group at 40 is left out because nothing remains
        // in it.
        QCOMPARE(groupsText(cards::countGroups(db, 5)),
                 QStringLiteral("10 洗车 20x3=60; 10 洗车 30x2=60; 11 保养 50x1=50"));
        QCOMPARE(groupsText(cards::countGroups(db, 7)), QString());
    }

    void typedCountRefund_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<double>("sum");
        QTest::newRow("two amounts") << QStringList{"60", "40"} << 100.0;
        QTest::newRow("text counts 0") << QStringList{"abc", "", " 5 "} << 5.0;
        // In binary doubles 0.1 + 0.2 is not exactly 0.3, hence the comparison through
        // money::equal below.
        QTest::newRow("exact") << QStringList{"0.1", "0.2"} << 0.3;
    }
    void typedCountRefund()
    {
        QFETCH(QStringList, cells);
        QFETCH(double, sum);
        QVERIFY(money::equal(cards::typedCountRefund(cells), sum));
    }

    void refundWritesEveryRecord()
    {
        RefundHome f;
        cards::Refund refund = f.refund();
        // Each amount stays within its group's reference of 60, 60 and 50. They add up to 112.51,
        // so with 100 of balance the sum is 212.51 and a total of 200 is a permitted reduction.
        refund.groupRefund = {60, 40.01, 12.5};
        refund.total = 200; // lowered by hand: stored as typed
        QVERIFY(cards::refundCard(f.home.dm(), refund).isOk());

        // KaNYE holds the 150 the card had, SFKaNYE the 100 given back. The bar at the end also
        // proves BZ1 is an empty string, since NULL would blank out the whole text.
        QCOMPARE(f.value(QStringLiteral("select HYid || '|' || KaNYE || '|' || SFKaNYE || '|' || "
                                        "SFCongCYE || '|' || SFZongJE || '|' || JingBR || '|' || "
                                        "TuiKRQ || '|' || BZ || '|' || BZ1 from HuiYTK"))
                     .toString(),
                 QStringLiteral("5|150.0|100.0|112.51|200.0|3|2026-12-18 10:30:00|搬家|"));
        // Each open group gets one closing row: the count is negated, jine is the amount typed for
        // it, and danjia keeps the group's price so that the row cancels the right purchases. The
        // inner select fixes the order by id.
        QCOMPARE(f.value(QStringLiteral("select group_concat(spbianhao || ':' || shuliang || ':' "
                                        "|| jine || ':' || danjia || ':' || JingBR || ':' || "
                                        "riqi, ' ') from (select * from chongsp where shuoming = "
                                        "'会员退卡' order by id)"))
                     .toString(),
                 QStringLiteral("10:-3.0:60.0:20.0:3:2026-12-18 10:-2.0:40.01:30.0:3:2026-12-18 "
                                "11:-1.0:12.5:50.0:3:2026-12-18"));
        // Stock goods get their 5 back; the service keeps none.
        QCOMPARE(f.value(QStringLiteral("select group_concat(shuliang) from sp")).toString(),
                 QStringLiteral("12.0,0.0"));
        // The balance part is also logged among the recharge rows: sfmoney is the 100 paid out,
        // czmoney the 150 held, DaiJQ the 20 in vouchers.
        QCOMPARE(f.value(QStringLiteral(
                             "select hybianhao || '|' || hycardno || '|' || cardkindno || '|' || "
                             "riqi || '|' || sfmoney || '|' || czmoney || '|' || shuoming || '|' "
                             "|| bz || '|' || JingBR || '|' || DaiJQ from hychongmoney"))
                     .toString(),
                 QStringLiteral("5|000123|1|2026-12-18|100.0|150.0|会员退卡|会员退卡|3|20.0"));
        // The balance and vouchers stay on the member row; the refund shows there as sfyinchang 3.
        QCOMPARE(f.value(QStringLiteral("select ye || '|' || DaiJQ || '|' || sfyinchang from hy "
                                        "where id = 5"))
                     .toString(),
                 QStringLiteral("150.0|20.0|3"));
        QCOMPARE(f.value(QStringLiteral("select leixing || '|' || content from record")).toString(),
                 QStringLiteral("会员卡操作|3 王经理给会员:000123  张三办理退卡"));

        // The record agrees with itself and every group is spent.
        QVERIFY(f.value(QStringLiteral("select KaNYE = (select ye from hy where id = 5) and "
                                       "KaNYE = (select czmoney from hychongmoney) and "
                                       "SFCongCYE = (select round(sum(jine), 4) from chongsp where "
                                       "hybianhao = 5 and shuoming = '会员退卡') from HuiYTK"))
                    .toBool());
        // Checks all four groups of member 5, including the one at 40 that was spent beforehand: 5
        // - 2 - 3, 2 - 2, 1 - 1 and 1 - 1. The tolerance absorbs floating-point residue.
        QCOMPARE(f.value(QStringLiteral("select count(*) from (select sum(shuliang) as s from "
                                        "chongsp where hybianhao = 5 group by spbianhao, danjia) "
                                        "where abs(s) > 0.00001"))
                     .toInt(),
                 0);
        // A refunded card is refused by every member operation.
        QCOMPARE(members::checkGuard(f.home.dm(), 5, members::Guard::Full).message(),
                 QStringLiteral("该会员已退卡，不能进行操作"));
        // Member 6 holds the same item at the same price, so his untouched 4 prove the closing
        // rows are tied to the member.
        QCOMPARE(groupsText(cards::countGroups(f.home.dm().database(), 6)),
                 QStringLiteral("10 洗车 20x4=80"));
    }

    // With an empty group list the refund still succeeds, stores 0 for the counts and adds nothing
    // to chongsp.
    void memberWithoutCountsRefundsTheBalanceOnly()
    {
        RefundHome f;
        cards::Refund refund = f.refund(7);
        refund.balanceRefunded = refund.total = 30; // all he holds
        QVERIFY(cards::refundCard(f.home.dm(), refund).isOk());
        QCOMPARE(f.value(QStringLiteral("select SFCongCYE || '|' || KaNYE from HuiYTK")).toString(),
                 QStringLiteral("0.0|30.0"));
        QCOMPARE(
            f.value(QStringLiteral("select count(*) from chongsp where hybianhao = 7")).toInt(), 0);
    }

    // The first column names the change to make. A single word or "at desk" picks a prepared
    // change; the others are a field and an amount, as in "total 130.01".
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("no handler") << "handler" << cards::refundHandlerMissing;
        QTest::newRow("negative count refund") << "count" << cards::refundNegative;
        QTest::newRow("negative balance refund") << "balance" << cards::refundNegative;
        QTest::newRow("negative total") << "total" << cards::refundNegative;
        QTest::newRow("counts used meanwhile") << "used" << cards::countsChanged;
        QTest::newRow("counts bought meanwhile") << "bought" << cards::countsChanged;
        QTest::newRow("already refunded")
            << "refunded" << QStringLiteral("该会员已退卡，不能进行操作");
        QTest::newRow("stopped meanwhile")
            << "stopped" << QStringLiteral("该会员卡暂停使用，不能进行操作");
        QTest::newRow("seated at the front desk") << "at desk" << cards::refundOpenBill;
        // 张三 holds 150; his groups' references are 60, 60 and 50 (10 each typed).
        QTest::newRow("150.01 of 150") << "balance 150.01" << cards::refundAboveBalance;
        // The balance drops to 99.99 after the request for 100 was built, so the check must use
        // the stored figure and not an earlier one.
        QTest::newRow("balance spent meanwhile") << "spent" << cards::refundAboveBalance;
        QTest::newRow("a count over its reference") << "count 60.01" << cards::refundAboveReference;
        // The default request adds up to 3 x 10 + 100 = 130, so this is one cent too much.
        QTest::newRow("a total above the sum") << "total 130.01" << cards::refundTotalAboveSum;
        // 100.005 is below the 150 held, so the limit on the balance cannot be what refuses it.
        QTest::newRow("a fraction of a cent") << "balance 100.005" << cards::refundBadFigure;
        // This total is also above the sum of 130, so the expected message requires the figure
        // check to come before that comparison.
        QTest::newRow("10^12") << "total 1e12" << cards::refundBadFigure;
        // Comparisons with NaN are false, so a plain "greater than the limit" test would let it
        // through.
        QTest::newRow("not a number") << "count nan" << cards::refundBadFigure;
        QTest::newRow("infinite") << "balance inf" << cards::refundBadFigure;
    }
    // The request is built first and the change made after it, as if another till had acted while
    // the form was open. Each row must give its own message and leave the snapshot as it was.
    void refusalsWriteNothing()
    {
        QFETCH(QString, change);
        RefundHome f;
        cards::Refund refund = f.refund();
        if (change == "handler")
            refund.handlerId = 0;
        else if (change == "count")
            refund.groupRefund[1] = -1;
        else if (change == "balance")
            refund.balanceRefunded = -0.01;
        else if (change == "total")
            refund.total = -5;
        else if (change == "used")
            f.home.exec(
                QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, "
                               "danjia, shuoming) values (5, 10, -1, 30, '会员消费预存商品')"));
        else if (change == "bought")
            f.home.exec(QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, "
                                       "danjia, shuoming) values (5, 11, 2, 55, '会员充次')"));
        else if (change == "refunded")
            QVERIFY(cards::refundCard(f.home.dm(), f.refund()).isOk());
        else if (change == "stopped")
            f.home.exec(QStringLiteral("update hy set sfyinchang = 2 where id = 5"));
        else if (change == "at desk")
            f.home.exec(QStringLiteral("update hy set state = 1, temppid = 7001 where id = 5"));
        else if (change == "spent")
            f.home.exec(QStringLiteral("update hy set ye = 99.99 where id = 5"));
        else if (const QStringList typed = change.split(QLatin1Char(' ')); typed.size() == 2) {
            // "balance 100.005" splits into the field and the amount; the conditional below yields
            // a reference, so the assignment lands in the chosen field, with any other word
            // meaning the first group. "at desk" has two words as well and therefore has to be
            // matched before this branch.
            const double amount = typed[1] == "nan"   ? std::numeric_limits<double>::quiet_NaN()
                                  : typed[1] == "inf" ? std::numeric_limits<double>::infinity()
                                                      : typed[1].toDouble();
            (typed[0] == "balance" ? refund.balanceRefunded
             : typed[0] == "total" ? refund.total
                                   : refund.groupRefund[0]) = amount;
        }
        // Taken after the change, so rows the setup itself wrote, even a complete first refund,
        // belong to the expected state.
        const QString before = f.state();
        const core::Outcome outcome = cards::refundCard(f.home.dm(), refund);
        QVERIFY(outcome.isRefused());
        // QTEST compares with the "message" column of the current data row.
        QTEST(outcome.message(), "message");
        QCOMPARE(f.state(), before);
    }

    // The trigger aborts any update of hy, so the refund fails on a database error instead of a
    // refusal. Rows written up to that point must disappear again, and the form must report it
    // without closing.
    void aFailingMemberUpdateRollsBackAndTheFormStaysOpen()
    {
        RefundHome f;
        f.home.exec(QStringLiteral("create trigger hy_locked before update on hy "
                                   "begin select raise(abort, 'locked'); end"));
        const QString before = f.state();
        THuiYTK_Frm form(f.home.dm(), 5);
        auto* handlers = child<QComboBox>(form, "cmbJingBR");
        handlers->setCurrentIndex(handlers->findData(3));
        child<QPushButton>(form, "RzBitBtn1")->click();
        QCOMPARE(f.messages.last(), cards::refundFailed);
        // Rejected is also the result a new QDialog starts with, so this shows that accept() was
        // not reached.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.state(), before);
    }

    // Walks through the dialog as a user would: confirm too early, type the amounts, lower the
    // total, confirm again.
    void formFillsTheTotalAndStoresIt()
    {
        RefundHome f;
        THuiYTK_Frm form(f.home.dm(), 5);
        QCOMPARE(form.windowTitle(), QStringLiteral("会员退卡"));
        QCOMPARE(child<QLineEdit>(form, "edtHuiYKH")->text(), QStringLiteral("000123"));
        QCOMPARE(child<QLineEdit>(form, "edtKaNYE")->text(), QStringLiteral("150.00"));
        QCOMPARE(child<QLineEdit>(form, "edtHuiYDJ")->text(), QStringLiteral("金卡"));
        auto* grid = child<QTableWidget>(form, "strgCSP");
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(1, THuiYTK_Frm::Reference)->text(), QStringLiteral("60.00"));
        // The reference is a limit to read, so its cell is locked; the refunded amount beside it
        // is typed.
        QVERIFY(!(grid->item(1, THuiYTK_Frm::Reference)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid->item(1, THuiYTK_Frm::Refunded)->flags() & Qt::ItemIsEditable);

        auto* handlers = child<QComboBox>(form, "cmbJingBR");
        // No handler is preselected, which is why the first click is refused and HuiYTK stays
        // empty.
        QCOMPARE(handlers->currentIndex(), -1);
        auto* confirm = child<QPushButton>(form, "RzBitBtn1");
        confirm->click();
        QCOMPARE(f.messages.last(), cards::refundHandlerMissing);
        QCOMPARE(f.count(QStringLiteral("HuiYTK")), 0);

        grid->item(0, THuiYTK_Frm::Refunded)->setText(QStringLiteral("60"));
        grid->item(1, THuiYTK_Frm::Refunded)->setText(QStringLiteral("40"));
        // Text that is not a number counts as 0, so the groups contribute 60 + 40 + 0.
        grid->item(2, THuiYTK_Frm::Refunded)->setText(QStringLiteral("abc"));
        child<QLineEdit>(form, "edtTuiKNJE")->setText(QStringLiteral("100"));
        // Called directly because setText does not imitate leaving the field. It fills the total
        // with 100 from the counts plus 100 of balance.
        form.edtTuiKNJEExit();
        auto* total = child<QLineEdit>(form, "sfjine");
        QCOMPARE(total->text(), QStringLiteral("200.00"));
        // Lowering the total after it was filled must survive the confirm: 180 is stored, not 200
        // computed anew.
        total->setText(QStringLiteral("180"));
        handlers->setCurrentIndex(handlers->findData(4));
        confirm->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(f.value(QStringLiteral("select SFCongCYE || '|' || SFKaNYE || '|' || SFZongJE || "
                                        "'|' || JingBR from HuiYTK"))
                     .toString(),
                 QStringLiteral("100.0|100.0|180.0|4"));
        QCOMPARE(f.value(QStringLiteral("select content from record")).toString(),
                 QStringLiteral("4 李员工给会员:000123  张三办理退卡"));
    }

    // The grid shows a blank row when there are no groups. That row must not pass for a group, so
    // the stored count refund is 0.
    void formWithoutCountsKeepsOneEmptyRow()
    {
        RefundHome f;
        THuiYTK_Frm form(f.home.dm(), 7);
        auto* grid = child<QTableWidget>(form, "strgCSP");
        QCOMPARE(grid->rowCount(), 1);
        QVERIFY(grid->item(0, THuiYTK_Frm::GoodsName)->text().isEmpty());
        // With nothing typed the total becomes 0.00, and a refund of nothing is still accepted
        // once a handler is chosen.
        form.edtTuiKNJEExit();
        QCOMPARE(child<QLineEdit>(form, "sfjine")->text(), QStringLiteral("0.00"));
        auto* handlers = child<QComboBox>(form, "cmbJingBR");
        handlers->setCurrentIndex(handlers->findData(3));
        child<QPushButton>(form, "RzBitBtn1")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(f.value(QStringLiteral("select SFCongCYE from HuiYTK")).toDouble(), 0.0);
    }
};

// Supplies main() with the application object that the widgets need; the moc include follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCardRefund)
#include "test_card_refund.moc"
