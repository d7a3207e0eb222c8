#pragma once

#include "kit/forms/TeardownGuard.h"
#include "sales/forms/EnterDialog.h"

class QLabel;
class QLineEdit;

// The cash payment "现金结账": the amount tendered and the change.
class Txianjinejz_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    explicit Txianjinejz_frm(double toPay, QWidget* parent = nullptr);

    double tendered() const;
    double change() const;

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();
    void sEdit1Exit();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double m_toPay = 0;
    QLabel* m_amount = nullptr;
    QLineEdit* m_tendered = nullptr;
    QLineEdit* m_change = nullptr;
    // Last: its slots are cut before the QWidget destructor hides the form.
    kit::TeardownGuard m_teardown{this};
};
