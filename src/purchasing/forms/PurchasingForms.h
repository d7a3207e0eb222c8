#pragma once

namespace purchasing::forms
{

// Registers "进退货" (Tjh_xs_frm) and "进货查看" (Tjh_ck_frm).
void registerPurchasingForms();

} // namespace purchasing::forms
