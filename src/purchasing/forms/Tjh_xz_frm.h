#pragma once

#include "sales/forms/EnterDialog.h"

class QLineEdit;

// "进货选择": the purchase price and quantity of one document line.
class Tjh_xz_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    Tjh_xz_frm(double price, QWidget* parent = nullptr);

    // The boxes as figures; text that is no number counts as 0.
    double price() const;
    double quantity() const;

    void btnConfirmClick();

private:
    QLineEdit* m_price;
    QLineEdit* m_quantity;
};
