/*
 * Ties the checkout form's id to a factory that turns the caller's options into constructor
 * arguments, so callers can open the form without including its class.
 */
#include "desk/forms/CheckoutForms.h"

#include "core/Tdm.h"
#include "desk/forms/Tpos_jz_frm.h"
#include "kit/forms/Forms.h"

namespace desk::forms
{

void registerCheckoutForms()
{
    kit::registerForm(
        QStringLiteral("Tpos_jz_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Tpos_jz_frm>(
                dm(), options.value(QStringLiteral("memberId")).toInt(),
                options.value(QStringLiteral("billId")).toInt(), parent);
        });
}

} // namespace desk::forms
