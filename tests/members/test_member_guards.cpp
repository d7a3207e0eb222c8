/*
 * Checks the guards that decide whether an operation may go on for a stored member. guards() runs
 * once per table row: it stores one member, puts all four guards to it and compares each verdict
 * and message with the row's list of refusals. The remaining tests cover the expiry comparison on
 * its own, a member id with no row, and a query that fails.
 */
#include "members/forms/MemberGuard.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QtTest>

using members::Guard;

namespace
{
const QString noCardKind = QStringLiteral("无卡会员不能进行该操作");
const QString stopped = QStringLiteral("该会员卡暂停使用，不能进行操作");
// The front desk words a stopped card differently; the refunded and expired texts are shared by
// the guards.
const QString stoppedAtDesk = QStringLiteral("该会员卡已经暂停使用");
const QString refunded = QStringLiteral("该会员已退卡，不能进行操作");
const QString expired = QStringLiteral("该会员卡已过有效期，不能进行操作");
} // namespace

class TestMemberGuards : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row is a stored member (NULLs as the database holds them) and the
    // four guards' answers on 2026-12-18: full, card-state, stop-and-refund,
    // front desk.
    void guards_data()
    {
        // The member columns are QVariant so that a row can carry a number, a text or NULL.
        QTest::addColumn<QVariant>("cardkindno");
        QTest::addColumn<QVariant>("sfyinchang");
        QTest::addColumn<QVariant>("yxriqi");
        QTest::addColumn<QStringList>("refusals");
        // An invalid QVariant is bound as NULL in the insert.
        const QVariant none;
        const QVariant kind(3);
        const QVariant normal(0);
        // An empty refusal stands for passing; guards() tests for it with isEmpty().
        const QString pass;
        QTest::newRow("normal member passes all")
            << kind << normal << QVariant("2027-01-31") << QStringList{pass, pass, pass, pass};
        // Only the full guard looks at the card kind, so the other three let this member through.
        QTest::newRow("no card kind")
            << QVariant(0) << normal << none << QStringList{noCardKind, pass, pass, pass};
        QTest::newRow("NULL card kind counts as none")
            << none << normal << none << QStringList{noCardKind, pass, pass, pass};
        QTest::newRow("stopped") << kind << QVariant(2) << none
                                 << QStringList{stopped, stopped, stopped, stoppedAtDesk};
        QTest::newRow("refunded") << kind << QVariant(3) << none
                                  << QStringList{refunded, refunded, refunded, refunded};
        // The stop-and-refund guard ignores the expiry date, hence its pass among three refusals.
        QTest::newRow("expired yesterday") << kind << normal << QVariant("2026-12-17")
                                           << QStringList{expired, expired, pass, expired};
        // The time must not matter: one second before midnight on the 17th is still the day before
        // the 18th.
        QTest::newRow("expired yesterday with a time of day")
            << kind << normal << QVariant("2026-12-17 23:59:59")
            << QStringList{expired, expired, pass, expired};
        QTest::newRow("expiring today is still valid")
            << kind << normal << QVariant("2026-12-18") << QStringList{pass, pass, pass, pass};
        QTest::newRow("NULL state is normal")
            << kind << none << QVariant("2026-12-18") << QStringList{pass, pass, pass, pass};
        QTest::newRow("NULL expiry never expires")
            << kind << normal << none << QStringList{pass, pass, pass, pass};
        QTest::newRow("empty expiry never expires")
            << kind << normal << QVariant("") << QStringList{pass, pass, pass, pass};
        // The state is checked before the date, and a refusal ends the check, so one message
        // appears and not two.
        QTest::newRow("stopped and expired: only stopped")
            << kind << QVariant(2) << QVariant("2020-01-01")
            << QStringList{stopped, stopped, stopped, stoppedAtDesk};
        // The full guard asks for the card kind before the state. It reports the missing kind,
        // while the others, which skip that question, report the stop.
        QTest::newRow("no card kind and stopped")
            << QVariant(0) << QVariant(2) << none
            << QStringList{noCardKind, stopped, stopped, stoppedAtDesk};
        QTest::newRow("refunded and expired: only refunded")
            << kind << QVariant(3) << QVariant("2020-01-01")
            << QStringList{refunded, refunded, refunded, refunded};
    }
    void guards()
    {
        QFETCH(QVariant, cardkindno);
        QFETCH(QVariant, sfyinchang);
        QFETCH(QVariant, yxriqi);
        QFETCH(QStringList, refusals);
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        home.exec(QStringLiteral("insert into hy (id, mingcheng, cardkindno, sfyinchang, yxriqi) "
                                 "values (1, '张三', ?, ?, ?)"),
                  {cardkindno, sfyinchang, yxriqi});
        // This order must match the order of the refusals in each row, as both lists are read with
        // the same index.
        const QList<Guard> guards = {Guard::Full, Guard::CardState, Guard::StopAndRefund,
                                     Guard::FrontDesk};
        for (int i = 0; i < guards.size(); ++i) {
            // Without clearing, the texts of earlier guards would still be in the list compared
            // below.
            messages.clear();
            const bool passed = members::passesGuard(home.dm(), 1, guards[i]);
            QCOMPARE(passed, refusals[i].isEmpty());
            // Comparing the whole list also catches a message shown on a pass, or a second one on
            // a refusal.
            QCOMPARE(messages.texts(),
                     refusals[i].isEmpty() ? QStringList() : QStringList{refusals[i]});
        }
    }

    void theDayAfterTheLastValidDayIsExpired()
    {
        // The first argument is the last valid day, the second the day asked about. With the 18th
        // as last day, the 18th is still valid and the 19th is expired; a null date has no end,
        // even 50 years on.
        const QDate last(2026, 12, 18);
        QVERIFY(!members::isExpired(last, last));
        QVERIFY(members::isExpired(last, last.addDays(1)));
        QVERIFY(!members::isExpired(QDate(), last.addYears(50)));
    }

    void aMemberThatIsGoneDoesNotPass()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        // The table is empty, so id 42 finds nothing. The guard must refuse and tell the user
        // once; the wording is left open here.
        QVERIFY(!members::passesGuard(home.dm(), 42, Guard::CardState));
        QCOMPARE(messages.shown().size(), 1);
    }

    // A row that cannot be read stops the operation as a failure, the
    // engine's text kept for the log.
    void anUnreadableRowFails()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        // Dropping the table makes the guard's query itself fail, unlike a query that merely finds
        // no row.
        home.exec(QStringLiteral("drop table hy"));
        const core::Outcome outcome = members::checkGuard(home.dm(), 1, Guard::Full);
        QVERIFY(outcome.isFailed());
        // The engine's text is recognised by the name of the dropped table, which avoids tying the
        // test to its exact wording.
        QVERIFY(outcome.detail().contains(QStringLiteral("hy")));
        QVERIFY(!members::passesGuard(home.dm(), 1, Guard::Full));
        // checkGuard and passesGuard have both run by now, yet only one message is expected, so
        // asking for the outcome alone must stay silent.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().severity, kit::Severity::Error);
    }
};

QTEST_MAIN(TestMemberGuards)
#include "test_member_guards.moc"
