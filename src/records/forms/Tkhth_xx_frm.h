#pragma once

#include "records/forms/Txs_xx_frm.h"

// "客户退货查看详细": one customer return as the sale detail shows a sale,
// with its signs turned so what went back reads positive, and no picture,
// rating or printing.
class Tkhth_xx_frm : public Txs_xx_frm
{
    Q_OBJECT
public:
    explicit Tkhth_xx_frm(int saleId, QWidget* parent = nullptr);
};
