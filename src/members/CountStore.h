#pragma once

#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace core
{
class Transaction;
}

// The one store of prepaid counts. Every change of a member's counts is one
// chongsp row with a signed count (positive adds, negative uses or cancels)
// and one of four kinds. It offers:
//  - the kinds (`purchaseKind`, `consumptionKind`, `refundKind`, `packageKind`);
//  - `insertMovement`: one row as given (a road rounds its typed figures
//    with `countFigure` first; a row that cancels a group keeps the group's
//    own unit price, so it lands in that group);
//  - `remaining`: what a member holds of one item over all its rows;
//  - `groups` / `group`: the count groups (member, item, unit price) with
//    explicit options, ordered by item id then unit price;
//  - the list statements of the stored goods the forms show.
// Everything reads and writes through the connection given; a database
// failure throws core::SqlError.
namespace counts
{

inline const QString purchaseKind = QStringLiteral("会员充次");
inline const QString consumptionKind = QStringLiteral("会员消费预存商品");
inline const QString refundKind = QStringLiteral("会员退卡");
inline const QString packageKind = QStringLiteral("套餐充次");

// A typed count, amount or unit price is kept to two decimals.
double countFigure(double value);

struct Movement {
    int memberId = 0;  // hybianhao
    QString kind;      // shuoming
    int goodsId = 0;   // spbianhao
    double count = 0;  // shuliang, signed
    QDate day;         // riqi
    double amount = 0; // jine
    double unitPrice = 0;
    int headerId = 0;                   // pid: the chongspz row of a consumption, else 0
    std::array<int, 3> staff{};         // zyid, zyid2, zyid3 (0 = none)
    std::array<double, 3> commission{}; // zytc, zytc2, zytc3
    int handlerId = 0;                  // JingBR
    std::optional<QDate> useBy{};       // spyxq, NULL when none
};

// Appends the row inside the open transaction and gives its id.
qint64 insertMovement(core::Transaction& transaction, const Movement& movement);

// The sum of the member's counts of the item, every kind.
double remaining(const QSqlDatabase& db, int memberId, int goodsId);

struct CountGroup {
    int goodsId = 0;
    QString goodsName;
    double unitPrice = 0; // a missing price reads 0
    double remaining = 0;
    double reference() const; // unit price × remaining
};

struct GroupOptions {
    bool withoutRefunds = false;   // leave out the refund rows
    bool nonNegativePrice = false; // only rows whose unit price is not below 0
    std::optional<int> goodsId{};  // only this item
};

// The member's groups whose sum is above 0, by item id then unit price.
QList<CountGroup> groups(const QSqlDatabase& db, int memberId, const GroupOptions& options = {});

// The sum of one group (member, item, unit price), every kind, even when it
// is 0 or below.
double groupRemaining(const QSqlDatabase& db, int memberId, int goodsId, double unitPrice);

// The member page's stored goods: per item with its latest use-by date, prices
// not below 0.
grid::Statement storedGoodsByUseBy(int memberId);
// The consumption form's stored goods: per group, prices not below 0
// (tempsl, id, mingcheng, danwei, guige, xinghao, danjia).
grid::Statement storedGoodsByPrice(int memberId);
// The remaining counts per item without the refund rows
// (tempsl, id, mingcheng, danwei, guige, xinghao).
grid::Statement storedGoodsByItem(int memberId);

} // namespace counts
