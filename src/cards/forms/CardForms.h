#pragma once

namespace cards::forms
{

// Registers the card re-issue and card refund forms the main window opens by
// id ("Tbuka_frm", "Tbuka_ck_frm", "THuiYTK_Frm").
void registerCardForms();

} // namespace cards::forms
