#pragma once

#include "members/MemberList.h"

#include <optional>

class QWidget;

namespace members::forms
{

// Registers the member list "Thy_frm" (option "pickMode": "points" or
// "frontDesk" opens it as a picker).
void registerMemberListForms();

// Shows the member list as a picker; the chosen member's id, or nothing when
// it was cancelled.
std::optional<int> pickMember(QWidget* parent, PickMode mode);

} // namespace members::forms
