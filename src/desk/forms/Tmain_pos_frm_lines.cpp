// The selected bill's lines: the line grid, the goods picker's lines and
// the line dialog.
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "desk/forms/Tmain_pos_frm.h"
#include "goods/forms/GoodsEntry.h"
#include "grid/ListGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "sales/SaleLineRow.h"
#include "sales/forms/PickedLine.h"
#include "sales/forms/Tmainposxs_xz_frm.h"

#include <QAction>
#include <QDialog>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace
{

// Drops the ids but keeps the order, so a position in the result is also a position in m_lines.
// goodsPicked depends on that.
QList<sales::SaleLine> saleLines(const QList<desk::BillLine>& lines)
{
    QList<sales::SaleLine> result;
    for (const desk::BillLine& line : lines)
        result << line.line;
    return result;
}
} // namespace

QWidget* Tmain_pos_frm::buildLines()
{
    m_lineGrid = new grid::ListGrid(this);
    m_lineGrid->setObjectName(QStringLiteral("DBGridEh1"));
    // The names are the keys of the rows LoadBillLines appends; a column whose name is missing
    // there has no value to show.
    m_lineGrid->setColumns({
        grid::integer(QStringLiteral("id"), QStringLiteral("编号")).hidden(),
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("商品名称")),
        grid::text(QStringLiteral("danwei"), QStringLiteral("单位")),
        grid::text(QStringLiteral("guige"), QStringLiteral("规格")),
        grid::money(QStringLiteral("danjia"), QStringLiteral("单价")),
        grid::number(QStringLiteral("shuliang"), QStringLiteral("数量"), 2).sum(),
        grid::number(QStringLiteral("zhekou"), QStringLiteral("会员折扣"), 2),
        grid::money(QStringLiteral("jine"), QStringLiteral("金额")).sum(),
        grid::text(QStringLiteral("zyxm"), QStringLiteral("技师")),
        grid::money(QStringLiteral("zytc"), QStringLiteral("技师提成")).sum(),
        grid::text(QStringLiteral("zyxm2"), QStringLiteral("助理")),
        grid::money(QStringLiteral("zytc2"), QStringLiteral("助理提成")).sum(),
        grid::text(QStringLiteral("zyxm3"), QStringLiteral("小工")),
        grid::money(QStringLiteral("zytc3"), QStringLiteral("小工提成")).sum(),
        grid::boolean(QStringLiteral("DoubleZK"), QStringLiteral("折上折")),
        grid::number(QStringLiteral("flzhekou"), QStringLiteral("商品折扣"), 2),
    });
    m_lineGrid->setMenuItems({});
    QAction* remove = m_lineGrid->addMenuAction(QStringLiteral("删除"));
    remove->setObjectName(QStringLiteral("MenuItem1"));
    QAction* edit = m_lineGrid->addMenuAction(QStringLiteral("修改"));
    edit->setObjectName(QStringLiteral("N4"));
    connect(remove, &QAction::triggered, this, &Tmain_pos_frm::MenuItem1Click);
    connect(edit, &QAction::triggered, this, &Tmain_pos_frm::N4Click);
    return m_lineGrid;
}

// Sets the member, bill number, lines and terms together from the current row, then refills the
// grid. The actions that change lines call it after writing instead of editing m_lines themselves,
// so the screen follows the database. Without a current row both numbers become 0 and the grid is
// left empty.
void Tmain_pos_frm::LoadBillLines()
{
    const int row = selectedRow();
    m_memberId = row >= 0 ? m_bills->item(row)->data(memberIdRole).toInt() : 0;
    m_billNumber = row >= 0 ? m_bills->item(row)->data(billNumberRole).toInt() : 0;
    m_lines.clear();
    // A customer without card kind gets a walk-in's terms, never the last bill's.
    m_terms = desk::termsFor({});
    try {
        if (m_billNumber != 0) {
            m_lines = desk::loadBillLines(m_dm.database(), m_billNumber);
            m_terms = desk::loadBillTerms(m_dm, m_memberId);
        }
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    grid::ListModel* rows = m_lineGrid->model();
    rows->clearRows();
    for (const desk::BillLine& line : m_lines) {
        QVariantMap fields = sales::lineFields(line.line);
        // The hidden id is what currentLineIndex uses to get from a grid row back to its line.
        fields.insert(QStringLiteral("id"), line.id);
        rows->appendRow(fields);
    }
}

// Finds the line by its id and not by its row number, so the answer does not depend on how the
// grid orders its rows. Without a current row the id is invalid, the loop does not start and the
// result is -1.
int Tmain_pos_frm::currentLineIndex() const
{
    const QVariant id = m_lineGrid->currentValue(QStringLiteral("id"));
    for (int i = 0; id.isValid() && i < m_lines.size(); ++i)
        if (m_lines[i].id == id.toInt())
            return i;
    return -1;
}

goods::PickerCaller Tmain_pos_frm::caller() const
{
    return goods::PickerCaller::FrontDesk;
}

// Called by the goods picker for a pick. The dialog settles the line, which is saved at once,
// either as a new line or in place of an existing one. Without a choice nothing is written or
// reloaded.
void Tmain_pos_frm::goodsPicked(const goods::GoodsRow& goods)
{
    if (m_billNumber == 0)
        return;
    try {
        // No reduction: the bill keeps the base shares until its checkout.
        Tmainposxs_xz_frm dialog(m_dm, this);
        const auto choice =
            forms::choosePickedLine(m_dm, dialog, goods, saleLines(m_lines), m_terms.terms);
        if (!choice)
            return;
        const core::Outcome saved =
            choice->replaces >= 0
                ? desk::changeBillLine(m_dm, m_lines[choice->replaces].id, choice->line)
                : desk::addBillLine(m_dm, m_billNumber, choice->line);
        core::showOutcome(saved);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // Reloads after a failed save too, so the next pick is compared with the lines as stored.
    LoadBillLines();
}

// Gives the picker the lines as loaded last, without their ids.
QList<QVariantMap> Tmain_pos_frm::lines() const
{
    QList<QVariantMap> rows;
    for (const desk::BillLine& line : m_lines)
        rows << sales::lineFields(line.line);
    return rows;
}

void Tmain_pos_frm::N1Click()
{
    if (m_billNumber == 0)
        return;
    // The form passes itself as the client, so picks come back through goodsPicked and are saved
    // there; the reload afterwards brings the grid up to date once more.
    goods::openGoodsPicker(this, *this);
    LoadBillLines();
}

void Tmain_pos_frm::N4Click()
{
    const int index = currentLineIndex();
    if (index < 0)
        return;
    Tmainposxs_xz_frm dialog(m_dm, this);
    dialog.setNote(SaleLineDialog::Note::EditLine);
    dialog.setEditing(true);
    // The dialog starts from the stored line, and what it holds on acceptance is written back
    // under the same id.
    dialog.setLine(m_lines[index].line);
    if (kit::runModal(dialog) != QDialog::Accepted)
        return;
    core::showOutcome(desk::changeBillLine(m_dm, m_lines[index].id, dialog.line()));
    LoadBillLines();
}

void Tmain_pos_frm::MenuItem1Click()
{
    const int index = currentLineIndex();
    if (index < 0)
        return;
    core::showOutcome(desk::deleteBillLine(m_dm, m_lines[index].id));
    // The reload follows a refusal too. It renews m_lines, on which the menu's cancel entry
    // depends: once the last line is gone the bill can be cancelled.
    LoadBillLines();
}
