/*
 * Prints the receipt and queues the consumption message for a checkout that is already saved, and
 * joins what went wrong into one warning text. The checkout is recast as a member sale, so the
 * receipt and message code of the sales side serves both. Each of the two steps runs under its own
 * guard, the receipt first.
 */
#include "desk/forms/Tpos_jz_frm_receipt.h"

#include "core/Tdm.h"
#include "report/Report.h"
#include "sales/forms/AfterCommit.h"
#include "sales/forms/MemberSaleReceipt.h"

namespace desk
{

namespace
{
// The checkout told as the member sale tells its own: the same receipt
// variables and message placeholders, with the bill's lines as the sale
// stored them.
sales::MemberSaleRecord asSale(const CheckoutRecord& record, const CheckedOut& saved)
{
    // Only the customer and the lines are carried over; the other fields of the sale record keep
    // their defaults.
    sales::MemberSaleRecord sale;
    sale.member = record.customer;
    sale.lines = saved.lines;
    return sale;
}

QString receiptStep(Tdm& dm, const CheckoutRecord& record, const CheckedOut& saved,
                    const CheckoutSlip& slip, int copies)
{
    // Printing that is switched off, or a copy count of zero or less, is no failure: the empty
    // text means there is nothing to warn about. Without the setting, printing is on.
    if (!dm.settings().readBool(QStringLiteral("option"), QStringLiteral("xsprint"), true) ||
        copies <= 0)
        return {};
    return sales::printReceipt(
        dm, sales::memberSaleReceipt,
        [&](report::Report& receipt) { fillCheckoutReceipt(receipt, dm, record, saved, slip); },
        copies);
}
} // namespace

void fillCheckoutReceipt(report::Report& receipt, Tdm& dm, const CheckoutRecord& record,
                         const CheckedOut& saved, const CheckoutSlip& slip)
{
    sales::fillMemberSaleReceipt(receipt, dm, asSale(record, saved), saved.sale,
                                 {slip.handlerName, slip.paymentCaption});
    // A bill carries no prepaid counts, so the third band stays empty.
    receipt.setDataset(report::Dataset(
        QStringLiteral("frxDBDataset3"),
        {QStringLiteral("mingcheng"), QStringLiteral("tempsl"), QStringLiteral("spyxq")}));
}

QString finishCheckout(Tdm& dm, const CheckoutRecord& record, const CheckedOut& saved,
                       const CheckoutSlip& slip, int copies)
{
    const QString printed = sales::guardedStep(
        [&] { return receiptStep(dm, record, saved, slip, copies); }, sales::receiptNotPrinted);
    const QString message = sales::guardedStep(
        [&] {
            sms::queueEvent(dm, sms::event::consumption,
                            record.customer.dianhua,
                            sales::consumptionMessageValues(asSale(record, saved), saved.sale));
            // An empty text reports the step as done, just as in receiptStep.
            return QString();
        },
        QStringLiteral("消费短信没有加入发送队列"));
    return sales::savedButWarning(QStringLiteral("消费"), {printed, message});
}

} // namespace desk
