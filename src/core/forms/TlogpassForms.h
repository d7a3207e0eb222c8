#pragma once

namespace core::forms
{

// Registers the operators list "Tlogpass_frm" the commands open by id.
void registerOperatorForms();

} // namespace core::forms
