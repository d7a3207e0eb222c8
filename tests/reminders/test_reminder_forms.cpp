/*
 * Drives the reminder forms against a fresh database for each test, acting as a user would: text
 * is set in the controls, buttons are clicked by object name, and grids, messages and stored rows
 * are read back. The clock is held at Monday 2024-03-11, which decides which birthdays and
 * reminders the forms list. A FakeMessenger must exist before a click that ends in a message or
 * question, because it records the texts and gives the queued answers. Operator "0" may delete and
 * operator "1" may not.
 */
#include "core/Operator.h"
#include "grid/ListGrid.h"
#include "reminders/forms/ReminderForms.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

class TestReminderForms : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Valid just between init() and cleanup(), since the pointer is empty outside a running test.
    TestHome& home() { return *m_home; }

    // Counts the rows the grid shows, so it follows the switch between due reminders and the whole
    // list.
    int reminderRows(Thytixing_frm& form)
    {
        return int(form.findChild<grid::ListGrid*>("DBGridEh2")->model()->shownRows().size());
    }
    // Needs a push button of exactly this object name inside the form, as the found pointer is
    // used at once.
    void click(QWidget& form, const char* name)
    {
        form.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

private Q_SLOTS:
    void initTestCase() { reminders::forms::registerReminderForms(); }
    // Runs before each test. The clock is set before any form is built, so the lists a form fills
    // on opening already count from this Monday.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        home().createDatabase();
        home().open();
        home().clock.set(QDateTime(QDate(2024, 3, 11), QTime(9, 0))); // a Monday
        logInAs("0");
    }
    void cleanup()
    {
        clearCurrentOperator();
        m_home.reset();
    }

    // The birthday list shows its nine columns (never the password), titled
    // from [hy], and is found at once; a bad "提前天数：" says so.
    void birthdayList()
    {
        home().exec("insert into hy (cardno, mingcheng, mm, buyfirst) values "
                    "('001', '张三', 'secret', '1990-03-12'), ('002', '李四', '', '1990-03-20')");
        // Written before the form is built, so that the title is there when the grid takes its
        // headers.
        home().dm().settings().writeString("hy", "mingcheng", "客户姓名");
        FakeMessenger messages;
        Thytixing_frm form;
        auto* grid = form.findChild<grid::ListGrid*>("DBGridEh1");
        QCOMPARE(grid->model()->columnCount(), 9);
        QCOMPARE(grid->model()->rows().fieldCount(), 9);
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("客户姓名"));
        // On opening, 12 March is one day ahead and listed, while 20 March is nine days ahead and
        // is not. Setting 9 days below brings it in, so the last day of the span counts.
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->currentValue("cardno").toString(), QStringLiteral("001"));

        auto* days = form.findChild<QLineEdit*>("RzNumericEdit1");
        days->setText("9");
        click(form, "RzBitBtn1");
        QCOMPARE(grid->model()->rowCount(), 2);
        days->setText("366");
        click(form, "RzBitBtn1");
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("提前天数必须是1到365之间的整数")});
        // A refused number leaves the earlier list standing instead of emptying it.
        QCOMPARE(grid->model()->rowCount(), 2);
    }

    // Due today and all, the text of the selected one, the deletion of
    // exactly the selected reminder after the delete check and the question.
    void reminderList()
    {
        // On Monday the 11th two of these are due: the weekly one, whose "13" holds the digit 1
        // for Monday, and the monthly one on day 11. The one-off of 10 March has passed and
        // appears after RzBitBtn7 lists everything.
        home().exec("insert into ohterhytixing (hymc, content, context, fs, qtriqi) values "
                    "('张三', '回访', '问问效果', 1, '13'), ('', '盘点', '', 0, '2024-03-10'), "
                    "('', '交租', '', 2, '11')");
        FakeMessenger messages;
        Thytixing_frm form;
        QCOMPARE(reminderRows(form), 2);
        auto* grid = form.findChild<grid::ListGrid*>("DBGridEh2");
        QCOMPARE(grid->model()->rows().value(0, "addfs").toString(), QStringLiteral("每周13提醒"));
        QCOMPARE(form.findChild<QPlainTextEdit*>("RzMemo1")->toPlainText(),
                 QStringLiteral("问问效果"));
        click(form, "RzBitBtn7");
        QCOMPARE(reminderRows(form), 3);

        grid->setCurrentViewRow(1);
        // The operator changes while the form is open, so the right to delete has to be checked at
        // the click and not when the form is built.
        logInAs("1");
        click(form, "RzBitBtn5");
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("您没有对数据进行删除的权限")});
        logInAs("0");
        messages.clear();
        // The answer is queued first because the question is put, and answered, inside click().
        messages.answerNext(kit::Answer::No);
        click(form, "RzBitBtn5");
        QCOMPARE(messages.shown().first().caption, QStringLiteral("提示框"));
        QCOMPARE(reminderRows(form), 3);
        messages.answerNext(kit::Answer::Yes);
        click(form, "RzBitBtn5");
        QCOMPARE(home().value("select group_concat(content) from ohterhytixing").toString(),
                 QStringLiteral("回访,交租"));
        QCOMPARE(reminderRows(form), 2);
    }

    // Walks one open form through its refusals to a successful save: an unknown card, a known card
    // that fills in the name, then a missing title that stores nothing.
    void addingAReminder()
    {
        home().exec("insert into hy (cardno, mingcheng) values ('001', '张三')");
        FakeMessenger messages;
        Tother_hytixing_frm form;
        auto* card = form.findChild<QLineEdit*>("RzEdit1");
        card->setText("999");
        click(form, "RzButton3");
        QCOMPARE(messages.last(), QStringLiteral("没有查找到会员卡编号，请确认会员卡是否正确"));
        card->setText("001");
        click(form, "RzButton3");
        QCOMPARE(form.findChild<QLineEdit*>("RzEdit2")->text(), QStringLiteral("张三"));

        click(form, "RzButton1");
        QCOMPARE(messages.last(), QStringLiteral("提醒标题为必填项"));
        QCOMPARE(home().value("select count(*) from ohterhytixing").toInt(), 0);
        // A dialog that has not been accepted reports Rejected, so this shows that the refused
        // save did not close it with success.
        QCOMPARE(form.result(), int(QDialog::Rejected));

        form.findChild<QLineEdit*>("RzEdit4")->setText("回访");
        form.findChild<QComboBox*>("RzComboBox1")->setCurrentIndex(1);
        // The boxes come in the order they were added to the form, Monday first, so index 2 is
        // Wednesday. They are ticked out of order, yet the stored digits must read "13".
        const auto boxes = form.findChildren<QCheckBox*>();
        boxes[2]->setChecked(true); // 周三
        boxes[0]->setChecked(true); // 周一
        click(form, "RzButton1");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The joined text reads name 张三, card 001, title 回访, date 2024-03-11 from the fixed clock,
        // kind 1 and days "13". A null in one column would make the whole result null and fail the
        // comparison.
        QCOMPARE(home()
                     .value("select hymc || hycard || content || riqi || fs || qtriqi from "
                            "ohterhytixing")
                     .toString(),
                 QStringLiteral("张三001回访2024-03-11113"));
    }

    // "添加提醒" opens the add form and lists anew.
    void addOpensTheFormAndListsAgain()
    {
        FakeMessenger messages;
        FakeModalRunner runner;
        // Stands in for the add form and inserts the row itself, so the count can rise from 0 to 1
        // only if the list is read again after the dialog returns. Day 11 makes the new reminder
        // due today.
        runner.answer("Tother_hytixing_frm", [&](QDialog&) {
            home().exec("insert into ohterhytixing (content, fs, qtriqi) values ('新', 2, '11')");
            return int(QDialog::Accepted);
        });
        Thytixing_frm form;
        QCOMPARE(reminderRows(form), 0);
        click(form, "RzBitBtn6");
        QCOMPARE(runner.opened(), QStringList{"Tother_hytixing_frm"});
        QCOMPARE(reminderRows(form), 1);
    }
};

QTEST_MAIN(TestReminderForms)
#include "test_reminder_forms.moc"
