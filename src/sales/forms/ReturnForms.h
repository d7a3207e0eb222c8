#pragma once

namespace forms
{

// Registers the customer-return form the member page opens by id
// ("Tkhth_frm", for the member of the option "memberId").
void registerReturnForms();

} // namespace forms
