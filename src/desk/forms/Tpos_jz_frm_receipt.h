#pragma once

#include "desk/CheckoutSave.h"

#include <QString>

class Tdm;

namespace report
{
class Report;
}

// What a checked-out bill tells afterwards: the receipt "report\提货单.fr3"
// and the consumption message, with the balances as they stand after the
// sale.
namespace desk
{

// What the dialog shows beside the stored rows.
struct CheckoutSlip {
    QString handlerName;    // "经办人": the handler picker's text
    QString paymentCaption; // "帐号": the chosen item of "结账方式"
};

// The receipt's variables and datasets: frxDBDataset1 the new xs row,
// frxDBDataset2 the bill's lines as the sale stored them, frxDBDataset3
// empty (a bill carries no prepaid counts). Throws core::SqlError.
void fillCheckoutReceipt(report::Report& receipt, Tdm& dm, const CheckoutRecord& record,
                         const CheckedOut& saved, const CheckoutSlip& slip);

// The receipt (when [option] xsprint is on, `copies` times on [option]
// pos_setting), then the message (when [SMSInfo] xf is on and the customer
// has a phone), each on its own. The warning to show when one failed, or an
// empty text.
QString finishCheckout(Tdm& dm, const CheckoutRecord& record, const CheckedOut& saved,
                       const CheckoutSlip& slip, int copies);

} // namespace desk
