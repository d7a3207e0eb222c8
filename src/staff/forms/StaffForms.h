#pragma once

namespace staff::forms
{

// Registers the staff forms the main window opens by id.
void registerStaffForms();

} // namespace staff::forms
