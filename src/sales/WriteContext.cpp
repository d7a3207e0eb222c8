/*
 * Collects the connection, clock, settings and operator into one context for the write steps.
 */
#include "sales/WriteContext.h"

#include "core/Operator.h"
#include "core/Tdm.h"
#include "kit/Clock.h"
#include "members/AutoUpgrade.h"
#include "members/PubFun.h"

namespace sales
{

WriteContext writeContext(Tdm& dm)
{
    WriteContext context;
    context.db = dm.database();
    context.clock = &kit::clock();
    context.autoUpgrade = members::autoUpgradeEnabled();
    // Captures dm by reference, so dm must outlive the context and its copies.
    context.cardKindByPoints = [&dm](qint64 points,
                                     const QString& current) -> std::optional<CardKindChoice> {
        // A failed look-up comes back as the text lookupError, which is sorted out before the name
        // is used to find an id.
        const QString kind = PubFun::GetCardKindByPoints(dm, QString::number(points), current);
        if (kind == PubFun::lookupError)
            return std::nullopt;
        const int id = PubFun::GetCardKindId(dm, kind);
        if (id <= 0)
            return std::nullopt;
        return CardKindChoice{kind, id};
    };
    // Without a login the id stays 0 and the name empty.
    if (hasLoggedIn()) {
        context.operatorId = currentOperator().id;
        context.operatorName = currentOperator().name;
    }
    // These are copies: a setting changed later does not reach a context already built.
    context.commission.cardPayReduces = DM_pas::CardPayCommissionFlag == QStringLiteral("1");
    context.commission.rechargePercent = DM_pas::RechargeCommission;
    context.commission.countPercent = DM_pas::CountCommission;
    context.commission.saleMode = DM_pas::SaleCommissionMode;
    return context;
}

} // namespace sales
