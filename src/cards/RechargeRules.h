#pragma once

#include "cards/RechargeBonus.h"
#include "core/Outcome.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The shop's recharge bonus rules: bands of the amount paid per card kind,
// each with a fixed bonus (chongmoneygz) or a ratio of the amount
// (chongmoneybl); bounds are included, an upper bound of -1 means none.
namespace cards
{

inline constexpr double openUpperBound = -1;

struct BonusRule {
    int id = 0;     // 0 for a rule not stored yet
    QString number; // bianhao, kept empty by the dialog
    double lower = 0;
    double upper = openUpperBound;
    double value = 0; // zengsong, or zsbl (0.1 = 10%)
    int cardKindId = 0;
};

// The rules of one card kind, by lower bound (ties in the order of adding).
// Throws core::SqlError.
QList<BonusRule> readRules(const QSqlDatabase& db, BonusTable table, int cardKindId);
// One stored rule, nullopt when there is none. Throws core::SqlError.
std::optional<BonusRule> loadRule(const QSqlDatabase& db, BonusTable table, int id);

// Bounds, values and ratios are kept with two decimals, and a band is judged
// as it will be kept.
double storedRuleValue(double value);

// The rule a recharge of `amount` falls under, among `byLower`: the band
// that holds it, in a gap or above every band the highest band below it,
// below the first band none. An index into `byLower`.
std::optional<qsizetype> ruleForAmount(const QList<BonusRule>& byLower, double amount);

// Whether the band [lower, upper] may join `byLower`, skipping the rule with
// key `editedId` (-1 when adding): an empty text, or the message of the
// first rule it runs into. No two bands share an amount, an open band
// included.
QString ruleConflict(const QList<BonusRule>& byLower, double upper, double lower, int editedId);

// The typed rule as the dialog checks it before the band check: the bounds
// and the value numbers, none negative except the upper bound -1, and the
// upper bound above the lower one. An empty text when it passes.
QString ruleInputRefusal(BonusTable table, const QString& lower, const QString& upper,
                         const QString& value);

inline const QString recordGone = QStringLiteral("该记录已不存在");

// Adds the rule (id 0) or changes the stored one; gives its key. The band is
// checked against the stored rules of its card kind (ruleConflict) in the
// same transaction as the write and refused with the first conflict's
// message; a changed rule that is gone meanwhile is refused with
// "该记录已不存在". Refused or failed, nothing is written.
core::Result<int> saveRule(const QSqlDatabase& db, BonusTable table, const BonusRule& rule);
core::Outcome deleteRule(const QSqlDatabase& db, BonusTable table, int id);

// Writes the shop's recharge mode to the xtsz row "充值方式" (1 fixed, -1
// ratios), adding the row when there is none.
core::Outcome storeRechargeMode(const QSqlDatabase& db, BonusTable table);

} // namespace cards

// The look-ups as the recharge forms call them, over texts.
namespace PubFun
{

struct RechargeBonusText {
    QString bonus; // the rule's value, "0" when none applies, or "ERROR错误"
    QString description;
};

// `table`: 0 ratios, 1 fixed amounts.
RechargeBonusText GetRechargeBonus(const QSqlDatabase& db, const QString& amount, int table,
                                   const QString& cardKindId);

// An empty text when the band is free among the rules of that card kind,
// the message to show, or "ERROR错误" when the rules cannot be read or a
// bound is no number. `editedId` is -1 when adding.
QString CheckRechargeRuleRange(const QSqlDatabase& db, const QString& upper, const QString& lower,
                               int table, int editedId, const QString& cardKindId);

} // namespace PubFun
