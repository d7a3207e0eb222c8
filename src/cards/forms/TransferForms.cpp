#include "cards/forms/TransferForms.h"

#include "cards/forms/Tcard_operate_frm.h"
#include "cards/forms/Thy_selected_frm.h"
#include "core/Tdm.h"
#include "kit/forms/Forms.h"

namespace cards::forms
{

void registerTransferForms()
{
    kit::registerForm(
        QStringLiteral("Tcard_operate_frm"),
        [](QWidget* parent, const kit::FormOptions& options) -> std::unique_ptr<QWidget> {
            return std::make_unique<Tcard_operate_frm>(
                dm(), options.value(QStringLiteral("memberId")).toInt(), parent);
        });
    kit::registerForm(QStringLiteral("Thy_selected_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Thy_selected_frm>(dm(), parent);
                      });
}

} // namespace cards::forms
