#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class Tdm;

// The tests every member operation makes on the member's current row before
// it starts. The first test that fails names the refusal; nothing is changed.
namespace members
{

// Card state `hy.sfyinchang`.
enum CardState { cardNormal = 0, cardStopped = 2, cardRefunded = 3 };

// What the guards read of a member row. NULL columns count as 0, and a
// missing or unreadable `yxriqi` as a card that never expires.
struct MemberStatus {
    int cardKindId = 0; // hy.cardkindno; 0 = customer without card kind
    int cardState = cardNormal;
    QDate validUntil; // hy.yxriqi; invalid = never expires
};

enum class Guard {
    Full,          // no card kind, stopped, refunded, expired
    CardState,     // stopped, refunded, expired (a customer without card kind passes)
    StopAndRefund, // stopped, refunded
    FrontDesk,     // stopped (in the front desk's own words), refunded, expired
};

// The valid-until day itself is still valid.
bool isExpired(const QDate& validUntil, const QDate& today);

// The refusal of the first failing test, or an empty text when all pass.
QString guardRefusal(Guard guard, const MemberStatus& member, const QDate& today);

// The member's current row; nullopt when there is no member with that id.
// Throws core::SqlError.
std::optional<MemberStatus> loadMemberStatus(Tdm& dm, int memberId);
// The same, on a connection (a road's own transaction).
std::optional<MemberStatus> loadMemberStatus(const QSqlDatabase& db, int memberId);

// The guard as an operation makes it: reads the member's row and tests it
// against today by the program's clock. Refused with the first failing
// test's text (or because the member is gone); failed when the row cannot be
// read. The form-side passesGuard (members/forms/MemberGuard.h) shows it.
core::Outcome checkGuard(Tdm& dm, int memberId, Guard guard);

// The guard as a road makes it inside its own transaction: the member's row
// as it stands now on that connection, against `today`. Refused with the
// first failing test's text, or because the member is gone. Throws
// core::SqlError.
core::Outcome checkGuardNow(const QSqlDatabase& db, int memberId, Guard guard, const QDate& today);

} // namespace members
