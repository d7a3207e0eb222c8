/*
 * Shows staff commissions on two pages that share one staff tree and one day range. The
 * constructor builds the widgets, and the first showing loads the tree and runs the first query.
 * After that the query button, a page change or Return in the member box runs btnQueryClick, which
 * builds the statement for the page shown and opens it in that page's grid. Export, print and
 * design work on the same active grid.
 */
#include "staff/forms/Tygtc_ck_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "staff/CommissionQuery.h"
#include "staff/forms/StaffQueryForms.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// One report for each page; printing and designing pick between them by the page shown.
const grid::ListReport kTotalsReport{QStringLiteral("report\\13_员工提成.fr3"),
                                     QStringLiteral("13_员工提成")};
const grid::ListReport kMemberReport{QStringLiteral("report\\15_会员消费员工提成查询.fr3"),
                                     QStringLiteral("frxDBDataset2")};
} // namespace

Tygtc_ck_frm::Tygtc_ck_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ygtc_ck_frm"));
    setWindowTitle(QStringLiteral("员工提成查看"));

    m_tree = staff::forms::staffTree(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("RzPageControl1"));
    // The order matters: onTotalsPage takes index 0 for the totals.
    m_pages->addTab(buildTotalsPage(), QStringLiteral("总提成"));
    m_pages->addTab(buildMemberPage(), QStringLiteral("会员消费提成"));

    auto* heading = new QLabel(QStringLiteral("-----员工提成-----"), this);
    heading->setAlignment(Qt::AlignCenter);
    auto* right = new QVBoxLayout;
    right->addWidget(buildFilterBar());
    right->addWidget(m_pages, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    resize(1000, 600);

    // Connected after the pages and the filter bar exist. Adding the first tab already emits
    // currentChanged, and a query at that point would use date pickers that are still null.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { btnQueryClick(); });
}

QWidget* Tygtc_ck_frm::buildFilterBar()
{
    const staff::forms::QueryBar bar = staff::forms::queryBar(this);
    // The pickers stay null until this runs, so no query may come before it.
    m_from = bar.from;
    m_to = bar.to;
    connect(bar.query, &QPushButton::clicked, this, &Tygtc_ck_frm::btnQueryClick);
    connect(bar.exportButton, &QPushButton::clicked, this, &Tygtc_ck_frm::btnExportClick);
    connect(bar.print, &QPushButton::clicked, this, &Tygtc_ck_frm::btnPrintClick);
    connect(bar.design, &QPushButton::clicked, this, &Tygtc_ck_frm::btnDesignClick);
    return bar.widget;
}

QWidget* Tygtc_ck_frm::buildTotalsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    m_totals = new grid::ListGrid(page);
    m_totals->setObjectName(QStringLiteral("DBGridEh1"));
    m_totals->setColumns(staff::commissionTotalsColumns());
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_totals);
    return page;
}

QWidget* Tygtc_ck_frm::buildMemberPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    m_role = new QComboBox(page);
    m_role->setObjectName(QStringLiteral("rzcmbZhiW"));
    // The first entry is current from the start, so the list opens without a chosen role. The text
    // itself is handed to roleFromBox, so a caption changed here has to suit that function too.
    m_role->addItems({QStringLiteral("全部"), QStringLiteral("技师"), QStringLiteral("助理"),
                      QStringLiteral("小工")});
    m_member = new QLineEdit(page);
    m_member->setObjectName(QStringLiteral("rzedtHy"));
    m_members = new grid::ListGrid(page);
    m_members->setObjectName(QStringLiteral("DBGridEh2"));
    m_members->setColumns(staff::memberCommissionColumns());
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("职务："), page));
    filters->addWidget(m_role);
    filters->addWidget(new QLabel(QStringLiteral("会员卡号/会员姓名："), page));
    filters->addWidget(m_member);
    filters->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(filters);
    layout->addWidget(m_members, 1);
    connect(m_member, &QLineEdit::returnPressed, this, &Tygtc_ck_frm::btnQueryClick);
    return page;
}

void Tygtc_ck_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets this event each time it is shown; the tree and grids are set up just the first
    // time, which keeps the operator's choice on later showings.
    if (m_shown)
        return;
    // Set before loading, so a failed load is not tried again at the next showing.
    m_shown = true;
    try {
        staff::forms::loadStaffTree(m_tree, dm().database());
    } catch (const core::SqlError& e) {
        // The dialog carries on after the message: with no current node chosenStaffId gives 0, and
        // the query below runs for all staff.
        kit::messenger().error(e.text());
    }
    DM_pas::SetupGrid(m_totals, QStringLiteral("ygtc_ck_frm1"));
    DM_pas::SetupGrid(m_members, QStringLiteral("ygtc_ck_frm2"));
    btnQueryClick();
}

bool Tygtc_ck_frm::onTotalsPage() const
{
    return m_pages->currentIndex() == 0;
}

grid::ListGrid* Tygtc_ck_frm::activeGrid() const
{
    // Query, export, print and design go through here, so they act on the same list.
    return onTotalsPage() ? m_totals : m_members;
}

bool Tygtc_ck_frm::btnQueryClick()
{
    // Dates and staff member apply to both pages; role and member text go into the second page's
    // statement alone.
    const staff::CommissionFilter filter{m_from->date(), m_to->date(),
                                         staff::forms::chosenStaffId(m_tree)};
    const grid::Statement statement =
        onTotalsPage() ? staff::commissionTotals(filter)
                       : staff::memberCommissions(filter, staff::roleFromBox(m_role->currentText()),
                                                  m_member->text());
    // Building the statement takes no database, so the opening is the step guarded here. False
    // tells a caller that the list was not opened.
    try {
        activeGrid()->open(dm().database(), statement.sql, statement.binds);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return false;
    }
    return true;
}

void Tygtc_ck_frm::btnExportClick()
{
    grid::exportList(*activeGrid(), this);
}

void Tygtc_ck_frm::btnPrintClick()
{
    // Takes the list as last opened; dates changed since then have no effect until the next query.
    grid::printList(*activeGrid(), onTotalsPage() ? kTotalsReport : kMemberReport, this);
}

void Tygtc_ck_frm::btnDesignClick()
{
    grid::designList(*activeGrid(), onTotalsPage() ? kTotalsReport : kMemberReport, this);
}
