#include "desk/CheckoutSave.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "desk/Checkout.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/Guards.h"
#include "sales/MemberSaleSave.h"
#include "sales/PaymentChecks.h"
#include "sales/WriteSteps.h"

#include <QDebug>
#include <QSqlQuery>
#include <optional>

namespace desk
{

namespace
{
// The customer as his row stands inside the transaction: the dialog's
// snapshot may be older than a card re-issue or a change of name.
struct CustomerNow {
    QString cardNo;
    QString name;
    bool paysByCard = false; // a card number and a card kind that still exists
};

std::optional<CustomerNow> readCustomer(const QSqlDatabase& db, int memberId)
{
    QSqlQuery row =
        core::runQuery(db,
                       QStringLiteral("select ifnull(h.cardno, ''), ifnull(h.mingcheng, ''), "
                                      "ifnull(h.cardkindno, 0), c.id from hy h left join hycard c "
                                      "on c.id = h.cardkindno where h.id = ?"),
                       {memberId});
    if (!row.next())
        return std::nullopt;
    const sales::Customer card{row.value(2).toInt(), row.value(0).toString()};
    return CustomerNow{row.value(0).toString(), row.value(1).toString(),
                       card.hasCard() && !row.value(3).isNull()};
}

sales::SaleHeader headerOf(const CheckoutRecord& r, const CustomerNow& customer, double amount)
{
    sales::SaleHeader h;
    h.memberId = r.customer.id;
    h.cardNo = customer.cardNo;
    h.memberName = customer.name;
    h.pointsRule = r.pointsRule;
    h.description = r.description;
    h.amount = amount;
    h.points = r.points;
    h.discount = money::roundTo(r.discount, 2);
    h.bought = r.bought;
    h.billNo = r.billNo;
    h.handlerId = r.handlerId;
    h.photoJpeg = r.photoJpeg;
    h.rating = std::max(0, r.rating);
    return h;
}

// Every figure the sale stores of a line, and who earns on it.
bool sameLine(const sales::SaleLine& a, const sales::SaleLine& b)
{
    return a.spbianhao == b.spbianhao && a.DoubleZK == b.DoubleZK && a.zyid == b.zyid &&
           a.zyid2 == b.zyid2 && a.zyid3 == b.zyid3 && money::equal(a.danjia, b.danjia) &&
           money::equal(a.shuliang, b.shuliang) && money::equal(a.zhekou, b.zhekou) &&
           money::equal(a.flzhekou, b.flzhekou) && money::equal(a.jine, b.jine) &&
           money::equal(a.zytcBase, b.zytcBase) && money::equal(a.zytc2Base, b.zytc2Base) &&
           money::equal(a.zytc3, b.zytc3);
}

// The bill as the transaction finds it must be the bill the dialog showed,
// line by line: the same total made of other goods would move stock the
// operator never saw.
core::Result<BillContents> billAsShown(const QSqlDatabase& db, const CheckoutRecord& r)
{
    core::Result<BillContents> contents = readBillContents(db, r.customer.id, r.billNumber);
    if (!contents)
        return contents;
    OpenBill bill;
    bill.lines = contents->lines;
    if (!money::equal(bill.due(), money::roundTo(r.due, 2)) ||
        !money::equal(contents->prepaid, money::roundTo(r.prepaid, 2)) ||
        contents->lineIds != r.lineIds || contents->lines.size() != r.lines.size())
        return core::Outcome::refused(billChanged);
    for (qsizetype i = 0; i < r.lines.size(); ++i)
        if (!sameLine(contents->lines.at(i), r.lines.at(i)))
            return core::Outcome::refused(billChanged);
    return contents;
}

// Stored value and vouchers are the card's: a card stopped, refunded or
// expired since the dialog opened pays with neither. Cash and credit card
// stay open, so the bill can still be settled.
core::Outcome cardMayPay(const sales::WriteContext& context, int memberId,
                         const CustomerNow& customer, const sales::jzmx& payment)
{
    if (money::isZero(payment.chuzhika) && money::isZero(payment.daijinequan))
        return core::Outcome::ok();
    if (!customer.paysByCard)
        return core::Outcome::refused(sales::checkMemberCardPayment(false, 0, 0));
    return members::checkGuardNow(context.db, memberId, members::Guard::FrontDesk,
                                  context.clock->today());
}

// Lines, prepaid row and the customer's hold on the bill go with the sale:
// a member is free again, a temporary customer stays one without a bill.
void clearBill(const QSqlDatabase& db, int customerId, int billNumber)
{
    core::runQuery(db, QStringLiteral("delete from tempxsc where pid = ?"), {billNumber});
    core::runQuery(db, QStringLiteral("delete from TempXS where PID = ?"), {billNumber});
    core::Statement release(
        db, QStringLiteral("update hy set temppid = 0, state = case when state = 2 then 2 else 0 "
                           "end where id = ? and temppid = ?"));
    release.run({customerId, billNumber});
    if (release.numRowsAffected() != 1)
        throw core::SqlError(QStringLiteral("客户：更新了 %1 行").arg(release.numRowsAffected()));
}

core::Outcome notSaved(const core::SqlError& error)
{
    qWarning().noquote() << "front-desk checkout not saved:" << error.text();
    return core::failure(error, sales::saleNotSaved);
}
} // namespace

core::Result<CheckedOut> saveCheckout(const sales::WriteContext& context,
                                      const CheckoutRecord& record)
{
    // The dialog checked its boxes; the save still takes no figure it
    // cannot mean, whoever hands it the record.
    if (!kit::isHoldable(record.points) || money::compare(record.points, 0) < 0)
        return core::Outcome::refused(badCheckoutPoints);
    if (!kit::isHoldable(record.discount) || money::compare(record.discount, 0) < 0)
        return core::Outcome::refused(badDiscount);
    if (!kit::isHoldable(record.prepaid) || money::compare(record.prepaid, 0) < 0)
        return core::Outcome::refused(badPrepaid);
    CheckedOut saved;
    // Rounded once: the header, the payment row and the balances all move
    // by these cents.
    const double due = money::roundTo(record.due, 2);
    saved.sale.amount = money::round4(due - money::roundTo(record.discount, 2));
    saved.sale.payment = sales::storedPayment(record.payment);
    if (money::compare(record.discount, 0) < 0 || money::compare(saved.sale.amount, 0) < 0)
        return core::Outcome::refused(discountAboveDue);
    if (!money::equal(saved.sale.payment.xfjine, due) ||
        !money::equal(saved.sale.payment.YuFJinE, money::roundTo(record.prepaid, 2)))
        return core::Outcome::refused(sales::doesNotAddUp);
    try {
        core::Transaction transaction(context.db);
        const core::Result<BillContents> bill = billAsShown(context.db, record);
        if (!bill)
            return bill.outcome();
        const std::optional<CustomerNow> customerNow = readCustomer(context.db, record.customer.id);
        if (!customerNow)
            return core::Outcome::refused(nothingToCheckOut);
        if (const core::Outcome may =
                cardMayPay(context, record.customer.id, *customerNow, saved.sale.payment);
            !may)
            return may;
        const sales::SaleHeader header = headerOf(record, *customerNow, saved.sale.amount);
        saved.lines = bill->lines;
        // The bill keeps each commission unreduced; the sale stores it as
        // the payment kind finally chosen has it.
        const sales::CommissionReduction reduction = sales::cardPaymentReduction(
            record.payment.jzlx == sales::memberCardPayment && customerNow->paysByCard);
        sales::applyReduction(saved.lines, reduction);

        const core::Result<int> saleId = sales::insertSaleHeader(transaction, context, header);
        if (!saleId)
            return saleId.outcome();
        saved.sale.saleId = saleId.value();
        if (const core::Outcome paid =
                sales::insertSalePayment(transaction, context, saved.sale.saleId, header,
                                         record.payment, sales::SaleKind::Sale);
            !paid)
            return paid;
        const core::Result<sales::MemberMoved> customer = sales::moveMember(
            transaction, context,
            sales::saleMovement(record.customer.id, record.points, saved.sale.payment.chuzhika,
                                saved.sale.payment.daijinequan));
        if (!customer)
            return customer.outcome();
        sales::recordMemberMove(transaction, context, saved.sale.saleId, customer.value());
        if (const core::Outcome lines = sales::insertSaleLines(
                transaction, context, saved.sale.saleId, saved.lines, sales::SaleKind::Sale);
            !lines)
            return lines;
        sales::moveStock(transaction, context, saved.lines, sales::StockMove::Down);
        clearBill(context.db, record.customer.id, record.billNumber);
        transaction.commit();

        for (sales::SaleLine& line : saved.lines)
            line = sales::storedLine(line);
        saved.sale.pointsAfter = customer->after.jifen;
        saved.sale.balanceBefore = customer->before.ye;
        saved.sale.balanceAfter = customer->after.ye;
        saved.sale.vouchersBefore = customer->before.DaiJQ;
        saved.sale.vouchersAfter = customer->after.DaiJQ;
        return saved;
    } catch (const core::SqlError& error) {
        return notSaved(error);
    } catch (const std::exception& error) {
        return notSaved(core::SqlError(QString::fromUtf8(error.what())));
    }
}

} // namespace desk
