#pragma once

namespace ledger::forms
{

// Registers the four forms of the other income and expenses.
void registerLedgerForms();

} // namespace ledger::forms
