#pragma once

#include "core/Outcome.h"
#include "grid/rules/LookupQuery.h"
#include "sales/WriteContext.h"

#include <QDate>
#include <QString>

// "会员充值查询": the recharges of a range of days with their member, card
// kind and handler, and the deletion that takes a recharge back.
namespace records
{

inline const QString rechargeDeleted = QStringLiteral("删除成功");
inline const QString rechargeNotDeleted = QStringLiteral("删除失败");
inline const QString packageRechargeKept =
    QStringLiteral("套餐充值记录不能在此删除：它只会退回套餐的一部分");
inline const QString packageRechargeKind = QStringLiteral("套餐充值");

// "查找": refunds and package recharges left out, opening balances and
// ordinary recharges shown; the text anywhere in the name, card or initials.
grid::Statement rechargeRecordsQuery(const QDate& from, const QDate& to, const QString& text);
// Enter on the card box: opening balances and refunds left out, package
// recharges shown, and the card number equal to the text as typed, also
// when it is empty (then only rows without card number show).
grid::Statement rechargeCardQuery(const QDate& from, const QDate& to, const QString& card);

struct DeletedRecharge {
    int memberId = 0;
    double credited = 0; // czmoney, taken from hy.ye
    double vouchers = 0; // DaiJQ, taken from hy.DaiJQ
};

// The recharge row is read again by its id inside one transaction and its
// stored figures (an empty one counts 0) are taken from the member, who may
// go below zero (he may have spent it since); the row must be the one row
// deleted, so a row deleted from another window is "该记录已不存在" and is
// taken back once. A package recharge is refused: it also stored counts and
// gifts this list cannot undo; so is a recharge of a card refunded since
// (with the guard's text). A database failure rolls back as "删除失败".
core::Result<DeletedRecharge> deleteRecharge(const sales::WriteContext& context, int rowId);

} // namespace records
