/*
 * Ties the recharge rules form to its id with a factory that ignores the options and passes on the
 * parent alone.
 */
#include "cards/forms/RechargeRuleForms.h"

#include "cards/forms/Tchongmoneygz_frm.h"
#include "kit/forms/Forms.h"

namespace cards::forms
{

void registerRechargeRuleForms()
{
    kit::registerForm(QStringLiteral("Tchongmoneygz_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tchongmoneygz_frm>(parent);
                      });
}

} // namespace cards::forms
