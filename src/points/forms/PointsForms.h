#pragma once

namespace points::forms
{

// Registers the points gift "Txs_jf_frm" and the gift exchange "Txs_zp_frm"
// (option "memberId"), which the member page opens by id.
void registerPointsForms();

} // namespace points::forms
