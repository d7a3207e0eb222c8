/*
 * Checks the reminder rules without any window, first as plain functions of dates and texts, then
 * through a real database. The pure functions are given "today" as an argument, so no clock has to
 * be set. Tests that need tables build their own TestHome, and it must be created and opened
 * before the first statement. The stored form of a reminder is a kind number plus a text whose
 * meaning depends on that kind, and both halves of the tests rely on that pairing.
 */
#include "core/Operator.h"
#include "reminders/Reminders.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QtTest>

using reminders::Kind;

class TestReminders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test, even a failed one, so an operator logged in by storedReminders() does
    // not carry over to the next test.
    void cleanup() { clearCurrentOperator(); }

    // The window holds today and the last day. From 10 March with 7 days, 17 March is in and 18
    // March is out; a birthday that was yesterday comes round again only next year.
    void birthdayWindow_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<bool>("listed");
        const QDate march10(2024, 3, 10);
        QTest::newRow("7 days ahead") << march10 << 7 << QDate(1990, 3, 17) << true;
        QTest::newRow("8 days ahead") << march10 << 7 << QDate(1990, 3, 18) << false;
        QTest::newRow("yesterday") << march10 << 7 << QDate(1990, 3, 9) << false;
        QTest::newRow("today") << march10 << 1 << QDate(2001, 3, 10) << true;
        // 2 January is five days after 28 December, so the next birthday has to be sought in the
        // following year.
        QTest::newRow("across the year end")
            << QDate(2024, 12, 28) << 7 << QDate(1985, 1, 2) << true;
        // In a year without 29 February the birthday is kept on the 28th, one day after the 27th.
        // In 2024 it stays on the 29th, which is two days after the 27th and so outside a window
        // of one.
        QTest::newRow("29 February, common year")
            << QDate(2023, 2, 27) << 1 << QDate(2000, 2, 29) << true;
        QTest::newRow("29 February, leap year, the 28th")
            << QDate(2024, 2, 27) << 1 << QDate(2000, 2, 29) << false;
        QTest::newRow("29 February, leap year")
            << QDate(2024, 2, 28) << 1 << QDate(2000, 2, 29) << true;
        // An invalid date is never listed, even with the widest lead time allowed.
        QTest::newRow("no birthday") << march10 << 365 << QDate() << false;
    }
    void birthdayWindow()
    {
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(QDate, birthday);
        QFETCH(bool, listed);
        QCOMPARE(reminders::birthdayWithin(birthday, today, days), listed);
    }

    // Whole numbers from 1 to 365 pass, with spaces around them ignored. "1e2" is refused although
    // it could be read as 100, and each bad text gives the same message.
    void leadDays()
    {
        QCOMPARE(reminders::parseLeadDays("7").value(), 7);
        QCOMPARE(reminders::parseLeadDays(" 365 ").value(), 365);
        for (const char* bad : {"0", "366", "-1", "1.5", "", "七", "1e2"})
            QCOMPARE(reminders::parseLeadDays(bad).message(), reminders::leadDaysRefusal);
    }

    // The text is a date for kind 0, a row of weekday digits for kind 1 (1 is Monday, 7 is Sunday)
    // and a day of the month for kind 2. Weekly "13" therefore means Monday and Wednesday, not
    // thirteen.
    void dueOnADay_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("due");
        const QDate monday(2024, 3, 11);
        QTest::newRow("one-off today") << 0 << "2024-03-11" << monday << true;
        QTest::newRow("one-off yesterday") << 0 << "2024-03-10" << monday << false;
        QTest::newRow("weekly 13 on Monday") << 1 << "13" << monday << true;
        QTest::newRow("weekly 13 on Tuesday") << 1 << "13" << monday.addDays(1) << false;
        QTest::newRow("weekly 13 on Wednesday") << 1 << "13" << monday.addDays(2) << true;
        QTest::newRow("weekly 13 on Sunday") << 1 << "13" << monday.addDays(6) << false;
        QTest::newRow("weekly 7 on Sunday") << 1 << "7" << monday.addDays(6) << true;
        QTest::newRow("weekly, no day") << 1 << "" << monday << false;
        QTest::newRow("monthly 31 in May") << 2 << "31" << QDate(2024, 5, 31) << true;
        // Day 31 is not moved to the 30th in a shorter month, so such a reminder is skipped in
        // April.
        QTest::newRow("monthly 31 at April's end") << 2 << "31" << QDate(2024, 4, 30) << false;
        QTest::newRow("monthly 11") << 2 << "11" << monday << true;
    }
    void dueOnADay()
    {
        QFETCH(int, kind);
        QFETCH(QString, when);
        QFETCH(QDate, day);
        QFETCH(bool, due);
        QCOMPARE(reminders::isDue(kind, when, day), due);
    }

    void scheduleTexts()
    {
        QCOMPARE(reminders::scheduleText(0, "2024-03-11"),
                 QStringLiteral("一次提醒：日期2024-03-11"));
        QCOMPARE(reminders::scheduleText(1, "13"), QStringLiteral("每周13提醒"));
        QCOMPARE(reminders::scheduleText(2, "31"), QStringLiteral("每月31号提醒"));
        // The digits come out in ascending order whatever order the days are given in.
        QCOMPARE(reminders::weekdayDigits({5, 1, 3}), QStringLiteral("135"));
    }

    // Stored reminders: numbered by the database, due by the day, a
    // deletion removing exactly its row after the delete check.
    void storedReminders()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        const QDate monday(2024, 3, 11);
        auto add = [&](Kind kind, const QString& when, const QString& title = "回访") {
            return reminders::addReminder(home.dm(),
                                          {"张三", "001", title, "电话", monday, kind, when});
        };
        // A title of nothing but spaces counts as missing, and the refusal must come before
        // anything is written.
        QCOMPARE(add(Kind::Once, "2024-03-11", "  ").message(), reminders::titleRequired);
        QCOMPARE(home.value("select count(*) from ohterhytixing").toInt(), 0);
        const int once = add(Kind::Once, "2024-03-11").value();
        const int weekly = add(Kind::Weekly, "35").value();
        const int monthly = add(Kind::Monthly, "11").value();
        QVERIFY(once > 0 && weekly > once && monthly > weekly);
        // After the date come kind 1 and days "35", which is why the joined text ends in "135".
        QCOMPARE(home.value("select hymc || hycard || content || context || riqi || fs || qtriqi "
                            "from ohterhytixing where id = ?",
                            {weekly})
                     .toString(),
                 QStringLiteral("张三001回访电话2024-03-11135"));
        // The 11th is a Monday: the one-off matches by date and the monthly one by day, while "35"
        // means Wednesday and Friday. Two days later it is Wednesday the 13th and just the weekly
        // one is due.
        QCOMPARE(reminders::dueReminders(home.dm().database(), monday),
                 (QList<int>{once, monthly}));
        QCOMPARE(reminders::dueReminders(home.dm().database(), monday.addDays(2)),
                 QList<int>{weekly});

        logInAs("1");
        QVERIFY(reminders::deleteReminder(home.dm(), weekly).isRefused());
        logInAs("0");
        QVERIFY(reminders::deleteReminder(home.dm(), weekly));
        QCOMPARE(home.value("select group_concat(id) from ohterhytixing").toString(),
                 QStringLiteral("%1,%2").arg(once).arg(monthly));
    }

    void birthdaysFromTheMembers()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // Returns the id of the row just added, which is the highest one as nothing else inserts
        // here.
        auto member = [&](const QString& card, const QString& birthday) {
            home.exec("insert into hy (cardno, mingcheng, buyfirst) values (?, ?, ?)",
                      {card, card, birthday});
            return home.value("select max(id) from hy").toInt();
        };
        // The result is ordered by the coming birthday and not by id: 30 December stands before 2
        // January although that member was stored later. 20 December has passed, and an empty or
        // null birthday is left out without an error. A time after the date does not stop it from
        // being read.
        const int jan2 = member("A", "1985-01-02");
        member("B", "1990-12-20");
        const int dec30 = member("C", "1990-12-30 00:00:00");
        member("D", "");
        home.exec("insert into hy (cardno) values ('E')");
        QCOMPARE(reminders::birthdayMembers(home.dm().database(), QDate(2024, 12, 28), 7),
                 (QList<int>{dec30, jan2}));
    }

    void cardLookUp()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        // The doubled quote stores the card as O'1. The look-up has to trim the spaces and carry
        // the quote through as data, or it would break the statement or find nobody.
        home.exec("insert into hy (cardno, mingcheng) values ('O''1', '李四')");
        const auto found = reminders::memberOfCard(home.dm().database(), " O'1 ");
        QVERIFY(found);
        QCOMPARE(found->name, QStringLiteral("李四"));
        QCOMPARE(reminders::memberOfCard(home.dm().database(), "X9").message(),
                 reminders::unknownCard);
    }
};

QTEST_GUILESS_MAIN(TestReminders)
#include "test_reminders.moc"
