#pragma once

namespace counts::forms
{
// Registers the count purchase, the count consumption and the three count
// views under their form ids; each reads the member from the options.
void registerCountForms();
} // namespace counts::forms
