/*
 * Ties the purchase and return form and the document list to the ids under which they are opened.
 */
#include "purchasing/forms/PurchasingForms.h"

#include "core/Tdm.h"
#include "kit/forms/Forms.h"
#include "purchasing/forms/Tjh_ck_frm.h"
#include "purchasing/forms/Tjh_xs_frm.h"

namespace purchasing::forms
{

void registerPurchasingForms()
{
    // Both makers ignore the options, as these forms need only the data module and a parent. dm()
    // is called when a form is made, not at registration.
    kit::registerForm(QStringLiteral("Tjh_xs_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tjh_xs_frm>(dm(), parent);
                      });
    kit::registerForm(QStringLiteral("Tjh_ck_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tjh_ck_frm>(dm(), parent);
                      });
}

} // namespace purchasing::forms
