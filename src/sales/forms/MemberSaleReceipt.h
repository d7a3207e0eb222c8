#pragma once

#include "core/SmsQueue.h"
#include "sales/MemberSaleSave.h"

#include <QString>

class Tdm;

namespace report
{
class Report;
}

// What a saved member-consumption sale tells afterwards: the receipt
// "report\提货单.fr3" and the consumption message, both with the balances
// as they stand after the sale.
namespace sales
{

inline const QString memberSaleReceipt = QStringLiteral("report\\提货单.fr3");

// What the form shows beside the stored rows.
struct SaleSlip {
    QString handlerName;    // "经办人": the handler picker's text
    QString paymentCaption; // "帐号": the payment kind as the form names it
};

// The receipt's variables and its three datasets: frxDBDataset1 the new xs
// row, frxDBDataset2 the lines with the goods' names and the staff,
// frxDBDataset3 the member's remaining prepaid counts. Throws core::SqlError.
void fillMemberSaleReceipt(report::Report& receipt, Tdm& dm, const MemberSaleRecord& sale,
                           const SavedSale& saved, const SaleSlip& slip);

// The placeholders of [SMSInfo] xfinfo.
sms::Values consumptionMessageValues(const MemberSaleRecord& sale, const SavedSale& saved);

// The steps after the commit, each on its own so that one that fails stops
// none of the others: the message (when [SMSInfo] xf is on and the member has
// a phone), the receipt (when [option] xsprint is on, `copies` times on
// [option] pos_setting) and the drawer (when [CashBoxSetting] Avaiable is
// on). The warning to show when a step failed, or an empty text.
QString finishMemberSale(Tdm& dm, const MemberSaleRecord& sale, const SavedSale& saved,
                         const SaleSlip& slip, int copies);

} // namespace sales
