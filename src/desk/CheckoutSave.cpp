#include "desk/CheckoutSave.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "desk/Checkout.h"
#include "kit/Money.h"
#include "sales/MemberSaleSave.h"
#include "sales/PaymentChecks.h"
#include "sales/WriteSteps.h"

#include <QDebug>

namespace desk
{

namespace
{
sales::SaleHeader headerOf(const CheckoutRecord& r, double amount)
{
    sales::SaleHeader h;
    h.memberId = r.customer.id;
    h.cardNo = r.customer.cardno;
    h.memberName = r.customer.mingcheng;
    h.pointsRule = r.pointsRule;
    h.description = r.description;
    h.amount = amount;
    h.points = r.points;
    h.discount = r.discount;
    h.bought = r.bought;
    h.billNo = r.billNo;
    h.handlerId = r.handlerId;
    h.photoJpeg = r.photoJpeg;
    h.rating = std::max(0, r.rating);
    return h;
}

// The bill as the transaction finds it must be the bill the dialog showed.
core::Result<BillContents> billAsShown(const QSqlDatabase& db, const CheckoutRecord& r)
{
    core::Result<BillContents> contents = readBillContents(db, r.customer.id, r.billNumber);
    if (!contents)
        return contents;
    OpenBill bill;
    bill.lines = contents->lines;
    if (!money::equal(bill.due(), money::roundTo(r.due, 2)) ||
        !money::equal(contents->prepaid, money::roundTo(r.prepaid, 2)))
        return core::Outcome::refused(billChanged);
    return contents;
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
    const sales::SaleHeader header = headerOf(record, saved.sale.amount);
    try {
        core::Transaction transaction(context.db);
        const core::Result<BillContents> bill = billAsShown(context.db, record);
        if (!bill)
            return bill.outcome();
        saved.lines = bill->lines;
        // The bill keeps each commission unreduced; the sale stores it as
        // the payment kind finally chosen has it.
        const sales::CommissionReduction reduction =
            sales::cardPaymentReduction(record.payment.jzlx == sales::memberCardPayment &&
                                        record.customer.customer().hasCard());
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
        const core::Result<sales::MemberMoved> customer =
            sales::moveMember(transaction, context,
                              {record.customer.id, record.points, false,
                               saved.sale.payment.chuzhika, saved.sale.payment.daijinequan});
        if (!customer)
            return customer.outcome();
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
