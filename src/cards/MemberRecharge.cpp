#include "cards/MemberRecharge.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/Guards.h"
#include "members/MemberEditorChecks.h"
#include "sales/NumberText.h"
#include "sales/SaleMember.h"
#include "sales/WriteSteps.h"

#include <QDebug>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <utility>

namespace cards
{

namespace
{
// A typed amount as it is stored: a plain number of zero or more, in cents.
core::Result<double> typedAmount(const QString& text, const QString& caption)
{
    // The caption opens each message, so one function serves all three boxes. " 100 " is accepted
    // as 100, while "-5" is refused as negative and "abc" as no valid amount.
    const QString trimmed = text.trimmed();
    const std::optional<double> number = kit::parseNumber(trimmed);
    if (!number)
        return core::Outcome::refused(
            kit::numberRefusal(trimmed, caption + QStringLiteral("不是有效的金额")));
    if (money::compare(*number, 0) < 0)
        return core::Outcome::refused(caption + QStringLiteral("不能为负数"));
    return money::roundTo(*number, 2);
}

// A figure of the record as the save takes it: a number, not below 0, in cents.
QString figureRefusal(double value, const QString& caption)
{
    if (!std::isfinite(value))
        return caption + QStringLiteral("不是有效的金额");
    if (money::compare(value, 0) < 0)
        return caption + QStringLiteral("不能为负数");
    return {};
}

// The record in cents, as the row stores it and the balances move by it.
RechargeRecord inCents(RechargeRecord r)
{
    for (double* figure : {&r.paid, &r.credited, &r.vouchers, &r.commission})
        *figure = money::roundTo(*figure, 2);
    return r;
}

// Logs the database's own text and hands the operator rechargeFailed. Refusals do not pass through
// here, since they are normal answers and not faults.
core::Outcome notSaved(const core::SqlError& error)
{
    qWarning().noquote() << "member recharge not saved:" << error.text();
    return core::failure(error, rechargeFailed);
}

// The card number as the member carries it now: a card re-issued while the
// form stood open is recorded under its new number.
QString currentCardNo(const QSqlDatabase& db, int memberId)
{
    QSqlQuery row =
        core::runQuery(db, QStringLiteral("select cardno from hy where id = ?"), {memberId});
    // Throws instead of returning an empty number, so saveRecharge ends in its handler and no row
    // is stored without a card.
    if (!row.next())
        throw core::SqlError(QStringLiteral("会员 %1 不存在").arg(memberId));
    return row.value(0).toString();
}
} // namespace

std::optional<RechargeMember> loadRechargeMember(Tdm& dm, int memberId)
{
    const std::optional<sales::SaleMember> member = sales::loadSaleMember(dm, memberId);
    if (!member)
        return std::nullopt;
    RechargeMember m;
    m.id = member->id;
    m.cardno = member->cardno;
    m.cardkindno = member->cardkindno;
    m.mingcheng = member->mingcheng;
    m.bkriqi = member->bkriqi;
    m.dianhua = member->dianhua;
    m.dizhi = member->dizhi;
    m.area = member->area;
    m.ye = member->ye;
    m.personsex = member->personsex;
    // The consultant is read on its own, beside the shared sale member. Should the row be gone by
    // now, consultantId keeps its 0 for none.
    QSqlQuery row = core::runQuery(
        dm.database(), QStringLiteral("select coalesce(zyid, 0) from hy where id = ?"), {memberId});
    if (row.next())
        m.consultantId = row.value(0).toInt();
    return m;
}

QString creditedFollowing(const QString& paidText)
{
    return sales::plainNumber(kit::numberOr(paidText.trimmed()));
}

double rechargeCommission(double paid, double percent)
{
    // 99.99 at 3 percent is 2.9997 and becomes 3.00.
    return money::roundTo(money::round4(paid) * percent / 100.0, 2);
}

QString commissionText(const QString& paidText, double percent)
{
    return money::format(rechargeCommission(kit::numberOr(paidText.trimmed()), percent), 2);
}

core::Result<BonusOffer> offeredBonus(const QSqlDatabase& db, BonusTable table, int cardKindId,
                                      const QString& paidText)
{
    // Rounded to cents first, as checkRecharge does with the same box, so the bonus is worked out
    // on the amount that will be stored.
    const double paid = money::roundTo(kit::numberOr(paidText.trimmed()), 2);
    const core::Result<RechargeBonus> bonus = rechargeBonus(db, table, cardKindId, paid);
    if (!bonus)
        return bonus.outcome();
    return BonusOffer{money::roundTo(bonusVouchers(bonus.value(), paid), 2), bonus->description};
}

core::Result<RechargeRecord> checkRecharge(int memberId, const RechargeEntry& entry,
                                           double commissionPercent)
{
    if (entry.paid.trimmed().isEmpty())
        return core::Outcome::refused(paidMissing);
    if (entry.credited.trimmed().isEmpty())
        return core::Outcome::refused(creditedMissing);
    if (entry.handlerId < 0)
        return core::Outcome::refused(handlerMissing);
    if (entry.consultantId < 0)
        return core::Outcome::refused(consultantMissing);
    const core::Result<double> paid = typedAmount(entry.paid, QStringLiteral("实际交付"));
    if (!paid)
        return paid.outcome();
    const core::Result<double> credited = typedAmount(entry.credited, QStringLiteral("充值金额"));
    if (!credited)
        return credited.outcome();
    const QString vouchersText = entry.vouchers.trimmed();
    const core::Result<double> vouchers =
        vouchersText.isEmpty() ? core::Result<double>(0.0)
                               : typedAmount(vouchersText, QStringLiteral("代金券充入"));
    if (!vouchers)
        return vouchers.outcome();

    RechargeRecord r;
    r.memberId = memberId;
    r.date = entry.date;
    r.paid = paid.value();
    r.credited = credited.value();
    r.vouchers = vouchers.value();
    // Nobody chosen to bring the money in earns nothing on it.
    r.commission = entry.consultantId > 0 ? rechargeCommission(r.paid, commissionPercent) : 0;
    r.description = entry.description;
    r.note = entry.note;
    r.paymentKind = entry.paymentKind;
    r.consultantId = entry.consultantId;
    r.handlerId = entry.handlerId;
    if (const QString refusal = rechargeRefusal(r); !refusal.isEmpty())
        return core::Outcome::refused(refusal);
    return r;
}

QString rechargeRefusal(const RechargeRecord& r)
{
    for (const auto& [value, caption] : {std::pair{r.paid, QStringLiteral("实际交付")},
                                         std::pair{r.credited, QStringLiteral("充值金额")},
                                         std::pair{r.vouchers, QStringLiteral("代金券充入")},
                                         std::pair{r.commission, QStringLiteral("职员提成")}})
        if (const QString refusal = figureRefusal(value, caption); !refusal.isEmpty())
            return refusal;
    if (money::compare(r.paid, members::storedValueLimit) > 0 ||
        money::compare(r.credited, members::storedValueLimit) > 0)
        return members::balanceOutOfRange;
    if (money::compare(r.vouchers, members::storedValueLimit) > 0)
        return members::vouchersOutOfRange;
    // A share of what was paid, and only for the consultant.
    if (money::compare(r.commission, r.paid) > 0)
        return QStringLiteral("职员提成不能大于实际交付");
    if (r.consultantId <= 0 && !money::isZero(r.commission))
        return consultantMissing;
    return {};
}

core::Result<SavedRecharge> saveRecharge(const sales::WriteContext& context,
                                         const RechargeRecord& record)
{
    // Whatever the form let through, the save takes no figure it cannot mean.
    if (const QString refusal = rechargeRefusal(record); !refusal.isEmpty())
        return core::Outcome::refused(refusal);
    const RechargeRecord r = inCents(record);
    try {
        core::Transaction transaction(context.db);
        // The guard ran when the form opened; a card refunded, stopped or
        // expired since then takes no money.
        if (const core::Outcome guard = members::checkGuardNow(
                context.db, r.memberId, members::Guard::Full, context.clock->today());
            !guard)
            return guard;
        SavedRecharge saved;
        saved.cardno = currentCardNo(context.db, r.memberId);
        // A credit is a movement the other way: nothing is refused for a
        // balance it adds to.
        const core::Result<sales::MemberMoved> moved = sales::moveMember(
            transaction, context,
            {.memberId = r.memberId, .storedValue = -r.credited, .vouchers = -r.vouchers});
        if (!moved)
            return moved.outcome();
        core::Statement insert(
            context.db,
            QStringLiteral("insert into hychongmoney (hybianhao, hycardno, cardkindno, riqi, "
                           "sfmoney, czmoney, shuoming, bz, fkfangshi, zyid, zytc, JingBR, DaiJQ) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        insert.run({r.memberId, saved.cardno, moved->before.cardkindno, formats::date(r.date),
                    r.paid, r.credited, r.description, r.note, r.paymentKind, r.consultantId,
                    r.commission, r.handlerId, r.vouchers});
        saved.rowId = insert.lastInsertId().toInt();
        transaction.commit();
        saved.balanceBefore = moved->before.ye;
        saved.balanceAfter = moved->after.ye;
        saved.vouchersBefore = moved->before.DaiJQ;
        saved.vouchersAfter = moved->after.DaiJQ;
        return saved;
    } catch (const core::SqlError& error) {
        return notSaved(error);
    } catch (const std::exception& error) {
        return notSaved(core::SqlError(QString::fromUtf8(error.what())));
    }
}

sms::Values rechargeMessageValues(const RechargeMember& member, const RechargeRecord& record,
                                  const SavedRecharge& saved)
{
    // The card number and balances come from the saved result, since the form's copy may be out of
    // date. The time is taken when the message is built, not from record.date.
    return {{QStringLiteral("[会员姓名]"), member.mingcheng},
            {QStringLiteral("[会员卡号]"), saved.cardno},
            {QStringLiteral("[实际交付]"), sms::amountText(record.paid)},
            {QStringLiteral("[充值金额]"), sms::amountText(record.credited)},
            {QStringLiteral("[充值前余额]"), sms::amountText(saved.balanceBefore)},
            {QStringLiteral("[充值后余额]"), sms::amountText(saved.balanceAfter)},
            {QStringLiteral("[时间]"), sms::timeText()}};
}

} // namespace cards
