/*
 * Lists the entries of one book for a range of days and lets the operator view, delete and print
 * them. searchQuery turns the two date boxes into the ledger's list statement, and the grid's
 * current row supplies the id and amount for the menu actions. Deleting goes through the ledger
 * and then searches again, so the grid follows the database. Printing and designing the list share
 * one template and one dataset name, and the voucher actions are handed to the voucher functions.
 */
#include "ledger/forms/LedgerListForm.h"

#include "core/Operator.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "ledger/forms/Voucher.h"
#include "report/Report.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Shared by printList and designList, so a template is designed against the same dataset name it
// is printed with.
const QString listDataset = QStringLiteral("frxDBDataset2");
} // namespace

LedgerListForm::LedgerListForm(Tdm& dm, ledger::Kind kind, QWidget* parent)
    : LookupForm(parent), m_dm(dm), m_book(ledger::book(kind))
{
    setObjectName(m_book.listForm.mid(1));
    setWindowTitle(m_book.listCaption);
    setLayoutSection(m_book.layoutSection);
    // This list is narrowed by days alone, so the search text has no use here; the button stays to
    // run the query.
    searchLabel()->hide();
    searchBox()->hide();
    searchButton()->setText(QStringLiteral("查询"));
    // The heading goes above everything the base form laid out. With another kind of layout it is
    // simply left out.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) {
        auto* heading = new QLabel(m_book.listHeading, this);
        heading->setAlignment(Qt::AlignCenter);
        box->insertWidget(0, heading);
    }

    grid()->setColumns({
        // Hidden from the operator but needed: showVoucher and deleteEntry read the id of the
        // current row from this column.
        grid::integer(QStringLiteral("id"), QStringLiteral("编号")).hidden(),
        grid::text(m_book.itemColumn, m_book.itemCaption).footerLabel(QStringLiteral("合计：")),
        grid::money(QStringLiteral("jine"), QStringLiteral("金额")).sum(),
        grid::text(QStringLiteral("ywymc"), QStringLiteral("经办人")),
        grid::text(QStringLiteral("bz"), QStringLiteral("备注")),
        grid::text(QStringLiteral("gsmc"), QStringLiteral("公司名称")),
        grid::date(QStringLiteral("rq"), QStringLiteral("日期")),
    });
    grid()->setMenuItems(grid::MenuItem::SaveLayout);
    connect(grid()->addMenuAction(QStringLiteral("查看")), &QAction::triggered, this,
            &LedgerListForm::showVoucher);
    connect(grid()->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &LedgerListForm::deleteEntry);
    // Designing needs only the book's template, so unlike the two actions above it asks for no
    // current row.
    connect(grid()->addMenuAction(QStringLiteral("设计打印单据")), &QAction::triggered, this,
            [this] { ledger::forms::designVoucher(m_book, this); });

    auto* print = kit::plainButton(
        this, {.objectName = QStringLiteral("btnPrint"), .caption = QStringLiteral("打印")});
    auto* design = kit::plainButton(
        this, {.objectName = QStringLiteral("btnDesign"), .caption = QStringLiteral("打印设计")});
    connect(print, &QPushButton::clicked, this, &LedgerListForm::printList);
    connect(design, &QPushButton::clicked, this, &LedgerListForm::designList);
    buttonBar()->addWidget(print);
    buttonBar()->addWidget(design);
}

grid::Statement LedgerListForm::searchQuery() const
{
    return ledger::listQuery(m_book, fromDate()->date(), toDate()->date());
}

void LedgerListForm::printList()
{
    report::Report list;
    // On false there is nothing to preview, and the variables are not set.
    if (!grid::prepareListReport(list, *grid(), {m_book.listTemplate, listDataset}))
        return;
    list.variables().set(QStringLiteral("开始日期"),
                         QStringLiteral("从： ") + formats::date(fromDate()->date()));
    list.variables().set(QStringLiteral("结束日期"),
                         QStringLiteral("到： ") + formats::date(toDate()->date()));
    // The name differs by book, "公司名称" for income and "业务员名称" for expenses, but the value is empty
    // for both.
    list.variables().set(m_book.thirdVariable, QString());
    list.preview(this);
}

void LedgerListForm::designList()
{
    grid::designList(*grid(), {m_book.listTemplate, listDataset}, this);
}

void LedgerListForm::showVoucher()
{
    // A negative row means that no entry is selected, so there is no id to print.
    if (grid()->currentSourceRow() < 0)
        return;
    // The grid has no column for the capitals, so they are worked out again from the row's amount,
    // by the same function the entry form uses.
    ledger::forms::showVoucher(
        m_dm, m_book, grid()->currentValue(QStringLiteral("id")).toInt(),
        ledger::capitalsOf(grid()->currentValue(QStringLiteral("jine")).toString()), this);
}

void LedgerListForm::deleteEntry()
{
    if (grid()->currentSourceRow() < 0)
        return;
    // The right is asked before the question, so a refused operator is never asked.
    if (const core::Outcome allowed = deleteCheck(); !allowed) {
        core::showOutcome(allowed);
        return;
    }
    if (!kit::messenger().confirm(ledger::deleteQuestion))
        return;
    core::showOutcome(
        ledger::deleteEntry(m_dm, m_book, grid()->currentValue(QStringLiteral("id")).toInt()));
    // Runs after a failed delete too, so an entry that someone else has removed leaves the list.
    search();
}
