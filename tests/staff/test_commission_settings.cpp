/*
 * Checks that commission settings reach the xtsz table and the process-wide DM_pas values
 * together, or not at all. A SettingsHome starts each test with an empty xtsz; the test then saves
 * by calling staff::saveCommissionSettings with a variant of sample(), or through the confirm
 * button of Tywy_tc_frm. Results are read from both sides: the table by query, the memory through
 * globals() or directly. Since DM_pas values outlive a test, cases that expect no change record
 * them first and compare afterwards.
 */
#include "core/Tdm.h"
#include "staff/CommissionSettingsSave.h"
#include "staff/forms/Tywy_tc_frm.h"
#include "support/FakeMessenger.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
struct SettingsHome {
    FakeMessenger messages;
    TestHome home;
    SettingsHome()
    {
        home.createDatabase();
        home.open();
        // Starting from zero rows means that nine rows after a save all come from that save. The
        // load follows the delete because DM_pas may still hold figures saved by the previous
        // test.
        home.exec(QStringLiteral("delete from xtsz"));
        home.dm().LoadCommissionSettings();
    }
    int count(const QString& sql) { return home.value(sql).toInt(); }
    // Every row as "name=value", sorted.
    QStringList rows()
    {
        // SQLite promises no order for group_concat, hence the sort. An empty table yields NULL,
        // which ends up as an empty list once empty parts are skipped. The split relies on no name
        // or value containing a semicolon.
        QStringList all =
            home.value(
                    QStringLiteral("select group_concat(szname || '=' || szvalue, ';') from xtsz"))
                .toString()
                .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        all.sort();
        return all;
    }
};

// A valid input whose figures all differ, so a value stored under the wrong name shows up in a
// comparison.
staff::CommissionSettingsInput sample()
{
    staff::CommissionSettingsInput input;
    input.intro = QStringLiteral("5");
    input.recharge = QStringLiteral("12.5");
    input.count = QStringLiteral("3.25");
    input.saleMode = 7;
    input.cardPayDeduct = true;
    input.helper = QStringLiteral("2");
    input.technician = QStringLiteral("10");
    input.assistant = QStringLiteral("4.5");
    return input;
}

// The DM_pas values in one line, to compare before and after.
QString globals()
{
    // arg() writes a double with up to six significant digits, enough for figures such as 12.5 and
    // 3.25. The helper amount is not included; tests concerned with it read its row in xtsz.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(DM_pas::IntroCommission)
        .arg(DM_pas::RechargeCommission)
        .arg(DM_pas::CountCommission)
        .arg(DM_pas::SaleCommissionMode)
        .arg(DM_pas::CardPayCommissionFlag)
        .arg(DM_pas::TechnicianRate)
        .arg(DM_pas::AssistantRate);
}

} // namespace

class TestCommissionSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theFirstSaveAddsNineRowsAndTheNextKeepsOnePerName()
    {
        SettingsHome f;
        QVERIFY(staff::saveCommissionSettings(f.home.dm(), sample()));
        // sample() sets eight fields, yet nine rows are written: the package recharge commission
        // 会员套餐充值员工提成 is not among them and is stored as 0. The ticked card payment box is stored
        // as 1.
        QStringList expected = {QStringLiteral("会员充值员工提成=12.5"),
                                QStringLiteral("会员充次员工提成=3.25"),
                                QStringLiteral("会员卡结帐提成=1"),
                                QStringLiteral("会员套餐充值员工提成=0"),
                                QStringLiteral("会员销售员工提成方式=7"),
                                QStringLiteral("助理提成=4.5"),
                                QStringLiteral("小工提成=2"),
                                QStringLiteral("员工介绍会员提成=5"),
                                QStringLiteral("技师提成=10")};
        expected.sort();
        QCOMPARE(f.rows(), expected);
        staff::CommissionSettingsInput changed = sample();
        changed.recharge = QStringLiteral("8");
        changed.cardPayDeduct = false;
        QVERIFY(staff::saveCommissionSettings(f.home.dm(), changed));
        // Inserting again instead of updating would give 18 rows with 9 distinct names. Both
        // counts at 9 show that the second save reused the existing rows.
        QCOMPARE(f.count(QStringLiteral("select count(*) from xtsz")), 9);
        QCOMPARE(f.count(QStringLiteral("select count(distinct szname) from xtsz")), 9);
        QCOMPARE(f.home.value(
                     QStringLiteral("select szvalue from xtsz where szname = '会员充值员工提成'")),
                 QVariant(QStringLiteral("8")));
        QCOMPARE(DM_pas::CardPayCommissionFlag, QStringLiteral("0"));
    }

    void savedValuesLoadBackTheSame()
    {
        SettingsHome f;
        QVERIFY(staff::saveCommissionSettings(f.home.dm(), sample()));
        const QString saved = globals();
        QCOMPARE(saved, QStringLiteral("5 12.5 3.25 7 1 10 4.5"));
        // Wiping the values that the save left in memory means the comparison after the load can
        // succeed only with figures read from the table.
        DM_pas::IntroCommission = DM_pas::RechargeCommission = DM_pas::CountCommission = 0;
        DM_pas::SaleCommissionMode = 0;
        DM_pas::CardPayCommissionFlag = QStringLiteral("0");
        DM_pas::TechnicianRate = DM_pas::AssistantRate = 0;
        f.home.dm().LoadCommissionSettings();
        QCOMPARE(globals(), saved);

        // The next sale line is priced by the new mode without a restart.
        f.home.exec(
            QStringLiteral("insert into zy (id, mingcheng, ticheng) values (1, '张三', 0.5)"));
        f.home.exec(QStringLiteral("insert into sp (id, mingcheng, splx) values (1, '洗发', "
                                   "'服务项目')"));
        // Under the saved mode 7 this call gives 10. The identical call further down gives 0 once
        // mode 0 is saved, and the mode is the one setting that differs between the two saves.
        QCOMPARE(
            f.home.dm().CalcStaffCommission(QStringLiteral("1"), QStringLiteral("1"), 0, 50, 2, 1),
            10.0);
        staff::CommissionSettingsInput cancelled = sample();
        cancelled.saleMode = 0;
        QVERIFY(staff::saveCommissionSettings(f.home.dm(), cancelled));
        QCOMPARE(
            f.home.dm().CalcStaffCommission(QStringLiteral("1"), QStringLiteral("1"), 0, 50, 2, 1),
            0.0);

        // Figures keep every digit typed, in the rows and after a load.
        staff::CommissionSettingsInput fine = sample();
        // Rounding to two decimals would turn these into 33.33, 0.00 and 0.08, so a money format
        // anywhere on the way to the table or back fails the checks below.
        fine.recharge = QStringLiteral("33.3333");
        fine.intro = QStringLiteral("0.0001");
        fine.technician = QStringLiteral("0.08125");
        QVERIFY(staff::saveCommissionSettings(f.home.dm(), fine));
        // Read before the next load, so this is the number assigned by the save itself.
        QCOMPARE(DM_pas::TechnicianRate, 0.08125);
        QCOMPARE(f.home.value(QStringLiteral("select szvalue from xtsz where szname = '技师提成'")),
                 QVariant(QStringLiteral("0.08125")));
        f.home.dm().LoadCommissionSettings();
        QCOMPARE(DM_pas::RechargeCommission, 33.3333);
        QCOMPARE(DM_pas::IntroCommission, 0.0001);
        QCOMPARE(DM_pas::TechnicianRate, 0.08125);
        QCOMPARE(staff::currentCommissionSettings(f.home.dm()).technician,
                 QStringLiteral("0.08125"));
    }

    void aFailedSaveKeepsTheRowsAndTheValues()
    {
        SettingsHome f;
        // Creates the nine rows. The trigger below fires on update, so it needs an existing 助理提成
        // row to refuse.
        QVERIFY(staff::saveCommissionSettings(f.home.dm(), sample()));
        const QStringList rowsBefore = f.rows();
        const QString valuesBefore = globals();
        // The last row written fails, after every other row was changed.
        f.home.exec(QStringLiteral("create trigger refuse before update on xtsz "
                                   "when new.szname = '助理提成' "
                                   "begin select raise(abort, 'refused'); end"));
        // raise(abort) undoes just the statement that hit it. Rows changed earlier in the same
        // save, such as the introduction amount going from 5 to 9, return to their old values only
        // if the save rolls back as a whole.
        staff::CommissionSettingsInput changed = sample();
        changed.intro = QStringLiteral("9");
        changed.saleMode = 2;
        changed.assistant = QStringLiteral("6");

        Tywy_tc_frm form;
        child<QLineEdit>(form, "edtIntro")->setText(changed.intro);
        child<QAbstractButton>(form, "rbMode2")->setChecked(true);
        child<QLineEdit>(form, "edtAssistant")->setText(changed.assistant);
        child<QPushButton>(form, "btnConfirm")->click();

        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("修改失败")});
        // Rejected is 0, which is also the result of a dialog not yet closed; what this excludes
        // is Accepted.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.rows(), rowsBefore);
        QCOMPARE(globals(), valuesBefore);
    }

    void refusedFiguresSaveNothing_data()
    {
        // The message column decides the expectation: empty means the save succeeds, other text
        // means it is refused with exactly that message.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Both ends belong to the range: 100 and 0 pass, while 100.01 and -1 are refused.
        QTest::newRow("recharge above 100") << "recharge"
                                            << "100.01" << staff::rechargeOutOfRange;
        QTest::newRow("recharge 100") << "recharge"
                                      << "100" << QString();
        QTest::newRow("recharge 0") << "recharge"
                                    << "0" << QString();
        QTest::newRow("count above 100") << "count"
                                         << "150" << staff::countOutOfRange;
        QTest::newRow("count 100") << "count"
                                   << "100" << QString();
        QTest::newRow("negative recharge") << "recharge"
                                           << "-1" << staff::negativeCommission;
        QTest::newRow("negative intro") << "intro"
                                        << "-0.5" << staff::negativeCommission;
        QTest::newRow("negative count") << "count"
                                        << "-3" << staff::negativeCommission;
        QTest::newRow("negative helper") << "helper"
                                         << "-2" << staff::negativeCommission;
        QTest::newRow("negative technician") << "technician"
                                             << "-1" << staff::negativeCommission;
        QTest::newRow("negative assistant") << "assistant"
                                            << "-1" << staff::negativeCommission;
        QTest::newRow("empty counts 0") << "assistant"
                                        << " " << QString();
        QTest::newRow("text as assistant rate") << "assistant"
                                                << "abc" << QStringLiteral("请输入正确的助理提成");
        // A number has to fill the whole text. 5元 is not cut down to 5, and 2,5 is not read as
        // 2.5; the message names the field concerned.
        QTest::newRow("letters after the recharge commission")
            << "recharge"
            << "5元" << QStringLiteral("请输入正确的会员充值员工提成");
        QTest::newRow("decimal comma in the helper amount")
            << "helper"
            << "2,5" << QStringLiteral("请输入正确的小工提成");
        // The limit is exclusive, so 10^12 itself is already too large.
        QTest::newRow("introduction of 10^12")
            << "intro"
            << "1000000000000" << QStringLiteral("数值过大，请输入小于1000000000000的数");
    }

    void refusedFiguresSaveNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        SettingsHome f;
        staff::CommissionSettingsInput input = sample();
        // A name not matched here falls through to the assistant rate. A data row for a further
        // field needs its own branch, or it would silently change the wrong figure.
        QString* target = field == QLatin1String("recharge")     ? &input.recharge
                          : field == QLatin1String("intro")      ? &input.intro
                          : field == QLatin1String("count")      ? &input.count
                          : field == QLatin1String("helper")     ? &input.helper
                          : field == QLatin1String("technician") ? &input.technician
                                                                 : &input.assistant;
        *target = text;
        const QString valuesBefore = globals();
        const core::Outcome saved = staff::saveCommissionSettings(f.home.dm(), input);
        // An accepted row ends here with nine rows stored. A refused one must leave the table at
        // the 0 rows it started with.
        if (message.isEmpty()) {
            QVERIFY(saved);
            QCOMPARE(f.count(QStringLiteral("select count(*) from xtsz")), 9);
            return;
        }
        QVERIFY(saved.isRefused());
        QCOMPARE(saved.message(), message);
        QCOMPARE(f.count(QStringLiteral("select count(*) from xtsz")), 0);
        QCOMPARE(globals(), valuesBefore);
    }

    void theFormShowsAndSavesTheSettings()
    {
        SettingsHome f;
        QVERIFY(staff::saveCommissionSettings(f.home.dm(), sample()));
        // Deleted before the form is built, so the helper box finds no row and must show empty
        // text rather than 0. Confirming then has to create the row again.
        f.home.exec(QStringLiteral("delete from xtsz where szname = '小工提成'"));
        Tywy_tc_frm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("员工提成设置"));
        QCOMPARE(child<QLineEdit>(form, "edtRecharge")->text(), QStringLiteral("12.5"));
        QVERIFY(child<QAbstractButton>(form, "rbMode7")->isChecked());
        QVERIFY(child<QCheckBox>(form, "chkCardPay")->isChecked());
        QCOMPARE(child<QLineEdit>(form, "edtHelper")->text(), QString());

        // The key filter keeps letters and the minus out of a box.
        auto* count = child<QLineEdit>(form, "edtCount");
        // The box already shows 3.25 from the saved settings; clearing it leaves just the typed
        // keys. Of -a7.5 the first two characters are dropped.
        count->clear();
        QTest::keyClicks(count, QStringLiteral("-a7.5"));
        QCOMPARE(count->text(), QStringLiteral("7.5"));
        child<QCheckBox>(form, "chkCardPay")->setChecked(false);
        child<QPushButton>(form, "btnConfirm")->click();

        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("修改成功")});
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(DM_pas::CountCommission, 7.5);
        QCOMPARE(DM_pas::CardPayCommissionFlag, QStringLiteral("0"));
        // An empty helper box is saved as 0.
        QCOMPARE(f.home.value(QStringLiteral("select szvalue from xtsz where szname = '小工提成'")),
                 QVariant(QStringLiteral("0")));
    }

    void aRefusedFigureKeepsTheFormOpen()
    {
        SettingsHome f;
        Tywy_tc_frm form;
        // setText() sends no key events, so the refusal comes from the check made on confirming,
        // not from the key filter.
        child<QLineEdit>(form, "edtRecharge")->setText(QStringLiteral("100.01"));
        child<QPushButton>(form, "btnConfirm")->click();
        QCOMPARE(f.messages.texts(), QStringList{staff::rechargeOutOfRange});
        QCOMPARE(form.result(), 0);
        QCOMPARE(f.count(QStringLiteral("select count(*) from xtsz")), 0);
    }
};

QTEST_MAIN(TestCommissionSettings)
#include "test_commission_settings.moc"
