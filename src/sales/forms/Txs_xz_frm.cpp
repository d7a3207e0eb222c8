/*
 * Sets up the shared sale-line dialog for the sale form and forwards count mode to it.
 */
#include "sales/forms/Txs_xz_frm.h"

Txs_xz_frm::Txs_xz_frm(Tdm& dm, QWidget* parent)
    : SaleLineDialog(dm, sales::LineDialogKind::SaleForm, parent)
{
    setObjectName(QStringLiteral("xs_xz_frm"));
}

void Txs_xz_frm::setCountMode(int goodsId)
{
    setCountGoods(goodsId);
}
