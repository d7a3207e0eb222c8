/*
 * Registers three dialogs by name and runs one of them, the member list, as a picker. The pick
 * mode travels as a word in the form options: pickMember writes it with modeName and the
 * registered factory reads it back with modeOf. The chosen id comes back as a property of the
 * dialog, so pickMember relies on the registration having been made first.
 */
#include "members/forms/MemberListForms.h"

#include "kit/forms/Forms.h"
#include "members/forms/Th_hy_fenlei.h"
#include "members/forms/Thy_frm.h"
#include "members/forms/Tkh_dr_frm.h"

#include <QDialog>

namespace members::forms
{
namespace
{

const QString formId = QStringLiteral("Thy_frm");

QString modeName(PickMode mode)
{
    switch (mode) {
    case PickMode::PointsRecords:
        return QStringLiteral("points");
    case PickMode::FrontDesk:
        return QStringLiteral("frontDesk");
    case PickMode::None:
        break;
    }
    return {};
}

// The words must stay the same as in modeName: an unknown word, or the empty text of a missing
// option, opens the list with no pick mode.
PickMode modeOf(const QString& name)
{
    if (name == QLatin1String("points"))
        return PickMode::PointsRecords;
    if (name == QLatin1String("frontDesk"))
        return PickMode::FrontDesk;
    return PickMode::None;
}

} // namespace

void registerMemberListForms()
{
    kit::registerForm(QStringLiteral("Th_hy_fenlei"), [](QWidget* parent, const kit::FormOptions&) {
        return std::make_unique<Th_hy_fenlei>(parent);
    });
    kit::registerForm(QStringLiteral("Tkh_dr_frm"),
                      [](QWidget* parent, const kit::FormOptions& options) {
                          return std::make_unique<Tkh_dr_frm>(
                              options.value(QStringLiteral("cardKindId")).toInt(),
                              options.value(QStringLiteral("cardKindName")).toString(), parent);
                      });
    kit::registerForm(formId, [](QWidget* parent, const kit::FormOptions& options) {
        return std::make_unique<Thy_frm>(
            modeOf(options.value(QStringLiteral("pickMode")).toString()), parent);
    });
}

std::optional<int> pickMember(QWidget* parent, PickMode mode)
{
    const kit::FormOptions options{{QStringLiteral("pickMode"), modeName(mode)}};
    std::unique_ptr<QWidget> form = kit::createForm(formId, parent, options);
    auto* dialog = qobject_cast<QDialog*>(form.get());
    if (!dialog)
        return std::nullopt;
    dialog->setProperty("formId", formId);
    dialog->setProperty("formOptions", options);
    if (kit::runModal(*dialog) != QDialog::Accepted)
        return std::nullopt;
    // An invalid variant means that the dialog set no such property; without this test toInt would
    // report it as member 0.
    const QVariant picked = dialog->property("pickedMemberId");
    if (!picked.isValid())
        return std::nullopt;
    return picked.toInt();
}

} // namespace members::forms
