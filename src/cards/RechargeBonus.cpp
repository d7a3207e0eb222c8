/*
 * Finds what bonus a recharge earns. rechargeMode says which rule table is in force, rechargeBonus
 * reads that table's rules for the card kind and takes the one ruleForAmount picks, and
 * bonusVouchers turns the result into a voucher amount. SQL errors from the queries become failed
 * Results here, so callers check a Result instead of catching SqlError.
 */
#include "cards/RechargeBonus.h"

#include "cards/RechargeRules.h"
#include "core/SmsQueue.h"
#include "core/SqlError.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/PubFun.h"

#include <QVariant>

namespace cards
{

namespace
{
// Numbers as the shop typed them: 1000, not 1000.00; a ratio of 0.1 as 10.
QString numberText(double value)
{
    return sms::amountText(value);
}

QString describe(const BonusRule& rule, BonusTable table)
{
    QString text = QStringLiteral("充值在") + numberText(rule.lower) + QStringLiteral("到") +
                   numberText(rule.upper) + QStringLiteral("之间赠送");
    // A ratio is kept as a fraction and shown as a percentage: 0.1 gives 10%, while a fixed 50 is
    // printed as it is.
    if (table == BonusTable::Ratio)
        return text + numberText(rule.value * 100) + QStringLiteral("%");
    return text + numberText(rule.value);
}
} // namespace

core::Result<BonusTable> rechargeMode(const QSqlDatabase& db)
{
    try {
        QSqlQuery row =
            core::runQuery(db, QStringLiteral("select szvalue from xtsz where szname = ?"),
                           {QStringLiteral("充值方式")});
        if (!row.next())
            return BonusTable::Fixed;
        // Only 1 and -1 are written; an older database may hold 0, which
        // has always meant fixed amounts to the recharge.
        return kit::numberOr(row.value(0).toString().trimmed(), 0) < 0 ? BonusTable::Ratio
                                                                       : BonusTable::Fixed;
    } catch (const core::SqlError& e) {
        return core::Result<BonusTable>(core::failure(e, PubFun::lookupError));
    }
}

core::Result<RechargeBonus> rechargeBonus(const QSqlDatabase& db, BonusTable table, int cardKindId,
                                          double paid)
{
    QList<BonusRule> rules;
    try {
        rules = readRules(db, table, cardKindId);
    } catch (const core::SqlError& e) {
        return core::Result<RechargeBonus>(core::failure(e, PubFun::lookupError));
    }
    RechargeBonus bonus;
    bonus.isRatio = table == BonusTable::Ratio;
    const std::optional<qsizetype> applying = ruleForAmount(rules, paid);
    // Without a rule, value stays 0 and applies stays false, so bonusVouchers gives 0 in either
    // mode.
    if (!applying) {
        bonus.description = noBonusDescription;
        return bonus;
    }
    const BonusRule& rule = rules[*applying];
    bonus.value = rule.value;
    bonus.applies = true;
    bonus.description = describe(rule, table);
    return bonus;
}

double bonusVouchers(const RechargeBonus& bonus, double paid)
{
    // A ratio of 0.1 on 300.04 gives 30.004, rounded to 30; a fixed bonus ignores what was paid.
    return money::roundTo(bonus.isRatio ? bonus.value * paid : bonus.value, 2);
}

} // namespace cards
