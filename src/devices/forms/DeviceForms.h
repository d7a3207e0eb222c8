#pragma once

namespace devices::forms
{

// Registers the reader set-up forms "Tic_setting_frm" and "TM1_seting_frm",
// their card writers "TIC_read_write_frm" (options "handle", the open SLE4442
// reader, and "code") and "TM1_read_write_frm" (options "port", "baud" and
// "key"), and the drawer settings "TfrmCashBoxSetting".
void registerDeviceForms();

} // namespace devices::forms
