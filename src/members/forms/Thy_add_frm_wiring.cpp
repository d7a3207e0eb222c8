/*
 * Makes the two member editor forms creatable by id and connects the editor's card-reading hook to
 * the devices module. The hook is static, so it is set once here rather than for each form.
 */
#include "devices/forms/CardReadButton.h"
#include "kit/forms/Forms.h"
#include "members/forms/Thy_add_frm.h"
#include "members/forms/Thy_tempadd_frm.h"

#include <QLineEdit>

namespace members::forms
{

void registerMemberEditorForms()
{
    Thy_add_frm::cardReader() = [](QLineEdit* box) {
        devices::ReadMemberCard(devices::MemberCardCaller::MemberEditor, box);
    };
    kit::registerForm(QStringLiteral("Thy_add_frm"),
                      [](QWidget* parent, const kit::FormOptions& options) {
                          std::optional<int> memberId;
                          // Presence is tested first because a missing option would convert to 0
                          // and open the editor to change member 0 instead of adding.
                          if (options.contains(QStringLiteral("memberId")))
                              memberId = options.value(QStringLiteral("memberId")).toInt();
                          return std::make_unique<Thy_add_frm>(memberId, parent);
                      });
    kit::registerForm(QStringLiteral("Thy_tempadd_frm"),
                      [](QWidget* parent, const kit::FormOptions& options) {
                          auto form = std::make_unique<Thy_tempadd_frm>(parent);
                          form->setCustomerName(options.value(QStringLiteral("name")).toString());
                          return form;
                      });
}

} // namespace members::forms
