/*
 * Tests adding, changing, deleting, sorting and finding staff, partly through the dialogs Tzy_frm
 * and Tzy_add_frm and partly by direct calls. StaffHome supplies two staff rows and a logged-in
 * operator. After an action a test compares three things as needed: the messages shown, the rows
 * in zy and the lines in the record log. The rule behind most cases is that a log line goes with a
 * completed change, while a refused or failed one leaves both tables as they were.
 */
#include "core/Operator.h"
#include "grid/ListGrid.h"
#include "staff/StaffDeletion.h"
#include "staff/StaffRecords.h"
#include "staff/forms/Tzy_add_frm.h"
#include "staff/forms/Tzy_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace
{

// Two staff members: 张三 (id 1) and 李四 (id 2).
struct StaffHome {
    FakeMessenger messages;
    TestHome home;
    StaffHome()
    {
        home.createDatabase();
        home.open();
        // Level a is allowed to delete. The deletion test logs in again with level 1 for the case
        // without that right.
        logInAs(QStringLiteral("a"));
        home.exec(QStringLiteral(
            "insert into zy (id, mingcheng, pinyin, xingbie, bumen, riqi, ticheng, zyfwtc, "
            "xiaogong) values (1, '张三', 'zs', '男', '美发部', '2026-01-05', 0.05, 0.08, ''), "
            "(2, '李四', 'ls', '女', '美容部', '2025-03-01', 0.1, 0.02, '小工')"));
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return home.value(sql, binds).toInt();
    }
    int logLines(const QString& content)
    {
        // Matches the whole text and the kind, so a line with a wrong name, or of another kind, is
        // not counted.
        return count(QStringLiteral("select count(*) from record where content = ? and "
                                    "leixing = '基本操作'"),
                     {content});
    }
};

void select(Tzy_frm& form, int id)
{
    // The row is looked up by id because sorting or filtering changes where a staff member stands
    // in the view.
    grid::ListGrid* list = form.list();
    list->setCurrentViewRow(list->model()->findViewRow(QStringLiteral("id"), id));
}

QStringList shownNames(Tzy_frm& form)
{
    // Column 0 holds the name. Reading the model in row order makes both the sorting and the
    // filtering visible in the result.
    QStringList names;
    for (int row = 0; row < form.list()->model()->rowCount(); ++row)
        names << form.list()->model()->index(row, 0).data().toString();
    return names;
}
} // namespace

class TestStaffRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, so an operator logged in by
    // one case is gone before the next.
    void cleanup() { clearCurrentOperator(); }

    void deletionChecksTheReferencesInOrder_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("references");
        QTest::addColumn<QString>("message");

        // These four statements each point at staff member 1 through zyid, one per table that can
        // block a deletion.
        const QString count = QStringLiteral("insert into chongsp (zyid) values (1)");
        const QString recharge = QStringLiteral("insert into hychongmoney (zyid) values (1)");
        const QString member =
            QStringLiteral("insert into hy (mingcheng, zyid) values ('王五', 1)");
        const QString sale = QStringLiteral("insert into xs (zyid) values (1)");
        QTest::newRow("none") << "a" << QStringList{} << QString();
        QTest::newRow("count") << "a" << QStringList{count}
                               << QStringLiteral("在会员充次中存在记录，不能删除");
        QTest::newRow("recharge") << "a" << QStringList{recharge}
                                  << QStringLiteral("在会员充值中存在记录，不能删除");
        QTest::newRow("member") << "a" << QStringList{member}
                                << QStringLiteral("在会员信息中存在记录，不能删除");
        QTest::newRow("sale") << "a" << QStringList{sale}
                              << QStringLiteral("在商品销售中存在记录，不能删除");
        // The references are inserted in the opposite order to the checks, so the message shows
        // the checking order rather than the order of entry. That order is chongsp, hychongmoney,
        // hy, xs; this case and the next two remove the leading one step by step.
        QTest::newRow("all four: the count first")
            << "a" << QStringList{sale, member, recharge, count}
            << QStringLiteral("在会员充次中存在记录，不能删除");
        QTest::newRow("recharge before member and sale")
            << "a" << QStringList{sale, member, recharge}
            << QStringLiteral("在会员充值中存在记录，不能删除");
        QTest::newRow("member before sale")
            << "a" << QStringList{sale, member} << QStringLiteral("在会员信息中存在记录，不能删除");
        // A reference exists here too, yet the message is about the missing right: the permission
        // is checked first.
        QTest::newRow("level 1 before any reference")
            << "1" << QStringList{count} << QStringLiteral("您没有对数据进行删除的权限");
        // None of these blocks a deletion. Staff member 1 appears in xsc, in jh, and in chongsp
        // only as zyid2, zyid3 or JingBR, while the zyid of the chongsp and xs rows is 2.
        QTest::newRow("only in sale-line roles and other documents")
            << "a"
            << QStringList{QStringLiteral("insert into xsc (zyid, zyid2, zyid3) values (1, 1, 1)"),
                           QStringLiteral("insert into chongsp (zyid, zyid2, zyid3, JingBR) "
                                          "values (2, 1, 1, 1)"),
                           QStringLiteral("insert into jh (zyid) values (1)"),
                           QStringLiteral("insert into xs (zyid) values (2)")}
            << QString();
    }

    void deletionChecksTheReferencesInOrder()
    {
        QFETCH(QString, level);
        QFETCH(QStringList, references);
        QFETCH(QString, message);
        StaffHome f;
        for (const QString& sql : references)
            f.home.exec(sql);
        // Replaces the operator set by StaffHome before the form is opened and used.
        logInAs(level);
        Tzy_frm form;
        form.show();
        // The delete button acts on the current row, so staff member 1 has to be selected first.
        select(form, 1);
        child<QPushButton>(form, "btnDelete")->click();

        // An empty message stands for a completed deletion, and every expectation below follows
        // from it: no message, row gone, one log line, 李四 alone in the list. Otherwise all of them
        // are reversed.
        const bool deleted = message.isEmpty();
        QCOMPARE(f.messages.texts(), deleted ? QStringList{} : QStringList{message});
        QCOMPARE(f.count(QStringLiteral("select count(*) from zy where id = 1")), deleted ? 0 : 1);
        QCOMPARE(f.logLines(QStringLiteral("删除了职员信息：张三")), deleted ? 1 : 0);
        const QStringList remaining =
            deleted ? QStringList{QStringLiteral("李四")}
                    : QStringList{QStringLiteral("张三"), QStringLiteral("李四")};
        QCOMPARE(shownNames(form), remaining);
    }

    void aFailedDeletionWritesNoLogLine()
    {
        StaffHome f;
        // The trigger makes the database itself refuse the delete, after the permission and
        // reference checks have passed.
        f.home.exec(QStringLiteral("create trigger keep before delete on zy "
                                   "begin select raise(abort, 'kept'); end"));
        const core::Outcome deleted =
            staff::deleteStaffMember(f.home.dm(), currentOperator(), 1, QStringLiteral("张三"));
        // A failure is a different outcome from a refusal: isFailed() reports a database error,
        // isRefused() a rule that was not met.
        QVERIFY(deleted.isFailed());
        QCOMPARE(deleted.message(), QStringLiteral("删除失败"));
        // A log line written before the delete, or kept after its error, would make this 1.
        QCOMPARE(f.count(QStringLiteral("select count(*) from record")), 0);
        QCOMPARE(f.count(QStringLiteral("select count(*) from zy")), 2);
    }

    void rowGoneMeanwhileIsRefused_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("change") << false;
        QTest::newRow("delete") << true;
    }

    void rowGoneMeanwhileIsRefused()
    {
        QFETCH(bool, deleting);
        StaffHome f;
        const auto stored = staff::loadStaffMember(f.home.dm(), 2);
        // Both the stored data and the editor are taken before the row disappears, so the editor
        // still shows 李四 when confirm is clicked.
        Tzy_add_frm editor(2, stored);
        // Another program deletes the row while the editor or the list shows it.
        f.home.exec(QStringLiteral("delete from zy where id = 2"));
        if (deleting) {
            // A delete that matches no row is no SQL error, so the code has to notice the missing
            // row itself to refuse.
            const core::Outcome deleted =
                staff::deleteStaffMember(f.home.dm(), currentOperator(), 2, QStringLiteral("李四"));
            QVERIFY(deleted.isRefused());
            QCOMPARE(deleted.message(), staff::recordGone);
        } else {
            // The editor must not bring the row back by inserting it, nor report success for an
            // update that touched nothing.
            child<QPushButton>(editor, "btnConfirm")->click();
            QCOMPARE(f.messages.texts(), QStringList{staff::recordGone});
            QCOMPARE(editor.result(), int(QDialog::Rejected));
        }
        // 张三 is the one row left, and neither path has logged anything.
        QCOMPARE(f.count(QStringLiteral("select count(*) from zy")), 1);
        QCOMPARE(f.count(QStringLiteral("select count(*) from record")), 0);
    }

    void addingThroughTheList()
    {
        StaffHome f;
        FakeModalRunner modals;
        QString caption;
        // The answer runs in place of the modal loop when the list opens the editor, so the clicks
        // inside it happen during the click on btnAdd.
        modals.answer(QStringLiteral("zy_add_frm"), [&caption](QDialog& dialog) {
            caption = dialog.windowTitle();
            auto* name = child<QLineEdit>(dialog, "edtName");
            name->setText(QStringLiteral("王小明"));
            // setText() does not emit editingFinished, and the pinyin is expected to follow from
            // the name. For 王小明 it becomes wxm, the first letters.
            emit name->editingFinished();
            child<QComboBox>(dialog, "cmbDepartment")->setEditText(QStringLiteral("前台"));
            // An empty rate is accepted and stored as 0, as checked further down.
            child<QLineEdit>(dialog, "edtGoodsRate")->setText(QString());
            child<QLineEdit>(dialog, "edtServiceRate")->setText(QStringLiteral("0.08125"));
            child<QCheckBox>(dialog, "chkHelper")->setChecked(true);
            child<QPushButton>(dialog, "btnConfirm")->click();
            return dialog.result();
        });
        Tzy_frm form;
        form.show();
        child<QPushButton>(form, "btnAdd")->click();

        QCOMPARE(caption, QStringLiteral("增加职员"));
        QVERIFY(f.messages.texts().isEmpty());
        // After the editor is accepted, the list stands on the new row, which is where the test
        // gets the id from.
        QCOMPARE(form.list()->currentValue(QStringLiteral("mingcheng")).toString(),
                 QStringLiteral("王小明"));
        const int id = form.list()->currentValue(QStringLiteral("id")).toInt();
        const auto stored = staff::loadStaffMember(f.home.dm(), id);
        QVERIFY(stored);
        QCOMPARE(stored->pinyin, QStringLiteral("wxm"));
        // The sex and the entry date were not touched in the editor, so these are its defaults: 男
        // and the test's current day.
        QCOMPARE(stored->sex, QStringLiteral("男"));
        QCOMPARE(stored->department, QStringLiteral("前台"));
        QCOMPARE(stored->entryDate, QDate(2026, 12, 18));
        QCOMPARE(
            f.home.value(QStringLiteral("select ticheng from zy where id = ?"), {id}).toDouble(),
            0.0);
        // All five decimals have to survive; rounding to two would give 0.08.
        QCOMPARE(
            f.home.value(QStringLiteral("select zyfwtc from zy where id = ?"), {id}).toDouble(),
            0.08125);
        // The tick is stored as the word 小工, not as a number.
        QCOMPARE(f.home.value(QStringLiteral("select xiaogong from zy where id = ?"), {id}),
                 QVariant(QStringLiteral("小工")));
        QCOMPARE(f.logLines(QStringLiteral("新增了职员信息：王小明")), 1);

        // The new department is offered the next time.
        Tzy_add_frm next(std::nullopt, std::nullopt);
        QVERIFY(child<QComboBox>(next, "cmbDepartment")->findText(QStringLiteral("前台")) >= 0);
    }

    void changingKeepsTheRowAndUnticksTheHelper()
    {
        StaffHome f;
        const auto stored = staff::loadStaffMember(f.home.dm(), 2);
        Tzy_add_frm editor(2, stored);
        QCOMPARE(editor.windowTitle(), QStringLiteral("修改职员"));
        // The xiaogong text 小工 of 李四 shows up as a tick.
        QVERIFY(child<QCheckBox>(editor, "chkHelper")->isChecked());
        QCOMPARE(child<QLineEdit>(editor, "edtGoodsRate")->text(), QStringLiteral("0.1"));
        child<QLineEdit>(editor, "edtName")->setText(QStringLiteral("李四四"));
        child<QCheckBox>(editor, "chkHelper")->setChecked(false);
        child<QPushButton>(editor, "btnConfirm")->click();

        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(editor.savedId(), 2);
        // The two bars in a row show that xiaogong became an empty string. With NULL the whole ||
        // expression would be NULL and the comparison would fail. Date and department were not
        // edited and must come back unchanged.
        QCOMPARE(f.home.value(QStringLiteral("select mingcheng || '|' || xiaogong || '|' || riqi "
                                             "|| '|' || bumen from zy where id = 2")),
                 QVariant(QStringLiteral("李四四||2025-03-01|美容部")));
        // Still two rows, so the change updated row 2 and did not add a copy.
        QCOMPARE(f.count(QStringLiteral("select count(*) from zy")), 2);
        // The log line carries the new name, not the former 李四.
        QCOMPARE(f.logLines(QStringLiteral("修改了职员信息：李四四")), 1);
    }

    void refusedInputSavesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("goodsRate");
        QTest::addColumn<QString>("serviceRate");
        QTest::addColumn<QString>("message");
        // Both rates are valid here, so the name alone can cause the refusal. The next row shows
        // that blanks do not count as a name.
        QTest::newRow("empty name") << ""
                                    << "0.1"
                                    << "0.1" << staff::nameRequired;
        QTest::newRow("blank name") << "  "
                                    << "0.1"
                                    << "0.1" << staff::nameRequired;
        QTest::newRow("negative goods rate") << "赵六"
                                             << "-0.1"
                                             << "0" << staff::negativeRate;
        // The empty goods rate passes as 0, which leaves the service rate of -1 as the reason.
        QTest::newRow("negative service rate") << "赵六"
                                               << ""
                                               << "-1" << staff::negativeRate;
        QTest::newRow("letters after a goods rate")
            << "赵六"
            << "0.2x"
            << "0.1" << QStringLiteral("请输入正确的计库存商品提成比率");
        QTest::newRow("text as service rate")
            << "赵六"
            << "0.1"
            << "abc" << QStringLiteral("请输入正确的不计库存商品提成比率");
        // A rate is entered as a fraction, such as 0.08; 8% is refused rather than converted.
        QTest::newRow("percent sign") << "赵六"
                                      << "8%"
                                      << "" << QStringLiteral("请输入正确的计库存商品提成比率");
        QTest::newRow("rate of 10^12")
            << "赵六"
            << "0"
            << "1000000000000" << QStringLiteral("数值过大，请输入小于1000000000000的数");
    }

    void refusedInputSavesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, goodsRate);
        QFETCH(QString, serviceRate);
        QFETCH(QString, message);
        StaffHome f;
        Tzy_add_frm editor(std::nullopt, std::nullopt);
        child<QLineEdit>(editor, "edtName")->setText(name);
        child<QLineEdit>(editor, "edtGoodsRate")->setText(goodsRate);
        child<QLineEdit>(editor, "edtServiceRate")->setText(serviceRate);
        child<QPushButton>(editor, "btnConfirm")->click();
        // Exactly one message appears, and the text tells which check stopped the save.
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(editor.result(), int(QDialog::Rejected));
        QCOMPARE(f.count(QStringLiteral("select count(*) from zy")), 2);
        QCOMPARE(f.count(QStringLiteral("select count(*) from record")), 0);
    }

    void theDateColumnDoesNotSort()
    {
        StaffHome f;
        Tzy_frm form;
        form.show();
        QHeaderView* header = form.list()->view()->horizontalHeader();
        const int pinyin = 1;
        const int entryDate = 6;
        // Ascending pinyin puts ls before zs, so 李四 comes first although 张三 has the lower id.
        header->setSortIndicator(pinyin, Qt::AscendingOrder);
        QCOMPARE(shownNames(form), (QStringList{QStringLiteral("李四"), QStringLiteral("张三")}));
        header->setSortIndicator(entryDate, Qt::AscendingOrder);
        QCOMPARE(shownNames(form), (QStringList{QStringLiteral("李四"), QStringLiteral("张三")}));
        // By date 李四 (2025-03-01) would also come before 张三 (2026-01-05), so the unchanged order
        // alone proves little. The indicator jumping back to the pinyin column shows that the
        // request was turned down.
        QCOMPARE(header->sortIndicatorSection(), pinyin);
        // Sorting by an allowed column still works after the refused request: zs now comes before
        // ls.
        header->setSortIndicator(pinyin, Qt::DescendingOrder);
        QCOMPARE(shownNames(form), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
    }

    void findFiltersTheList()
    {
        StaffHome f;
        Tzy_frm form;
        form.show();
        // 美容 is only part of the department 美容部, so the search matches fragments. 张三 works in 美发部
        // and drops out.
        child<QLineEdit>(form, "sEdit2")->setText(QStringLiteral("美容"));
        child<QPushButton>(form, "btnSearch")->click();
        QCOMPARE(shownNames(form), QStringList{QStringLiteral("李四")});
    }
};

QTEST_MAIN(TestStaffRecords)
#include "test_staff_records.moc"
