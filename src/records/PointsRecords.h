#pragma once

#include "core/Outcome.h"
#include "grid/rules/LookupQuery.h"
#include "sales/WriteContext.h"

#include <QDate>
#include <QString>

// "兑换积分查看" (the gift exchanges, dhsp) and "赠送积分查看" (the points
// gifts, addjf), each with the deletion that undoes its record.
namespace records
{

inline const QString pointsRecordNotDeleted = QStringLiteral("删除失败");

enum class PointsRecords { Exchanges, Gifts };

// "查找": the range, the text anywhere in the name, card or initials.
grid::Statement pointsRecordsQuery(PointsRecords list, const QDate& from, const QDate& to,
                                   const QString& text);
// Enter: the range, and the card equal to the text when it is not blank.
grid::Statement pointsCardQuery(PointsRecords list, const QDate& from, const QDate& to,
                                const QString& card);

struct UndonePoints {
    int memberId = 0;
    double points = 0; // added to hy.jifen (a gift's undo takes, so negative)
    double stock = 0;  // units back on the gift's goods
};

// Both read their row again by its id inside one transaction and must delete
// exactly that row (one deleted from another window is "该记录已不存在").
// An exchange gives back its points and the units of stock it took (an old
// row that kept none: one unit, unless the goods keep no stock); a gift
// takes its points away, the member's points perhaps going below zero. An
// empty figure counts 0; the accumulated points and the card kind stay. A
// database failure rolls back as "删除失败".
core::Result<UndonePoints> deleteExchange(const sales::WriteContext& context, int rowId);
core::Result<UndonePoints> deleteGift(const sales::WriteContext& context, int rowId);

} // namespace records
