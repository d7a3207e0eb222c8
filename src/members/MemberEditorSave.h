#pragma once

#include "core/Outcome.h"
#include "members/MemberEditorChecks.h"
#include "members/MemberPhoto.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>

class Tdm;
class Tlog;

// The member editor's saves: new members (one card or a range) and the
// change of one member, each card in a transaction of its own.
namespace members
{

// What a save needs beside the entry; nothing is taken from globals.
struct EditorContext {
    Tdm& dm;
    const Tlog& op;
    QDateTime now;
    double introCommission = 0; // 员工介绍会员提成, stamped on the member as zytc
};

inline const QString cardNoTaken = QStringLiteral("会员卡号不能重复");
inline const QString addFailed = QStringLiteral("添加失败");
inline const QString openingRemark = QStringLiteral("会员期初金额");

// What an add did, card by card.
struct AddReport {
    QList<int> memberIds; // the members added, in card order
    QStringList addedCards;
    QStringList skipped;           // batch: numbers that already existed
    QList<core::Outcome> failures; // batch: one per card that could not be added
    QStringList warnings;          // after a commit: what could not follow (message, photo)
};

// Adds the entry's card (single mode) or every card of its range. Each card
// runs in one IMMEDIATE transaction: the member row, its log line and, when
// balance or vouchers are not 0, the opening-balance row; the number's
// uniqueness and the card kind are checked inside it. After each commit the
// photo is stored and the new-card message queued. Single mode is refused
// "会员卡号不能重复" for a number in use and fails "添加失败" on an error;
// a batch goes on past both and reports them.
core::Result<AddReport> addMembers(const EditorContext& ctx, const CheckedEntry& checked,
                                   const PhotoEdit& photo);

// The fields shown while changing: the stand-in in both password boxes
// stands for the stored password, which is never shown.
inline const QString passwordStandIn = QString(8, QChar(0xE000));

// What a change stores in mm for what the two password boxes hold: nothing
// (keep it byte for byte) when both still hold the stand-in, empty when both
// were emptied, else the new password's hash.
std::optional<QString> passwordToStore(const QString& password, const QString& confirmation);

inline const QString memberGone = QStringLiteral("该会员已不存在，请刷新会员列表");

// Changes the member `memberId`, writing only the columns the operator
// changed from `loaded`, the entry as the editor showed it when it opened:
// what the counter wrote meanwhile (points, card kind) stays. Changed points
// move the stored ones by typed less loaded. Card number, balance, vouchers
// and card state are never written; a cleared valid-until keeps the stored
// date; a new consultant stamps zytc with today's rate, none with 0. Row and
// log line in one transaction; an error rolls both back and fails with the
// database's text. The photo follows the commit (a failure there is a
// warning in `warnings`).
core::Outcome changeMember(const EditorContext& ctx, int memberId, const CheckedEntry& checked,
                           const MemberEntry& loaded, const PhotoEdit& photo,
                           QStringList* warnings = nullptr);

// The card-issue receipt's variables, from the fields: name and value.
QList<QPair<QString, QString>> receiptValues(const CheckedEntry& checked);

// A stored member as the editor shows it for a change: the password boxes
// get the stand-in when the member has a password. Refused when the member
// is gone. Throws core::SqlError.
core::Result<MemberEntry> loadMemberEntry(Tdm& dm, int memberId);

} // namespace members
