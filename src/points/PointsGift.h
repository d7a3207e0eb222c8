#pragma once

#include "core/Outcome.h"
#include "points/PointsMember.h"
#include "sales/WriteContext.h"

#include <QDateTime>
#include <QString>

// A gift of points by hand, with its reason, recorded in addjf. A negative
// gift takes points away. The row keeps the member and the points, so its
// undo takes exactly `jifen` back from `hybianhao`.
namespace points
{

inline const QString badGiftPoints = QStringLiteral("请输入正确的赠送积分");

struct GiftEntry {
    QString points;
    QString note;
    QDateTime when;
};

struct GiftRecord {
    PointsMember member;
    double points = 0; // rounded to four decimals
    QString note;
    QDateTime when;
};

// The typed points must be a plain number (negative allowed); the reason at
// most 200 characters.
core::Result<GiftRecord> checkGift(const PointsMember& member, const GiftEntry& entry);

struct SavedGift {
    int rowId = 0;           // addjf.id
    double pointsBefore = 0; // hy.jifen as read inside the transaction
    double pointsAfter = 0;
};

// One transaction: the member passes the full guard as he stands now, the
// addjf row, hy.jifen moved by the points. A database failure is "添加失败".
core::Result<SavedGift> saveGift(const sales::WriteContext& context, const GiftRecord& record);

} // namespace points
