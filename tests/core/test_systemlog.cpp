/*
 * Checks that a log line lands in the record table under the current operator and with the date of
 * the program's clock, and that it shares the fate of the transaction around it. The operator is
 * state of the whole process, set by a case and cleared after it, so the case with nobody logged
 * in does not depend on the order of the others.
 */
#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Transaction.h"
#include "support/TestHome.h"

#include <QtTest>

class TestSystemLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls cleanup() after each test function, a failed one included.
    void cleanup() { clearCurrentOperator(); }

    void lineForTheOperatorDatedByTheClock()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        Tlog op;
        op.id = 3;
        // Both kinds of quote stand in the name and in the content below; a statement pasted
        // together from them would break or store something else.
        op.name = QStringLiteral("O'Neil \"小李\"");
        setCurrentOperator(op);
        // Before eight in the morning SQL's own date would still be yesterday's in UTC.
        home.clock.set(QDateTime(QDate(2024, 3, 5), QTime(7, 30)));
        const QString content = QStringLiteral("新增了商品信息：Tom's \"洗剪吹\"");
        home.dm().WriteLog(systemlog::basicOperation, content);

        QSqlQuery line = home.dm().OpenTempQuery(
            QStringLiteral("select zybh, zymc, content, leixing, riqi, bz1, bz2 from record"));
        QVERIFY(line.next());
        QCOMPARE(line.value(0).toInt(), 3);
        QCOMPARE(line.value(1).toString(), op.name);
        QCOMPARE(line.value(2).toString(), content);
        QCOMPARE(line.value(3).toString(), QStringLiteral("基本操作"));
        QCOMPARE(line.value(4).toString(), QStringLiteral("2024-03-05"));
        // toString() reads NULL and '' alike, so either is accepted for the two remark columns.
        QCOMPARE(line.value(5).toString(), QString());
        QCOMPARE(line.value(6).toString(), QString());
        QVERIFY(!line.next());
    }

    void lineInsideARolledBackChangeIsGone()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        setCurrentOperator(Tlog{1, QStringLiteral("admin"), QStringLiteral("a"), {}});
        {
            // The transaction leaves the inner braces without a commit and rolls back there.
            // WriteLog() therefore has to write within the open transaction, not in one of its
            // own, and the count below must come after the brace.
            core::Transaction tx(home.dm().database());
            home.dm().WriteLog(systemlog::businessOperation,
                               QStringLiteral("新增进货单：JH2612180001"));
        }
        QCOMPARE(home.value(QStringLiteral("select count(*) from record")).toInt(), 0);
    }

    void nobodyLoggedInWritesNothing()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // The error is reported by an exception; the count afterwards shows that no line without
        // an operator was left behind.
        QVERIFY_THROWS_EXCEPTION(
            core::SqlError, home.dm().WriteLog(systemlog::basicOperation, QStringLiteral("x")));
        QCOMPARE(home.value(QStringLiteral("select count(*) from record")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSystemLog)
#include "test_systemlog.moc"
