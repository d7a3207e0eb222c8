/*
 * Checks the log's preset day ranges, its line query and the Trecord_frm form against a temporary
 * database. Tests write lines into the record table, then read them back through the query
 * functions or through the form's tree, grid and boxes. Where a form is used, the lines and the
 * fixed clock come first, because the form fills its tree and runs its opening query while it is
 * constructed. FakeMessenger is declared before the form and so outlives it.
 */
#include "core/Operator.h"
#include "core/SqlError.h"
#include "grid/ListGrid.h"
#include "support/FakeMessenger.h"
#include "support/LogIn.h"
#include "support/TestHome.h"
#include "systemlog/LogQuery.h"
#include "systemlog/forms/Trecord_frm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using systemlog::DayRange;
using systemlog::Preset;

class TestLogViewer : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    TestHome& home() { return *m_home; }

    void line(const QString& who, const QString& riqi, const QString& content = "x")
    {
        home().exec("insert into record (zybh, zymc, content, leixing, riqi) values (1, ?, ?, "
                    "'基本操作', ?)",
                    {who, content, riqi});
    }
    int lines() { return home().value("select count(*) from record").toInt(); }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so log lines never carry
    // over from one to the next.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        home().createDatabase();
        home().open();
    }
    void cleanup()
    {
        // The operator set by logInAs() is not part of the home, so without this the next test
        // would start logged in.
        clearCurrentOperator();
        m_home.reset();
    }

    void presetsFromTheClock_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // 31 March has no counterpart in February, so the month's last day must be worked out: the
        // 29th in 2024, the 28th in 2023.
        const QDate leap(2024, 3, 31);
        QTest::newRow("上月, leap year")
            << leap << int(Preset::LastMonth) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("上月, common year") << QDate(2023, 3, 31) << int(Preset::LastMonth)
                                           << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::newRow("上月 in January") << QDate(2024, 1, 15) << int(Preset::LastMonth)
                                         << QDate(2023, 12, 1) << QDate(2023, 12, 31);
        // Both ends count, so the range spans eight days: today less 7 is 24 March.
        QTest::newRow("最近7天") << leap << int(Preset::Last7Days) << QDate(2024, 3, 24) << leap;
        QTest::newRow("最近1月") << leap << int(Preset::LastMonthDays) << QDate(2024, 3, 1) << leap;
        QTest::newRow("本月") << leap << int(Preset::ThisMonth) << QDate(2024, 3, 1) << leap;
        // Two days before 1 March 2024 is 28 February because the 29th exists; both ends are that
        // one day.
        QTest::newRow("前天") << QDate(2024, 3, 1) << int(Preset::DayBefore) << QDate(2024, 2, 28)
                              << QDate(2024, 2, 28);
        QTest::newRow("所有时间") << leap << int(Preset::AllTime) << QDate(1990, 1, 1) << leap;
    }
    void presetsFromTheClock()
    {
        QFETCH(QDate, today);
        QFETCH(int, preset);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(systemlog::presetRange(Preset(preset), today), (DayRange{from, to}));
    }

    // The query finds a day's lines whatever their time of day, by operator
    // (a name with a quote included), and the operator box offers the names
    // the lines carry.
    void queryByDayAndOperator()
    {
        // Three of the five lines fall on 5 March: a bare date, one soon after midnight and one in
        // the last second. The bare 6 March and the last second of 4 March lie just outside either
        // end.
        line("admin", "2024-03-05");
        line("admin", "2024-03-05 00:30:00");
        line("O'Neil", "2024-03-05 23:59:59");
        line("admin", "2024-03-06");
        line("admin", "2024-03-04 23:59:59");
        const DayRange day{QDate(2024, 3, 5), QDate(2024, 3, 5)};
        auto count = [&](const QString& who) {
            const systemlog::LineQuery q = systemlog::lineQuery(day, who);
            QSqlQuery rows = core::runQuery(home().dm().database(), q.sql, q.binds);
            int n = 0;
            while (rows.next())
                ++n;
            return n;
        };
        QCOMPARE(count(systemlog::everyOperator), 3);
        QCOMPARE(count("O'Neil"), 1);
        QCOMPARE(count("nobody"), 0);
        QCOMPARE(systemlog::operatorNames(home().dm().database()),
                 (QStringList{"全部", "admin", "O'Neil"}));
    }

    void treeFromTheLines()
    {
        // The form opens on the clock's today, so this date makes the four lines of 5 March the
        // first ones shown.
        home().clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        for (int i = 0; i < 3; ++i)
            line("admin", "2024-03-05");
        line("admin", "2024-03-05 00:30:00");
        line("admin", "2024-11-20");
        line("admin", "2023-12-31");
        FakeMessenger messages;
        Trecord_frm form;
        auto* tree = form.findChild<QTreeWidget*>();
        // Years ascend, so 2023 is item 0 and 2024 is item 1. Month nodes have no leading zero;
        // day nodes do, and add their line count, here 3 + 1 = 4.
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem* y2024 = tree->topLevelItem(1);
        QCOMPARE(y2024->text(0), QStringLiteral("2024"));
        QCOMPARE(y2024->childCount(), 2);
        QCOMPARE(y2024->child(0)->text(0), QStringLiteral("3"));
        QCOMPARE(y2024->child(0)->child(0)->text(0), QStringLiteral("05(4条记录)"));
        QCOMPARE(y2024->child(1)->child(0)->text(0), QStringLiteral("20(1条记录)"));

        auto* grid = form.findChild<grid::ListGrid*>();
        // "今天" at the start.
        QCOMPARE(int(grid->model()->shownRows().size()), 4);
        // A year node covers the whole year, a day node its day.
        emit tree->itemClicked(tree->topLevelItem(0), 0);
        QCOMPARE(int(grid->model()->shownRows().size()), 1);
        QCOMPARE(form.findChild<QDateEdit*>("DateTimePicker1")->date(), QDate(2023, 1, 1));
        QCOMPARE(form.findChild<QDateEdit*>("DateTimePicker2")->date(), QDate(2023, 12, 31));
        // Emitting the signal stands in for a mouse click. 2024 holds 4 lines in March and 1 in
        // November, hence 5.
        emit tree->itemClicked(y2024, 0);
        QCOMPARE(int(grid->model()->shownRows().size()), 5);
        QVERIFY(messages.texts().isEmpty());
    }

    void emptyLogShowsNothing()
    {
        FakeMessenger messages;
        Trecord_frm form;
        QCOMPARE(form.findChild<QTreeWidget*>()->topLevelItemCount(), 0);
        QCOMPARE(form.findChild<grid::ListGrid*>()->model()->rowCount(), 0);
        QCOMPARE(form.findChild<QComboBox*>("cbbOperator")->count(), 1);
    }

    // "清除" removes the lines shown and only those, after the delete check
    // and the question.
    void clearingTheShownLines_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("left");
        QTest::addColumn<QStringList>("texts");
        const QString question = QStringLiteral("是否清除查询到的记录？");
        QTest::newRow("yes") << "0" << true << 2 << QStringList{question};
        QTest::newRow("no") << "0" << false << 3 << QStringList{question};
        // The refusal comes before the question, so the queued Yes is never used and all three
        // lines stay.
        QTest::newRow("level 1") << "1" << true << 3
                                 << QStringList{QStringLiteral("您没有对数据进行删除的权限")};
    }
    void clearingTheShownLines()
    {
        QFETCH(QString, level);
        QFETCH(bool, yes);
        QFETCH(int, left);
        QFETCH(QStringList, texts);
        home().clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        // Just the first line matches both filters, admin and 5 March: the second has another
        // name, the third another day.
        line("admin", "2024-03-05");
        line("clerk", "2024-03-05");
        line("admin", "2024-03-04");
        logInAs(level);
        FakeMessenger messages;
        Trecord_frm form;
        auto* who = form.findChild<QComboBox*>("cbbOperator");
        who->setCurrentText("admin");
        form.query();
        // Queued before the click because click() runs the handler at once, and the question is
        // asked inside it.
        messages.answerNext(yes ? kit::Answer::Yes : kit::Answer::No);
        form.findChild<QPushButton*>("btnClear")->click();
        QCOMPARE(messages.texts(), texts);
        QCOMPARE(lines(), left);
        // The count alone would not tell which line went, so the survivors are joined in id order.
        if (yes && level == "0")
            QCOMPARE(home()
                         .value("select group_concat(zymc || riqi) from "
                                "(select zymc, riqi from record order by id)")
                         .toString(),
                     QStringLiteral("clerk2024-03-05,admin2024-03-04"));
    }

    void allTimeAndEveryoneClearsTheWholeLog()
    {
        home().clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        line("admin", "1999-01-01");
        line("clerk", "2024-03-05 10:00:00");
        logInAs("a");
        FakeMessenger messages;
        Trecord_frm form;
        // The range now runs from 1990-01-01 to 5 March 2024 and no operator is picked, so both
        // lines qualify.
        form.applyPreset(Preset::AllTime);
        // No answer is queued, so FakeMessenger replies Yes.
        form.clearShown();
        QCOMPARE(lines(), 0);
    }
};

QTEST_MAIN(TestLogViewer)
#include "test_log_viewer.moc"
