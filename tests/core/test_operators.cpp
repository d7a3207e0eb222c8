/*
 * Tests the operators' data layer without forms: turning sets of rights into the stored string and
 * back, loading the tree of rights from the pass table, and adding, modifying and deleting rows of
 * log. The tests that need data build an OperatorHome, a database with an administrator and one
 * clerk. The changes are one table of cases run by one method, which looks at the outcome first,
 * then at the number of rows, then at the fields stored. Two more tests make sure that a refused
 * or failed change leaves the rows as they were.
 */
#include "core/Login.h"
#include "core/Operator.h"
#include "core/OperatorRights.h"
#include "core/Operators.h"
#include "core/PasswordHash.h"
#include "core/RightsCatalogue.h"
#include "support/TestHome.h"

#include <QtTest>

using namespace operators;

namespace
{
// An operator who holds the operator setup right at whatever level is asked for. The id is 1 each
// time, even for level "0", so a refusal to touch the administrator must follow from qx and not
// from the id.
Tlog actorOfLevel(const QString& qx)
{
    Tlog op;
    op.id = 1;
    op.name = QStringLiteral("actor");
    op.qx = qx;
    op.qxext = Tlog::paddedRights({}, true);
    // Right n is index n - 1. The padding above comes first because it makes the string long
    // enough to be written at that index.
    op.qxext[rights::OperatorSetup - 1] = QLatin1Char('1');
    return op;
}

QSet<int> catalogueNumbers()
{
    QSet<int> all;
    for (const rights::Right& right : rights::catalogue())
        all.insert(right.number);
    return all;
}

// The administrator (id 1, empty password) and one clerk (id 2) as a fresh
// shop holds them.
struct OperatorHome {
    // Declared before the hash; both are ready when the constructor body runs, which needs the
    // database open before it inserts the clerk.
    TestHome home;
    // Kept as a member so that a test can compare the stored password with exactly this value
    // later.
    QString clerkHash = login::hashPassword(QStringLiteral("old"));
    OperatorHome()
    {
        home.createDatabase();
        home.open();
        // The clerk's rights are the single character "1", that is right 1 and nothing else,
        // stored unpadded as in an older row.
        home.exec(QStringLiteral("insert into log (id, name, password, memo, qx, qxext) "
                                 "values (2, 'Clerk', ?, '', '0', '1')"),
                  {clerkHash});
    }
    QSqlDatabase db() { return home.dm().database(); }
    // The column name is pasted into the SQL text because a name cannot be bound as a parameter;
    // pass literals only. The id is bound.
    QVariant field(const QString& column, int id)
    {
        return home.value(QStringLiteral("select %1 from log where id = ?").arg(column), {id});
    }
};
} // namespace

class TestOperators : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rightsStringHasAOneAtEveryGrantedRight_data()
    {
        QTest::addColumn<QList<int>>("granted");
        QTest::newRow("nothing") << QList<int>{};
        QTest::newRow("rights 1 and 41") << QList<int>{1, 41};
        QTest::newRow("first and last place") << QList<int>{1, 244};
        // The string has places 1 to 244, so 0, 245 and -3 must be dropped without an error while
        // 7 is still set.
        QTest::newRow("outside the string ignored") << QList<int>{0, 245, -3, 7};
    }
    void rightsStringHasAOneAtEveryGrantedRight()
    {
        QFETCH(QList<int>, granted);
        const QString text = rightsString(QSet<int>(granted.begin(), granted.end()));
        QCOMPARE(text.size(), Tlog::rightsLength);
        // Places count from 1 and the string from 0. Numbers outside the string are never asked
        // for here, so ignoring them passes.
        for (int place = 1; place <= text.size(); ++place)
            QCOMPARE(text.at(place - 1) == QLatin1Char('1'), granted.contains(place));
        // Reading the string back and writing it again must give the same text, so the two
        // functions are inverse for a full-length string.
        QCOMPARE(rightsString(grantedRights(text)), text);
    }

    void shortStoredStringReadsAsPadded()
    {
        // The ones stand at index 1, 4 and 29, which are rights 2, 5 and 30.
        const QString thirty = QStringLiteral("010010000000000000000000000001");
        QCOMPARE(thirty.size(), 30);
        QCOMPARE(grantedRights(thirty), (QSet<int>{2, 5, 30}));
        // Writing back yields the full length: the 30 characters unchanged and 214 zeros after
        // them.
        QCOMPARE(rightsString(grantedRights(thirty)), thirty + QString(214, QLatin1Char('0')));
    }

    void treeHoldsTheCatalogueByGroup()
    {
        OperatorHome f;
        // A fresh pass table must be readable in both orders, with the groups ahead of their
        // rights in each.
        for (CatalogueOrder order : {CatalogueOrder::ByGroup, CatalogueOrder::ById}) {
            const RightsTree tree = loadRightsTree(f.db(), order);
            QVERIFY(!tree.brokenOrder);
            QCOMPARE(tree.groups.size(), rights::groups().size());
            // Has to come before the loop below: it proves that each right in the tree is
            // catalogued, and the loop dereferences the catalogue entry without asking.
            QCOMPARE(allRights(tree), catalogueNumbers());
            for (const RightsGroup& group : tree.groups)
                for (const RightNode& right : group.rights)
                    QCOMPARE(rights::byNumber(right.compass)->group, group.name);
        }
    }

    // A right whose group is missing stops the building there; what came
    // before it stays.
    void orphanRightStopsTheTree()
    {
        OperatorHome f;
        // No row has the id 999, so the new right has no parent to hang on.
        f.home.exec(QStringLiteral("insert into pass (id, pid, name, compass) "
                                   "values (1000, 999, '孤立权限', 42)"));
        const RightsTree byGroup = loadRightsTree(f.db(), CatalogueOrder::ByGroup);
        QVERIFY(byGroup.brokenOrder);
        // The orphan is read last in this order, so the whole catalogue is already in the tree
        // when building stops.
        QCOMPARE(allRights(byGroup), catalogueNumbers());

        // Read by id, a right listed before its group is an orphan too.
        f.home.exec(QStringLiteral("delete from pass where id = 1000"));
        // Negating the id moves this right ahead of all positive ids, its own group included: an
        // id of 12 would become -12.
        f.home.exec(QStringLiteral("update pass set id = 0 - id where compass = 3"));
        const RightsTree byId = loadRightsTree(f.db(), CatalogueOrder::ById);
        QVERIFY(byId.brokenOrder);
        // The orphan is now the first row read, so nothing came before it that could stay.
        QVERIFY(byId.groups.isEmpty());
        // The group order does not depend on the changed id, so the same data still loads whole.
        QVERIFY(!loadRightsTree(f.db(), CatalogueOrder::ByGroup).brokenOrder);
    }

    void changes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("actorQx");
        QTest::addColumn<int>("target"); // 1 administrator, 2 clerk, 0 a new row
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("refusal");
        // Empty when there is no row to look at afterwards, because the add was refused or the row
        // was deleted; the test then stops after counting.
        QTest::addColumn<QString>("storedQx");
        // typed in another case, must match the stored password; "keep" when
        // it must be the stored value as before, "" when it must be empty
        QTest::addColumn<QString>("accepts");
        // The rows in log after the action. OperatorHome starts with 2, so an add gives 3 and a
        // delete 1.
        QTest::addColumn<int>("operators");

        // The actor's level has no part in the add cases, as addOperator takes no actor.
        QTest::newRow("add a new name at level 1") << "add"
                                                   << "a" << 0 << "wang"
                                                   << "Secret" << 1 << ""
                                                   << "1"
                                                   << "sECRET" << 3;
        QTest::newRow("add an empty password stays empty") << "add"
                                                           << "a" << 0 << "li"
                                                           << "" << 0 << ""
                                                           << "0"
                                                           << "" << 3;
        QTest::newRow("add a taken name in other case") << "add"
                                                        << "a" << 0 << "CLERK"
                                                        << "x" << 0 << duplicateName << ""
                                                        << "" << 2;
        // A single blank counts as no name at all.
        QTest::newRow("add an empty name") << "add"
                                           << "a" << 0 << " "
                                           << "x" << 0 << emptyName << ""
                                           << "" << 2;
        QTest::newRow("modify to another's name in other case") << "modify"
                                                                << "a" << 2 << "ADMIN"
                                                                << "" << 0 << duplicateName << "0"
                                                                << "keep" << 2;
        // The row must not be found as a duplicate of itself. The name check at the end of the
        // test also proves that the new spelling is stored.
        QTest::newRow("modify keeps own name in other case") << "modify"
                                                             << "a" << 2 << "CLERK"
                                                             << "" << 0 << ""
                                                             << "0"
                                                             << "keep" << 2;
        // When modifying, an empty box means no change, while for an add it means an empty
        // password. The actor is not an administrator here, which is enough for a clerk's row.
        QTest::newRow("modify with an empty box keeps the hash") << "modify"
                                                                 << "0" << 2 << "Clerk"
                                                                 << "" << 1 << ""
                                                                 << "1"
                                                                 << "keep" << 2;
        QTest::newRow("modify sets a new password") << "modify"
                                                    << "a" << 2 << "Clerk"
                                                    << "New" << 0 << ""
                                                    << "0"
                                                    << "nEW" << 2;
        QTest::newRow("clerk may not modify the administrator")
            << "modify"
            << "0" << 1 << "boss"
            << "mine" << 0 << administratorOnly << "a"
            << "keep" << 2;
        // Level 1 is passed in but qx must stay "a": the level of the administrator's row cannot
        // be changed, even by himself.
        QTest::newRow("administrator modifies himself and stays one") << "modify"
                                                                      << "a" << 1 << "admin"
                                                                      << "Top" << 1 << ""
                                                                      << "a"
                                                                      << "tOP" << 2;
        QTest::newRow("delete the clerk") << "delete"
                                          << "a" << 2 << ""
                                          << "" << 0 << ""
                                          << ""
                                          << "" << 1;
        QTest::newRow("level 1 deletes nothing") << "delete"
                                                 << "1" << 2 << ""
                                                 << "" << 0 << noDeleteRight << "0"
                                                 << "keep" << 2;
        // The actor is an administrator, so the refusal protects the target row and is not a
        // matter of missing rights.
        QTest::newRow("the administrator is never deleted") << "delete"
                                                            << "a" << 1 << ""
                                                            << "" << 0 << administratorKept << "a"
                                                            << "keep" << 2;
    }
    void changes()
    {
        QFETCH(QString, action);
        QFETCH(QString, actorQx);
        QFETCH(int, target);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, level);
        QFETCH(QString, refusal);
        QFETCH(QString, storedQx);
        QFETCH(QString, accepts);
        QFETCH(int, operators);

        OperatorHome f;
        // Read before the change, for the "keep" cases. A new row has no earlier value.
        const QString before = target ? f.field(QStringLiteral("password"), target).toString() : "";
        // All cases grant the front desk right alone, so one expected set serves all of them but
        // the administrator.
        const OperatorInput input{
            name, password, QStringLiteral("备注"), level, {rights::FrontDesk}};
        const Tlog actor = actorOfLevel(actorQx);
        core::Outcome outcome = core::Outcome::ok();
        // For an add this is replaced below by the id of the new row, so the field checks can
        // treat all three actions alike.
        int id = target;
        if (action == QLatin1String("add")) {
            const core::Result<int> added = addOperator(f.db(), input);
            outcome = added.outcome();
            // The value may be taken only from a successful result; a refused add leaves 0, and
            // its empty storedQx ends the test before the id is used.
            id = added ? added.value() : 0;
        } else if (action == QLatin1String("modify")) {
            outcome = modifyOperator(f.db(), actor, target, input);
        } else {
            outcome = deleteOperator(f.db(), actor, target);
        }

        QCOMPARE(outcome.message(), refusal);
        QCOMPARE(outcome.isOk(), refusal.isEmpty());
        // Counted for refusals too, so a refused add that still inserted a row, or a refused
        // delete that removed one, is found.
        QCOMPARE(f.home.value(QStringLiteral("select count(*) from log")).toInt(), operators);
        if (storedQx.isEmpty())
            return;
        QCOMPARE(f.field(QStringLiteral("qx"), id).toString(), storedQx);
        const QString stored = f.field(QStringLiteral("password"), id).toString();
        if (accepts == QLatin1String("keep")) {
            QCOMPARE(stored, before);
        } else if (accepts.isEmpty()) {
            QCOMPARE(stored, QString());
            // The comparison above treats null and empty text as equal, so this second check is
            // what tells a stored '' from NULL.
            QVERIFY(!f.field(QStringLiteral("password"), id).isNull());
        } else {
            QVERIFY(passwords::isHash(stored));
            QVERIFY(login::passwordMatches(stored, accepts));
            QVERIFY(login::passwordMatches(stored, accepts.toUpper()));
            // One character more must fail, which shows that the match is not made on a prefix.
            QVERIFY(!login::passwordMatches(stored, accepts + QLatin1Char('x')));
        }
        // After a refusal the row keeps its old name and rights, so the comparisons with the input
        // below would not hold.
        if (!outcome)
            return;
        const QString rightsStored = f.field(QStringLiteral("qxext"), id).toString();
        QCOMPARE(rightsStored.size(), Tlog::rightsLength);
        // The administrator is stored with the whole catalogue, whatever rights the input carried.
        const QSet<int> expected =
            storedQx == QLatin1String("a") ? catalogueNumbers() : QSet<int>{rights::FrontDesk};
        QCOMPARE(grantedRights(rightsStored), expected);
        QCOMPARE(f.field(QStringLiteral("name"), id).toString(), name);
    }

    void refusedChangeWritesNothing()
    {
        OperatorHome f;
        const QString before = f.field(QStringLiteral("qxext"), 2).toString();
        // Differs from the clerk's row in name, password, level and rights, so that any field
        // written ahead of the duplicate check would show.
        const OperatorInput taken{QStringLiteral("admin"), QStringLiteral("pw"), {}, 1, {1, 2}};
        QVERIFY(modifyOperator(f.db(), actorOfLevel(QStringLiteral("a")), 2, taken).isRefused());
        QCOMPARE(f.field(QStringLiteral("name"), 2).toString(), QStringLiteral("Clerk"));
        QCOMPARE(f.field(QStringLiteral("qxext"), 2).toString(), before);
        QCOMPARE(f.field(QStringLiteral("password"), 2).toString(), f.clerkHash);
    }

    void failedDeleteRollsBack()
    {
        OperatorHome f;
        // The trigger makes SQLite abort the delete itself. An administrator removing a clerk
        // passes all the rules, so the error arises only at the database.
        f.home.exec(QStringLiteral("create trigger no_delete before delete on log "
                                   "begin select raise(abort, 'planted'); end"));
        const core::Outcome deleted = deleteOperator(f.db(), actorOfLevel(QStringLiteral("a")), 2);
        // Failed is not the same as refused: the database gave an error, and its text is found in
        // detail().
        QVERIFY(deleted.isFailed());
        QVERIFY(deleted.detail().contains(QStringLiteral("planted")));
        QCOMPARE(f.home.value(QStringLiteral("select count(*) from log")).toInt(), 2);
        // The connection is usable again at once.
        f.home.exec(QStringLiteral("drop trigger no_delete"));
        // Goes through only if the first attempt left neither an open transaction nor a half-done
        // delete behind.
        QVERIFY(deleteOperator(f.db(), actorOfLevel(QStringLiteral("a")), 2).isOk());
    }

    void levelReadsAsANumber_data()
    {
        QTest::addColumn<QString>("qx");
        QTest::addColumn<int>("level");
        QTest::newRow("may delete") << "0" << 0;
        QTest::newRow("may not delete") << "1" << 1;
        // Text that is no number reads as 0, the level that may delete. This agrees with the
        // delete check, where just "1" refuses.
        QTest::newRow("no number") << "x" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void levelReadsAsANumber()
    {
        QFETCH(QString, qx);
        QFETCH(int, level);
        OperatorRow row;
        row.qx = qx;
        QCOMPARE(row.level(), level);
    }
};

QTEST_GUILESS_MAIN(TestOperators)
#include "test_operators.moc"
