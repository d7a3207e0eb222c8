/*
 * Reads, judges and stores the recharge bonus bands, which live in one of two tables of the same
 * shape chosen by BonusTable. Typed texts pass ruleInputRefusal first; saveRule then reads the
 * card kind's bands and runs ruleConflict on them in the transaction that writes. ruleForAmount
 * and ruleConflict work on a list already read and do not touch the database. Bounds are rounded
 * by storedRuleValue before they are compared with stored ones, so a band is judged as it will be
 * kept. The PubFun functions wrap the same logic for callers that hold texts, and report failure
 * as a text instead of throwing.
 */
#include "cards/RechargeRules.h"

#include "core/SmsQueue.h"
#include "core/SqlError.h"
#include "core/SystemSettings.h"
#include "core/Transaction.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/PubFun.h"

#include <QVariant>

namespace cards
{

namespace
{
// Table and column names cannot be bound as values, so they are put into the SQL text. They come
// only from the fixed names here and in valueField, never from input.
QString tableName(BonusTable table)
{
    return table == BonusTable::Fixed ? QStringLiteral("chongmoneygz")
                                      : QStringLiteral("chongmoneybl");
}

QString valueField(BonusTable table)
{
    return table == BonusTable::Fixed ? QStringLiteral("zengsong") : QStringLiteral("zsbl");
}

// Ends in a space so that callers can append their where clause, and its column order is the one
// ruleOf reads by position.
QString selectRules(BonusTable table)
{
    return QStringLiteral("select id, bianhao, xiaxian, shangxian, %1, cardkindno from %2 ")
        .arg(valueField(table), tableName(table));
}

BonusRule ruleOf(const QSqlQuery& row)
{
    return {row.value(0).toInt(),    row.value(1).toString(), row.value(2).toDouble(),
            row.value(3).toDouble(), row.value(4).toDouble(), row.value(5).toInt()};
}

// The open mark -1 lies below every valid lower bound, so it has to be recognised before an upper
// bound is compared as a number.
bool isOpen(double upper)
{
    return money::equal(upper, openUpperBound);
}

// A bound as the lists show it: 1000, 3000.01, -1.
QString boundText(double value)
{
    return sms::amountText(value);
}

QString bandText(const BonusRule& rule)
{
    return boundText(rule.lower) + QStringLiteral("至") + boundText(rule.upper);
}

// Both ends belong to the band: 100 to 200 holds 100 and 200. An open band holds everything from
// its lower bound up.
bool holds(const BonusRule& rule, double amount)
{
    return money::compare(rule.lower, amount) <= 0 &&
           (isOpen(rule.upper) || money::compare(amount, rule.upper) <= 0);
}
} // namespace

QList<BonusRule> readRules(const QSqlDatabase& db, BonusTable table, int cardKindId)
{
    // ruleForAmount depends on this ascending order, since it stops at the first band that starts
    // above the amount.
    QSqlQuery rows = core::runQuery(
        db, selectRules(table) + QStringLiteral("where cardkindno = ? order by xiaxian, id"),
        {cardKindId});
    QList<BonusRule> rules;
    while (rows.next())
        rules.append(ruleOf(rows));
    return rules;
}

std::optional<BonusRule> loadRule(const QSqlDatabase& db, BonusTable table, int id)
{
    QSqlQuery row = core::runQuery(db, selectRules(table) + QStringLiteral("where id = ?"), {id});
    if (!row.next())
        return std::nullopt;
    return ruleOf(row);
}

// Applies to ratios as well as bounds, so a ratio of 0.104 is kept as 0.1.
double storedRuleValue(double value)
{
    return money::roundTo(value, 2);
}

// Walks up the bands and remembers the last one that starts at or below the amount. With bands 100
// to 200 and 300 to 500, an amount of 250 stops at the second band and gives the first, 600 runs
// off the end and gives the second, and 50 stops at once and gives none. The list must be sorted
// by lower bound.
std::optional<qsizetype> ruleForAmount(const QList<BonusRule>& byLower, double amount)
{
    std::optional<qsizetype> applying;
    for (qsizetype i = 0; i < byLower.size(); ++i) {
        const BonusRule& rule = byLower[i];
        // Rules start above the amount from here on: the last one passed holds.
        if (money::compare(rule.lower, amount) > 0)
            return applying;
        if (holds(rule, amount))
            return i;
        applying = i;
    }
    return applying;
}

QString ruleConflict(const QList<BonusRule>& byLower, double upper, double lower, int editedId)
{
    const bool open = isOpen(upper);
    for (const BonusRule& rule : byLower) {
        // The rule being changed must not collide with its own stored band.
        if (rule.id == editedId)
            continue;
        // One open band is allowed per list, so a second is refused whatever its lower bound,
        // before any overlap is looked at.
        if (open && isOpen(rule.upper))
            return QStringLiteral("您已经有最大上线了，不能再增加最大上线");
        // A band without end that starts at or below a bounded rule's end
        // overlaps it from its start on: its lower bound is what to move.
        const bool openOver = open && !isOpen(rule.upper) && money::compare(lower, rule.upper) <= 0;
        // Against a stored band 100 to 200, a new 200 to 300 is refused here because ends are
        // shared. An open band from 50 is refused here too, while one from 201 passes.
        if (holds(rule, lower) || openOver)
            return QStringLiteral("充值下线在") + bandText(rule) + QStringLiteral("的区间里");
        // The remaining tests compare the upper bound as a number, and -1 would give wrong answers
        // there.
        if (open)
            continue;
        // Against 100 to 200, a new 50 to 150 is caught here, while 50 to 300 has neither end
        // inside and falls to the next test.
        if (holds(rule, upper))
            return QStringLiteral("充值上线在") + bandText(rule) + QStringLiteral("的区间里");
        // The new band starts below this rule, so it holds the rule whole
        // unless it ends before the rule starts.
        if (money::compare(lower, rule.lower) < 0 && money::compare(upper, rule.lower) >= 0)
            return QStringLiteral("新增区间包含了区间") + bandText(rule);
    }
    return {};
}

QString ruleInputRefusal(BonusTable table, const QString& lower, const QString& upper,
                         const QString& value)
{
    const QString boundsWrong = QStringLiteral("输入的充值上下限有误");
    const std::optional<double> l = kit::parseNumber(lower.trimmed());
    const std::optional<double> u = kit::parseNumber(upper.trimmed());
    if (!l)
        return kit::numberRefusal(lower.trimmed(), boundsWrong);
    if (!u)
        return kit::numberRefusal(upper.trimmed(), boundsWrong);
    // -1 is the one negative number accepted, and only as the upper bound; a lower bound of 0 is
    // valid.
    if (*l < 0 || (*u < 0 && !isOpen(*u)))
        return boundsWrong;
    // Compared after rounding, so 100 and 100.004 are refused: both would be stored as 100 and
    // leave a band without width.
    if (!isOpen(*u) && money::compare(storedRuleValue(*u), storedRuleValue(*l)) <= 0)
        return QStringLiteral("上线应该大于下线");
    const QString valueWrong = table == BonusTable::Fixed ? QStringLiteral("请输入正确的赠送金额")
                                                          : QStringLiteral("请输入正确的赠送比率");
    const std::optional<double> v = kit::parseNumber(value.trimmed());
    if (!v)
        return kit::numberRefusal(value.trimmed(), valueWrong);
    if (*v < 0)
        return valueWrong;
    return {};
}

core::Result<int> saveRule(const QSqlDatabase& db, BonusTable table, const BonusRule& rule)
{
    // The order fits the placeholders of both statements below; the update adds the id at the end
    // for its where clause.
    const QVariantList values{rule.number, storedRuleValue(rule.lower), storedRuleValue(rule.upper),
                              storedRuleValue(rule.value), rule.cardKindId};
    // Tells the catch block how far the work got: until the bands are read and judged an error is
    // worded as a failed look-up, afterwards with the database's own text.
    bool rulesRead = false;
    try {
        // The band is judged under the write lock, so another station cannot
        // slip in an overlapping band between the check and the write.
        core::Transaction transaction(db);
        // A new rule has id 0, and -1 is passed so that no stored rule is skipped.
        const QString conflict =
            ruleConflict(readRules(db, table, rule.cardKindId), storedRuleValue(rule.upper),
                         storedRuleValue(rule.lower), rule.id == 0 ? -1 : rule.id);
        rulesRead = true;
        if (!conflict.isEmpty())
            return core::Outcome::refused(conflict);
        int id = rule.id;
        if (rule.id == 0) {
            QSqlQuery added = core::runQuery(
                db,
                QStringLiteral("insert into %1 (bianhao, xiaxian, shangxian, %2, cardkindno) "
                               "values (?, ?, ?, ?, ?)")
                    .arg(tableName(table), valueField(table)),
                values);
            id = added.lastInsertId().toInt();
        } else {
            QSqlQuery changed =
                core::runQuery(db,
                               QStringLiteral("update %1 set bianhao = ?, xiaxian = ?, "
                                              "shangxian = ?, %2 = ?, cardkindno = ? where id = ?")
                                   .arg(tableName(table), valueField(table)),
                               QVariantList(values) << rule.id);
            // No row changed means the rule was deleted in the meantime; returning here leaves the
            // transaction uncommitted.
            if (changed.numRowsAffected() == 0)
                return core::Outcome::refused(recordGone);
        }
        transaction.commit();
        return id;
    } catch (const core::SqlError& e) {
        return core::Result<int>(
            core::failure(e, rulesRead ? e.text() : PubFun::rangeRefusal(PubFun::lookupError)));
    }
}

core::Outcome deleteRule(const QSqlDatabase& db, BonusTable table, int id)
{
    try {
        // The number of rows removed is not looked at, so deleting a rule that is already gone
        // also succeeds.
        core::runQuery(db, QStringLiteral("delete from %1 where id = ?").arg(tableName(table)),
                       {id});
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, e.text());
    }
}

core::Outcome storeRechargeMode(const QSqlDatabase& db, BonusTable table)
{
    const QString name = QStringLiteral("充值方式");
    // The enum's own numbers cannot be stored: Ratio is 0, and rechargeMode reads 0 as fixed
    // amounts. The sign carries the choice, hence -1.
    const QString value = table == BonusTable::Fixed ? QStringLiteral("1") : QStringLiteral("-1");
    try {
        core::Transaction transaction(db);
        core::writeSystemSetting(db, name, value);
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, e.text());
    }
}

} // namespace cards

namespace PubFun
{

namespace
{
cards::BonusTable tableOf(int table)
{
    // Any number other than 0 selects the fixed amounts, not just 1.
    return table == 0 ? cards::BonusTable::Ratio : cards::BonusTable::Fixed;
}
} // namespace

RechargeBonusText GetRechargeBonus(const QSqlDatabase& db, const QString& amount, int table,
                                   const QString& cardKindId)
{
    const std::optional<double> paid = kit::parseNumber(amount.trimmed());
    const std::optional<int> kind = kit::parseInteger(cardKindId.trimmed());
    // An unreadable amount or card kind gives the same error text as a failed read, with an empty
    // description.
    if (!paid || !kind)
        return {lookupError, {}};
    const core::Result<cards::RechargeBonus> bonus =
        cards::rechargeBonus(db, tableOf(table), *kind, *paid);
    // No matching rule is not a failure: it arrives as a bonus with value 0 and its own
    // description.
    if (!bonus)
        return {lookupError, {}};
    return {sms::amountText(bonus->value), bonus->description};
}

// Upper comes before lower here and in ruleConflict; both are of one type, so a swap would compile
// unnoticed. This look-up takes no lock, so its answer can age, and saveRule judges the band again
// when it writes.
QString CheckRechargeRuleRange(const QSqlDatabase& db, const QString& upper, const QString& lower,
                               int table, int editedId, const QString& cardKindId)
{
    const std::optional<double> u = kit::parseNumber(upper.trimmed());
    const std::optional<double> l = kit::parseNumber(lower.trimmed());
    const std::optional<int> kind = kit::parseInteger(cardKindId.trimmed());
    if (!u || !l || !kind)
        return lookupError;
    try {
        return cards::ruleConflict(cards::readRules(db, tableOf(table), *kind),
                                   cards::storedRuleValue(*u), cards::storedRuleValue(*l),
                                   editedId);
    } catch (const core::SqlError&) {
        return lookupError;
    }
}

} // namespace PubFun
