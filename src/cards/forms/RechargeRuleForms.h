#pragma once

namespace cards::forms
{

// Registers the recharge rules form the main window opens by id
// ("Tchongmoneygz_frm").
void registerRechargeRuleForms();

} // namespace cards::forms
