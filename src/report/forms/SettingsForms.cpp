/*
 * Ties form ids to factories, so a form can be opened by its id without the opener including its
 * class.
 */
#include "report/forms/SettingsForms.h"

#include "core/forms/TSetM0.h"
#include "core/forms/Tdianbie_frm.h"
#include "core/forms/Tskin_frm.h"
#include "kit/forms/Forms.h"
#include "report/forms/TFrmXPPrinter.h"

namespace forms
{

namespace
{
// Form must be a QWidget that can be built from a parent alone; the options passed on opening are
// ignored, and the caller owns the result.
template <typename Form> void registerPlain(const QString& formId)
{
    kit::registerForm(formId,
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Form>(parent);
                      });
}
} // namespace

void registerSettingsForms()
{
    registerPlain<Tskin_frm>(QStringLiteral("Tskin_frm"));
    registerPlain<TSetM0>(QStringLiteral("TSetM0"));
    registerPlain<Tdianbie_frm>(QStringLiteral("Tdianbie_frm"));
    // The printer form lists printers, so it is built with the report layer.
    registerPlain<TFrmXPPrinter>(QStringLiteral("TFrmXPPrinter"));
}

} // namespace forms
