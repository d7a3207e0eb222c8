/*
 * Registers a factory for the member recharge form; dm() and the memberId option are read when the
 * factory runs, not at registration.
 */
#include "cards/forms/RechargeForms.h"

#include "cards/forms/Thychongmoney_frm.h"
#include "core/Tdm.h"
#include "kit/forms/Forms.h"

namespace cards::forms
{

void registerRechargeForms()
{
    kit::registerForm(
        QStringLiteral("Thychongmoney_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Thychongmoney_frm>(
                dm(), options.value(QStringLiteral("memberId")).toInt(), parent);
        });
}

} // namespace cards::forms
