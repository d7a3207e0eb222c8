#pragma once

namespace records::forms
{

// Registers "Txs_ck_frm" ("会员消费查看") with the form factory.
void registerSaleRecordForms();

} // namespace records::forms
