#pragma once

#include "core/Outcome.h"

#include <QSqlDatabase>
#include <QString>

// The bonus a recharge earns, in vouchers, by the shop's rules per card kind.
namespace cards
{

// Which rule table is in force: fixed amounts (chongmoneygz) or ratios of the
// amount paid (chongmoneybl).
enum class BonusTable { Ratio = 0, Fixed = 1 };

struct RechargeBonus {
    // The rule's bonus amount (fixed) or its ratio (0.1 = 10%); 0 when no
    // rule applies.
    double value = 0;
    bool isRatio = false;
    // "充值在…到…之间赠送…", or "不再赠送区间内，无优惠充值".
    QString description;
    // Whether a rule applied at all.
    bool applies = false;
};

// What the operator reads when no rule applies to the amount.
inline const QString noBonusDescription = QStringLiteral("不再赠送区间内，无优惠充值");

// The recharge mode of the xtsz row "充值方式": a missing row and any value
// of 0 or more mean fixed amounts, below 0 ratios. Fails when the row
// cannot be read.
core::Result<BonusTable> rechargeMode(const QSqlDatabase& db);

// The rule of `table` that applies to a recharge of `paid` on a card of kind
// `cardKindId` (hycard.id), with its description. Fails when the rules
// cannot be read.
core::Result<RechargeBonus> rechargeBonus(const QSqlDatabase& db, BonusTable table, int cardKindId,
                                          double paid);

// The vouchers a bonus credits on a recharge of `paid`: the fixed amount, or
// the ratio times the amount, rounded to cents.
double bonusVouchers(const RechargeBonus& bonus, double paid);

} // namespace cards
