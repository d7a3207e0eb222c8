/*
 * Refunds a member's card: records what is paid back, takes the remaining counts off the card,
 * returns the goods to stock and marks the member as refunded. The figures in a Refund rest on an
 * earlier reading of the card, so refundCard first checks them on their own and then, inside one
 * transaction, against the member, the open bill and the count groups as they stand now. Only when
 * every check has passed does writeRefund run, with the commit after it. Throughout,
 * groupRefund[i] is the amount for groups[i], so the order of the groups matters as much as their
 * content.
 */
#include "cards/CardRefund.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/Guards.h"
#include "sales/WriteSteps.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace cards
{
namespace
{

// Lists of different length are unequal, and so are the same groups in another order, because the
// refund amounts are matched to them by position. Prices and counts are doubles, hence
// money::equal instead of ==.
bool sameGroups(const QList<CountGroup>& shown, const QList<CountGroup>& now)
{
    return std::equal(shown.begin(), shown.end(), now.begin(), now.end(),
                      [](const CountGroup& a, const CountGroup& b) {
                          return a.goodsId == b.goodsId && money::equal(a.unitPrice, b.unitPrice) &&
                                 money::equal(a.remaining, b.remaining);
                      });
}

bool anyNegative(const Refund& refund)
{
    return money::compare(refund.balanceRefunded, 0) < 0 || money::compare(refund.total, 0) < 0 ||
           std::any_of(refund.groupRefund.begin(), refund.groupRefund.end(),
                       [](double amount) { return money::compare(amount, 0) < 0; });
}

// Money paid out in cash: a finite amount of whole cents below the limit
// every typed number keeps.
bool wholeCents(double amount)
{
    // The finite test comes first and keeps NaN and infinity from the rounding. 12.34 passes and
    // 12.345 does not; -5 passes too, since the sign is left to anyNegative.
    return std::isfinite(amount) && std::abs(amount) < kit::numberLimit &&
           money::equal(amount, money::roundTo(amount, 2));
}

bool allWholeCents(const Refund& refund)
{
    return wholeCents(refund.balanceRefunded) && wholeCents(refund.total) &&
           std::all_of(refund.groupRefund.begin(), refund.groupRefund.end(), wholeCents);
}

// What the refund pays out, against what the card holds as read inside the
// transaction and the groups as they stand there.
QString beyondTheCard(const Refund& refund, const RefundMember& member,
                      const QList<CountGroup>& groups)
{
    // The first limit exceeded decides the message; an empty text means that all of them hold.
    if (money::compare(refund.balanceRefunded, member.balance) > 0)
        return refundAboveBalance;
    // Indexes groupRefund by the current groups, so both must have the same length. refundCard
    // makes sure of that with its size check and sameGroups before it calls this.
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (money::compare(refund.groupRefund[i], groups[i].reference()) > 0)
            return refundAboveReference;
    // Rounded to four decimals, so the tail of a floating-point sum cannot decide the comparison
    // below.
    const double sum =
        money::round4(refund.balanceRefunded +
                      money::sumOf(refund.groupRefund, [](double amount) { return amount; }));
    // The total may be less than its parts but not more: with 100 of the balance and groups of 40
    // and 10, a total of 150 or 120 passes and 150.01 is refused.
    if (money::compare(refund.total, sum) > 0)
        return refundTotalAboveSum;
    return {};
}

bool holdsOpenBill(const QSqlDatabase& db, int memberId)
{
    // A null temppid reads as 0 and means no open bill; a member who is not found has none either.
    QSqlQuery row = core::runQuery(
        db, QStringLiteral("select ifnull(temppid, 0) from hy where id = ?"), {memberId});
    return row.next() && row.value(0).toInt() != 0;
}

QString logContent(const Refund& refund, const RefundMember& member)
{
    return QString::number(refund.handlerId) + QLatin1Char(' ') + refund.handlerName +
           QStringLiteral("给会员:") + member.cardNo + QStringLiteral("  ") + member.name +
           QStringLiteral("办理退卡");
}

// The rows the refund writes, once everything it relies on was read again.
void writeRefund(core::Transaction& transaction, Tdm& dm, const Refund& refund,
                 const RefundMember& member)
{
    const QSqlDatabase db = transaction.database();
    // The date alone, for the hychongmoney row; the HuiYTK row keeps the time as well.
    const QString day = formats::date(refund.at.date());
    QList<double> amounts;
    for (double typed : refund.groupRefund)
        amounts << money::roundTo(typed, 2);
    // The count value refunded is what the rows below hold, so the two agree.
    const double countRefund = money::sumOf(amounts, [](double amount) { return amount; });

    // KaNYE records the whole balance on the card and SFKaNYE the part paid back, so the row still
    // shows what was kept when they differ.
    core::runQuery(db,
                   QStringLiteral("insert into HuiYTK (HYid, KaNYE, SFKaNYE, SFCongCYE, SFZongJE, "
                                  "JingBR, TuiKRQ, BZ, BZ1) values (?, ?, ?, ?, ?, ?, ?, ?, '')"),
                   {member.id, member.balance, money::round4(refund.balanceRefunded), countRefund,
                    money::round4(refund.total), refund.handlerId, formats::dateTime(refund.at),
                    refund.note});

    QList<sales::SaleLine> stockBack;
    for (qsizetype i = 0; i < refund.groups.size(); ++i) {
        const CountGroup& group = refund.groups[i];
        // The negative count cancels what is left: a group with 7 remaining gets a movement of -7.
        // The amount is the rounded one, the same that went into countRefund.
        counts::insertMovement(transaction, {.memberId = member.id,
                                             .kind = refundKind,
                                             .goodsId = group.goodsId,
                                             .count = -group.remaining,
                                             .day = refund.at.date(),
                                             .amount = amounts[i],
                                             .unitPrice = group.unitPrice,
                                             .handlerId = refund.handlerId});
        sales::SaleLine line;
        line.spbianhao = group.goodsId;
        // Stock gets the same quantity as a positive number, since StockMove::Up gives the
        // direction.
        line.shuliang = group.remaining;
        stockBack << line;
    }
    // Services keep no stock; the step knows which goods do.
    sales::moveStock(transaction, sales::writeContext(dm), stockBack, sales::StockMove::Up);

    // Here too sfmoney is the money paid back and czmoney the whole balance: 80 refunded from 100
    // writes 80 and 100. The count value is not part of this row.
    core::runQuery(db,
                   QStringLiteral("insert into hychongmoney (hybianhao, hycardno, cardkindno, "
                                  "riqi, sfmoney, czmoney, shuoming, bz, JingBR, DaiJQ) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {member.id, member.cardNo, member.cardKindId, day,
                    money::round4(refund.balanceRefunded), member.balance, refundKind, refundKind,
                    refund.handlerId, member.vouchers});
    // Sets only the mark; the balance in ye is left as it was.
    QSqlQuery marked =
        core::runQuery(db, QStringLiteral("update hy set sfyinchang = ? where id = ?"),
                       {int(members::cardRefunded), member.id});
    // Anything but one updated row throws, which takes refundCard to its catch before the commit,
    // so the rows above are not kept without the mark.
    if (marked.numRowsAffected() != 1)
        throw core::SqlError(QStringLiteral("会员记录没有更新"));
    dm.WriteLog(systemlog::cardOperation, logContent(refund, member));
}

} // namespace

// Serves as the reading inside the transaction too, so whatever it rounds or defaults here is what
// the limits are checked against. Null amounts and a null card kind become 0, and an unknown id
// gives nullopt.
std::optional<RefundMember> loadRefundMember(const QSqlDatabase& db, int memberId)
{
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select id, mingcheng, cardno, coalesce(cardkindno, 0), CardKind, bkriqi, "
                       "coalesce(ye, 0), coalesce(DaiJQ, 0) from hy where id = ?"),
        {memberId});
    if (!row.next())
        return std::nullopt;
    // The values are read by position, so the select list and these indexes have to change
    // together.
    return RefundMember{.id = row.value(0).toInt(),
                        .name = row.value(1).toString(),
                        .cardNo = row.value(2).toString(),
                        .cardKindId = row.value(3).toInt(),
                        .cardKind = row.value(4).toString(),
                        .issued = formats::parseDate(row.value(5).toString()),
                        .balance = money::round4(row.value(6).toDouble()),
                        .vouchers = money::round4(row.value(7).toDouble())};
}

QList<CountGroup> countGroups(const QSqlDatabase& db, int memberId)
{
    // The groups a Refund carries should come from here: refundCard reads them again the same way,
    // and groups read with other options could differ and be refused as changed.
    return counts::groups(db, memberId, {.withoutRefunds = true});
}

double typedCountRefund(const QStringList& cells)
{
    // Blanks around a typed number are cut off before it is parsed.
    return money::sumOf(cells, [](const QString& cell) { return kit::numberOr(cell.trimmed()); });
}

core::Outcome refundCard(Tdm& dm, const Refund& refund)
{
    // The checks that need no database come first, so a refusal here opens no transaction.
    if (refund.handlerId <= 0)
        return core::Outcome::refused(refundHandlerMissing);
    // Goes before the sign and limit checks, because a comparison with NaN would tell them
    // nothing.
    if (!allWholeCents(refund))
        return core::Outcome::refused(refundBadFigure);
    if (anyNegative(refund))
        return core::Outcome::refused(refundNegative);
    if (refund.groupRefund.size() != refund.groups.size())
        return core::Outcome::refused(countsChanged);
    try {
        // The readings and the writes share this transaction, so what was checked is what gets
        // written. Each return before writeRefund leaves with nothing written.
        core::Transaction transaction(dm.database());
        const std::optional<members::MemberStatus> status =
            members::loadMemberStatus(dm, refund.memberId);
        const std::optional<RefundMember> member =
            loadRefundMember(transaction.database(), refund.memberId);
        // Without a status or a row there is nothing to check against, so this counts as a failure
        // and not as a refusal.
        if (!status || !member)
            return core::Outcome::failed(refundFailed, QStringLiteral("member gone"));
        const QString refusal =
            members::guardRefusal(members::Guard::StopAndRefund, *status, kit::clock().today());
        if (!refusal.isEmpty())
            return core::Outcome::refused(refusal);
        // A refunded card would still pay the bill he sits at the desk with.
        if (holdsOpenBill(transaction.database(), refund.memberId))
            return core::Outcome::refused(refundOpenBill);
        const QList<CountGroup> groups = countGroups(transaction.database(), refund.memberId);
        // Must precede beyondTheCard, which pairs the typed amounts with these groups by index. If
        // a count was used since the reading, say 7 left then and 6 now, the refund is refused.
        if (!sameGroups(refund.groups, groups))
            return core::Outcome::refused(countsChanged);
        if (const QString refusal = beyondTheCard(refund, *member, groups); !refusal.isEmpty())
            return core::Outcome::refused(refusal);
        writeRefund(transaction, dm, refund, *member);
        transaction.commit();
    } catch (const core::SqlError& e) {
        // A database error in any reading, write or the commit ends here and becomes an outcome;
        // other exceptions pass through to the caller.
        return core::failure(e, refundFailed);
    }
    return core::Outcome::ok();
}

} // namespace cards
