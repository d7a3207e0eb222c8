#pragma once

namespace sms::forms
{

// Registers the SMS forms: "TSMSInfo_frm", "TfrmSendSglMsg" (options "phone"
// and "name"), "TSMSFORM" (option "phoneList") and "TSet_frm".
void registerSmsForms();

} // namespace sms::forms
