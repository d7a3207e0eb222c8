#pragma once

#include "core/Outcome.h"
#include "points/PointsMember.h"
#include "sales/WriteContext.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Points given up for one gift item, recorded in dhsp; one unit leaves the
// stock of goods that keep stock. The row keeps the member, the points, the
// item and the units of stock it took (KuCSL), so its undo gives back
// exactly `xhjifen` to `hybianhao` and `KuCSL` units to `spbianhao`.
namespace points
{

inline const QString noGiftChosen = QStringLiteral("请选择赠送的商品");
inline const QString badExchangePoints = QStringLiteral("消费积分不能为负数，请填写正确的消费积分");
inline const QString pointsShort = QStringLiteral("该会员积分不足，不能兑换该商品");

// The gift as the goods picker hands it over.
struct GiftItem {
    int id = 0;
    QString name;
    double xhjifen = 0; // its points price, offered in the points box
};

struct ExchangeEntry {
    std::optional<GiftItem> item;
    QString points; // the points box, perhaps changed by hand
    QString note;
    QDateTime when;
};

struct ExchangeRecord {
    PointsMember member;
    GiftItem item;
    double points = 0; // rounded to four decimals
    QString note;
    QDateTime when;
};

// The checks of "确定" in their order: a gift chosen, the points a plain
// number of zero or more, the member's points as shown at least that many
// (equal allowed); the note at most 200 characters.
core::Result<ExchangeRecord> checkExchange(const PointsMember& member, const ExchangeEntry& entry);

struct SavedExchange {
    int rowId = 0;           // dhsp.id
    double pointsBefore = 0; // hy.jifen as read inside the transaction
    double pointsAfter = 0;
    double stockTaken = 0; // 1, or 0 for a service item
};

// One transaction: the member passes the full guard and holds the points as
// he stands now (else "该会员积分不足，不能兑换该商品"), the item still
// exists, the dhsp row, hy.jifen down, one unit of stock for goods that
// keep stock. A database failure is "添加失败".
core::Result<SavedExchange> saveExchange(const sales::WriteContext& context,
                                         const ExchangeRecord& record);

} // namespace points
