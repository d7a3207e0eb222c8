/*
 * Runs the two staff query dialogs on the fixed rows of StaffQueryShop and compares row counts and
 * footer sums. showOnRange() sets both dates and starts the query; tests then change the tree
 * selection, page or role and query again. Export, print and design work on the lists filled that
 * way. The fake messenger and modal runner record what would otherwise be shown to a user.
 */
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "kit/forms/FileDialogs.h"
#include "report/DefaultTemplates.h"
#include "report/Report.h"
#include "staff/forms/StaffQueryForms.h"
#include "staff/forms/Tygtc_ck_frm.h"
#include "staff/forms/Tzy_xsck_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "test_staff_queries_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPdfWriter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace
{

// Answers "导出" with a name in the home and the text filter.
class TextExportDialog : public kit::FileDialogs
{
public:
    // Becomes the file dialog provider for its own lifetime. The destructor clears the pointer
    // again, so a later export cannot call a destroyed object.
    explicit TextExportDialog(QString path) : m_path(std::move(path)) { kit::setFileDialogs(this); }
    ~TextExportDialog() override { kit::setFileDialogs(nullptr); }
    kit::FileChoice saveFile(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        // The path has no extension; the export adds .txt for this filter, which is why the test
        // opens sales.txt.
        return {m_path, 1};
    }

private:
    QString m_path;
};

// Shows the form, moves its range onto the fixture's and runs "查询".
void showOnRange(QDialog& form, const StaffQueryShop& shop)
{
    form.show();
    child<QDateEdit>(form, "DateTimePicker1")->setDate(shop.from);
    child<QDateEdit>(form, "DateTimePicker2")->setDate(shop.to);
    child<QPushButton>(form, "btnQuery")->click();
}

QTreeWidgetItem* staffNode(QTreeWidget* tree, const QString& name)
{
    // MatchRecursive without a further flag means an exact text match at every depth, so staff
    // below the root 全部 are found.
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class TestStaffQueryForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formsOpenByTheirIds()
    {
        StaffQueryShop shop;
        FakeModalRunner runner;
        staff::forms::registerStaffQueryForms();
        kit::openForm(QStringLiteral("Tygtc_ck_frm"));
        kit::openForm(QStringLiteral("Tzy_xsck_frm"));
        QCOMPARE(runner.opened(), (QStringList{"Tygtc_ck_frm", "Tzy_xsck_frm"}));
        for (const auto& run : runner.runs())
            QVERIFY(!run.placeholder);
    }

    void commissionFormFollowsTreeAndPages()
    {
        StaffQueryShop shop;
        FakeMessenger messages;
        Tygtc_ck_frm form;
        form.show();
        // Before any input the range covers one month up to the test's current day, 2026-12-18.
        QCOMPARE(child<QDateEdit>(form, "DateTimePicker1")->date(), QDate(2026, 11, 18));
        QCOMPARE(child<QDateEdit>(form, "DateTimePicker2")->date(), QDate(2026, 12, 18));
        QTreeWidget* tree = form.tree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("全部"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 3);
        QVERIFY(tree->topLevelItem(0)->isExpanded());

        showOnRange(form, shop);
        // The 14 parts are 5 for an introduction, 10+4+6+3-2 from sale lines, 8+2+3+1.5+0.5 from
        // chongsp and 12+20+1 from money recharges: 74 in all. The refund of -5 is left out, and
        // the package commission of 20, present in two tables, counts once.
        QCOMPARE(form.totalsGrid()->model()->rowCount(), 14);
        QCOMPARE(form.totalsGrid()->footerValue("zytc"), 74.0);
        tree->setCurrentItem(staffNode(tree, "甲"));
        child<QPushButton>(form, "btnQuery")->click();
        // For 甲 the parts are 5+10+3+3+20 = 41.
        QCOMPARE(form.totalsGrid()->model()->rowCount(), 5);
        QCOMPARE(form.totalsGrid()->footerValue("zytc"), 41.0);

        // Turning the page runs its query, for the staff member chosen.
        form.pages()->setCurrentIndex(1);
        QCOMPARE(form.activeGrid(), form.memberGrid());
        QCOMPARE(form.memberGrid()->model()->rowCount(), 3);
        // Of the three rows, 甲 stands in zyid twice and in zyid2 once. The role 助理 keeps the zyid2
        // row.
        child<QComboBox>(form, "rzcmbZhiW")->setCurrentText("助理");
        child<QPushButton>(form, "btnQuery")->click();
        QCOMPARE(form.memberGrid()->model()->rowCount(), 1);
        tree->setCurrentItem(tree->topLevelItem(0));
        child<QPushButton>(form, "btnQuery")->click();
        // With 全部 selected the role still set in the box no longer narrows the list: zytc is
        // 10+6-2+3 = 17, zytc2 is 3+1.5 and zytc3 is 4+0.5.
        QCOMPARE(form.memberGrid()->footerValue("zytc"), 17.0);
        QCOMPARE(form.memberGrid()->footerValue("zytc2"), 4.5);
        QCOMPARE(form.memberGrid()->footerValue("zytc3"), 4.5);
        QCOMPARE(messages.texts(), QStringList{});
    }

    void staffSalesFormFollowsTheTree()
    {
        StaffQueryShop shop;
        FakeMessenger messages;
        Tzy_xsck_frm form;
        showOnRange(form, shop);
        grid::ListGrid* list = form.salesGrid();
        QCOMPARE(list->objectName(), QStringLiteral("DBGridEh3"));
        QCOMPARE(list->model()->rowCount(), 5);
        // 90+30-50+100+30 = 200, the return counting as negative. Subtracting sp.danjia times
        // quantity, 40+0-20+40+0 = 60, gives the 140 checked next.
        QCOMPARE(list->footerValue("xjjine"), 200.0);
        QCOMPARE(list->footerValue("spml"), 140.0);
        QTreeWidgetItem* handler = staffNode(form.tree(), "丙");
        form.tree()->setCurrentItem(handler);
        // setCurrentItem() does not emit itemClicked, so the signal is sent by hand to start the
        // query.
        emit form.tree()->itemClicked(handler, 0);
        // Rows go by who handled the document, not by who earned on it. 丙 handled sale 1, 90+30 =
        // 120; the prepaid use that brings 丙 0.5 was handled by 乙 and stays out.
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->footerValue("xjjine"), 120.0);
    }

    void exportWritesTheShownRows()
    {
        StaffQueryShop shop;
        FakeMessenger messages;
        Tzy_xsck_frm form;
        showOnRange(form, shop);
        TextExportDialog dialog(shop.home.file("sales"));
        child<QPushButton>(form, "btnExport")->click();
        QFile file(shop.home.file("sales.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains("计次消费"));
        QVERIFY(text.contains("经办职员"));
    }

    void shippedTemplatesAnswerEveryField()
    {
        StaffQueryShop shop;
        FakeMessenger messages;
        QVERIFY(report::installDefaultTemplates(shop.home.file("report")));
        Tygtc_ck_frm commissions;
        showOnRange(commissions, shop);
        // Turned after the range is set, so the member grid is filled for the same days as the
        // totals grid.
        commissions.pages()->setCurrentIndex(1);
        Tzy_xsck_frm sales;
        showOnRange(sales, shop);
        const struct {
            grid::ListGrid* list;
            grid::ListReport printout;
        } cases[] = {
            {commissions.totalsGrid(), {"report\\13_员工提成.fr3", "13_员工提成"}},
            {commissions.memberGrid(), {"report\\15_会员消费员工提成查询.fr3", "frxDBDataset2"}},
            {sales.salesGrid(), {"report\\14_员工销售查询.fr3", "14_员工销售查询"}},
        };
        for (const auto& c : cases) {
            report::Report printout;
            QVERIFY(grid::prepareListReport(printout, *c.list, c.printout));
            QPdfWriter pdf(shop.home.file("list.pdf"));
            QStringList unknown;
            // Fields the list cannot answer are collected in unknown, and the check below prints
            // their names on failure.
            QVERIFY(printout.paint(pdf, 1, &unknown));
            QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(", ")));
        }
        QCOMPARE(messages.texts(), QStringList{});
    }

    void missingTemplatesAreTold_data()
    {
        QTest::addColumn<int>("form"); // 0 commissions page 1, 1 page 2, 2 staff sales
        QTest::addColumn<QString>("button");
        QTest::newRow("commissions, print") << 0 << "btnPrint";
        QTest::newRow("commissions, design") << 0 << "btnDesign";
        QTest::newRow("member commissions, print") << 1 << "btnPrint";
        QTest::newRow("staff sales, print") << 2 << "btnPrint";
        QTest::newRow("staff sales, design") << 2 << "btnDesign";
    }
    void missingTemplatesAreTold()
    {
        QFETCH(int, form);
        QFETCH(QString, button);
        StaffQueryShop shop;
        FakeMessenger messages;
        FakeModalRunner runner;
        std::unique_ptr<QDialog> dialog;
        if (form == 2) {
            dialog = std::make_unique<Tzy_xsck_frm>();
        } else {
            auto commissions = std::make_unique<Tygtc_ck_frm>();
            // Here form doubles as the page index, 0 or 1.
            commissions->pages()->setCurrentIndex(form);
            dialog = std::move(commissions);
        }
        showOnRange(*dialog, shop);
        // Drops messages from opening and querying, so the one checked below comes from the
        // button.
        messages.clear();
        dialog->findChild<QPushButton*>(button)->click();
        QCOMPARE(messages.texts(), QStringList{"表格文件不存在"});
        // With the template missing, no further window may open after the message.
        QCOMPARE(runner.opened(), QStringList{});
    }
};

QTEST_MAIN(TestStaffQueryForms)
#include "test_staff_queries_forms.moc"
