#pragma once

#include "sales/forms/SaleLineDialog.h"

// The sale-line dialog of the member-consumption form, also used by the
// prepaid-count consumption in count mode.
class Txs_xz_frm : public SaleLineDialog
{
    Q_OBJECT
public:
    explicit Txs_xz_frm(Tdm& dm, QWidget* parent = nullptr);

    // Count mode: the price is fixed, the discounts are off, `goodsId` earns
    // the shares, no stock question is asked and the count commission
    // reduction applies.
    void setCountMode(int goodsId);
};
