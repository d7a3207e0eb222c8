#pragma once

#include "core/Outcome.h"
#include "grid/rules/LookupQuery.h"
#include "members/MemberEditorChecks.h"

#include <QDate>
#include <QString>
#include <optional>

class Tdm;

// A member's card replaced by a new one: he keeps everything but gets a new
// card number and a new member password, and the change is recorded in
// changehycardno. No two members carry one number.
namespace cards
{

inline const QString cardNoMissing = QStringLiteral("请填写会员卡号");
inline const QString reissueFailed = QStringLiteral("添加失败");

// What the re-issue dialog shows of the member (never his password).
struct ReissueMember {
    int id = 0;
    QString cardNo;
    int cardKindId = 0;
    QString name;
    QDate issued; // hy.bkriqi; invalid when not set
};

// Nothing when there is no member with that id. Throws core::SqlError.
std::optional<ReissueMember> loadReissueMember(Tdm& dm, int memberId);

struct Reissue {
    int memberId = 0;
    QString newCardNo;
    QString password; // as typed; empty = no password
    QString confirmation;
    QDate day;
    QString note;
};

// The dialog's own checks: an empty new number, then unequal passwords
// (members::passwordsDiffer, the member editor's words).
core::Outcome checkReissue(const Reissue& reissue);

// The checks, then in one transaction the changehycardno row and the
// member's new number (trimmed, as it was checked) and password (hashed as
// every member password is). Inside the transaction the member's card must
// still pass every member guard, and no member (he included) may carry the
// new number yet ("会员卡号不能重复").
// Refused by the checks; failed with "添加失败" (nothing kept) otherwise.
core::Outcome reissueCard(Tdm& dm, const Reissue& reissue);

// The records whose day lies between `from` and `to`, both included.
grid::Statement reissueRecordsQuery(const QDate& from, const QDate& to);

} // namespace cards
