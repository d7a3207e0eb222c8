/*
 * Drives the summary window, its phone number dialog, the printed report and the member statement
 * window against a filled test database. A Shop comes first in each test, because the forms are
 * built without being handed a database, while its fakes collect messages and answer dialogs that
 * would otherwise wait for a user. Tests then set child widgets by object name, call the form's
 * own actions, and check labels, queued rows, settings or grid rows.
 */
#include "core/SqlError.h"
#include "grid/ListGrid.h"
#include "kit/IniStore.h"
#include "report/DefaultTemplates.h"
#include "report/Report.h"
#include "summary/forms/SummaryForms.h"
#include "summary/forms/SummaryReport.h"
#include "summary/forms/TFinputbox_phone.h"
#include "summary/forms/Tfrm_hyxf.h"
#include "summary/forms/Ttj_cw_frm.h"
#include "summary_fixture.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace
{

const QDate day{2024, 5, 1};

// Members are built before the constructor body runs, so both fakes exist by the time the database
// is opened. Declared first in a test, a Shop also outlives the forms made after it.
struct Shop {
    TestHome home;
    FakeMessenger messenger;
    FakeModalRunner runner;
    Shop()
    {
        home.createDatabase();
        home.open();
        fillSummaryDay(home);
    }
};

// Moving the dates alone does not recalculate, so count() has to follow. findChild returns null
// for an unknown object name, so renaming a picker in the form breaks this helper.
void countDays(Ttj_cw_frm& form, const QDate& from, const QDate& to)
{
    form.findChild<QDateEdit*>("DateTimePicker1")->setDate(from);
    form.findChild<QDateEdit*>("DateTimePicker2")->setDate(to);
    form.count();
}

// Answers the numbers dialog with `numbers`.
void typeNumbers(FakeModalRunner& runner, const QString& numbers)
{
    // The answer must be registered before the dialog opens. It runs after this function has
    // returned, hence the capture of numbers by value.
    runner.answer("TFinputbox_phone", [numbers](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Edit1")->setText(numbers);
        return int(QDialog::Accepted);
    });
}

// Ordering by id makes the result follow the order of queueing, so that whole lists can be
// compared.
QStringList queuedRows(TestHome& home)
{
    QStringList rows;
    QSqlQuery query =
        core::runQuery(home.dm().database(), "select shouji, info, flag from sendSMS order by id");
    while (query.next())
        rows << query.value(0).toString() + "|" + query.value(1).toString() + "|" +
                    query.value(2).toString();
    return rows;
}

} // namespace

class TestSummaryForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countsIntoItsLabels()
    {
        Shop shop;
        // Written before the form is built, since its captions are checked without any further
        // call. The first caption has no setting here and shows the default.
        QVERIFY(shop.home.dm().settings().writeString("jzsz", "zdingyi2", "微信"));
        Ttj_cw_frm form;
        QCOMPARE(form.label("lblzdingyi1")->text(), QStringLiteral("自定义结账1"));
        QCOMPARE(form.label("lblzdingyi2")->text(), QStringLiteral("微信"));
        QVERIFY(form.label("lblweek")->isHidden());
        countDays(form, day, day);
        QCOMPARE(form.label("lblxsxianjine")->text(), QStringLiteral("70"));
        QCOMPARE(form.label("lblhj")->text(), QStringLiteral("1343.25"));
        QCOMPARE(form.label("lblbetween")->text(),
                 QStringLiteral("从：2024-05-01    到：2024-05-01 "));
        // A failed panel is shown and the later ones keep their figures.
        shop.home.exec("drop table HuiYTK");
        // April has no rows, so cash drops from 70 to 0, but the refund panel fails on the dropped
        // table and still shows 140 from the previous count.
        countDays(form, QDate(2024, 4, 1), QDate(2024, 4, 1));
        QCOMPARE(shop.messenger.texts().size(), 1);
        QCOMPARE(form.label("lblxsxianjine")->text(), QStringLiteral("0"));
        QCOMPARE(form.label("lblTKHJ")->text(), QStringLiteral("140"));
    }

    void sendsTheFiguresWithTheirOwnDates()
    {
        Shop shop;
        Ttj_cw_frm form;
        countDays(form, day, QDate(2024, 5, 31));
        // Dates moved after the count do not relabel its figures.
        form.findChild<QDateEdit*>("DateTimePicker1")->setDate(QDate(2025, 1, 1));
        typeNumbers(shop.runner, "13800000001, 13900000002");
        // The text must carry the period of the last count, 2024-05-01 to 2024-05-31, not the 2025
        // date now in the picker. The blank after the comma in the typed numbers does not reach
        // the queue.
        form.sendSms();
        const QString text = "2024-05-01至2024-05-31:会员消费1157,其中现金消费1069,会员充值2025,"
                             "会员充次200,会员退卡140";
        QCOMPARE(queuedRows(shop.home),
                 (QStringList{"13800000001|" + text + "|未发", "13900000002|" + text + "|未发"}));
        QVERIFY(shop.messenger.texts().isEmpty());
    }

    void cancelOrNoNumberQueuesNothing()
    {
        Shop shop;
        Ttj_cw_frm form;
        countDays(form, day, day);
        form.sendSms(); // the runner cancels
        // Accepting the dialog with only a comma and blanks gives no numbers, which must end like
        // a cancel. The two entries in opened() show that the dialog did appear both times.
        typeNumbers(shop.runner, " , ");
        form.sendSms();
        QCOMPARE(queuedRows(shop.home), QStringList{});
        QCOMPARE(shop.runner.opened(), (QStringList{"TFinputbox_phone", "TFinputbox_phone"}));
    }

    void numbersDialogRemembersWhenTicked()
    {
        Shop shop;
        kit::IniStore& settings = shop.home.dm().settings();
        {
            TFinputbox_phone box(settings);
            auto* numbers = box.findChild<QLineEdit*>("Edit1");
            auto* remember = box.findChild<QCheckBox*>("CheckBox1");
            // Remembering cannot be ticked while the number field is empty.
            QVERIFY(!remember->isEnabled());
            numbers->setText("138");
            QVERIFY(remember->isEnabled());
            // The list editor takes the numbers one a line.
            shop.runner.answer("EditListDialog", [](QDialog& dialog) {
                dialog.findChild<QPlainTextEdit*>("memo")->setPlainText("138\n139");
                return int(QDialog::Accepted);
            });
            // The click opens the list editor, whose lines come back joined by a comma.
            box.findChild<QPushButton*>("btnEdit")->click();
            QCOMPARE(numbers->text(), QStringLiteral("138,139"));
            remember->setChecked(true);
            QCOMPARE(settings.readString("SMSInfo", "tjphone"), QStringLiteral("1"));
            QCOMPARE(settings.readString("SMSInfo", "tjphone_num"), QStringLiteral("138,139"));
            numbers->setText("137"); // not saved until ticked again
        }
        // A second dialog on the same settings shows what was really stored: 138,139 from the
        // moment of ticking, not the 137 typed afterwards.
        TFinputbox_phone again(settings);
        QCOMPARE(again.numbers(), QStringLiteral("138,139"));
        // Setting a check box to the state it already has emits no toggled signal, so it is ticked
        // first to make the unticking a real change.
        again.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        again.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
        QCOMPARE(settings.readString("SMSInfo", "tjphone"), QStringLiteral("0"));
        QCOMPARE(TFinputbox_phone(settings).numbers(), QString());
    }

    void theShippedTemplatePrintsEveryVariable()
    {
        Shop shop;
        Ttj_cw_frm form;
        countDays(form, day, day);
        report::Report report;
        QVERIFY(report.setTemplateText(report::defaultTemplateText("8_营业额汇总.fr3")));
        // The report takes the figures both as label texts and as numbers, so both are made from
        // the same calculation.
        summary::SummaryFigures figures;
        summary::computeSummary(shop.home.dm().database(), day, day, figures);
        summary::forms::fillSummaryReport(report, {summary::labelTexts(figures),
                                                   summary::betweenText(day, day),
                                                   {"自定义结账1", "自定义结账2", "自定义结账3"},
                                                   figures});
        QCOMPARE(report.variables().categoryOf("总计"), QStringLiteral("其他"));
        QCOMPARE(report.variables().value("现金消费").toString(), QStringLiteral("70\r\n"));
        const QString pdf = shop.home.file("summary.pdf");
        QPdfWriter writer(pdf);
        QStringList unknown;
        QVERIFY(report.paint(writer, 1, &unknown));
        // paint() collects the names it could not resolve, so an empty list means that the
        // template uses no variable which fillSummaryReport leaves unset.
        QCOMPARE(unknown, QStringList{});
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    void statementOpensByIdEmbeddedAndWaitsForSearch()
    {
        Shop shop;
        shop.home.exec("insert into hychongmoney (hybianhao, riqi, sfmoney) values "
                       "(1, '2024-04-01', 1000)");
        // A member without consumption in the period gets no statement row, and the fixture gives
        // no xfjine, so the sales are given one here.
        shop.home.exec("update xsjiezhang set xfjine = 100");
        summary::forms::registerSummaryForms();
        // Creating the form by its id works only after the registration above. It has no parent,
        // so the unique_ptr owns it.
        const std::unique_ptr<QWidget> widget =
            kit::createForm("Tfrm_hyxf", nullptr, {{"embedded", true}});
        auto* form = qobject_cast<Tfrm_hyxf*>(widget.get());
        QVERIFY(form);
        QVERIFY(form->embedded());
        form->show();
        // Showing the form must not load anything; rows arrive only with search().
        QCOMPARE(form->grid()->model()->rowCount(), 0);
        form->fromDate()->setDate(day);
        form->toDate()->setDate(day);
        form->searchBox()->setText("1001");
        QVERIFY(form->search());
        QCOMPARE(form->grid()->model()->rowCount(), 1);
        // 1000 before; on the day 1095 in (the refund of 60 taken off, the
        // package's 500 credited) and 40 spent from stored value.
        QCOMPARE(form->grid()->model()->rows().value(0, "QIMOYUE").toDouble(), 2055.0);
    }
};

// These tests create widgets, which need the full application object that QTEST_MAIN sets up.
QTEST_MAIN(TestSummaryForms)
#include "test_summary_forms.moc"
