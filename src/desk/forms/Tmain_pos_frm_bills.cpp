// The bill actions of the front desk: finding and attaching a customer, the
// temporary customer, cancelling, moving and checking out a bill.
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "desk/BillCancel.h"
#include "desk/BillMove.h"
#include "desk/TempCustomer.h"
#include "desk/forms/Tmain_pos_frm.h"
#include "devices/forms/CardReadButton.h"
#include "grid/ListGrid.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/forms/Forms.h"
#include "members/forms/MemberListForms.h"
#include "members/forms/Thy_tempadd_frm.h"

#include <QDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabBar>

// Also runs as the callback of the card reader. A single match is attached at once, several go to
// the pick panel, and attach reports a refusal itself, so its result is not needed here.
void Tmain_pos_frm::btnSecHy1Click()
{
    // An empty box asks for nobody.
    if (m_search->text().trimmed().isEmpty())
        return;
    QList<desk::FoundMember> found;
    try {
        found = desk::searchFreeMembers(m_dm.database(), m_search->text());
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    if (found.isEmpty())
        kit::messenger().show(desk::noCustomerFound);
    else if (found.size() == 1)
        attach(found.first().id);
    else
        showPickPanel(found);
}

bool Tmain_pos_frm::attach(int memberId)
{
    const core::Result<int> bill = desk::attachMember(m_dm, memberId, tabCarType());
    if (!bill) {
        core::showOutcome(bill.outcome());
        return false;
    }
    // Zero is a success too, but one without a bill to add to the list.
    if (bill.value() != 0)
        listNewBill(memberId);
    return true;
}

// Reads back the one bill and appends it instead of reloading, so the selection and its lines stay
// as they are. If the bill is not found, nothing is added.
void Tmain_pos_frm::listNewBill(int memberId)
{
    try {
        if (const auto listed = desk::loadBill(m_dm.database(), memberId, kit::clock().today()))
            appendBill(*listed);
    } catch (const core::SqlError& e) {
        core::showOutcome(core::failure(e, QStringLiteral("账单已保存，但无法显示，请点击刷新")));
    }
}

void Tmain_pos_frm::RzRapidFireButton1Click()
{
    devices::ReadMemberCard(devices::MemberCardCaller::FrontDesk, m_search,
                            [this] { btnSecHy1Click(); });
}

void Tmain_pos_frm::sBitBtn6Click()
{
    const QVariant memberId = m_pickGrid->currentValue(QStringLiteral("id"));
    if (!memberId.isValid())
        return;
    // attach() reads the member again: he may have changed since the search.
    if (attach(memberId.toInt()))
        hidePickPanel();
}

void Tmain_pos_frm::sBitBtn7Click()
{
    hidePickPanel();
}

void Tmain_pos_frm::btnRefreshClick()
{
    hidePickPanel();
    RefreshBillList(tabCarType());
}

void Tmain_pos_frm::sBitBtn1Click()
{
    hidePickPanel();
    int billNumber = 0;
    try {
        // The number is needed before the dialog because the suggested name contains it: 1205
        // gives "临时客户1205". The same number is then stored with the customer.
        billNumber = m_dm.NewSerialId();
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    Thy_tempadd_frm dialog(this);
    dialog.setProperty("formId", QStringLiteral("Thy_tempadd_frm"));
    dialog.setCustomerName(QStringLiteral("临时客户") + QString::number(billNumber));
    if (kit::runModal(dialog) != QDialog::Accepted)
        return;
    const core::Result<int> added = desk::addTemporaryCustomer(
        m_dm, billNumber, {dialog.customerName(), dialog.carType(), dialog.prepaid()});
    if (!added) {
        core::showOutcome(added.outcome());
        return;
    }
    // The customer is saved in any case; his row is added if the current tab shows his car type.
    if (desk::showsUnderTab(dialog.carType(), tabCarType()))
        listNewBill(added.value());
}

void Tmain_pos_frm::N5Click()
{
    if (m_billNumber == 0)
        return;
    double prepaid = 0;
    try {
        prepaid = desk::prepaidOf(m_dm.database(), m_billNumber);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    // The question is asked when there is money to give back; a bill without prepaid money is
    // cancelled straight away.
    if (money::compare(prepaid, 0) > 0 &&
        !kit::messenger().confirm(
            QStringLiteral("该客户有预付金额 %1 元，取消结账后须退还给客户。确定取消结账吗？")
                .arg(money::format(prepaid))))
        return;
    const core::Result<double> cancelled = desk::cancelBill(m_dm, m_memberId, m_billNumber);
    if (!cancelled) {
        core::showOutcome(cancelled.outcome());
        return;
    }
    // Removing the current row can make a neighbour current. The reload then shows that bill, or
    // clears the lines when none is left.
    m_bills->removeRow(selectedRow());
    LoadBillLines();
    // Uses the amount cancelBill returned, not the one read before the question.
    if (money::compare(cancelled.value(), 0) > 0)
        kit::messenger().show(
            QStringLiteral("请退还客户预付金额：%1 元").arg(money::format(cancelled.value())));
}

void Tmain_pos_frm::N6Click()
{
    if (m_billNumber == 0)
        return;
    // Copied before the picker opens, so the bill that moves is the one the menu was used on, even
    // if the selection changes meanwhile.
    const int billNumber = m_billNumber;
    const std::optional<int> memberId =
        members::forms::pickMember(this, members::PickMode::FrontDesk);
    if (!memberId)
        return;
    if (const core::Outcome moved = desk::moveBill(m_dm, billNumber, *memberId); !moved)
        core::showOutcome(moved);
    // Runs after a refusal as well, so the list shows what is stored now.
    RefreshBillList(tabCarType());
}

void Tmain_pos_frm::N3Click()
{
    if (m_billNumber == 0)
        return;
    const int result = kit::openForm(
        QStringLiteral("Tpos_jz_frm"), this,
        {{QStringLiteral("billId"), m_billNumber}, {QStringLiteral("memberId"), m_memberId}});
    if (result != QDialog::Accepted)
        return;
    // The overload without an argument goes back to the first tab, unlike the other actions, which
    // keep the current one.
    RefreshBillList();
    m_search->clear();
}
