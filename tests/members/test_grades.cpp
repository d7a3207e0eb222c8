/*
 * Checks how member grades are looked up, validated, added and renamed, with each test working on
 * a fresh GradesHome that holds two grades and three members. Input arrives as typed text in a
 * GradeInput; the check yields a message, and adding or changing gives the same rules as a Result.
 * A rename has to touch both the grade table DJJF and the members in hy, so one test lets it
 * succeed and another breaks it halfway to see that both tables keep their old names.
 */
#include "members/Grades.h"
#include "members/PubFun.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QtTest>

namespace
{
// Sets only name and bounds. The other fields keep their defaults, which pass the checks, as the
// row "all fine" shows.
members::GradeInput gradeInput(const QString& name, const QString& lower, const QString& upper)
{
    members::GradeInput in;
    in.name = name;
    in.lower = lower;
    in.upper = upper;
    return in;
}

// Grades 银卡 0..999 and 金卡 1000..open; two members carry 银卡.
struct GradesHome {
    FakeMessenger messages;
    TestHome home;
    GradesHome()
    {
        home.createDatabase();
        home.open();
        // XFDX and XFZK are what GetGradeDiscount returns, 500 and 0.8 for 金卡. A JFSX of -1 means
        // that the band has no upper end.
        home.exec(QStringLiteral("insert into DJJF (id, HYDJ, JFXX, JFSX, XFDX, XFZK, CZDX, CZZK) "
                                 "values (1, '银卡', 0, 999, 200, 0.9, 0, 0), "
                                 "(2, '金卡', 1000, -1, 500, 0.8, 1000, 100)"));
        // These rows refer to their grade by name alone, so a rename that missed hy would leave
        // them pointing at nothing.
        home.exec(QStringLiteral("insert into hy (mingcheng, CardDJ) values "
                                 "('张三', '银卡'), ('李四', '银卡'), ('王五', '金卡')"));
    }
    int count(const QString& sql) { return home.value(sql).toInt(); }
};
} // namespace

// Lets GradeInput travel through a QtTest data column. The macro has to stand outside any
// namespace and before the first use of the type there.
Q_DECLARE_METATYPE(members::GradeInput)

class TestGrades : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gradeDiscount()
    {
        GradesHome g;
        const PubFun::GradeDiscount gold =
            PubFun::GetGradeDiscount(g.home.dm(), QStringLiteral("金卡"));
        QCOMPARE(gold.minSpending, 500.0);
        QCOMPARE(gold.discount, 0.8);
        // An unknown grade is no error: it yields a minimum of 0 and a factor of 1.0, which leaves
        // a price as it is.
        const PubFun::GradeDiscount none =
            PubFun::GetGradeDiscount(g.home.dm(), QStringLiteral("铜卡"));
        QCOMPARE(none.minSpending, 0.0);
        QCOMPARE(none.discount, 1.0);
    }

    void checks_data()
    {
        QTest::addColumn<members::GradeInput>("input");
        QTest::addColumn<QString>("message");
        // 金卡 is bounded at 2000 in these cases, so 5000..6000 is free.
        members::GradeInput fine =
            gradeInput(QStringLiteral("铂金卡"), QStringLiteral("5000"), QStringLiteral("6000"));
        QTest::newRow("all fine") << fine << "";
        // The input goes back to the valid one before each row, so every row has a single fault.
        // Rows keep a copy, so later edits do not reach them.
        members::GradeInput in = fine;
        in.name = QStringLiteral(" 金卡 ");
        QTest::newRow("name taken, blanks aside") << in << "会员等级名称不能重复";
        in = fine;
        // An empty bound has a message of its own, different from that for a bound that is no
        // number.
        in.upper.clear();
        QTest::newRow("upper bound empty") << in << "请把选项填写完整";
        in = fine;
        in.lower = QStringLiteral("x");
        QTest::newRow("lower bound no number") << in << "输入的上下线有误";
        in = fine;
        in.upper = QStringLiteral("4000");
        QTest::newRow("upper below lower") << in << "上线积分不能小于下线积分";
        in = fine;
        in.minSpending = QStringLiteral("-1");
        QTest::newRow("negative minimum spending") << in << "最低消费输入有误！！！";
        in = fine;
        // 0 is refused and so is 1.01, while the rename below passes with 0.9. The service
        // discount of a card kind, by contrast, may be 0.
        in.spendDiscount = QStringLiteral("0");
        QTest::newRow("spending discount 0") << in << "消费折扣输入有误！！！";
        in = fine;
        in.spendDiscount = QStringLiteral("1.01");
        QTest::newRow("spending discount above 1") << in << "消费折扣输入有误！！！";
        in = fine;
        in.minRecharge = QStringLiteral("abc");
        QTest::newRow("minimum recharge no number") << in << "最低充值输入有误！！！";
        in = fine;
        in.rechargeBonus = QStringLiteral("-0.5");
        QTest::newRow("negative recharge bonus") << in << "充值配送输入有误！！！";
        in = fine;
        // Both 500 and 800 lie within 银卡 0..999; the lower end is reported.
        in.lower = QStringLiteral("500");
        in.upper = QStringLiteral("800");
        QTest::newRow("band taken") << in << "积分下线在银卡的区间里";
    }
    void checks()
    {
        QFETCH(members::GradeInput, input);
        QFETCH(QString, message);
        GradesHome g;
        // 金卡 is open in the fixture and would cover 5000..6000, so that even the valid row would
        // be refused.
        g.home.exec(QStringLiteral("update DJJF set JFSX = 2000 where id = 2"));
        QCOMPARE(members::checkGrade(g.home.dm(), input, std::nullopt), message);
        // Runs regardless of the check's answer, so addGrade must apply the rules itself and pass
        // on the same message.
        const core::Result<int> added = members::addGrade(g.home.dm(), input);
        QCOMPARE(added.isOk(), message.isEmpty());
        QCOMPARE(added.message(), message);
        QCOMPARE(g.count(QStringLiteral("select count(*) from DJJF")), message.isEmpty() ? 3 : 2);
    }

    void renameReachesTheMembers()
    {
        GradesHome g;
        const members::Grade stored = *members::loadGrade(g.home.dm(), 1);
        // The bounds are those already stored; they pass because the grade being changed does not
        // conflict with itself.
        members::GradeInput in =
            gradeInput(QStringLiteral("白银卡"), QStringLiteral("0"), QStringLiteral("999"));
        in.spendDiscount = QStringLiteral("0.9");
        in.minSpending = QStringLiteral("200");
        QVERIFY(members::changeGrade(g.home.dm(), stored, in).isOk());
        QCOMPARE(g.count(QStringLiteral("select count(*) from hy where CardDJ = '白银卡'")), 2);
        QCOMPARE(g.count(QStringLiteral("select count(*) from hy where CardDJ = '金卡'")), 1);
        QCOMPARE(members::loadGrade(g.home.dm(), 1)->name, QStringLiteral("白银卡"));
    }

    void failedRenameLeavesBoth()
    {
        GradesHome g;
        // Only updates of hy are aborted, so the grade's row could be changed without its members.
        // The name checks below require both to stay as they were.
        g.home.exec(QStringLiteral("create trigger refuse before update on hy "
                                   "begin select raise(abort, 'refused'); end"));
        const members::Grade stored = *members::loadGrade(g.home.dm(), 1);
        const core::Result<int> changed = members::changeGrade(
            g.home.dm(), stored,
            gradeInput(QStringLiteral("白银卡"), QStringLiteral("0"), QStringLiteral("999")));
        QVERIFY(changed.outcome().isFailed());
        QCOMPARE(changed.message(), QStringLiteral("数据保存失败！！！"));
        QVERIFY(changed.outcome().detail().contains(QStringLiteral("refused")));
        QCOMPARE(members::loadGrade(g.home.dm(), 1)->name, QStringLiteral("银卡"));
        QCOMPARE(g.count(QStringLiteral("select count(*) from hy where CardDJ = '银卡'")), 2);
    }
};

QTEST_MAIN(TestGrades)
#include "test_grades.moc"
