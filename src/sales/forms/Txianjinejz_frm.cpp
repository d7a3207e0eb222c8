/*
 * Takes a cash payment for a fixed amount due. The operator enters what was tendered, sEdit1Exit()
 * shows the change, and btnConfirmClick() accepts only when sales::checkCash() raises no
 * objection. The amounts are worked out from the edit box on each call, so the change box is
 * display only and is never read back.
 */
#include "sales/forms/Txianjinejz_frm.h"

#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "sales/NumberText.h"
#include "sales/PaymentChecks.h"
#include "sales/forms/AmountBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Txianjinejz_frm::Txianjinejz_frm(double toPay, QWidget* parent)
    : EnterDialog(parent), m_toPay(money::round4(toPay))
{
    setObjectName(QStringLiteral("xianjinejz_frm"));
    setWindowTitle(QStringLiteral("现金结账"));

    m_amount = new QLabel(money::format(m_toPay), this);
    m_amount->setObjectName(QStringLiteral("lbljine"));
    m_tendered = forms::amountBox(this, "sEdit1");
    m_change = new QLineEdit(this);
    m_change->setObjectName(QStringLiteral("sEdit2"));
    m_change->setReadOnly(true);
    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { btnCancelClick(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("消费金额："), this), 0, 0);
    grid->addWidget(m_amount, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("收款金额："), this), 1, 0);
    grid->addWidget(m_tendered, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("找零金额："), this), 2, 0);
    grid->addWidget(m_change, 2, 1, 1, 2);
    grid->addWidget(confirm, 3, 1);
    grid->addWidget(cancel, 3, 2);

    // QLineEdit emits editingFinished on Enter as well as when the focus leaves, so the change is
    // updated in both cases.
    connect(m_tendered, &QLineEdit::editingFinished, this, &Txianjinejz_frm::sEdit1Exit);
}

double Txianjinejz_frm::tendered() const
{
    // Paid money is counted in cents, as the payment row stores it, so what
    // this dialog accepts is what the save finds.
    return money::roundTo(kit::numberOr(m_tendered->text()), 2);
}

double Txianjinejz_frm::change() const
{
    return sales::cashChange(m_toPay, tendered());
}

void Txianjinejz_frm::sEdit1Exit()
{
    m_change->setText(sales::plainNumber(change()));
}

void Txianjinejz_frm::btnConfirmClick()
{
    // The change is worked out again from what was tendered, so a box that
    // was never left cannot let a short payment through.
    sEdit1Exit();
    // An empty text means the cash is enough. Any other text is the reason shown to the operator,
    // and the dialog stays open with the entry intact.
    const QString refusal = sales::checkCash(m_toPay, tendered());
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    kit::messenger().notice(refusal, QStringLiteral("提示"));
}

void Txianjinejz_frm::btnCancelClick()
{
    reject();
}

void Txianjinejz_frm::showEvent(QShowEvent* event)
{
    EnterDialog::showEvent(event);
    m_tendered->setFocus();
}

void Txianjinejz_frm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The read-only change box can still hold the focus, and Enter there confirms the payment. All
    // other keys go to the base dialog.
    if (enter && focusWidget() == m_change) {
        btnConfirmClick();
        return;
    }
    EnterDialog::keyPressEvent(event);
}
