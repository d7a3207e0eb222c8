/*
 * Checks the recharge bonus rules, the stored recharge mode and package deletion against a freshly
 * built database, without any form. Bonus lookup, overlap checks and saving all work on the same
 * bands per card kind, where an upper bound of -1 means no limit and bounds are compared as
 * stored, with two decimals. Data functions feed most tests row by row, and a test that needs the
 * database builds its own RuleHome, so no row sees what another one changed. Refusals, which are
 * about the input, are kept apart from failures, which come from the database.
 */
#include "cards/PackageDeletion.h"
#include "cards/RechargeBonus.h"
#include "cards/RechargeRules.h"
#include "support/TestHome.h"

#include <QtTest>

using cards::BonusTable;

namespace
{
// Card kinds 1 to 4 with fixed rules for 1, 2 and 3 and ratio rules for 1
// and 2; kind 4 has none.
struct RuleHome {
    // Owns the database for one test; db() hands out a handle to the same connection, so RuleHome
    // has to outlive its use.
    TestHome home;
    RuleHome()
    {
        // The order is fixed: the database must exist before it is opened, and be open before the
        // rows go in.
        home.createDatabase();
        home.open();
        home.exec(QStringLiteral("insert into hycard (id, kaleixing) values (1, '普通卡'), "
                                 "(2, '金卡'), (3, '钻石卡'), (4, '员工卡')"));
        // The bands are chosen for their edges: kind 1 has two that meet at 3000 and 3000.01, kind
        // 2 has a gap between 2000 and an open band from 3000, and kind 3 has one open band from
        // 0.
        home.exec(QStringLiteral(
            "insert into chongmoneygz (id, bianhao, xiaxian, shangxian, zengsong, cardkindno) "
            "values (1, '', 1000, 3000, 400, 1), (2, '', 3000.01, 5000, 1000, 1), "
            "(3, '', 3000, -1, 300, 2), (4, '', 1000, 2000, 100, 2), (5, '', 0, -1, 999, 3)"));
        // Ratios are stored as fractions, so 0.1 is 10 percent. Kind 1 has an open ratio band and
        // kind 2 a closed one.
        home.exec(QStringLiteral(
            "insert into chongmoneybl (id, bianhao, XiaXian, ShangXian, zsbl, cardkindno) "
            "values (1, '', 500, -1, 0.1, 1), (2, '', 100, 200, 0.07, 2)"));
    }
    QSqlDatabase db() { return home.dm().database(); }
};
} // namespace

class TestRechargeRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // In the table column 1 selects the fixed amounts and 0 the ratios. Qt Test calls bonus() once
    // for each row added here.
    void bonus_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("description");

        const QString none = QStringLiteral("不再赠送区间内，无优惠充值");
        const QString first = QStringLiteral("充值在1000到3000之间赠送400");
        const QString second = QStringLiteral("充值在3000.01到5000之间赠送1000");
        QTest::newRow("below the lowest band") << 1 << "1"
                                               << "999"
                                               << "0" << none;
        QTest::newRow("lower bound included") << 1 << "1"
                                              << "1000"
                                              << "400" << first;
        QTest::newRow("upper bound included") << 1 << "1"
                                              << "3000"
                                              << "400" << first;
        QTest::newRow("second band") << 1 << "1"
                                     << "4000"
                                     << "1000" << second;
        // 6000 lies past the last upper bound of 5000, yet still earns that band's 1000: the band
        // with the highest lower bound reached counts.
        QTest::newRow("above every band") << 1 << "1"
                                          << "6000"
                                          << "1000" << second;
        // 2500 falls between 2000 and 3000. The band below, 1000 to 2000, still applies and its
        // own bounds appear in the description.
        QTest::newRow("a gap keeps the band below")
            << 1 << "2"
            << "2500"
            << "100" << QStringLiteral("充值在1000到2000之间赠送100");
        // The open bound is printed as stored, -1, not put into words.
        QTest::newRow("open band") << 1 << "2"
                                   << "10000"
                                   << "300" << QStringLiteral("充值在3000到-1之间赠送300");
        QTest::newRow("a kind without rules") << 1 << "4"
                                              << "5000"
                                              << "0" << none;
        // The ratio itself comes back, 0.1, not the 80 it makes of 800. Turning it into vouchers
        // is left to bonusVouchers().
        QTest::newRow("ratio gives the ratio")
            << 0 << "1"
            << "800"
            << "0.1" << QStringLiteral("充值在500到-1之间赠送10%");
        // 0.07 times 100 is slightly more than 7 in binary floating point, so the percentage has
        // to be rounded before it is shown.
        QTest::newRow("ratio shown as a whole percent")
            << 0 << "2"
            << "150"
            << "0.07" << QStringLiteral("充值在100到200之间赠送7%");
        // One cent below the lowest lower bound there is no band to fall back on, so the bonus is
        // 0.
        QTest::newRow("ratio below its band") << 0 << "2"
                                              << "99.99"
                                              << "0" << none;
        // Exponent form is refused although a plain number conversion would read it as 1000. The
        // error text takes the place of the bonus and the description stays empty.
        QTest::newRow("amount not a number") << 1 << "1"
                                             << "1e3"
                                             << "ERROR错误"
                                             << "";
    }
    void bonus()
    {
        QFETCH(int, table);
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, bonus);
        QFETCH(QString, description);
        RuleHome f;
        const PubFun::RechargeBonusText found =
            PubFun::GetRechargeBonus(f.db(), amount, table, kind);
        QCOMPARE(found.bonus, bonus);
        QCOMPARE(found.description, description);
    }

    void bonusWhenTheRulesCannotBeRead()
    {
        RuleHome f;
        // Dropping the table makes the query itself fail, which must not look like a card kind
        // without rules, where the bonus is "0".
        f.home.exec(QStringLiteral("drop table chongmoneybl"));
        QCOMPARE(
            PubFun::GetRechargeBonus(f.db(), QStringLiteral("800"), 0, QStringLiteral("1")).bonus,
            QStringLiteral("ERROR错误"));
        // The typed lookup reports the same trouble as a failed outcome instead of an error text.
        QVERIFY(cards::rechargeBonus(f.db(), BonusTable::Ratio, 1, 800).outcome().isFailed());
    }

    void vouchersRoundedToCents_data()
    {
        QTest::addColumn<bool>("ratio");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("vouchers");
        // A fixed bonus ignores the payment: 1234 paid still gives 400.
        QTest::newRow("fixed amount whatever the payment") << false << 400.0 << 1234.0 << 400.0;
        QTest::newRow("ratio of the payment") << true << 0.1 << 800.0 << 80.0;
        // 333.33 times 0.15 is 49.9995, which rounds to 50.00 at two decimals.
        QTest::newRow("ratio on the half cent") << true << 0.15 << 333.33 << 50.0;
    }
    void vouchersRoundedToCents()
    {
        QFETCH(bool, ratio);
        QFETCH(double, value);
        QFETCH(double, paid);
        QFETCH(double, vouchers);
        // Filled by hand with the two fields the calculation needs here, so no database is
        // involved.
        cards::RechargeBonus bonus;
        bonus.isRatio = ratio;
        bonus.value = value;
        QCOMPARE(cards::bonusVouchers(bonus, paid), vouchers);
    }

    // The upper bound comes before the lower one, in the argument order of
    // CheckRechargeRuleRange(). An editedId of -1 stands for a new rule, and an empty message
    // means the band is free.
    void rangeCheck_data()
    {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("editedId");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");

        QTest::newRow("free band") << "8000"
                                   << "6000" << 1 << -1 << "1"
                                   << "";
        QTest::newRow("second open band")
            << "-1"
            << "6000" << 1 << -1 << "2" << QStringLiteral("您已经有最大上线了，不能再增加最大上线");
        // The limit of one open band holds per card kind: kind 2 has one, but kind 1 ends at 5000
        // and may still get its own.
        QTest::newRow("open band for another kind") << "-1"
                                                    << "6000" << 1 << -1 << "1"
                                                    << "";
        // 2000 to 5500 also covers the whole second band, but the lower bound inside the first
        // band is what gets reported.
        QTest::newRow("lower bound inside")
            << "5500"
            << "2000" << 1 << -1 << "1" << QStringLiteral("充值下线在1000至3000的区间里");
        QTest::newRow("upper bound inside")
            << "1500"
            << "500" << 1 << -1 << "1" << QStringLiteral("充值上线在1000至3000的区间里");
        // Touching counts as overlapping, since an amount of exactly 1000 would otherwise belong
        // to two bands.
        QTest::newRow("bounds are included")
            << "1000"
            << "500" << 1 << -1 << "1" << QStringLiteral("充值上线在1000至3000的区间里");
        // 999.999 would be stored as 1000.00, which is the existing band's lower bound. Comparing
        // the typed value would let the overlap through.
        QTest::newRow("judged as stored, two decimals")
            << "999.999"
            << "500" << 1 << -1 << "1" << QStringLiteral("充值上线在1000至3000的区间里");
        // Neither 999 nor 5500 lies inside a band, so checking the two ends is not enough. Both
        // bands of kind 1 are enclosed and the first is named.
        QTest::newRow("new band holds a band")
            << "5500"
            << "999" << 1 << -1 << "1" << QStringLiteral("新增区间包含了区间1000至3000");
        // 2500 is in the gap, but 3500 is above 3000. The stored -1 must be read as no limit here,
        // not as a number below 3000.
        QTest::newRow("bounded band reaching into an open band")
            << "3500"
            << "2500" << 1 << -1 << "2" << QStringLiteral("充值上线在3000至-1的区间里");
        // An open band from 500 would run across both existing bands. It is refused with the lower
        // bound message, naming the first of them.
        QTest::newRow("open band starting below a bounded band")
            << "-1"
            << "500" << 1 << -1 << "1" << QStringLiteral("充值下线在1000至3000的区间里");
        QTest::newRow("band starting on another band's upper bound")
            << "2500"
            << "2000" << 1 << -1 << "2" << QStringLiteral("充值下线在1000至2000的区间里");
        QTest::newRow("open band starting inside")
            << "-1"
            << "4000" << 1 << -1 << "1" << QStringLiteral("充值下线在3000.01至5000的区间里");
        // One cent below 3000 is enough to stay clear of the open band, as 2500 to 2999.99 lies
        // wholly in the gap.
        QTest::newRow("band ending before an open band") << "2999.99"
                                                         << "2500" << 1 << -1 << "2"
                                                         << "";
        // With editedId 1, rule 1 is left out of the comparison. Otherwise no rule could be saved
        // again without moving its band.
        QTest::newRow("a rule changed within its own band") << "3000"
                                                            << "1000" << 1 << 1 << "1"
                                                            << "";
        // The exemption also covers the open band limit: the one open ratio rule of kind 1 may
        // stay open while its lower bound moves from 500 to 600.
        QTest::newRow("a ratio rule changed within its own band") << "-1"
                                                                  << "600" << 0 << 1 << "1"
                                                                  << "";
        // The same band as in the row above, entered as a new rule, is a second open band and is
        // refused.
        QTest::newRow("second open ratio band")
            << "-1"
            << "600" << 0 << -1 << "1" << QStringLiteral("您已经有最大上线了，不能再增加最大上线");
        QTest::newRow("bound not a number")
            << "abc"
            << "500" << 1 << -1 << "1" << QStringLiteral("ERROR错误");
    }
    void rangeCheck()
    {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(int, table);
        QFETCH(int, editedId);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        RuleHome f;
        QCOMPARE(PubFun::CheckRechargeRuleRange(f.db(), upper, lower, table, editedId, kind),
                 message);
    }

    // These checks work on the typed text alone and run without a database, so overlaps with
    // stored rules are not their concern. The wording for a wrong bonus depends on the table.
    void typedRuleRefusals_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString bounds = QStringLiteral("输入的充值上下限有误");
        QTest::newRow("fine") << 1 << "100"
                              << "200"
                              << "10"
                              << "";
        // Blanks around the number are ignored, so " -1 " still means an open band.
        QTest::newRow("open band") << 1 << "100"
                                   << " -1 "
                                   << "10"
                                   << "";
        QTest::newRow("lower not a number") << 1 << "abc"
                                            << "200"
                                            << "10" << bounds;
        QTest::newRow("upper in exponent form") << 1 << "100"
                                                << "2e3"
                                                << "10" << bounds;
        QTest::newRow("negative lower") << 1 << "-5"
                                        << "200"
                                        << "10" << bounds;
        // Among the negative numbers -1 alone is accepted as an upper bound.
        QTest::newRow("negative upper other than -1") << 1 << "100"
                                                      << "-2"
                                                      << "10" << bounds;
        QTest::newRow("upper below lower") << 1 << "300"
                                           << "200"
                                           << "10" << QStringLiteral("上线应该大于下线");
        // 200.001 becomes 200.00 once rounded, and the upper bound must be strictly greater than
        // the lower one.
        QTest::newRow("upper equal to lower once stored")
            << 1 << "200"
            << "200.001"
            << "10" << QStringLiteral("上线应该大于下线");
        QTest::newRow("negative bonus") << 1 << "100"
                                        << "200"
                                        << "-1" << QStringLiteral("请输入正确的赠送金额");
        QTest::newRow("ratio not a number") << 0 << "100"
                                            << "200"
                                            << "10%" << QStringLiteral("请输入正确的赠送比率");
        // The limit itself is already too large: values have to stay below 1000000000000.
        QTest::newRow("too large")
            << 1 << "100"
            << "1000000000000"
            << "10" << QStringLiteral("数值过大，请输入小于1000000000000的数");
    }
    void typedRuleRefusals()
    {
        QFETCH(int, table);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QCOMPARE(cards::ruleInputRefusal(static_cast<BonusTable>(table), lower, upper, value),
                 message);
    }

    void rulesStoredWithTwoDecimals()
    {
        RuleHome f;
        // An id of 0 adds a rule, and the result carries the id it was given. At two decimals
        // 6000.004 becomes 6000 and 0.125 becomes 0.13.
        const core::Result<int> added = cards::saveRule(f.db(), BonusTable::Ratio,
                                                        {.id = 0,
                                                         .number = {},
                                                         .lower = 6000.004,
                                                         .upper = -1,
                                                         .value = 0.125,
                                                         .cardKindId = 2});
        QVERIFY(added);
        std::optional<cards::BonusRule> stored =
            cards::loadRule(f.db(), BonusTable::Ratio, added.value());
        QVERIFY(stored);
        QCOMPARE(stored->lower, 6000.0);
        QCOMPARE(stored->value, 0.13);
        stored->value = 0.2;
        // The loaded rule has its id set, so this changes the row. Its own open band must not
        // count as a second one.
        QVERIFY(cards::saveRule(f.db(), BonusTable::Ratio, *stored));
        QCOMPARE(
            f.home.value(QStringLiteral("select zsbl from chongmoneybl where id = ?"), {stored->id})
                .toDouble(),
            0.2);
        // The fixed amounts live in a table of their own, which still holds its five starting
        // rows.
        QCOMPARE(f.home.value(QStringLiteral("select count(*) from chongmoneygz")).toInt(), 5);
    }

    void saveRefusesWhatTheStoredRulesForbid_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("goneFirst");
        QTest::addColumn<QString>("message");
        QTest::newRow("added band overlapping")
            << 0 << 2000.0 << 5500.0 << false << QStringLiteral("充值下线在1000至3000的区间里");
        QTest::newRow("changed into another rule's band")
            << 1 << 3500.0 << 4000.0 << false << QStringLiteral("充值下线在3000.01至5000的区间里");
        // With rule 1 gone, 1000 to 2000 would be free for kind 1. The refusal therefore comes
        // from the missing row, not from an overlap.
        QTest::newRow("changed rule deleted meanwhile")
            << 1 << 1000.0 << 2000.0 << true << cards::recordGone;
    }
    void saveRefusesWhatTheStoredRulesForbid()
    {
        QFETCH(int, id);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(bool, goneFirst);
        QFETCH(QString, message);
        RuleHome f;
        // The deletion has to come before the snapshot below, so that the comparison shows just
        // what saveRule() did.
        if (goneFirst)
            f.home.exec(QStringLiteral("delete from chongmoneygz where id = ?"), {id});
        // Joins id and bounds of the fixed rules into one string. The inner ordering keeps the
        // text comparable before and after.
        const QString rules = QStringLiteral(
            "select group_concat(id || ':' || xiaxian || '-' || shangxian, ',') from "
            "(select * from chongmoneygz order by id)");
        const QString before = f.home.value(rules).toString();
        const core::Result<int> saved = cards::saveRule(
            f.db(), BonusTable::Fixed,
            {.id = id, .number = {}, .lower = lower, .upper = upper, .value = 50, .cardKindId = 1});
        // A broken rule is a refusal, not a failure: the database worked, and the message is meant
        // for the operator.
        QVERIFY(saved.outcome().isRefused());
        QCOMPARE(saved.message(), message);
        QCOMPARE(f.home.value(rules).toString(), before);
    }

    void modeReadOneWay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        // A null string means that no setting row is inserted at all; the mode then falls back to
        // fixed amounts.
        QTest::newRow("no row") << QString() << int(BonusTable::Fixed);
        QTest::newRow("fixed") << "1" << int(BonusTable::Fixed);
        QTest::newRow("zero of an older database") << "0" << int(BonusTable::Fixed);
        QTest::newRow("ratios") << "-1" << int(BonusTable::Ratio);
    }
    void modeReadOneWay()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        RuleHome f;
        // Tests for null rather than empty, because null is the mark for the row without a stored
        // setting.
        if (!stored.isNull())
            f.home.exec(QStringLiteral("insert into xtsz (szname, szvalue) values ('充值方式', ?)"),
                        {stored});
        const core::Result<BonusTable> read = cards::rechargeMode(f.db());
        QVERIFY(read);
        QCOMPARE(int(read.value()), mode);
    }

    void modeWrittenToOneRow()
    {
        RuleHome f;
        QVERIFY(cards::storeRechargeMode(f.db(), BonusTable::Ratio));
        // The second call finds the row already there and must update it. A second row for the
        // same name would leave the mode ambiguous.
        QVERIFY(cards::storeRechargeMode(f.db(), BonusTable::Ratio));
        QCOMPARE(f.home.value(QStringLiteral("select count(*) from xtsz where szname = '充值方式'"))
                     .toInt(),
                 1);
        QCOMPARE(cards::rechargeMode(f.db()).value(), BonusTable::Ratio);
        QVERIFY(cards::storeRechargeMode(f.db(), BonusTable::Fixed));
        QCOMPARE(f.home.value(QStringLiteral("select szvalue from xtsz")).toString(),
                 QStringLiteral("1"));
    }

    void packageDeletedWithItemsOrNotAtAll()
    {
        RuleHome f;
        f.home.exec(
            QStringLiteral("insert into TaoC_ZB (id, MingCheng) values (1, '洗护'), (2, '美发')"));
        f.home.exec(
            QStringLiteral("insert into TaoC_CB (TCID, SPID) values (1, 7), (1, 8), (2, 9)"));
        // The trigger blocks deletion of package 2 alone, so one database can show both the failed
        // and the successful case.
        f.home.exec(
            QStringLiteral("create trigger keep_two before delete on TaoC_ZB when old.id = 2 "
                           "begin select raise(abort, 'package is kept'); end"));
        const core::Outcome refused = cards::deletePackage(f.db(), 2);
        QVERIFY(refused.isFailed());
        QVERIFY(refused.message().contains(QStringLiteral("package is kept")));
        // The item of package 2 must survive as well. If its deletion were kept while the package
        // stays, the package would be left empty.
        QCOMPARE(
            f.home.value(QStringLiteral("select count(*) from TaoC_CB where TCID = 2")).toInt(), 1);

        QVERIFY(cards::deletePackage(f.db(), 1));
        // Items 7 and 8 went with package 1; the row left over belongs to package 2.
        QCOMPARE(f.home.value(QStringLiteral("select count(*) from TaoC_CB")).toInt(), 1);
        QCOMPARE(f.home.value(QStringLiteral("select count(*) from TaoC_ZB")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRechargeRules)
#include "test_recharge_rules.moc"
