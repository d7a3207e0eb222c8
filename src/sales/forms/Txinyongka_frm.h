#pragma once

#include "sales/forms/EnterDialog.h"

class QLabel;
class QLineEdit;
class QWidget;

// The credit-card payment "信用卡卡号": the card number, nothing checked.
class Txinyongka_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    // Without `showAmount` (the mixed payment) the amount panel is hidden.
    Txinyongka_frm(double toPay, bool showAmount, QWidget* parent = nullptr);

    QString cardNo() const;

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();

private:
    QWidget* m_amountPanel = nullptr;
    QLineEdit* m_cardNo = nullptr;
};
