#pragma once

#include "devices/ReadMemberCard.h"

#include <functional>

class QLineEdit;

namespace devices
{

// The caller's box as the read button sees it.
class CardNumberBox
{
public:
    virtual ~CardNumberBox() = default;
    virtual void setText(const QString& number) = 0;
    // Enter in the box, or the caller's search; never asked of the member editor.
    virtual void submit() = 0;
};

// The read button's click: carries out memberCardReads(caller) on `box`,
// telling each step's messages through the messenger before its number goes
// into the box.
void ReadMemberCard(MemberCardCaller caller, CardNumberBox& box);

// The same for a form's line edit. Enter is pressed in the box by sending it
// a key press, so the box's own key handling (its returnPressed, an event
// filter) runs the search; a `search` given instead runs in its place (the
// front desk's "查找").
void ReadMemberCard(MemberCardCaller caller, QLineEdit* box, std::function<void()> search = {});

} // namespace devices
