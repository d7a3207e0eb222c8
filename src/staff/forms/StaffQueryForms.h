#pragma once

#include <QString>

class QDate;
class QDateEdit;
class QPushButton;
class QSqlDatabase;
class QTreeWidget;
class QWidget;

namespace staff::forms
{

// Registers the staff queries by id: "Tygtc_ck_frm" (员工提成查看) and
// "Tzy_xsck_frm" (员工销售查询).
void registerStaffQueryForms();

// The staff tree both queries filter by ("RzTreeView1"): the root "全部"
// with every staff member under it, all expanded; each node keeps its staff
// id (0 on the root). Throws core::SqlError.
QTreeWidget* staffTree(QWidget* parent);
void loadStaffTree(QTreeWidget* tree, const QSqlDatabase& db);
// The chosen staff member's id; 0 for the root or nothing chosen.
int chosenStaffId(const QTreeWidget* tree);

// The bar above both queries' lists: "从：" (a month before today), "到："
// (today), "查询", and on the right "导出", "打印" and "设计".
struct QueryBar {
    QWidget* widget;
    QDateEdit* from;
    QDateEdit* to;
    QPushButton* query;
    QPushButton* exportButton;
    QPushButton* print;
    QPushButton* design;
};
QueryBar queryBar(QWidget* parent);

} // namespace staff::forms
