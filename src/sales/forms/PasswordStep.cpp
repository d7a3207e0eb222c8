/*
 * Checks once whether a password is needed, then wraps the dialog in a callable that must not
 * outlive dm.
 */
#include "sales/forms/PasswordStep.h"

#include "members/MemberPassword.h"
#include "members/forms/Thy_pass_frm.h"

namespace forms
{

PasswordStep memberPasswordStep(Tdm& dm, int memberId)
{
    if (!members::memberPasswordChecker(dm, memberId))
        return {};
    return [&dm, memberId](QWidget* parent) {
        return members::askMemberPassword(dm, memberId, parent);
    };
}

} // namespace forms
