#pragma once

namespace shell
{

// Wires the forms the shell opens: the placeholder for every form not built
// yet and the factories of the forms that exist. The program calls it once
// at start, before the launcher; a subsystem's own start-up registrations
// (kit::registerForm) come after it.
void installForms();

} // namespace shell
