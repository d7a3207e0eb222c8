#include "desk/forms/DeskForms.h"

#include "core/Tdm.h"
#include "desk/forms/Tmain_pos_frm.h"
#include "kit/forms/Forms.h"

namespace desk::forms
{

void registerDeskForms()
{
    // Embedded by the main window in its front-desk page.
    kit::registerForm(QStringLiteral("Tmain_pos_frm"),
                      [](QWidget* parent, const kit::FormOptions&) -> std::unique_ptr<QWidget> {
                          return std::make_unique<Tmain_pos_frm>(dm(), parent);
                      });
}

} // namespace desk::forms
