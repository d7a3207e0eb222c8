#pragma once

namespace records::forms
{

// Registers "Txs_xx_frm" and "Tkhth_xx_frm" (the sale's key as option
// "id") and "Txs_xiangqing_frm".
void registerSaleDetailForms();

} // namespace records::forms
