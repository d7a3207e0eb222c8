/*
 * Lists sales on top of the LookupForm base, which takes its search from
 * records::saleRecordsLookup(), and adds the columns, a context menu and a button bar. The menu
 * entries for details and deletion lead to the same methods as the buttons, so both ways behave
 * alike. These methods work on the grid's current row and read its values by field name. Deletion
 * ends by reloading the list, while printing and design hand the grid to the list printing
 * helpers.
 */
#include "records/forms/Txs_ck_frm.h"

#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "records/SaleDeletion.h"
#include "records/SaleRecords.h"
#include "sales/WriteContext.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>

namespace
{
// Shared by the print and design buttons, so both name the same template. At namespace scope the
// button lambdas can use it without capturing it.
const grid::ListReport printout{QStringLiteral("report\\3_会员消费查看.fr3"),
                                QStringLiteral("3_会员消费查看")};
}

Txs_ck_frm::Txs_ck_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("xs_ck_frm"));
    setWindowTitle(QStringLiteral("会员消费查看"));
    setLookup(records::saleRecordsLookup());
    setEnterMatchesCard(true);
    buildColumns();
    buildButtons();
}

void Txs_ck_frm::buildColumns()
{
    grid()->setColumns({
        grid::text(QStringLiteral("czhymc"), QStringLiteral("会员姓名"))
            .footerLabel(QStringLiteral("合计")),
        grid::text(QStringLiteral("hycardno"), QStringLiteral("会员卡号")),
        grid::date(QStringLiteral("buyriqi"), QStringLiteral("购买日期")),
        grid::text(QStringLiteral("KeHZDH"), QStringLiteral("客户账单")),
        grid::text(QStringLiteral("area"), QStringLiteral("描述")),
        grid::text(QStringLiteral("dianhua"), QStringLiteral("电话")),
        grid::text(QStringLiteral("dizhi"), QStringLiteral("地址")),
        grid::text(QStringLiteral("cpbianhao"), QStringLiteral("消费描述")),
        grid::money(QStringLiteral("jine"), QStringLiteral("金额")).sum(),
        grid::number(QStringLiteral("jifen"), QStringLiteral("积分")),
        grid::date(QStringLiteral("bkriqi"), QStringLiteral("办卡日期")),
    });
    connect(grid()->addMenuAction(QStringLiteral("查看明细")), &QAction::triggered, this,
            &Txs_ck_frm::showDetails);
    connect(grid()->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &Txs_ck_frm::deleteSale);
}

void Txs_ck_frm::buildButtons()
{
    m_details = kit::plainButton(
        this, {.objectName = QStringLiteral("btnDetail"), .caption = QStringLiteral("查看明细")});
    m_delete = kit::plainButton(
        this, {.objectName = QStringLiteral("btnDelete"), .caption = QStringLiteral("删除")});
    m_print = kit::plainButton(
        this, {.objectName = QStringLiteral("btnPrint"), .caption = QStringLiteral("打印")});
    m_design = kit::plainButton(
        this, {.objectName = QStringLiteral("btnDesign"), .caption = QStringLiteral("设计")});
    for (QPushButton* button : {m_details, m_delete, m_print, m_design})
        buttonBar()->addWidget(button);
    connect(m_details, &QPushButton::clicked, this, &Txs_ck_frm::showDetails);
    connect(m_delete, &QPushButton::clicked, this, &Txs_ck_frm::deleteSale);
    connect(m_print, &QPushButton::clicked, this,
            [this] { grid::printList(*grid(), printout, this); });
    connect(m_design, &QPushButton::clicked, this,
            [this] { grid::designList(*grid(), printout, this); });
}

void Txs_ck_frm::showDetails()
{
    // A negative source row means there is no current row, as in an empty list, where the button
    // can still be clicked.
    if (grid()->currentSourceRow() < 0)
        return;
    // The value of other1 decides which form opens, and the row's id goes along as option "id".
    // Neither field is among the columns set in buildColumns(), so the lookup's rows have to carry
    // both.
    const QString other1 = grid()->currentValue(QStringLiteral("other1")).toString();
    kit::openForm(records::detailFormFor(other1), window(),
                  {{QStringLiteral("id"), grid()->currentValue(QStringLiteral("id"))}});
}

void Txs_ck_frm::deleteSale()
{
    // The row is tested first, so the operator check does not run when there is nothing to delete.
    if (grid()->currentSourceRow() < 0 || !checkDelete())
        return;
    // The name only words the question; the deletion itself goes by id.
    const QString name = grid()->currentValue(QStringLiteral("czhymc")).toString();
    if (!kit::messenger().confirm(records::saleDeletionQuestion(name), QStringLiteral("确认")))
        return;
    const int saleId = grid()->currentValue(QStringLiteral("id")).toInt();
    // A failure is shown as a message. Success brings none and shows only in the reloaded list.
    const auto deleted = records::deleteSale(sales::writeContext(dm()), saleId);
    if (!deleted)
        core::showOutcome(deleted.outcome());
    // Whichever way it went, the list shows what is stored now.
    grid()->refresh();
}
