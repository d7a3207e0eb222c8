#pragma once

namespace summary::forms
{

// Registers "Ttj_cw_frm" (营业汇总) and "Tfrm_hyxf" (会员消费统计); the
// statement takes the option "embedded" (true: a frameless page of a hub).
void registerSummaryForms();

} // namespace summary::forms
