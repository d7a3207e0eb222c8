#pragma once

#include "core/Outcome.h"
#include "grid/rules/LookupQuery.h"
#include "records/SaleDeletion.h"
#include "sales/WriteContext.h"

#include <QDate>
#include <QString>
#include <QStringList>

// "会员结账单查看": the payment rows of the sales of a range of days with
// their member and sale, and "删除账单", which deletes the bill's sale.
namespace records
{

// The items of the payment-kind box; "全部" (or nothing chosen) filters nothing.
QStringList billKinds();

// "查找": the sale day in the range, the payment kind when one other than
// "全部" is chosen, the text anywhere in the name, card or initials.
grid::Statement billRecordsQuery(const QDate& from, const QDate& to, const QString& kind,
                                 const QString& text);

inline QString billDeletionFailed(const QString& memberName)
{
    return QStringLiteral("删除 ") + memberName + QStringLiteral(" 的账单失败。");
}
// The system log line of a deleted bill.
inline QString billDeletionLog(const QString& memberName, const QString& cardNo)
{
    return QStringLiteral("删除账单，会员名称：") + memberName + QStringLiteral(";会员卡号：") +
           cardNo;
}

// Deletes the bill's sale through the one sale deletion (everything the sale
// moved goes back to the bill's own member, found by his id) and writes the
// log line under "会员结账单", all in one transaction. The payment row is read
// again by its id: one deleted since is "该记录已不存在". A payment row whose
// sale is gone gives back what it alone took. A refusal of the sale
// deletion changes nothing; any database failure (the log line's too) rolls
// everything back and fails with "删除 " + name + " 的账单失败。".
core::Result<DeletedSale> deleteBill(const sales::WriteContext& context, int paymentRowId,
                                     const QString& memberName);

} // namespace records
