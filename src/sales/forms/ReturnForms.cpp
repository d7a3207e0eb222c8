/*
 * Hands the form registry a factory that builds a new return form on each call, for the member id
 * in that call's options.
 */
#include "sales/forms/ReturnForms.h"

#include "core/Tdm.h"
#include "kit/forms/Forms.h"
#include "sales/forms/Tkhth_frm.h"

namespace forms
{

void registerReturnForms()
{
    kit::registerForm(
        QStringLiteral("Tkhth_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Tkhth_frm>(
                dm(), options.value(QStringLiteral("memberId")).toInt(), parent);
        });
}

} // namespace forms
