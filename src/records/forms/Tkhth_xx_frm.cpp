/*
 * Fixes the detail kind to Return; Txs_xx_frm does the rest.
 */
#include "records/forms/Tkhth_xx_frm.h"

Tkhth_xx_frm::Tkhth_xx_frm(int saleId, QWidget* parent)
    : Txs_xx_frm(saleId, records::DetailKind::Return, parent)
{
}
