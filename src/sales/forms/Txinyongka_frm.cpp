/*
 * Asks for a credit-card number, with the amount shown above it on request. Confirming accepts
 * whatever was typed, an empty box included, and the caller then reads the result through
 * cardNo().
 */
#include "sales/forms/Txinyongka_frm.h"

#include "kit/Money.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Txinyongka_frm::Txinyongka_frm(double toPay, bool showAmount, QWidget* parent) : EnterDialog(parent)
{
    setObjectName(QStringLiteral("xinyongka_frm"));
    setWindowTitle(QStringLiteral("信用卡卡号"));

    m_amountPanel = new QWidget(this);
    m_amountPanel->setObjectName(QStringLiteral("sPanel2"));
    auto* panel = new QHBoxLayout(m_amountPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("消费金额："), m_amountPanel));
    auto* amount = new QLabel(money::format(toPay), m_amountPanel);
    amount->setObjectName(QStringLiteral("lbljine"));
    panel->addWidget(amount, 1);
    // An explicitly hidden panel stays hidden when the dialog is shown, and the grid layout gives
    // its row no room.
    m_amountPanel->setVisible(showAmount);

    m_cardNo = new QLineEdit(this);
    m_cardNo->setObjectName(QStringLiteral("sEdit1"));
    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { btnCancelClick(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_amountPanel, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("信用卡卡号："), this), 1, 0);
    grid->addWidget(m_cardNo, 1, 1, 1, 2);
    grid->addWidget(confirm, 2, 1);
    grid->addWidget(cancel, 2, 2);

    // Focus set before the dialog is visible takes effect once it is shown, so typing starts in
    // the card box.
    m_cardNo->setFocus();
}

QString Txinyongka_frm::cardNo() const
{
    return m_cardNo->text().trimmed();
}

void Txinyongka_frm::btnConfirmClick()
{
    accept();
}

void Txinyongka_frm::btnCancelClick()
{
    reject();
}
