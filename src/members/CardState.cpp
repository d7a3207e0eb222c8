#include "members/CardState.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "members/Guards.h"

#include <QSqlQuery>

namespace members
{

core::Outcome stopCard(Tdm& dm, int memberId)
{
    try {
        core::runQuery(dm.database(), QStringLiteral("update hy set sfyinchang = ? where id = ?"),
                       {int(cardStopped), memberId});
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("停用失败"));
    }
}

core::Outcome startCard(Tdm& dm, int memberId)
{
    try {
        // Only a stopped card starts again: the state is tested in the same
        // statement, so a refund in between is never undone.
        QSqlQuery update = core::runQuery(
            dm.database(),
            QStringLiteral("update hy set sfyinchang = ? where id = ? and sfyinchang = ?"),
            {int(cardNormal), memberId, int(cardStopped)});
        if (update.numRowsAffected() == 0)
            return core::Outcome::refused(QStringLiteral("该会员卡未停用"));
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("启用失败"));
    }
}

} // namespace members
