#pragma once

#include "grid/rules/Column.h"
#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QList>
#include <QString>

// "会员消费统计": per member who paid for a sale in the period, the stored
// value and vouchers at its start, the period's spending by payment kind,
// what came in, and the balances at its end.
namespace summary
{

// Both days whole: in the period is from-day <= col < the day after to-day,
// before it is col < from-day, whether a date is stored with a time or not.
// Balances count what was paid, not what was credited; a card refund counts
// against them, a package recharge (nothing paid on its row) by its credit.
// A trimmed card number keeps that member's row alone.
grid::Statement memberStatement(const QDate& from, const QDate& to, const QString& cardNo = {});

// The grid's columns, "消费明细|…" under a two-level title, sums in the footer.
QList<grid::Column> memberStatementColumns();

} // namespace summary
