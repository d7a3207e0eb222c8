/*
 * Runs the card kind rules at three levels: bare lists of bands, the PubFun look-ups that take and
 * return text, and the functions that check, add, change and delete kinds in a database. The tests
 * that need stored rows build a KindsHome of their own, so every one starts from the same two
 * kinds and three members and may drop tables or install triggers freely. Failures are provoked by
 * triggers that abort a statement, after which the tables and the log in record are compared with
 * their state before. The logged-in operator is shared state outside the home: KindsHome sets it
 * and cleanup() takes it away again.
 */
#include "core/Operator.h"
#include "members/Bands.h"
#include "members/CardKinds.h"
#include "members/PubFun.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QtTest>

using members::Band;

namespace
{
// Sets the operator for the whole process, not for one home, which is why the test class clears it
// in cleanup().
void logInAdmin()
{
    Tlog op;
    op.id = 1;
    op.name = QStringLiteral("admin");
    op.qx = QStringLiteral("a");
    setCurrentOperator(op);
}

// Fills just the name and the bounds and leaves the other fields at the defaults of CardKindInput.
// Those defaults pass the checks, as the case-only rename below shows; a test that depends on the
// rate or a discount sets it afterwards.
members::CardKindInput kindInput(const QString& name, const QString& lower, const QString& upper)
{
    members::CardKindInput in;
    in.name = name;
    in.lower = lower;
    in.upper = upper;
    return in;
}

// A home with two kinds, 普通卡 0..1000 and 金卡 1001..open, and two members on 普通卡.
struct KindsHome {
    // Members are built in the order of declaration and destroyed in reverse, so the messenger
    // exists before the home and outlives it.
    FakeMessenger messages;
    TestHome home;
    KindsHome()
    {
        home.createDatabase();
        home.open();
        logInAdmin();
        // The ids are given outright because the tests address the kinds as 1 and 2. A JFSX of -1
        // marks a band without an upper end. Bands include both ends, so 金卡 has to start at 1001
        // and not at 1000; a value such as 1000.5 falls between the two.
        home.exec(QStringLiteral(
            "insert into hycard (id, kaleixing, jifen, JFXX, JFSX, spdz, spdz_jkc, spdzoption) "
            "values (1, '普通卡', 100, 0, 1000, 0.9, 0.95, 0), (2, '金卡', 50, 1001, -1, 0.8, 0.8, "
            "0)"));
        // The ids are left to the database, which numbers the members from 1 in this order; the
        // delete test relies on 张三 being 1. A member carries the kind twice, as a name and as a
        // number, so a rename has to rewrite the name here while the number stays.
        home.exec(
            QStringLiteral("insert into hy (mingcheng, cardkind, cardkindno) values "
                           "('张三', '普通卡', 1), ('李四', '普通卡', 1), ('王五', '金卡', 2)"));
    }
    int count(const QString& sql) { return home.value(sql).toInt(); }
};
} // namespace

class TestCardKindRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after every test function and after every data row, also when the test
    // failed, so no operator leaks into the next one.
    void cleanup() { clearCurrentOperator(); }

    // Bands include their ends and never share a point, an open band included.
    void bandConflict_data()
    {
        QTest::addColumn<QList<Band>>("rows");
        // Upper stands before lower, in the order of bandConflict's parameters: a row with 2000.0
        // and then 1000.0 means the band 1000..2000.
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("lower");
        // The stored name of the band being changed, or empty for a new band. An empty message
        // means that the band is free.
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("message");
        // A Band lists its name, lower end and upper end, with -1 for no upper end. The list with
        // both leaves 1001..1999 free.
        const QList<Band> closed{{QStringLiteral("A"), 0, 1000}};
        const QList<Band> open{{QStringLiteral("B"), 1000, -1}};
        const QList<Band> both{{QStringLiteral("A"), 0, 1000}, {QStringLiteral("B"), 2000, -1}};
        QTest::newRow("nothing stored") << QList<Band>{} << 100.0 << 0.0 << ""
                                        << "";
        // 1000..2000 meets A 0..1000 in the single point 1000. Because both ends belong to a band,
        // that one point is already a conflict.
        QTest::newRow("new lower on the old upper end") << closed << 2000.0 << 1000.0 << ""
                                                        << "积分下线在A的区间里";
        QTest::newRow("new band just above") << closed << 2000.0 << 1001.0 << ""
                                             << "";
        // 100..500 against 500..1000: the lower end 100 is free, so it is the upper end that gets
        // reported.
        QTest::newRow("new upper on the old lower end")
            << QList<Band>{{QStringLiteral("A"), 500, 1000}} << 500.0 << 100.0 << ""
            << "积分上线在A的区间里";
        // Neither 100 nor 2000 lies within 500..1000, so testing the two new ends alone would let
        // this band through. It needs a test of its own for enclosing a stored band.
        QTest::newRow("new band holds the old one")
            << QList<Band>{{QStringLiteral("A"), 500, 1000}} << 2000.0 << 100.0 << ""
            << "新增区间包含了A";
        // 5000 also lies inside B, which runs from 1000 upwards. The expected text shows that the
        // test for a second open band comes before the test of the lower end.
        QTest::newRow("second open band") << open << -1.0 << 5000.0 << ""
                                          << "您已经有最大上线了，不能在增加最大上线";
        QTest::newRow("bounded band inside the open one") << open << 3000.0 << 2000.0 << ""
                                                          << "积分下线在B的区间里";
        // 500 lies below B's start and is free; 1500 lies above it and so inside the open band.
        QTest::newRow("bounded band reaching into the open one") << open << 1500.0 << 500.0 << ""
                                                                 << "积分上线在B的区间里";
        QTest::newRow("bounded band ending on the open one's start")
            << open << 1000.0 << 500.0 << ""
            << "积分上线在B的区间里";
        // 0..1e9 takes in B's start, yet it is not reported as enclosing B: a band without an end
        // cannot be enclosed, so however large the new upper end is, it lies inside B.
        QTest::newRow("bounded band over the open one's start") << open << 1e9 << 0.0 << ""
                                                                << "积分上线在B的区间里";
        QTest::newRow("bounded band ending just before the open one")
            << open << 999.0 << 500.0 << ""
            << "";
        QTest::newRow("a gap below the open one stays usable") << both << 1999.0 << 1001.0 << ""
                                                               << "";
        // A is being changed and is skipped, so 0..2500 is measured against B alone, which starts
        // at 2000.
        QTest::newRow("a change into the open band is refused too") << both << 2500.0 << 0.0 << "A"
                                                                    << "积分上线在B的区间里";
        // The -1 must not be compared as a number, since it would then lie below the lower end
        // 800. The conflict comes from 800 lying within 0..1000.
        QTest::newRow("open band starting inside a bounded one") << closed << -1.0 << 800.0 << ""
                                                                 << "积分下线在A的区间里";
        QTest::newRow("open band above all") << closed << -1.0 << 1001.0 << ""
                                             << "";
        // 500..open clashes with A by its lower end and with B by being a second open band. A
        // stands first in the list and gives the message, so the bands are gone through one by one
        // with all tests made on each.
        QTest::newRow("the first band met is reported") << both << -1.0 << 500.0 << ""
                                                        << "积分下线在A的区间里";
        // B moves its start from 2000 down to 1500 and stays open. If its own row were counted, no
        // open band could ever be changed.
        QTest::newRow("a change skips its own band") << both << -1.0 << 1500.0 << "B"
                                                     << "";
        QTest::newRow("the own band is found without regard to case")
            << QList<Band>{{QStringLiteral("Vip"), 0, 1000}} << 900.0 << 0.0 << "VIP"
            << "";
    }
    void bandConflict()
    {
        QFETCH(QList<Band>, rows);
        QFETCH(double, upper);
        QFETCH(double, lower);
        QFETCH(QString, edited);
        QFETCH(QString, message);
        QCOMPARE(members::bandConflict(rows, upper, lower, edited), message);
    }

    // With 普通卡 0..1000 and 金卡 1001..open.
    void cardKindByPoints_data()
    {
        // Points are text because GetCardKindByPoints takes them as text and has to cope with
        // input that is no number.
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inside the current band") << "500"
                                                 << "普通卡"
                                                 << "普通卡";
        // 1000 is the last point of 普通卡 and 金卡 starts at 1001, so looking through the bands again
        // leads back to the same kind.
        QTest::newRow("on the upper end the band is re-examined and kept") << "1000"
                                                                           << "普通卡"
                                                                           << "普通卡";
        QTest::newRow("just past the end moves up") << "1001"
                                                    << "普通卡"
                                                    << "金卡";
        // 1000.5 is above the end of 普通卡 and below the start of 金卡, so no band holds it. The
        // member stays on the kind below the gap and is not moved up early.
        QTest::newRow("in the gap keeps the band below") << "1000.5"
                                                         << "普通卡"
                                                         << "普通卡";
        // A kind can also move down: 200 is below the start of 金卡 at 1001 and lies within 0..1000.
        QTest::newRow("open current band is re-examined") << "200"
                                                          << "金卡"
                                                          << "普通卡";
        QTest::newRow("far above all bands") << "99999"
                                             << "普通卡"
                                             << "金卡";
        // No row of hycard has this name, so there is no current band to start from and the points
        // alone decide.
        QTest::newRow("unknown kind, points in a band") << "10"
                                                        << "非会员散客"
                                                        << "普通卡";
        // -5 lies below the lowest start, 0. With no band to give, the name passed in comes back
        // unchanged, even though it is not a stored kind.
        QTest::newRow("unknown kind, negative points keep it") << "-5"
                                                               << "非会员散客"
                                                               << "非会员散客";
        // The error is returned in the place of a kind name, so a caller has to tell it apart
        // before storing the result with a member.
        QTest::newRow("points that are no number") << "abc"
                                                   << "普通卡"
                                                   << "ERROR错误";
    }
    // The home is built anew for each row, so no row sees what another one did.
    void cardKindByPoints()
    {
        QFETCH(QString, points);
        QFETCH(QString, current);
        QFETCH(QString, expected);
        KindsHome k;
        QCOMPARE(PubFun::GetCardKindByPoints(k.home.dm(), points, current), expected);
    }

    void belowTheFirstBandKeepsTheCurrentKind()
    {
        const QList<Band> bands{{QStringLiteral("银卡"), 100, 1000},
                                {QStringLiteral("金卡"), 1001, -1}};
        // 50 is below the first start, 100, and std::nullopt says that the current kind has no
        // band of its own. The current name is then the answer, whether or not it appears among
        // the bands.
        QCOMPARE(members::bandForPoints(bands, 50, QStringLiteral("旧卡"), std::nullopt),
                 QStringLiteral("旧卡"));
        // Points above a kind's end are left to the bands even when it is the first.
        QCOMPARE(members::bandForPoints(bands, 50, QStringLiteral("银卡"), bands.first()),
                 QStringLiteral("银卡"));
    }

    // The look-ups report trouble through their return value: -1 for an id, lookupError for a
    // text. The table is dropped near the end because nothing after that can find a kind in this
    // home.
    void lookUps()
    {
        KindsHome k;
        Tdm& dm = k.home.dm();
        QCOMPARE(PubFun::GetCardKindId(dm, QStringLiteral("金卡")), 2);
        QCOMPARE(PubFun::GetCardKindId(dm, QStringLiteral("不存在")), -1);
        // Pasted into the statement as it stands, this text would close the quoted name and add a
        // condition true for each row, giving the id of some kind. The -1 shows that it is
        // compared as one whole name.
        QCOMPARE(PubFun::GetCardKindId(dm, QStringLiteral("金卡' or '1'='1")), -1);
        // The upper bound is passed first: this asks for 1000..2000, whose lower end is also the
        // last point of 普通卡.
        QCOMPARE(PubFun::CheckCardKindRange(dm, QStringLiteral("2000"), QStringLiteral("1000"), {}),
                 QStringLiteral("积分下线在普通卡的区间里"));
        // The bounds are the ones 普通卡 already has; they pass because the last argument names it as
        // the kind being changed.
        QCOMPARE(PubFun::CheckCardKindRange(dm, QStringLiteral("1000"), QStringLiteral("0"),
                                            QStringLiteral("普通卡")),
                 QString());
        // A bound that is no number must not give an empty text, since empty means that the range
        // is free.
        QCOMPARE(PubFun::CheckCardKindRange(dm, QStringLiteral("x"), QStringLiteral("0"), {}),
                 PubFun::lookupError);
        // From here on the queries themselves fail. For GetCardKindId this looks the same as an
        // unknown name, -1, while the two text functions answer with lookupError.
        k.home.exec(QStringLiteral("drop table hycard"));
        QCOMPARE(PubFun::GetCardKindId(dm, QStringLiteral("金卡")), -1);
        QCOMPARE(PubFun::CheckCardKindRange(dm, QStringLiteral("9"), QStringLiteral("1"), {}),
                 PubFun::lookupError);
        QCOMPARE(PubFun::GetCardKindByPoints(dm, QStringLiteral("10"), QStringLiteral("金卡")),
                 PubFun::lookupError);
    }

    // The editor's checks, first failure wins.
    void editorChecks_data()
    {
        // All columns are text, as typed into the editor. Each failing row is meant to break one
        // rule only, with the other values valid, so that the message can be traced to that rule.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("message");
        QTest::newRow("lower bound no number") << "银卡"
                                               << "100"
                                               << "abc"
                                               << "3000"
                                               << "1"
                                               << "输入的上下线有误";
        QTest::newRow("negative lower bound") << "银卡"
                                              << "100"
                                              << "-5"
                                              << "3000"
                                              << "1"
                                              << "输入的上下线有误";
        QTest::newRow("upper bound no number") << "银卡"
                                               << "100"
                                               << "5000"
                                               << ""
                                               << "1"
                                               << "输入的上下线有误";
        QTest::newRow("upper below lower") << "银卡"
                                           << "100"
                                           << "5000"
                                           << "4000"
                                           << "1"
                                           << "上线积分不能小于下线积分";
        // 5000..5000 is refused as well, although the message speaks only of an upper bound that
        // is less than the lower one.
        QTest::newRow("upper equal to lower") << "银卡"
                                              << "100"
                                              << "5000"
                                              << "5000"
                                              << "1"
                                              << "上线积分不能小于下线积分";
        QTest::newRow("name empty after trimming") << "  "
                                                   << "100"
                                                   << "5000"
                                                   << "6000"
                                                   << "1"
                                                   << "会员卡类型为必填项";
        // The rate is the amount to spend for one point, so 0 would give points for nothing.
        QTest::newRow("rate zero") << "银卡"
                                   << "0"
                                   << "5000"
                                   << "6000"
                                   << "1"
                                   << "请填写正确的消费金额";
        // Digits and dots alone do not make a number; the whole text has to parse.
        QTest::newRow("rate no number") << "银卡"
                                        << "1.2.3"
                                        << "5000"
                                        << "6000"
                                        << "1"
                                        << "请填写正确的消费金额";
        QTest::newRow("rate negative") << "银卡"
                                       << "-3"
                                       << "5000"
                                       << "6000"
                                       << "1"
                                       << "请填写正确的消费金额";
        // The discount is a factor from 0 to 1 with both ends allowed: the last row passes with 0,
        // and the band row gets past this check with 1.
        QTest::newRow("discount above 1") << "银卡"
                                          << "100"
                                          << "5000"
                                          << "6000"
                                          << "1.5"
                                          << "服务项目折扣应为0到1之间的数字";
        QTest::newRow("discount no number") << "银卡"
                                            << "100"
                                            << "5000"
                                            << "6000"
                                            << "九折"
                                            << "服务项目折扣应为0到1之间的数字";
        // The blanks are cut off before the comparison, so this meets the stored 金卡. Its bounds
        // 5000..6000 are free, which leaves the name as the only fault.
        QTest::newRow("duplicate name with blanks") << " 金卡 "
                                                    << "100"
                                                    << "5000"
                                                    << "6000"
                                                    << "1"
                                                    << "会员类型不能重复";
        // 900 lies in 普通卡 and 1100 in 金卡, which ends at 4000 here. Only the first conflict found
        // is reported.
        QTest::newRow("band taken") << "银卡"
                                    << "100"
                                    << "900"
                                    << "1100"
                                    << "1"
                                    << "积分下线在普通卡的区间里";
        QTest::newRow("all fine") << "银卡"
                                  << "2.5"
                                  << "5000"
                                  << "6000"
                                  << "0"
                                  << "";
    }
    void editorChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, service);
        QFETCH(QString, message);
        KindsHome k;
        // 金卡 is open in the fixture and would take in 5000..6000. Ending it at 4000 frees that
        // range, so the rows can reach the rule they are about.
        k.home.exec(QStringLiteral("update hycard set JFSX = 4000 where id = 2"));
        members::CardKindInput in = kindInput(name, lower, upper);
        in.rate = rate;
        in.serviceDiscount = service;
        // std::nullopt stands for a new kind, so no stored row is exempt from the name and band
        // checks.
        QCOMPARE(members::checkCardKind(k.home.dm(), in, std::nullopt), message);
        const int before = k.count(QStringLiteral("select count(*) from hycard"));
        // addCardKind is called even after a failed check and has to refuse by itself. For the
        // valid row it also shows that checkCardKind stored nothing, or the name would now be a
        // duplicate.
        QCOMPARE(members::addCardKind(k.home.dm(), in).isOk(), message.isEmpty());
        QCOMPARE(k.count(QStringLiteral("select count(*) from hycard")),
                 before + (message.isEmpty() ? 1 : 0));
    }

    void addingStoresTheRuleTextAndLogs()
    {
        KindsHome k;
        k.home.exec(QStringLiteral("update hycard set JFSX = 4000 where id = 2"));
        // The blanks around the name must be gone both in the stored row and in the log line.
        members::CardKindInput in =
            kindInput(QStringLiteral(" 银卡 "), QStringLiteral("5000"), QStringLiteral("6000"));
        in.rate = QStringLiteral("2.5");
        in.remainderRule = 2;
        in.serviceDiscount = QStringLiteral("0.85");
        const core::Result<int> added = members::addCardKind(k.home.dm(), in);
        // Ends the test here if adding failed, because value() below is the id of the new row and
        // exists only on success.
        QVERIFY(added);
        const std::optional<members::CardKind> kind =
            members::loadCardKind(k.home.dm(), added.value());
        QCOMPARE(kind->name, QStringLiteral("银卡"));
        QCOMPARE(kind->rate, 2.5);
        QCOMPARE(kind->serviceDiscount, 0.85);
        // shuoming is worded from the rate 2.5, and bz goes with remainder rule 2. Joining the
        // columns checks both at once: in SQL a null in either makes the whole text null, so a
        // missing value fails too.
        QCOMPARE(k.home
                     .value(QStringLiteral("select shuoming || '|' || bz from hycard where id = ?"),
                            {added.value()})
                     .toString(),
                 QStringLiteral("消费2.5元积一分|按消费金额的比例积分"));
        QCOMPARE(
            k.home.value(QStringLiteral("select content || '|' || leixing from record")).toString(),
            QStringLiteral("新增了会员卡类型：银卡|基本操作"));
    }

    void renameReachesTheMembers()
    {
        KindsHome k;
        // The kind is loaded before the change because changeCardKind takes the stored state next
        // to the new input; the optional can be dereferenced since the fixture inserts id 1.
        const members::CardKind stored = *members::loadCardKind(k.home.dm(), 1);
        members::CardKindInput in =
            kindInput(QStringLiteral("银卡"), QStringLiteral("0"), QStringLiteral("1000"));
        in.discountMode = members::byMemberPrice;
        // In the other mode a text like this is refused as no number. With the member price chosen
        // it must be neither checked nor stored.
        in.serviceDiscount = QStringLiteral("not looked at");
        const core::Result<int> result = members::changeCardKind(k.home.dm(), stored, in);
        QVERIFY2(result, qPrintable(result.message()));
        // Both members of kind 1 get the new name and keep the number 1. The next check makes sure
        // that 王五 on kind 2 was left alone.
        QCOMPARE(k.count(QStringLiteral("select count(*) from hy where cardkind = '银卡' "
                                        "and cardkindno = 1")),
                 2);
        QCOMPARE(k.count(QStringLiteral("select count(*) from hy where cardkind = '金卡'")), 1);
        // By the member price the discount rates keep their values.
        const members::CardKind changed = *members::loadCardKind(k.home.dm(), 1);
        QCOMPARE(changed.discountMode, int(members::byMemberPrice));
        QCOMPARE(changed.serviceDiscount, 0.9);
        QCOMPARE(k.home.value(QStringLiteral("select content from record")).toString(),
                 QStringLiteral("修改了会员卡类型：银卡"));
    }

    // A member at 1200 points would otherwise sit in two kinds at once.
    void aKindReachingIntoTheOpenOneIsRefused()
    {
        KindsHome k;
        const members::CardKind stored = *members::loadCardKind(k.home.dm(), 1);
        // 普通卡 itself is skipped, so 0 is free, but 1500 lies in 金卡, which is open from 1001.
        const core::Result<int> changed = members::changeCardKind(
            k.home.dm(), stored,
            kindInput(QStringLiteral("普通卡"), QStringLiteral("0"), QStringLiteral("1500")));
        // Refused means that a rule said no, failed that the database did. After a refusal neither
        // the kind nor the log may have changed.
        QVERIFY(changed.outcome().isRefused());
        QCOMPARE(changed.message(), QStringLiteral("积分上线在金卡的区间里"));
        QCOMPARE(members::loadCardKind(k.home.dm(), 1)->upper, 1000.0);
        QCOMPARE(k.count(QStringLiteral("select count(*) from record")), 0);
    }

    void aCaseOnlyRenameIsNoDuplicate()
    {
        KindsHome k;
        // Name and band of the input both match the row being changed, the name only when case is
        // ignored. Neither check may count that row against itself.
        k.home.exec(QStringLiteral("update hycard set kaleixing = 'vip' where id = 1"));
        const members::CardKind stored = *members::loadCardKind(k.home.dm(), 1);
        QVERIFY(members::changeCardKind(
                    k.home.dm(), stored,
                    kindInput(QStringLiteral("VIP"), QStringLiteral("0"), QStringLiteral("1000")))
                    .isOk());
    }

    void failedChangeLeavesEverything()
    {
        KindsHome k;
        // The trigger sits on hy, not on hycard, so the kind's own row could still be updated. The
        // checks below demand that this update is undone along with the failed one and that
        // nothing is logged.
        k.home.exec(QStringLiteral("create trigger refuse before update on hy "
                                   "begin select raise(abort, 'refused'); end"));
        const members::CardKind stored = *members::loadCardKind(k.home.dm(), 1);
        const core::Result<int> changed = members::changeCardKind(
            k.home.dm(), stored,
            kindInput(QStringLiteral("银卡"), QStringLiteral("0"), QStringLiteral("1000")));
        QVERIFY(changed.outcome().isFailed());
        // The message is the fixed text for the user; the database's own words, here the
        // trigger's, are kept apart in detail().
        QCOMPARE(changed.message(), QStringLiteral("修改信息失败"));
        QVERIFY(changed.outcome().detail().contains(QStringLiteral("refused")));
        QCOMPARE(members::loadCardKind(k.home.dm(), 1)->name, QStringLiteral("普通卡"));
        QCOMPARE(k.count(QStringLiteral("select count(*) from hy where cardkind = '普通卡'")), 2);
        QCOMPARE(k.count(QStringLiteral("select count(*) from record")), 0);
    }

    void deleteIsRefusedWhileMembersHoldTheKind()
    {
        KindsHome k;
        // Leaves only 张三, who holds kind 1. One member is enough to block that kind, while kind 2
        // has lost its only holder and can go.
        k.home.exec(QStringLiteral("delete from hy where id > 1"));
        const core::Outcome refused = members::deleteCardKind(k.home.dm(), 1);
        QVERIFY(refused.isRefused());
        QCOMPARE(refused.message(), QStringLiteral("会员中存在该类型的会员卡，不能删除"));
        QCOMPARE(k.count(QStringLiteral("select count(*) from hycard")), 2);

        QVERIFY(members::deleteCardKind(k.home.dm(), 2).isOk());
        QCOMPARE(k.count(QStringLiteral("select count(*) from hycard")), 1);
        // deleteCardKind gets only an id, so the name for the log has to be read while the row
        // still exists.
        QCOMPARE(k.home.value(QStringLiteral("select content from record")).toString(),
                 QStringLiteral("删除了会员卡类型：金卡"));
    }

    void failedDeleteLogsNothing()
    {
        KindsHome k;
        // Without this 王五 would cause a refusal, and the delete statement that the trigger aborts
        // would never run.
        k.home.exec(QStringLiteral("delete from hy where cardkindno = 2"));
        k.home.exec(QStringLiteral("create trigger refuse before delete on hycard "
                                   "begin select raise(abort, 'refused'); end"));
        const core::Outcome deleted = members::deleteCardKind(k.home.dm(), 2);
        QVERIFY(deleted.isFailed());
        QCOMPARE(deleted.message(), QStringLiteral("删除失败"));
        QCOMPARE(k.count(QStringLiteral("select count(*) from record")), 0);
        QCOMPARE(k.count(QStringLiteral("select count(*) from hycard")), 2);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this .cpp; without it
// the class's meta-object code would be missing at link time.
QTEST_MAIN(TestCardKindRules)
#include "test_card_kind_rules.moc"
