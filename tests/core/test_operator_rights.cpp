/*
 * Checks the rules that decide what an operator may do, without a database: operators are built in
 * memory and made current with setCurrentOperator. Rights are read from a string in which right n
 * is character n, counted from 1, while deleting depends on the level in qx. Each rule comes in
 * two forms, one that returns an outcome and one that also shows the refusal, and the tests call
 * them in that order to tell them apart.
 */
#include "core/RightsCatalogue.h"
#include "core/forms/OperatorChecks.h"
#include "support/FakeMessenger.h"

#include <QtTest>

namespace
{
// The rights go through paddedRights as in a real login, so short test strings such as "1" still
// give a full string. Id and name are fillers that no test here compares.
Tlog operatorWith(const QString& qx, const QString& stored, bool columnExists = true)
{
    Tlog op;
    op.id = 7;
    op.name = QStringLiteral("小王");
    op.qx = qx;
    op.qxext = Tlog::paddedRights(stored, columnExists);
    return op;
}
} // namespace

class TestOperatorRights : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { clearCurrentOperator(); }

    void paddedRights_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("columnExists");
        QTest::addColumn<QString>("expected");
        const QString thirty = QStringLiteral("1").repeated(30);
        // 250 characters, six more than the full length; they must not be cut off.
        const QString long250 = QStringLiteral("10").repeated(125);
        QTest::newRow("30 characters padded to 244")
            << thirty << true << thirty + QString(214, QLatin1Char('0'));
        QTest::newRow("empty gives 244 zeros")
            << QString() << true << QString(244, QLatin1Char('0'));
        QTest::newRow("longer value kept whole") << long250 << true << long250;
        // Without the column the stored text is ignored, even though "111" is passed in.
        QTest::newRow("no qxext column gives 244 zeros")
            << QStringLiteral("111") << false << QString(244, QLatin1Char('0'));
    }
    void paddedRights()
    {
        QFETCH(QString, stored);
        QFETCH(bool, columnExists);
        QFETCH(QString, expected);
        QCOMPARE(Tlog::paddedRights(stored, columnExists), expected);
    }

    void rightsCheck_data()
    {
        QTest::addColumn<QString>("qx");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("allowed");
        // Right 5 sits at index 4. Its neighbours 4 and 6 are tested as well, to catch a count
        // that is off by one either way.
        QString only5(40, QLatin1Char('0'));
        only5[4] = QLatin1Char('1');
        // The rights string is empty, so the permission comes from the level alone.
        QTest::newRow("a is administrator, every right") << "a"
                                                         << "" << rights::ViewCostPrice << true;
        QTest::newRow("A is not administrator") << "A"
                                                << "" << rights::GoodsSetup << false;
        QTest::newRow("character 5 grants right 5")
            << "1" << only5 << rights::OperatorSetup << true;
        QTest::newRow("character 5 grants not right 4")
            << "1" << only5 << rights::CheckoutMethodSetup << false;
        QTest::newRow("character 5 grants not right 6")
            << "0" << only5 << rights::CommissionSetup << false;
        // Thirty ones are padded with zeros, so place 41 reads "0".
        QTest::newRow("right 41 beyond a 30-character string")
            << "0" << QStringLiteral("1").repeated(30) << rights::ViewCostPrice << false;
        QTest::newRow("right 41 granted at position 41")
            << "0" << QString(40, QLatin1Char('0')) + QLatin1Char('1') << rights::ViewCostPrice
            << true;
        QTest::newRow("any other character denies")
            << "0" << QStringLiteral("x") << rights::GoodsSetup << false;
        // Right 0 would mean index -1; it must be denied before the string is read.
        QTest::newRow("right 0 is never granted") << "0" << QStringLiteral("1111") << 0 << false;
    }
    void rightsCheck()
    {
        QFETCH(QString, qx);
        QFETCH(QString, stored);
        QFETCH(int, right);
        QFETCH(bool, allowed);
        const QString refusal = QStringLiteral("您没有权限操作此选项");
        FakeMessenger messages;
        setCurrentOperator(operatorWith(qx, stored));
        // The rule refuses with the text and shows nothing; the form's check shows it.
        const core::Outcome checked = rightCheck(right);
        QCOMPARE(checked.isOk(), allowed);
        QCOMPARE(checked.isRefused(), !allowed);
        QCOMPARE(checked.message(), allowed ? QString() : refusal);
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(hasRight(right), allowed);
        QCOMPARE(messages.texts(), allowed ? QStringList() : QStringList{refusal});
    }

    // Just the exact level "1" refuses. Upper-case "A" is no administrator for the rights, yet it
    // may delete, as may an empty level.
    void deleteCheck_data()
    {
        QTest::addColumn<QString>("qx");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("level 1 may not delete") << "1" << false;
        QTest::newRow("level 0 may delete") << "0" << true;
        QTest::newRow("administrator may delete") << "a" << true;
        QTest::newRow("upper-case A may delete") << "A" << true;
        QTest::newRow("empty level may delete") << "" << true;
    }
    void deleteCheck()
    {
        QFETCH(QString, qx);
        QFETCH(bool, allowed);
        FakeMessenger messages;
        setCurrentOperator(operatorWith(qx, QStringLiteral("1")));
        // The leading :: is needed: inside this class the bare name means the test method, which
        // hides the free function.
        QCOMPARE(::deleteCheck().isRefused(), !allowed);
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(checkDelete(), allowed);
        QCOMPARE(messages.texts(), allowed
                                       ? QStringList()
                                       : QStringList{QStringLiteral("您没有对数据进行删除的权限")});
    }

    // Every catalogued right has its own character within the padded string.
    void eachCatalogueRightHasItsCharacter()
    {
        for (const rights::Right& right : rights::catalogue()) {
            // The string ends at the right's own place: for right 5 it is "00001". So a catalogue
            // number must be at least 1, or the index below would be negative.
            QString stored(right.number, QLatin1Char('0'));
            stored[right.number - 1] = QLatin1Char('1');
            const Tlog op = operatorWith(QStringLiteral("0"), stored);
            // This also holds numbers to 244 at most, since a longer string would be kept at its
            // own length.
            QCOMPARE(op.qxext.size(), Tlog::rightsLength);
            // Asks for all catalogued rights, so a one that also opened a neighbour would be
            // found.
            for (const rights::Right& other : rights::catalogue())
                QCOMPARE(op.allows(other.number), other.number == right.number);
        }
    }

    void nobodyLoggedInIsRefused()
    {
        FakeMessenger messages;
        QVERIFY(rightCheck(rights::GoodsSetup).isRefused());
        QVERIFY(!hasRight(rights::GoodsSetup));
        QVERIFY(!checkDelete());
        QVERIFY(!isAdministrator());
        // One message from hasRight and one from checkDelete; rightCheck and isAdministrator stay
        // silent.
        QCOMPARE(messages.texts().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestOperatorRights)
#include "test_operator_rights.moc"
