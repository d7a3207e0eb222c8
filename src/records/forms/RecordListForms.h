#pragma once

namespace records::forms
{

// Registers the record lists of recharges, bills, card days and refunds
// (and the refund detail) with the form factory under their ids.
void registerRecordListForms();

} // namespace records::forms
