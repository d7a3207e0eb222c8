#pragma once

namespace cards::forms
{

// Registers the member recharge "Thychongmoney_frm" (option "memberId"),
// which the member page and the member list open by id.
void registerRechargeForms();

} // namespace cards::forms
