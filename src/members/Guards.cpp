/*
 * Decides whether a member's card allows an operation. One pure function turns the row's state and
 * a date into a refusal text, and both checks load the row and wrap that text as an outcome. They
 * differ in the source of the date and in database errors: one takes today from the clock and
 * returns a failure, the other takes the caller's day and lets the exception pass.
 */
#include "members/Guards.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Clock.h"
#include "kit/Formats.h"

#include <QVariant>

namespace members
{

namespace
{
const QString noCardKind = QStringLiteral("无卡会员不能进行该操作");
const QString stopped = QStringLiteral("该会员卡暂停使用，不能进行操作");
const QString stoppedAtFrontDesk = QStringLiteral("该会员卡已经暂停使用");
const QString refunded = QStringLiteral("该会员已退卡，不能进行操作");
const QString expired = QStringLiteral("该会员卡已过有效期，不能进行操作");
const QString unknownMember = QStringLiteral("没有找到该会员，不能进行操作");
} // namespace

bool isExpired(const QDate& validUntil, const QDate& today)
{
    // The last day still counts: valid until the 31st passes on the 31st and fails on the 1st. An
    // invalid date sorts before every real one, so without the first test a card with no end date
    // would be expired.
    return validUntil.isValid() && today > validUntil;
}

QString guardRefusal(Guard guard, const MemberStatus& member, const QDate& today)
{
    // The order picks the text: a card both refunded and expired is reported as refunded.
    if (guard == Guard::Full && member.cardKindId == 0)
        return noCardKind;
    if (member.cardState == cardStopped)
        return guard == Guard::FrontDesk ? stoppedAtFrontDesk : stopped;
    if (member.cardState == cardRefunded)
        return refunded;
    // Stop and refund checks skip the date, so an expired card still passes them.
    if (guard != Guard::StopAndRefund && isExpired(member.validUntil, today))
        return expired;
    return {};
}

std::optional<MemberStatus> loadMemberStatus(Tdm& dm, int memberId)
{
    return loadMemberStatus(dm.database(), memberId);
}

std::optional<MemberStatus> loadMemberStatus(const QSqlDatabase& db, int memberId)
{
    QSqlQuery row = core::runQuery(
        db, QStringLiteral("select cardkindno, sfyinchang, yxriqi from hy where id = ?"),
        {memberId});
    if (!row.next())
        return std::nullopt;
    MemberStatus status;
    status.cardKindId = row.value(0).toInt();
    status.cardState = row.value(1).toInt();
    status.validUntil = formats::parseDate(row.value(2).toString());
    return status;
}

core::Outcome checkGuard(Tdm& dm, int memberId, Guard guard)
{
    std::optional<MemberStatus> member;
    try {
        member = loadMemberStatus(dm, memberId);
    } catch (const core::SqlError& e) {
        return core::failure(e, e.text());
    }
    // The row may have gone since the list was read; an operation on nobody
    // must not start.
    const QString refusal =
        member ? guardRefusal(guard, *member, kit::clock().today()) : unknownMember;
    return refusal.isEmpty() ? core::Outcome::ok() : core::Outcome::refused(refusal);
}

// A SqlError is not caught here, so it reaches the caller, whose transaction must not go on.
core::Outcome checkGuardNow(const QSqlDatabase& db, int memberId, Guard guard, const QDate& today)
{
    const std::optional<MemberStatus> member = loadMemberStatus(db, memberId);
    const QString refusal = member ? guardRefusal(guard, *member, today) : unknownMember;
    return refusal.isEmpty() ? core::Outcome::ok() : core::Outcome::refused(refusal);
}

} // namespace members
