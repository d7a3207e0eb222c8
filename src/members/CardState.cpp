#include "members/CardState.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "members/Guards.h"

#include <QSqlQuery>

namespace members
{

const QString cardNotStopped = QStringLiteral("该会员卡未停用");

core::Outcome stopCard(Tdm& dm, int memberId)
{
    try {
        // The guard ran before the question; a refund or a stop from another
        // station in between must not be overwritten, so it runs again under
        // the write lock.
        core::Transaction transaction(dm.database());
        const core::Outcome guard = checkGuard(dm, memberId, Guard::CardState);
        if (!guard)
            return guard;
        core::runQuery(dm.database(), QStringLiteral("update hy set sfyinchang = ? where id = ?"),
                       {int(cardStopped), memberId});
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("停用失败"));
    }
}

core::Outcome startCard(Tdm& dm, int memberId)
{
    try {
        core::Transaction transaction(dm.database());
        // Only a stopped card starts again: a refund in between is never undone.
        const std::optional<MemberStatus> member = loadMemberStatus(dm, memberId);
        if (!member)
            return checkGuard(dm, memberId, Guard::StopAndRefund);
        if (member->cardState == cardRefunded)
            return core::Outcome::refused(
                guardRefusal(Guard::StopAndRefund, *member, kit::clock().today()));
        if (member->cardState != cardStopped)
            return core::Outcome::refused(cardNotStopped);
        core::runQuery(dm.database(), QStringLiteral("update hy set sfyinchang = ? where id = ?"),
                       {int(cardNormal), memberId});
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("启用失败"));
    }
}

} // namespace members
