#pragma once

namespace desk::forms
{

// Registers the front-desk screen the main window embeds by id ("Tmain_pos_frm").
void registerDeskForms();

} // namespace desk::forms
