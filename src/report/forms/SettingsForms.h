#pragma once

namespace forms
{

// Registers the small settings forms the main window opens by id:
// "Tskin_frm", "TSetM0", "Tdianbie_frm" and "TFrmXPPrinter".
void registerSettingsForms();

} // namespace forms
