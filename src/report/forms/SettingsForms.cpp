#include "report/forms/SettingsForms.h"

#include "core/forms/TSetM0.h"
#include "core/forms/Tdianbie_frm.h"
#include "core/forms/Tskin_frm.h"
#include "kit/forms/Forms.h"
#include "report/forms/TFrmXPPrinter.h"

namespace forms
{

void registerSettingsForms()
{
    kit::registerPlainForm<Tskin_frm>(QStringLiteral("Tskin_frm"));
    kit::registerPlainForm<TSetM0>(QStringLiteral("TSetM0"));
    kit::registerPlainForm<Tdianbie_frm>(QStringLiteral("Tdianbie_frm"));
    // The printer form lists printers, so it is built with the report layer.
    kit::registerPlainForm<TFrmXPPrinter>(QStringLiteral("TFrmXPPrinter"));
}

} // namespace forms
