/*
 * Empties a filled shop by each of the two clearings and checks, table by table, what went and
 * what stayed. Each row starts from a new database in which fillShop has put a row in each table
 * concerned. The main test goes the user's way, through shell::runCommand with the answer to the
 * question laid down beforehand, then reads the database. The other two call clearing::clearData
 * directly, to show that the rule guards itself and that a failure halfway leaves nothing behind.
 */
#include "Operators.h"
#include "core/DataClearing.h"
#include "core/Operator.h"
#include "shell/forms/CommandRunner.h"
#include "shell/forms/FormWiring.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

namespace
{
// Every table either clearing names, and some it must leave alone.
const QStringList untouched{"record", "sendSMS", "TempXS", "tempxsc", "HuiYTK", "TaoC_ZB"};

// A file that cannot be opened gives an empty hash. Two such results would compare as equal, so a
// caller has to rule out the empty one first.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
} // namespace

class TestDataClearing : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;

    // Valid only between init() and cleanup(), which make and drop the home.
    TestHome& home() { return *m_home; }
    int count(const QString& table)
    {
        // A table name cannot be bound as a parameter, so it is set into the text, in double
        // quotes as an SQL identifier.
        return home().value(QStringLiteral("select count(*) from \"%1\"").arg(table)).toInt();
    }

    // A row in every listed table (and the untouched ones), a member with a
    // balance, an operator of each level and an older log line.
    void fillShop()
    {
        // The list for all data serves as the wider one. The log is taken out because a new
        // database already has its admin there, and its rows are written by hand below.
        QStringList all = clearing::kind(clearing::Scope::AllData).tables;
        all.removeAll(QStringLiteral("log"));
        // The table spfl is given its key explicitly; the others can live on their default values.
        for (const QString& table : all + untouched)
            home().exec(table == "spfl"
                            ? QStringLiteral("insert into spfl (keyid) values ('S1')")
                            : QStringLiteral("insert into \"%1\" default values").arg(table));
        home().exec(QStringLiteral("update hy set mingcheng = '张三', ye = 120.5, jifen = 33"));
        // Has to come before the insert below: there is no where clause, so later it would
        // overwrite the passwords of the other three as well.
        home().exec(QStringLiteral("update log set password = 'hash-of-admin'"));
        // With admin this makes four rows, two of them administrators, so a clearing can be seen
        // to keep the second one too.
        home().exec(
            QStringLiteral("insert into log (name, password, qx) values ('clerk', 'x', '0'), "
                           "('viewer', 'y', '1'), ('second', 'z', 'a')"));
    }

private Q_SLOTS:
    // Built anew for each row, since a clearing that goes through leaves nothing for the next row
    // to test.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        home().createDatabase();
        home().open();
        shell::installForms();
        fillShop();
    }
    void cleanup()
    {
        clearCurrentOperator();
        // Dropped here and not left to the next init(), where the new home would be constructed
        // before the assignment let go of the old one.
        m_home.reset();
    }

    // Both commands, as a menu item and a page button, by who runs them and
    // what he answers.
    void clearing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("message"); // the one message after the question
        QTest::addColumn<bool>("cleared");
        const QList<int> business{rights::ClearBusinessData};
        const QList<int> all{rights::ClearAllData};
        QTest::newRow("business, yes")
            << "N23Click" << business << "0" << true << "清除完成" << true;
        QTest::newRow("business, no") << "RzBmpButton42" << business << "0" << false << "" << false;
        // The operator holds the right of the other clearing, which shows that neither right
        // stands in for the other.
        QTest::newRow("business without its right")
            << "N23Click" << all << "0" << true << "您没有权限操作此选项" << false;
        // The right is there but the level forbids deleting, hence a different refusal from that
        // of a missing right.
        QTest::newRow("business, level 1")
            << "RzBmpButton42" << business << "1" << true << "您没有对数据进行删除的权限" << false;
        QTest::newRow("all, yes") << "RzBmpButton43" << all << "a" << true << "清除完成" << true;
        QTest::newRow("all, no") << "N24Click" << all << "0" << false << "" << false;
        QTest::newRow("all without its right")
            << "N24Click" << business << "0" << true << "您没有权限操作此选项" << false;
        QTest::newRow("all, level 1")
            << "N24Click" << all << "1" << true << "您没有对数据进行删除的权限" << false;
    }
    void clearing()
    {
        QFETCH(QString, command);
        QFETCH(QList<int>, rights);
        QFETCH(QString, level);
        QFETCH(bool, yes);
        QFETCH(QString, message);
        QFETCH(bool, cleared);
        setCurrentOperator(operatorWith(rights, level));
        const clearing::Scope scope = shell::command(command).formId == "ClearAllData"
                                          ? clearing::Scope::AllData
                                          : clearing::Scope::BusinessData;
        const clearing::ClearingKind& kind = clearing::kind(scope);
        // Read before the run, because the last check needs the highest number from before the
        // clearing.
        const int oldSerial = home().value("select max(id) from tceshi").toInt();

        FakeMessenger messages;
        FakeModalRunner runner;
        // The refused rows have Yes waiting as well, so that it cannot be a No that kept their
        // data.
        messages.answerNext(yes ? kit::Answer::Yes : kit::Answer::No);
        shell::runCommand(command, nullptr);
        // The question is dropped if it came first, and what is left is joined: nothing gives "",
        // as the rows answered No expect, and two messages would give "a|b" and fail.
        QStringList texts = messages.texts();
        if (!texts.isEmpty() && texts.first() == kind.question)
            texts.removeFirst();
        QCOMPARE(texts.join("|"), message);
        QVERIFY(runner.opened().isEmpty());

        const QStringList allTables = clearing::kind(clearing::Scope::AllData).tables;
        // Goes through the wider list for both scopes. After a business clearing, a table that
        // only the other scope names must still have its one row.
        for (const QString& table : allTables) {
            if (table == "log")
                continue;
            const bool emptied = cleared && kind.tables.contains(table);
            QVERIFY2(count(table) == (emptied ? 0 : 1), qPrintable(table));
        }
        // The table record goes from 1 to 2 when the clearing succeeds, by the line it writes
        // about itself. A refusal or a No adds none.
        for (const QString& table : untouched)
            QVERIFY2(count(table) == (table == "record" && cleared ? 2 : 1), qPrintable(table));
        // The administrators stay with their passwords; the others go.
        QCOMPARE(home()
                     .value("select group_concat(name || ':' || password, ',') from "
                            "(select name, password from log order by id)")
                     .toString(),
                 cleared ? QStringLiteral("admin:hash-of-admin,second:z")
                         : QStringLiteral("admin:hash-of-admin,clerk:x,viewer:y,second:z"));
        if (!cleared)
            return;
        QCOMPARE(home()
                     .value("select content || '/' || leixing from record order by id desc")
                     .toString(),
                 kind.logLine + QStringLiteral("/基本操作"));
        // Members outlive a business clearing with balance and points intact; the 33 put in reads
        // back as 33.0 because the column holds real numbers.
        if (scope == clearing::Scope::BusinessData)
            QCOMPARE(
                home().value("select mingcheng || ':' || ye || ':' || jifen from hy").toString(),
                QStringLiteral("张三:120.5:33.0"));
        // The counters go on: a new number never repeats one of the old.
        QVERIFY(home().dm().NewSerialId() > oldSerial);
    }

    // The rule asks again as it runs: a right taken away since the command
    // opened, or a level that may not delete, clears nothing.
    void theRuleTestsTheRightAgain()
    {
        // The first operator has only the other clearing's right, the second has the right one but
        // level 1. No command stands in between, so the refusal comes from clearData itself.
        for (const Tlog& op : {operatorWith({rights::ClearBusinessData}),
                               operatorWith({rights::ClearAllData}, QStringLiteral("1"))}) {
            setCurrentOperator(op);
            const core::Outcome outcome =
                clearing::clearData(home().dm(), clearing::Scope::AllData);
            QVERIFY(outcome.isRefused());
            QCOMPARE(count("xs"), 1);
            QCOMPARE(count("log"), 4);
        }
    }

    void aMissingTableChangesNothing()
    {
        setCurrentOperator(operatorWith({rights::ClearAllData}, QStringLiteral("a")));
        // With the last table gone, the ones before it have had their turn when the error comes,
        // so the unchanged counts below show that their deletions were taken back.
        home().exec("drop table xsjiezhang"); // the last of the list
        const QString file = home().file("data/dravolenhydb.db");
        // Hashed after the drop, which changes the file itself.
        const QByteArray before = fileHash(file);
        QVERIFY(!before.isEmpty());
        const int sales = count("xs");

        const core::Outcome outcome = clearing::clearData(home().dm(), clearing::Scope::AllData);
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.message(), QStringLiteral("清空失败"));
        QCOMPARE(count("xs"), sales);
        QCOMPARE(count("log"), 4);
        QCOMPARE(count("record"), 1);
        // Goes further than the counts: not a byte of the database file may differ after the
        // failure.
        QCOMPARE(fileHash(file), before);
    }
};

QTEST_MAIN(TestDataClearing)
#include "test_data_clearing.moc"
