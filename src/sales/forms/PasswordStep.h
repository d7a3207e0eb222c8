#pragma once

#include <functional>

class QWidget;
class Tdm;

namespace forms
{

// The member password step of a stored-value payment: true when the member
// gave his password (or has none), false when he did not. An empty step
// means the member has no password.
using PasswordStep = std::function<bool(QWidget* parent)>;

// The step for one member through the member password dialog "会员输入密码";
// empty when the member has no password. Throws core::SqlError.
PasswordStep memberPasswordStep(Tdm& dm, int memberId);

} // namespace forms
