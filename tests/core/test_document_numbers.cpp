/*
 * Checks the two ways of numbering. A document number is a prefix, the date as yymmdd and a
 * counter of at least four digits, worked out from the numbers already in the table; a serial
 * comes from a counter stored in the database and keeps rising.
 */
#include "core/SqlError.h"
#include "support/TestHome.h"

#include <QtTest>

class TestDocumentNumbers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nextDocumentNo_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first of the day") << QStringList() << "JH2403050001";
        // Follows the highest number and not the row count: three rows, one of them a duplicate,
        // still lead to 0010.
        QTest::newRow("after 0009 comes 0010")
            << QStringList{"JH2403050002", "JH2403050009", "JH2403050009"} << "JH2403050010";
        QTest::newRow("other days do not count")
            << QStringList{"JH2403040007", "JH2403060003"} << "JH2403050001";
        // Compared as text, 10000 would sort below 9999 and the same number would come out again.
        QTest::newRow("past 9999 it goes on with five digits")
            << QStringList{"JH2403059999", "JH24030510000"} << "JH24030510001";
        QTest::newRow("a number with junk in it is passed over")
            << QStringList{"JH2403050004", "JH240305x"} << "JH2403050005";
    }
    void nextDocumentNo()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        TestHome home;
        home.createDatabase();
        home.open();
        // The date part comes from this clock, one second before midnight, and not from the real
        // day.
        home.clock.set(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
        for (const QString& number : existing)
            home.exec(QStringLiteral("insert into jh (bianhao) values (?)"), {number});
        QCOMPARE(home.dm().NextDocumentNo(QStringLiteral("bianhao"), QStringLiteral("jh"),
                                          QStringLiteral("JH")),
                 expected);
    }

    void namesMustBeNames()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // Table and column names cannot be bound as parameters, so a name with anything more in it
        // is refused by throwing.
        QVERIFY_THROWS_EXCEPTION(core::SqlError,
                                 home.dm().NextDocumentNo(QStringLiteral("bianhao"),
                                                          QStringLiteral("jh; drop table jh"),
                                                          QStringLiteral("JH")));
    }

    // Category keys and bill numbers draw from one rising sequence, and a
    // number once given is never given again, also after the rows are gone.
    void serialsAreNeverReused()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        const int first = home.dm().NewSerialId();
        const QString key = home.dm().NewSerialText(QStringLiteral("S"));
        // The text form uses up a number as well: with first = 7 the key is S7 + 1, that is S8,
        // and the next serial is 9.
        QCOMPARE(key, QStringLiteral("S%1").arg(first + 1));
        home.exec(QStringLiteral("delete from tceshi"));
        QCOMPARE(home.dm().NewSerialId(), first + 2);
        // The old rows were deleted above, so this value belongs to a row written by the last
        // call.
        QCOMPARE(home.value(QStringLiteral("select t from tceshi")).toString(),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestDocumentNumbers)
#include "test_document_numbers.moc"
