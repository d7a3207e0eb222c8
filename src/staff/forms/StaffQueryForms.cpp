/*
 * Registers the two staff query dialogs and supplies the parts they share: the staff tree and the
 * bar with dates and buttons. The tree is created empty by staffTree, filled by loadStaffTree and
 * read by chosenStaffId, which agree on keeping the id under Qt::UserRole in column 0. The bar
 * comes without connections, so the dialog wires the returned buttons itself.
 */
#include "staff/forms/StaffQueryForms.h"

#include "core/SqlError.h"
#include "kit/Clock.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "staff/forms/Tygtc_ck_frm.h"
#include "staff/forms/Tzy_xsck_frm.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>

namespace staff::forms
{

void registerStaffQueryForms()
{
    kit::registerForm(QStringLiteral("Tygtc_ck_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tygtc_ck_frm>(parent);
                      });
    kit::registerForm(QStringLiteral("Tzy_xsck_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tzy_xsck_frm>(parent);
                      });
}

QTreeWidget* staffTree(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QStringLiteral("RzTreeView1"));
    tree->setHeaderHidden(true);
    tree->setMinimumWidth(140);
    return tree;
}

void loadStaffTree(QTreeWidget* tree, const QSqlDatabase& db)
{
    // Queried before the tree is cleared, so an error leaves the old nodes in place.
    QSqlQuery staff =
        core::runQuery(db, QStringLiteral("select id, mingcheng from zy order by id"));
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("全部")});
    // The root's 0 stands for no staff filter, the same value chosenStaffId gives when nothing is
    // current.
    root->setData(0, Qt::UserRole, 0);
    while (staff.next()) {
        auto* node = new QTreeWidgetItem(root, {staff.value(1).toString()});
        node->setData(0, Qt::UserRole, staff.value(0).toInt());
    }
    tree->expandAll();
    // Reloading drops the earlier choice and starts again from everyone.
    tree->setCurrentItem(root);
}

int chosenStaffId(const QTreeWidget* tree)
{
    const QTreeWidgetItem* node = tree->currentItem();
    return node ? node->data(0, Qt::UserRole).toInt() : 0;
}

namespace
{
// The object name tells the two otherwise equal pickers apart.
QDateEdit* datePicker(const QString& objectName, const QDate& day, QWidget* parent)
{
    auto* picker = new QDateEdit(day, parent);
    picker->setObjectName(objectName);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}
} // namespace

QueryBar queryBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    // Read once, so both dates start from the same day. addMonths keeps to valid dates: from 31
    // March it goes back to the last day of February.
    const QDate today = kit::clock().today();
    auto button = [bar](const char* name, const char* caption) {
        return kit::plainButton(
            bar, {.objectName = QString::fromLatin1(name), .caption = QString::fromUtf8(caption)});
    };
    // Filled by position in the order of QueryBar's fields. The four buttons have one type, so
    // swapping two would still compile and connect the wrong action.
    const QueryBar parts{bar,
                         datePicker(QStringLiteral("DateTimePicker1"), today.addMonths(-1), bar),
                         datePicker(QStringLiteral("DateTimePicker2"), today, bar),
                         button("btnQuery", "查询"),
                         button("btnExport", "导出"),
                         button("btnPrint", "打印"),
                         button("btnDesign", "设计")};
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("从："), bar));
    row->addWidget(parts.from);
    row->addWidget(new QLabel(QStringLiteral("到："), bar));
    row->addWidget(parts.to);
    row->addWidget(parts.query);
    // The stretch pushes the buttons after it to the right edge.
    row->addStretch();
    row->addWidget(parts.exportButton);
    row->addWidget(parts.print);
    row->addWidget(parts.design);
    return parts;
}

} // namespace staff::forms
