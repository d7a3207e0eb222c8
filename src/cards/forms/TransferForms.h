#pragma once

namespace cards::forms
{

// Registers the transfer between members "Tcard_operate_frm" (option
// "memberId"), which the member list opens, and its picker "Thy_selected_frm".
void registerTransferForms();

} // namespace cards::forms
