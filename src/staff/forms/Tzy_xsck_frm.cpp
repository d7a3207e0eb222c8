/*
 * Lists staff sales for a date range and the tree's chosen staff member, with export, printing and
 * report design for that list. The query button, a click in the tree and the first show all end in
 * btnQueryClick, which reads the dates and the tree afresh and opens the resulting statement in
 * the grid.
 */
#include "staff/forms/Tzy_xsck_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "grid/FormSizing.h"
#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "staff/StaffSalesQuery.h"
#include "staff/forms/StaffQueryForms.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// Shared by printing and design, so both work on the same report file.
const grid::ListReport kSalesReport{QStringLiteral("report\\14_员工销售查询.fr3"),
                                    QStringLiteral("14_员工销售查询")};
} // namespace

Tzy_xsck_frm::Tzy_xsck_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("zy_xsck_frm"));
    setWindowTitle(QStringLiteral("员工销售查询"));

    m_tree = staff::forms::staffTree(this);
    m_grid = new grid::ListGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh3"));
    m_grid->setColumns(staff::staffSalesColumns());

    auto* heading = new QLabel(QStringLiteral("-----员工销售查询-----"), this);
    heading->setAlignment(Qt::AlignCenter);
    auto* right = new QVBoxLayout;
    // buildFilterBar also sets m_from and m_to, which btnQueryClick dereferences, so it must run
    // before any query.
    right->addWidget(buildFilterBar());
    right->addWidget(m_grid, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);

    // The clicked item is not passed on: btnQueryClick asks the tree itself for the choice.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { btnQueryClick(); });
}

QWidget* Tzy_xsck_frm::buildFilterBar()
{
    const staff::forms::QueryBar bar = staff::forms::queryBar(this);
    m_from = bar.from;
    m_to = bar.to;
    connect(bar.query, &QPushButton::clicked, this, &Tzy_xsck_frm::btnQueryClick);
    connect(bar.exportButton, &QPushButton::clicked, this, &Tzy_xsck_frm::btnExportClick);
    connect(bar.print, &QPushButton::clicked, this, &Tzy_xsck_frm::btnPrintClick);
    connect(bar.design, &QPushButton::clicked, this, &Tzy_xsck_frm::btnDesignClick);
    return bar.widget;
}

void Tzy_xsck_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    grid::sizeToWorkArea(this);
    // The tree is loaded before the first query, which reads its choice. If loading fails, the
    // error is shown and the query still runs.
    try {
        staff::forms::loadStaffTree(m_tree, dm().database());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // The object name set in the constructor doubles as the layout's name.
    DM_pas::SetupGrid(m_grid, objectName());
    btnQueryClick();
}

bool Tzy_xsck_frm::btnQueryClick()
{
    const grid::Statement statement =
        staff::staffSales(m_from->date(), m_to->date(), staff::forms::chosenStaffId(m_tree));
    // The SQL text and its bound values stay apart up to the database. The result tells a caller
    // whether the list was opened.
    try {
        m_grid->open(dm().database(), statement.sql, statement.binds);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return false;
    }
    return true;
}

void Tzy_xsck_frm::btnExportClick()
{
    grid::exportList(*m_grid, this);
}

void Tzy_xsck_frm::btnPrintClick()
{
    grid::printList(*m_grid, kSalesReport, this);
}

void Tzy_xsck_frm::btnDesignClick()
{
    grid::designList(*m_grid, kSalesReport, this);
}
