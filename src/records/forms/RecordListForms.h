#pragma once

namespace records::forms
{

// Registers the record lists of recharges, bills, transfers, points,
// counts, card days and refunds (and the refund detail) under their ids.
void registerRecordListForms();

} // namespace records::forms
