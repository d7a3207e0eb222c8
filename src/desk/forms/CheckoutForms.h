#pragma once

// Registers "Tpos_jz_frm" ("结账"), opened by id with the options "billId"
// (the bill number, hy.temppid) and "memberId" (the bill's customer).
namespace desk::forms
{

void registerCheckoutForms();

} // namespace desk::forms
