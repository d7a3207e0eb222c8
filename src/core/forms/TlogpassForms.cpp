/*
 * Ties the id "Tlogpass_frm" to a factory that calls dm() each time a form is built, not once at
 * registration.
 */
#include "core/forms/TlogpassForms.h"

#include "core/Tdm.h"
#include "core/forms/Tlogpass_frm.h"
#include "kit/forms/Forms.h"

namespace core::forms
{

void registerOperatorForms()
{
    kit::registerForm(QStringLiteral("Tlogpass_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tlogpass_frm>(dm(), parent);
                      });
}

} // namespace core::forms
