#pragma once

#include "core/Outcome.h"
#include "core/Transaction.h"
#include "sales/WriteContext.h"

#include <QString>

// "删除" of a sale or a return in "会员消费查看": the sale, its payment row and
// its lines removed, and what the sale moved put back.
namespace records
{

inline const QString saleNotDeleted = QStringLiteral("删除失败");
inline const QString saleAlreadyDeleted = QStringLiteral("该记录已不存在");

// Asked before a sale is deleted: the deletion gives back stored value,
// vouchers, points and stock at once, so one stray click must not do it.
inline QString saleDeletionQuestion(const QString& memberName)
{
    return QStringLiteral("您确定要删除 ") + memberName + QStringLiteral(" 的账单吗？");
}

struct DeletedSale {
    int memberId = 0;           // xs.hybianhao
    double pointsTaken = 0;     // xs.jifen, taken from hy.jifen (a return's give back)
    qint64 accumulatedOff = 0;  // what hy.LeiJJF fell by (negative: a return's points given back)
    double storedValueBack = 0; // the payment rows' chuzhika, back on hy.ye
    double vouchersBack = 0;    // their daijinequan, back on hy.DaiJQ
    int paymentRows = 0;
    int lines = 0;
};

// Everything is read again inside one transaction, by the sale's id: the
// sale's member and points, every payment row of it, every line. What goes
// back comes from those stored rows, never from a list a form showed, and an
// empty (NULL) figure counts as 0. The member gets back the stored value and
// vouchers the payment took and loses the sale's points; the accumulated
// points move back by what the sale moved them (never below 0), so a
// deleted return gives back what it took; a card kind the sale gave goes
// back to the one it replaced, unless the member has another kind since;
// goods that keep stock get their quantity back. A sale or return of a
// card refunded since is refused with the guard's text: nothing goes back
// onto a card that was paid out. Exactly one xs row must
// go, so a sale deleted from another window is "该记录已不存在" and nothing is
// put back twice. A database failure rolls everything back as "删除失败"
// with the engine's text as detail.
core::Result<DeletedSale> deleteSale(const sales::WriteContext& context, int saleId);

// The same inside a transaction the caller holds (a road that writes more
// beside it): a refusal changes nothing, a database failure throws
// core::SqlError; the caller commits.
core::Result<DeletedSale> putBackSale(core::Transaction& transaction,
                                      const sales::WriteContext& context, int saleId);

} // namespace records
