#pragma once

#include <QString>

namespace devices
{

// The four read buttons and what each does with the number read.
enum class MemberCardCaller {
    MemberEditor, // "读卡": into the card-number box
    MemberList,   // "读卡": into the search box, then Enter in it
    FrontDesk,    // "读卡R": into the search box, then the search
    MainWindow,   // "读卡R": into the card-number box, then Enter in it
};

// The caller's box as the read sees it.
class CardNumberBox
{
public:
    virtual ~CardNumberBox() = default;
    virtual void setText(const QString& number) = 0;
    // Enter in the box, or the caller's search; never asked of the member editor.
    virtual void submit() = 0;
};

// The read button's flow: the SLE4442 read when [IC_setting] isIC is on (a
// failed read ends here), then the M1 read when [M1_setting] isM1 is on. Each
// number read goes into the box; a failed M1 read empties it; no M1 card
// leaves it alone. With neither reader switched on nothing happens. Failures
// have been shown when it returns. The member editor and the member list
// read the SLE4442 card with the code read back.
void ReadMemberCard(MemberCardCaller caller, CardNumberBox& box);

} // namespace devices
