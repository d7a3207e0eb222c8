#include "sales/MemberSaleSave.h"

#include "core/SqlError.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "members/Guards.h"
#include "sales/PaymentChecks.h"
#include "sales/WriteSteps.h"

#include <QDebug>

namespace sales
{

namespace
{
// Lowered below the lines' sum the amount gives a discount; raised, a
// negative one. The lines count as they are stored, in whole cents.
SaleHeader headerOf(const MemberSaleRecord& sale)
{
    SaleHeader h;
    h.memberId = sale.member.id;
    h.cardNo = sale.member.cardno;
    h.memberName = sale.member.mingcheng;
    h.pointsRule = sale.pointsRule;
    h.description = sale.description;
    h.spec = sale.spec;
    h.model = sale.model;
    h.others = sale.others;
    h.amount = sale.amount; // the step rounds it, after checking what it was given
    h.points = sale.points;
    const double lines =
        money::sumOf(sale.lines, [](const SaleLine& line) { return storedLine(line).jine; });
    h.discount = money::round4(lines - money::roundTo(sale.amount, 2));
    h.bought = sale.bought;
    h.installed = sale.installed;
    h.billNo = sale.billNo;
    h.handlerId = sale.handlerId;
    h.photoJpeg = sale.photoJpeg;
    h.rating = sale.rating;
    return h;
}

core::Outcome notSaved(const core::SqlError& error)
{
    qWarning().noquote() << "member-consumption sale not saved:" << error.text();
    return core::failure(error, saleNotSaved);
}
} // namespace

core::Outcome checkSaleHasContent(const QList<SaleLine>& lines, double amount)
{
    if (lines.isEmpty() && money::isZero(money::roundTo(amount, 2)))
        return core::Outcome::refused(emptySaleRefused);
    return core::Outcome::ok();
}

core::Result<SavedSale> saveMemberSale(const WriteContext& context, const MemberSaleRecord& sale)
{
    if (const core::Outcome content = checkSaleHasContent(sale.lines, sale.amount); !content)
        return content;
    const SaleHeader header = headerOf(sale);
    SavedSale saved;
    saved.amount = money::roundTo(sale.amount, 2);
    saved.payment = storedPayment(sale.payment);
    // A member's consumption takes no front-desk prepayment, and what is due
    // is the sale's own amount: anything else would let the parts add up to
    // a header that is not what the member pays.
    if (!money::isZero(saved.payment.YuFJinE) || !money::equal(saved.payment.xfjine, saved.amount))
        return core::Outcome::refused(doesNotAddUp);
    try {
        core::Transaction transaction(context.db);
        const core::Result<int> saleId = insertSaleHeader(transaction, context, header);
        if (!saleId)
            return saleId.outcome();
        saved.saleId = saleId.value();
        // The payment's own checks come before the balances it draws on.
        if (const core::Outcome paid = insertSalePayment(transaction, context, saved.saleId, header,
                                                         sale.payment, SaleKind::Sale);
            !paid)
            return paid;
        // Stored value and vouchers are the card's: one stopped, refunded or
        // expired while the form stood open pays with neither.
        if (!money::isZero(saved.payment.chuzhika) || !money::isZero(saved.payment.daijinequan))
            if (const core::Outcome card = members::checkGuardNow(
                    context.db, sale.member.id, members::Guard::CardState, context.clock->today());
                !card)
                return card;
        const core::Result<MemberMoved> member =
            moveMember(transaction, context,
                       saleMovement(sale.member.id, sale.points, saved.payment.chuzhika,
                                    saved.payment.daijinequan));
        if (!member)
            return member.outcome();
        recordMemberMove(transaction, context, saved.saleId, member.value());
        if (const core::Outcome lines =
                insertSaleLines(transaction, context, saved.saleId, sale.lines, SaleKind::Sale);
            !lines)
            return lines;
        moveStock(transaction, context, sale.lines, StockMove::Down);
        transaction.commit();

        saved.pointsAfter = member->after.jifen;
        saved.balanceBefore = member->before.ye;
        saved.balanceAfter = member->after.ye;
        saved.vouchersBefore = member->before.DaiJQ;
        saved.vouchersAfter = member->after.DaiJQ;
        return saved;
    } catch (const core::SqlError& error) {
        return notSaved(error);
    } catch (const std::exception& error) {
        return notSaved(core::SqlError(QString::fromUtf8(error.what())));
    }
}

} // namespace sales
