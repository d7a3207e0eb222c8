#pragma once

#include "sales/forms/SaleLineDialog.h"

// The sale-line dialog of the front desk: the shares of modes 2 and 3 come
// from the undiscounted price, and the helper's share is a number box.
class Tmainposxs_xz_frm : public SaleLineDialog
{
    Q_OBJECT
public:
    explicit Tmainposxs_xz_frm(Tdm& dm, QWidget* parent = nullptr);
};
