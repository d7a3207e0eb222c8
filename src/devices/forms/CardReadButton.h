#pragma once

#include "devices/ReadMemberCard.h"

#include <functional>

class QLineEdit;

namespace devices
{

// A read button's click for a form: reads the member card into `box` as
// `caller` does. Enter is pressed in the box by sending it a key press, so
// the box's own key handling (its returnPressed, an event filter) runs the
// search; a `search` given instead runs in its place (the front desk's
// "查找").
void ReadMemberCard(MemberCardCaller caller, QLineEdit* box, std::function<void()> search = {});

} // namespace devices
