#pragma once

namespace packages::forms
{

// Registers the package editor "TFrmTaoCan_Add" ({mode 0} or {mode 1,
// packageId}), the package sale "TFrmTaoCan_CZ" ({memberId}) and its records
// "TFrmTaoC_CZCK".
void registerPackageForms();

} // namespace packages::forms
