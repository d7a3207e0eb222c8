// The card-kind picker and the import wizard driven through their controls.
#include "members/forms/Th_hy_fenlei.h"
#include "members/forms/Tkh_dr_frm.h"
#include "support/FakeMessenger.h"
#include "support/FormControls.h"
#include "support/LogIn.h"
#include "support/TestHome.h"
#include "workbook/FixtureSheets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace
{

// Chooses field `key` for sheet column `row` of the mapping editor.
void choose(QWidget& form, int row, const QString& key)
{
    // A key that is not offered gives findData -1, which clears the choice instead of setting it.
    // A QVERIFY that fails here leaves this helper alone, so the calling test still runs on,
    // already marked as failed.
    auto* choice = form.findChild<QComboBox*>(QStringLiteral("fieldChoice%1").arg(row));
    QVERIFY(choice);
    choice->setCurrentIndex(choice->findData(key));
}

} // namespace

// Both forms work on one database opened for the whole class. The card kind added at the start
// stays for all tests, while the members are emptied before each one, so every count starts from
// 0.
class TestMemberImportForm : public QObject
{
    Q_OBJECT

private:
    FakeMessenger m_messages;
    TestHome m_home;

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_home.open();
        logInAs(QStringLiteral("a"));
        m_home.exec("insert into hycard (id, kaleixing) values (3, '金卡')");
    }
    void init()
    {
        m_messages.clear();
        m_home.exec("delete from hy");
    }

    void pickerAcceptsOnlyACardKind_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("message");
        // An empty message marks the row whose choice is accepted; the others name the refusal
        // they expect.
        QTest::newRow("root") << "卡类型"
                              << "不能选择\"全部分类\"或者有下层的分类，请选择其中的一类";
        QTest::newRow("walk-in customers") << "非会员散客"
                                           << "出现未知数据异常错误";
        QTest::newRow("a card kind") << "金卡" << QString();
    }
    void pickerAcceptsOnlyACardKind()
    {
        QFETCH(QString, node);
        QFETCH(QString, message);
        Th_hy_fenlei picker;
        QTreeWidgetItem* root = picker.tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("卡类型"));
        QCOMPARE(picker.tree()->currentItem(), root);
        QCOMPARE(root->childCount(), 2);
        // MatchRecursive compares the whole text and also looks below the root, where the card
        // kinds hang. The [0] needs a match, so each node named in the data must exist in the
        // tree.
        picker.tree()->setCurrentItem(picker.tree()->findItems(node, Qt::MatchRecursive)[0]);
        click(picker, "RzBitBtn1");
        if (message.isEmpty()) {
            QCOMPARE(picker.result(), int(QDialog::Accepted));
            QCOMPARE(picker.property("cardKindId").toInt(), 3);
            QCOMPARE(picker.property("cardKindName").toString(), QStringLiteral("金卡"));
        } else {
            QCOMPARE(m_messages.texts(), QStringList{message});
            // Rejected is also the result of a dialog that was never closed, so this proves that
            // the choice was not accepted, not that the picker went away.
            QCOMPARE(picker.result(), int(QDialog::Rejected));
        }
    }

    // One import from the first step to the last: the refusals keep their
    // step, the preview shows row numbers and cells, the mapping maps by
    // column (a title twice or none), step four shows the members without
    // their passwords.
    void wizardImportsStepByStep()
    {
        // Kind 0 stands for no choice. The message speaks of the card kind although no path was
        // entered either.
        Tkh_dr_frm none(0, QString());
        click(none, "RzBitBtn8");
        QCOMPARE(m_messages.texts(),
                 QStringList{QStringLiteral("没有选择正确的会员卡类型，不能继续")});

        Tkh_dr_frm form(3, QStringLiteral("金卡"));
        QCOMPARE(form.windowTitle(), QStringLiteral("客户导入"));
        auto* path = form.findChild<QLineEdit*>(QStringLiteral("RzButtonEdit1"));
        path->setText(fixtures::workbookPath("nothing-here.xls"));
        // The messenger keeps every text until it is cleared, and the comparisons take the whole
        // list, so each step clears it first.
        m_messages.clear();
        click(form, "RzBitBtn8");
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("不存在该文件，请从新选择")});
        QCOMPARE(form.step(), 0);

        path->setText(fixtures::workbookPath("members.xlsx"));
        click(form, "RzBitBtn8");
        QCOMPARE(form.step(), 1);
        QAbstractItemModel* preview = form.findChild<QTableView*>("previewGrid")->model();
        // The title row counts too: 1 + 20 members. Preview column 0 holds the row number, which
        // shifts the sheet's columns by one: row 1 is card 1001, so row 2 shows the number 2 and,
        // in column 2, card 1002.
        QCOMPARE(preview->rowCount(), 21);
        QCOMPARE(preview->index(2, 0).data().toInt(), 2);
        QCOMPARE(preview->index(2, 2).data().toString(), QStringLiteral("1002"));

        click(form, "RzBitBtn1");
        QCOMPARE(form.step(), 2);
        auto* mapping = form.findChild<QTableWidget*>("mappingGrid");
        QCOMPARE(mapping->rowCount(), 9);
        QCOMPARE(mapping->item(1, 0)->text(), QStringLiteral("会员卡号"));
        m_messages.clear();
        // Nothing is mapped yet, so the required name is missed first.
        click(form, "RzBitBtn2");
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("mingcheng必须选择")});
        choose(form, 0, "mingcheng");
        choose(form, 1, "cardno");
        // Sheet column 7 is the balance. Giving it the card number, which column 1 already has,
        // must be refused without leaving the step; the choice of "ye" below then clears the
        // clash.
        choose(form, 7, "cardno");
        m_messages.clear();
        click(form, "RzBitBtn2");
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("不能选择相同的字段")});
        QCOMPARE(form.step(), 2);
        choose(form, 7, "ye");
        // The password is mapped on purpose: its absence from the result grid then comes from the
        // grid leaving it out, not from a field nobody chose.
        choose(form, 8, "mm");
        click(form, "RzBitBtn2");
        QCOMPARE(form.step(), 3);

        m_messages.clear();
        click(form, "RzBitBtn7");
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("数据导入成功")});
        // The bar counts members, without the title row: 21 rows give 20.
        QCOMPARE(form.findChild<QProgressBar*>("ProgressBar1")->maximum(), 20);
        // Importing a sheet again appends its members a second time, so the button stays off after
        // a success.
        QVERIFY(!form.findChild<QPushButton*>("RzBitBtn7")->isEnabled());
        auto* result = form.findChild<QTableWidget*>("resultGrid");
        QCOMPARE(result->rowCount(), 20);
        for (int c = 0; c < result->columnCount(); ++c)
            QVERIFY(result->horizontalHeaderItem(c)->text() != QStringLiteral("mm"));
        QCOMPARE(m_home.value("select count(*) from hy where cardkindno = 3 and ye > 0").toInt(),
                 20);
    }

    // Two columns titled alike and one without a title: each is its own row
    // of the mapping, so the second "名称" column gives the names.
    void columnsMapByPosition()
    {
        Tkh_dr_frm form(3, QStringLiteral("金卡"));
        form.findChild<QLineEdit*>(QStringLiteral("RzButtonEdit1"))
            ->setText(fixtures::workbookPath("cells.xls"));
        click(form, "RzBitBtn8");
        click(form, "RzBitBtn1");
        // The untitled column 6 keeps its own row with an empty text; were it dropped, the second
        // "名称" would move from row 7 to row 6.
        QCOMPARE(form.findChild<QTableWidget*>("mappingGrid")->item(6, 0)->text(), QString());
        choose(form, 7, "mingcheng");
        choose(form, 1, "cardno");
        click(form, "RzBitBtn2");
        click(form, "RzBitBtn7");
        // The second member has an empty name, not a null one: in SQLite null || '/' is null, and
        // group_concat would skip that member.
        QCOMPARE(m_home.value("select group_concat(mingcheng || '/' || cardno) from hy").toString(),
                 QStringLiteral("重复/1001,/-3"));
    }

    // A failed import names its row, stores nothing and may be tried again.
    void failedImportMayBeTriedAgain()
    {
        // The trigger stops the very first insert. The title is row 1 as Excel counts, so the
        // first member, and with it the message, is row 2.
        m_home.exec("create trigger fails before insert on hy begin select raise(abort, 'x'); end");
        Tkh_dr_frm form(3, QStringLiteral("金卡"));
        form.findChild<QLineEdit*>(QStringLiteral("RzButtonEdit1"))
            ->setText(fixtures::workbookPath("members.xls"));
        click(form, "RzBitBtn8");
        click(form, "RzBitBtn1");
        choose(form, 0, "mingcheng");
        choose(form, 1, "cardno");
        click(form, "RzBitBtn2");
        m_messages.clear();
        // The failure also logs a warning. The pattern takes one with any text, and the test fails
        // if none comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("."));
        click(form, "RzBitBtn7");
        // Dropped before the comparisons: one that fails returns at once and would leave the
        // trigger to the later tests, as init does not remove it.
        m_home.exec("drop trigger fails");
        QCOMPARE(m_messages.texts(),
                 QStringList{QStringLiteral("工作表第2行：导入失败。没有导入任何数据")});
        QVERIFY(form.findChild<QPushButton*>("RzBitBtn7")->isEnabled());
        click(form, "RzBitBtn7");
        // Exactly 20 shows that the failed attempt left no rows behind.
        QCOMPARE(m_home.value("select count(*) from hy").toInt(), 20);
    }
};

QTEST_MAIN(TestMemberImportForm)
#include "test_member_import_form.moc"
