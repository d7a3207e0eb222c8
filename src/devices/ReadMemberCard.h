#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace devices
{

// The four read buttons and what each does with the number read.
enum class MemberCardCaller {
    MemberEditor, // "读卡": into the card-number box
    MemberList,   // "读卡": into the search box, then Enter in it
    FrontDesk,    // "读卡R": into the search box, then the search
    MainWindow,   // "读卡R": into the card-number box, then Enter in it
};

// One thing the read button does, in order: tell the messages, then put the
// number (if any) into the caller's box (an empty number empties it) and,
// but for the member editor, submit the box.
struct CardReadStep {
    QStringList messages;
    std::optional<QString> number;
};

// The read button's flow: the SLE4442 read when [IC_setting] isIC is on (a
// failed read ends here), then the M1 read when [M1_setting] isM1 is on. Each
// number read goes into the box; a failed M1 read empties it; no M1 card
// leaves it alone. With neither reader switched on there are no steps. The
// member editor and the member list read the SLE4442 card with the code read
// back. The forms carry the steps out through ReadMemberCard
// (devices/forms/CardReadButton.h).
QList<CardReadStep> memberCardReads(MemberCardCaller caller);

// Whether the caller's box is submitted (Enter, or the search) after a read.
bool submitsAfterRead(MemberCardCaller caller);

} // namespace devices
