#pragma once

namespace forms
{

// Registers the sales forms the main window opens by id ("Tsz_xsjz_frm",
// "Txs_xs_frm").
void registerSalesForms();

} // namespace forms
