/*
 * Turns the typed count and amount of a purchase into checked figures, then stores the purchase
 * together with its stock movement. The text functions and stockShort serve the form and write
 * nothing; savePurchase asks no stock question, so a caller that wants one calls stockShort first.
 * The count must have passed purchaseCount, because savePurchase divides by it.
 */
#include "counts/CountPurchase.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "goods/GoodsRow.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/CountStore.h"
#include "members/Guards.h"
#include "sales/WriteSteps.h"

#include <QSqlQuery>

namespace counts
{
namespace
{

// An id of 0 or below means nobody was chosen and is answered without a query.
bool staffExists(const QSqlDatabase& db, int staffId)
{
    if (staffId <= 0)
        return false;
    QSqlQuery q = core::runQuery(db, QStringLiteral("select 1 from zy where id = ?"), {staffId});
    return q.next();
}

} // namespace

QString stillHeldQuestion(double remaining)
{
    return QStringLiteral("本商品还有：") + sms::amountText(remaining) +
           QStringLiteral("次数未用完,是否继续充次？");
}

core::Result<double> purchaseCount(const QString& text)
{
    const std::optional<double> count = kit::parseNumber(text.trimmed());
    if (!count)
        return core::Outcome::refused(kit::numberRefusal(text.trimmed(), badCount));
    // The test rounds to one decimal but the result keeps two: 0.04 rounds to 0 and is refused,
    // while 0.06 rounds to 0.1 and is kept as 0.06. What passes is therefore above 0.
    if (money::compare(money::roundTo(*count, 1), 0) <= 0)
        return core::Outcome::refused(badCount);
    return countFigure(*count);
}

core::Result<double> purchaseAmount(const QString& text)
{
    // Unlike the count, an empty amount box is valid and gives 0, so counts can be given away
    // free.
    const std::optional<double> amount = kit::parseBoxNumber(text);
    if (!amount)
        return core::Outcome::refused(kit::numberRefusal(text.trimmed(), badAmount));
    if (money::compare(*amount, 0) < 0)
        return core::Outcome::refused(badAmount);
    return countFigure(*amount);
}

QString amountForCount(const QString& countText, double unitPrice)
{
    return sms::amountText(money::roundTo(kit::numberOr(countText.trimmed()) * unitPrice, 2));
}

// The percentage is a whole figure, not a fraction: 200 at 5 gives "10.00".
QString commissionText(const QString& amountText, double percent)
{
    return money::format(kit::numberOr(amountText.trimmed()) * percent / 100, 2);
}

// Services and unknown items find no row and so are not short. A null item type is read as empty
// text, since comparing null with <> would drop the row, and a null stock counts as 0. A count
// equal to the stock is not short.
bool stockShort(Tdm& dm, int goodsId, double count)
{
    QSqlQuery q =
        dm.OpenTempQuery(QStringLiteral("select coalesce(shuliang, 0) from sp where id = ? and "
                                        "coalesce(splx, '') <> ?"),
                         {goodsId, goods::serviceItem});
    return q.next() && money::compare(count, q.value(0).toDouble()) > 0;
}

core::Result<PurchaseSaved> savePurchase(Tdm& dm, const Purchase& p)
{
    try {
        core::Transaction transaction(dm.database());
        const QSqlDatabase db = transaction.database();
        const sales::WriteContext context = sales::writeContext(dm);
        // The card was checked when the form opened; one refunded, stopped,
        // expired or deleted since then is sold no counts.
        if (const core::Outcome guard = members::checkGuardNow(db, p.memberId, members::Guard::Full,
                                                               context.clock->today());
            !guard)
            return guard;
        // Both are asked in the form; a staff member deleted meanwhile, or a
        // shop without staff, fails the purchase as a whole.
        if (!staffExists(db, p.consultantId) || !staffExists(db, p.handlerId))
            return core::Outcome::failed(addFailed, QStringLiteral("会籍顾问或经办人不存在"));
        QSqlQuery item =
            core::runQuery(db, QStringLiteral("select 1 from sp where id = ?"), {p.goodsId});
        if (!item.next())
            return core::Outcome::failed(addFailed, QStringLiteral("商品不存在"));

        const double count = countFigure(p.count);
        const double amount = countFigure(p.amount);
        // Only the item and the count are filled in, as this line serves just to take the stock
        // down and is not stored as a sale here.
        sales::SaleLine line;
        line.spbianhao = p.goodsId;
        line.shuliang = count;
        sales::moveStock(transaction, context, {line}, sales::StockMove::Down);
        PurchaseSaved saved;
        // The unit price is derived from the rounded figures: 100 for 3 uses gives 33.33. Together
        // with the item it decides which count group the purchase belongs to, so a different
        // amount for the same count can open another group. The row keeps the full 100, although 3
        // times 33.33 is 99.99.
        saved.rowId = insertMovement(
            transaction, {.memberId = p.memberId,
                          .kind = purchaseKind,
                          .goodsId = p.goodsId,
                          .count = count,
                          .day = p.day,
                          .amount = amount,
                          .unitPrice = countFigure(amount / count),
                          .staff = {p.consultantId, 0, 0},
                          .commission = {countFigure(amount * p.commissionPercent / 100), 0, 0},
                          .handlerId = p.handlerId,
                          .useBy = p.useBy});
        // Read after the insert and before the commit, so the figure includes this purchase and an
        // error while reading it undoes the whole purchase.
        saved.remaining = remaining(db, p.memberId, p.goodsId);
        transaction.commit();
        return saved;
    } catch (const core::SqlError& e) {
        return core::failure(e, addFailed);
    }
}

// Count and amount go in as the texts the caller supplies; only the remaining count is formatted
// here.
sms::Values purchaseValues(const PurchaseMessage& m)
{
    return {{QStringLiteral("[会员姓名]"), m.memberName},
            {QStringLiteral("[会员卡号]"), m.cardNo},
            {QStringLiteral("[商品名称]"), m.goodsName},
            {QStringLiteral("[充次]"), m.countText},
            {QStringLiteral("[充次金额]"), m.amountText},
            {QStringLiteral("[剩余次数]"), sms::amountText(m.remaining)},
            {QStringLiteral("[时间]"), sms::timeText()}};
}

} // namespace counts
