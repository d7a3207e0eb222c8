/*
 * Checks the member list query, the deletion, the stopping and starting of cards and the phone
 * export without opening a window. Apart from the last test, each test builds a ListHome, which
 * creates and opens a database and logs an operator in. It then writes rows with plain SQL, calls
 * the members functions with the database module, and reads the tables or the exported file back.
 * Outcomes are checked as accepted, refused by a rule or failed in the database, together with the
 * message and the rows left behind. The login is shared state that outlives a ListHome, so cleanup
 * has to clear it between tests.
 */
#include "core/Operator.h"
#include "core/SqlError.h"
#include "members/CardState.h"
#include "members/Guards.h"
#include "members/MemberDeletion.h"
#include "members/MemberList.h"
#include "members/PhoneExport.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace
{

// The fixture owns the database and is built afresh inside a test, so ids and row counts from one
// test or data row cannot leak into the next.
struct ListHome {
    TestHome home;
    // The database must exist before it can be opened. Operator a is one under whom deletions go
    // through; the level 1 case logs in over him to get the refusal.
    ListHome()
    {
        home.createDatabase();
        home.open();
        logInAs(QStringLiteral("a"));
    }
    // Inserts a member with no balance and no vouchers, who can therefore be deleted unless a test
    // adds an obstacle. Without a card number the name is used, so addMember("today") stores today
    // in both columns. A default validUntil is bound as null, which is a different case from an
    // empty text.
    int addMember(const QString& name, const QString& cardNo = {}, const QVariant& validUntil = {},
                  int state = 0, int cardState = 0)
    {
        home.exec(QStringLiteral("insert into hy (cardno, mingcheng, mm, cardkindno, ye, DaiJQ, "
                                 "yxriqi, state, sfyinchang, temppid, dianhua) "
                                 "values (?, ?, 'secret', 1, 0, 0, ?, ?, ?, 0, '')"),
                  {cardNo.isEmpty() ? name : cardNo, name, validUntil, state, cardState});
        // The highest id is the new row as long as ids rise, so it is read straight after the
        // insert.
        return home.value(QStringLiteral("select max(id) from hy")).toInt();
    }
    // Reads one number from the first column, so the tests use it for a single card state as well
    // as for row counts.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return home.value(sql, binds).toInt();
    }
    // Every row the deletion could touch, as one fingerprint.
    QString snapshot()
    {
        // Builds three row counts joined by slashes: one member, one recharge row and no log line
        // give 1/1/0. A row added or removed shows up here; a changed value inside a row does not.
        QStringList parts;
        for (const char* table : {"hy", "hychongmoney", "record"})
            parts << QString::number(
                count(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)));
        return parts.join(QLatin1Char('/'));
    }
    // Runs the statement the product builds and keeps the order in which the rows arrive. The
    // callers compare whole lists, so a changed sort order fails them just as a missing name does.
    QStringList listed(members::StateFilter filter)
    {
        const grid::Statement query = members::memberListQuery(filter, home.clock.today());
        QSqlQuery rows = core::runQuery(home.dm().database(), query.sql, query.binds);
        QStringList names;
        while (rows.next())
            names << rows.value(QStringLiteral("mingcheng")).toString();
        return names;
    }
};

} // namespace

class TestMemberList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after each test function and after each of its data rows, so an operator
    // logged in for one case is gone before the next one begins.
    void cleanup() { clearCurrentOperator(); }

    // The filter travels as an int and is cast back in filterTable. The expected names stand in
    // the order in which filterTable inserts them.
    void filterTable_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("names");
        // Today is 2026-12-18 by the test clock.
        const QStringList all{"never",   "today",    "tomorrow", "yesterday",
                              "stopped", "refunded", "empty"};
        QTest::newRow("所有") << int(members::StateFilter::All) << all;
        // Valid looks at the date alone: the stopped and the refunded card stay in this list, and
        // each also has a filter of its own below. Only yesterday drops out, while no date and an
        // empty date both count as valid.
        QTest::newRow("有效") << int(members::StateFilter::Valid)
                              << QStringList{"never",   "today",    "tomorrow",
                                             "stopped", "refunded", "empty"};
        QTest::newRow("失效") << int(members::StateFilter::Expired) << QStringList{"yesterday"};
        QTest::newRow("退卡") << int(members::StateFilter::Refunded) << QStringList{"refunded"};
        QTest::newRow("停用") << int(members::StateFilter::Stopped) << QStringList{"stopped"};
    }
    void filterTable()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, names);
        ListHome f;
        f.addMember(QStringLiteral("never"));
        f.addMember(QStringLiteral("today"), {}, QStringLiteral("2026-12-18"));
        f.addMember(QStringLiteral("tomorrow"), {}, QStringLiteral("2026-12-19"));
        // The late hour makes no difference. 2026-12-17 23:59:59 still lies before 2026-12-18 and
        // is expired, while the row dated 2026-12-18 stays valid through its last day.
        f.addMember(QStringLiteral("yesterday"), {}, QStringLiteral("2026-12-17 23:59:59"));
        f.addMember(QStringLiteral("stopped"), {}, {}, 0, members::cardStopped);
        f.addMember(QStringLiteral("refunded"), {}, {}, 0, members::cardRefunded);
        // An empty text is not null in SQL and compares as smaller than a date, so a bare date
        // comparison would call this member expired. He is expected among the valid ones.
        f.addMember(QStringLiteral("empty"), {}, QStringLiteral(""));
        // State 2 appears in none of the expected lists, not even under 所有, so this row shows that
        // the query leaves such members out whatever the filter.
        f.addMember(QStringLiteral("temporary"), {}, {}, 2);
        QCOMPARE(f.listed(members::StateFilter(filter)), names);
    }

    // Walks through the filters by number, which relies on their values running from 0 in step
    // with stateFilterNames. A newly named filter is covered without a change here.
    void listNeverSelectsThePassword()
    {
        ListHome f;
        f.addMember(QStringLiteral("张三"));
        for (int filter = 0; filter < members::stateFilterNames().size(); ++filter) {
            const grid::Statement query =
                members::memberListQuery(members::StateFilter(filter), f.home.clock.today());
            QSqlQuery rows = core::runQuery(f.home.dm().database(), query.sql, query.binds);
            // The column names come from the query itself, so they can be checked without stepping
            // to a row.
            const QSqlRecord record = rows.record();
            for (int i = 0; i < record.count(); ++i) {
                // compare returns 0 for equal texts, so a nonzero result, meaning a different
                // name, is what passes. Case is ignored because SQL column names ignore it too.
                QVERIFY2(record.fieldName(i).compare(QLatin1String("mm"), Qt::CaseInsensitive),
                         qPrintable(query.sql));
                QVERIFY(!record.fieldName(i).startsWith(QLatin1String("qt")));
            }
            // A star would bring in the password column and any column added to the table later,
            // so the query has to name its columns.
            QVERIFY(!query.sql.contains(QLatin1Char('*')));
        }
    }

    // Each setup is SQL in which :m stands for the member's id, except for the marker qx1. Each
    // row sets up one obstacle, and the last one sets up two to pin the order of the checks.
    void deletionChecksInOrder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("operator level 1") << "qx1"
                                          << "您没有对数据进行删除的权限";
        // The smallest positive amount already blocks. Rounding to two decimals before the
        // comparison would turn 0.0001 into 0 and let the member go.
        QTest::newRow("balance") << "update hy set ye = 0.0001 where id = :m"
                                 << "卡员余额大于0，不能删除";
        QTest::newRow("vouchers") << "update hy set DaiJQ = 5 where id = :m"
                                  << "代金额余额大于0，不能删除";
        QTest::newRow("paid a transfer")
            << "insert into changehymoney (fkhbh, tkhbh, jine) values (:m, 999, 1)"
            << "该客户曾经有过转账，不能删除";
        // A transfer has two sides, fkhbh and tkhbh, and the member may stand on either. The
        // number 999 merely has to differ from his id, so that just one side points at him.
        QTest::newRow("only received a transfer")
            << "insert into changehymoney (fkhbh, tkhbh, jine) values (999, :m, 1)"
            << "该客户曾经有过转账，不能删除";
        QTest::newRow("gift exchange") << "insert into dhsp (hybianhao) values (:m)"
                                       << "该客户曾经兑换过赠品，不能删除";
        QTest::newRow("sale") << "insert into xs (hybianhao) values (:m)"
                              << "该客户曾经购买过商品，不能删除";
        QTest::newRow("points gift") << "insert into addjf (hybianhao) values (:m)"
                                     << "该客户在增加积分中有记录，不能删除";
        QTest::newRow("package recharge only")
            << "insert into hychongmoney (hybianhao, shuoming) values (:m, '套餐充值')"
            << "该会员对充值卡进行过充值，不能删除";
        // The remark is null here. In SQL a null is neither equal nor unequal to a text, so a
        // plain comparison with the permitted remarks would pass over this row and let the
        // deletion through.
        QTest::newRow("recharge without a remark")
            << "insert into hychongmoney (hybianhao) values (:m)"
            << "该会员对充值卡进行过充值，不能删除";
        // The bill is marked on the member's own row: a temppid other than 0 holds him.
        QTest::newRow("open front-desk bill") << "update hy set temppid = 7 where id = :m"
                                              << "该会员有未结账单，不能删除";
        // The earlier check speaks first when two fail.
        QTest::newRow("balance before transfer")
            << "update hy set ye = 10 where id = :m; "
               "insert into changehymoney (fkhbh, tkhbh) values (:m, 999)"
            << "卡员余额大于0，不能删除";
    }
    void deletionChecksInOrder()
    {
        QFETCH(QString, setup);
        QFETCH(QString, refusal);
        ListHome f;
        const int member = f.addMember(QStringLiteral("张三"));
        // Every case starts with an opening row, which does not block a deletion by itself. The
        // refusal must therefore come from the setup, and a deletion that began before its checks
        // would show as a missing recharge row.
        f.home.exec(QStringLiteral("insert into hychongmoney (hybianhao, shuoming, czmoney) "
                                   "values (?, '会员期初金额', 10)"),
                    {member});
        // The marker qx1 logs in operator 1 instead of running SQL. Other setups are split at the
        // semicolons and run one by one, with :m replaced by the id: for member 1, "where id = :m"
        // becomes "where id = 1".
        if (setup == QLatin1String("qx1"))
            logInAs(QStringLiteral("1"));
        else
            for (const QString& sql : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                f.home.exec(QString(sql).replace(QStringLiteral(":m"), QString::number(member)));
        // Taken after the setup, so the rows it added belong to the state that must survive.
        const QString before = f.snapshot();

        QCOMPARE(members::checkMemberDeletion(f.home.dm(), member).message(), refusal);
        // The deletion is called although the check has just said no. It has to refuse on its own,
        // with the same message, because a caller may skip the check or the data may change after
        // it.
        const core::Outcome deleted = members::deleteMember(f.home.dm(), member);
        QVERIFY(deleted.isRefused());
        QCOMPARE(deleted.message(), refusal);
        QCOMPARE(f.snapshot(), before);
    }

    void deletionTakesOpeningAndRefundRows()
    {
        ListHome f;
        const int member = f.addMember(QStringLiteral("张三"));
        // A second member with an opening row of his own shows that both deletes are tied to one
        // id.
        const int other = f.addMember(QStringLiteral("李四"));
        // These two remarks mark rows that do not hold a member and that go away with him. A
        // different remark blocks, as the recharge cases above show.
        for (const char* remark : {"会员期初金额", "会员退卡"})
            f.home.exec(
                QStringLiteral("insert into hychongmoney (hybianhao, shuoming) values (?, ?)"),
                {member, QString::fromUtf8(remark)});
        f.home.exec(QStringLiteral("insert into hychongmoney (hybianhao, shuoming) "
                                   "values (?, '会员期初金额')"),
                    {other});
        // A negative balance is a debt, not a balance: it does not hold the member.
        f.home.exec(QStringLiteral("update hy set ye = -5 where id = ?"), {member});
        // Counted just before the two calls, so the comparison below allows exactly one new log
        // line for the check and the deletion together.
        const int logLines = f.count(QStringLiteral("select count(*) from record"));

        QVERIFY(members::checkMemberDeletion(f.home.dm(), member));
        QVERIFY(members::deleteMember(f.home.dm(), member));
        QCOMPARE(f.count(QStringLiteral("select count(*) from hy where id = ?"), {member}), 0);
        QCOMPARE(f.count(QStringLiteral("select count(*) from hychongmoney where hybianhao = ?"),
                         {member}),
                 0);
        QCOMPARE(f.count(QStringLiteral("select count(*) from hy where id = ?"), {other}), 1);
        QCOMPARE(f.count(QStringLiteral("select count(*) from hychongmoney where hybianhao = ?"),
                         {other}),
                 1);
        QCOMPARE(f.count(QStringLiteral("select count(*) from record")), logLines + 1);
        // The log names the member by his name, since his row can no longer be looked up by id.
        QCOMPARE(f.count(QStringLiteral("select count(*) from record where content = ?"),
                         {QStringLiteral("删除会员卡：张三")}),
                 1);
    }

    void failedDeletionRollsBack()
    {
        ListHome f;
        const int member = f.addMember(QStringLiteral("张三"));
        f.home.exec(QStringLiteral("insert into hychongmoney (hybianhao, shuoming) "
                                   "values (?, '会员期初金额')"),
                    {member});
        // In SQLite, raise(abort) undoes only the statement that hit the trigger and leaves the
        // transaction open. Whatever deleteMember did before reaching hy has to be rolled back by
        // its own code.
        f.home.exec(QStringLiteral("create trigger no_delete before delete on hy "
                                   "begin select raise(abort, 'kept'); end"));
        const QString before = f.snapshot();
        const core::Outcome deleted = members::deleteMember(f.home.dm(), member);
        // Failed is not the same as refused: no rule spoke against the deletion, the database did.
        // The message is the general one and does not carry the trigger's text.
        QVERIFY(deleted.isFailed());
        QCOMPARE(deleted.message(), QStringLiteral("删除失败"));
        // With the recharge row back and no log line added, the three counts match the earlier
        // ones.
        QCOMPARE(f.snapshot(), before);
    }

    void stopAndStartNameTheMemberById()
    {
        ListHome f;
        const int member = f.addMember(QStringLiteral("张三"), QStringLiteral("8001"));
        // Both members carry card number 8001, so an update by card number would change the two of
        // them at once.
        const int twin = f.addMember(QStringLiteral("李四"), QStringLiteral("8001"));
        auto state = [&](int id) {
            return f.count(QStringLiteral("select sfyinchang from hy where id = ?"), {id});
        };
        QVERIFY(members::stopCard(f.home.dm(), member));
        QCOMPARE(state(member), int(members::cardStopped));
        QCOMPARE(state(twin), int(members::cardNormal));

        // The twin is now stopped as well. Starting by card number would wake him too, and the
        // check below expects him to stay at 2.
        f.home.exec(QStringLiteral("update hy set sfyinchang = 2 where id = ?"), {twin});
        QVERIFY(members::startCard(f.home.dm(), member));
        QCOMPARE(state(member), int(members::cardNormal));
        QCOMPARE(state(twin), int(members::cardStopped));

        // Only a stopped card starts: a refunded one stays refunded.
        f.home.exec(QStringLiteral("update hy set sfyinchang = 3 where id = ?"), {member});
        const core::Outcome started = members::startCard(f.home.dm(), member);
        QVERIFY(started.isRefused());
        QCOMPARE(state(member), int(members::cardRefunded));
    }

    // The first column picks the call, true for stopCard and false for startCard. The state
    // afterwards equals the state written meanwhile in each row, because a refusal must change
    // nothing.
    void stateChangedAfterTheQuestionRefuses_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<int>("stateMeanwhile"); // -1: the member was deleted
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("stateAfter");
        QTest::newRow("stop a card refunded meanwhile")
            << true << int(members::cardRefunded) << QStringLiteral("该会员已退卡，不能进行操作")
            << int(members::cardRefunded);
        QTest::newRow("stop a card stopped meanwhile")
            << true << int(members::cardStopped) << QStringLiteral("该会员卡暂停使用，不能进行操作")
            << int(members::cardStopped);
        QTest::newRow("stop a member deleted meanwhile")
            << true << -1 << QStringLiteral("没有找到该会员，不能进行操作") << -1;
        QTest::newRow("start a card refunded meanwhile")
            << false << int(members::cardRefunded) << QStringLiteral("该会员已退卡，不能进行操作")
            << int(members::cardRefunded);
        QTest::newRow("start a card started meanwhile")
            << false << int(members::cardNormal) << QStringLiteral("该会员卡未停用")
            << int(members::cardNormal);
    }

    void stateChangedAfterTheQuestionRefuses()
    {
        QFETCH(bool, stop);
        QFETCH(int, stateMeanwhile);
        QFETCH(QString, refusal);
        QFETCH(int, stateAfter);
        ListHome f;
        // The member begins in the state from which the call would succeed: normal before a stop,
        // stopped before a start. The refusal can then only come from the change made in between.
        const int member = f.addMember(QStringLiteral("张三"), {}, {}, 0,
                                       stop ? members::cardNormal : members::cardStopped);
        if (stateMeanwhile < 0)
            f.home.exec(QStringLiteral("delete from hy where id = ?"), {member});
        else
            f.home.exec(QStringLiteral("update hy set sfyinchang = ? where id = ?"),
                        {stateMeanwhile, member});
        // The call receives just the id and not the state the user saw, so it has to read the
        // card's present state for itself.
        const core::Outcome outcome =
            stop ? members::stopCard(f.home.dm(), member) : members::startCard(f.home.dm(), member);
        QVERIFY(outcome.isRefused());
        QCOMPARE(outcome.message(), refusal);
        // Works because the home holds a single member. With his row gone, max over no rows is
        // null and coalesce turns it into -1, the value the deleted case expects.
        QCOMPARE(f.count(QStringLiteral("select coalesce(max(sfyinchang), -1) from hy")),
                 stateAfter);
    }

    // Writes the list twice to the same path, first with phones and then with none, to show that
    // old contents do not survive.
    void phoneListReplacesTheFile()
    {
        ListHome f;
        QVERIFY(f.home.dm().home() == f.home.path());
        const QString path = members::phoneListPath(f.home.path());
        // Of the four entries, the empty one and the one made of blanks are dropped, leaving two
        // lines. The last line ends with a line feed as well.
        core::Result<QString> written = members::writePhoneList(
            f.home.path(), members::nonEmptyPhones({"13800000001", "", "  ", "13900000002"}));
        QVERIFY(written);
        QCOMPARE(written.value(), path);
        QFile file(path);
        // Opened without text mode, so the bytes are compared as they are and a carriage return
        // would fail the test.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("13800000001\n13900000002\n"));
        file.close();

        // An export without phones still succeeds and leaves a file of zero bytes. If the write
        // were skipped, the two earlier numbers would still be there.
        written = members::writePhoneList(f.home.path(), members::nonEmptyPhones({"", ""}));
        QVERIFY(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray());
    }

    // An empty text means the pick is allowed. The number 3 stands for an open bill and 0 for
    // none; the same 3 is refused at the front desk and accepted for points records.
    void frontDeskPickerRefusesAnOpenBill()
    {
        using members::PickMode;
        QCOMPARE(members::pickRefusal(PickMode::FrontDesk, 3),
                 QStringLiteral("请选择没有在消费的会员"));
        QVERIFY(members::pickRefusal(PickMode::FrontDesk, 0).isEmpty());
        QVERIFY(members::pickRefusal(PickMode::PointsRecords, 3).isEmpty());
    }
};

// Runs with a core application and no GUI, so a test that needs a widget belongs in another
// program. The moc include below is needed because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestMemberList)
#include "test_member_list.moc"
