#pragma once

#include "core/Outcome.h"
#include "packages/Package.h"

#include <QList>
#include <QString>

class QSqlDatabase;

// The package editor's checks and its save: the package row, its one
// recharge item and its count and gift items, in one transaction.
namespace packages
{

inline const QString nameMissing = QStringLiteral("套餐名称不能为空");
inline const QString priceRefused = QStringLiteral("套餐金额为大于0的有效数字");
inline const QString nameTaken = QStringLiteral("套餐名称已经存在，保存失败");
inline const QString packageNotSaved = QStringLiteral("保存失败");
inline const QString goodsMissing = QStringLiteral("请选择商品");
inline const QString quantityRefused = QStringLiteral("数量为大于0的数字");

// The item editor's boxes: the goods the picker chose, its price (hidden
// for gifts) and the quantity.
struct ItemEntry {
    int spid = 0; // 0 = no goods chosen
    QString name;
    QString price;
    QString quantity;
    bool gift = false;
};

// The line the item editor adds: a goods, a price of zero or more, a whole
// quantity above 0 ("数量为大于0的数字": 0, -1 and 1.5 are refused).
core::Result<PackageItem> checkItem(const ItemEntry& entry);

// What the editor holds when "确定" is pressed.
struct PackageEntry {
    int id = 0; // 0 = a new package
    QString name;
    QString price;
    QString commission;
    QString note;
    QString recharge;       // "充值：", stored value
    QString vouchers;       // "送："
    int rechargeItemId = 0; // the stored recharge item, 0 = none
    QList<PackageItem> counts;
    QList<PackageItem> gifts;
};

// The checks of "确定" in their order; the figures as stored (the
// recharge and vouchers to the cent, which is what a sale of the package
// credits and tells).
core::Result<Package> checkPackage(const PackageEntry& entry);

// What a package cannot hold, empty when it may be stored: no name, a price
// not above 0, a figure that is no number or reaches kit::numberLimit, a
// figure below 0, an item without goods or with a quantity that is not a
// whole number above 0.
QString packageRefusal(const Package& package);

// Whether another package (not `exceptId`) has this name, trimmed and
// without regard to case. Throws core::SqlError.
bool nameInUse(const QSqlDatabase& db, const QString& name, int exceptId);

// Stores the package and gives its id, refusing what packageRefusal
// refuses whatever the form checked; the price to four places, the
// commission, recharge and vouchers to the cent. The name is tested again inside the
// transaction; the recharge item is kept when it was stored before, and a
// new one only when its amount or vouchers reach 1; items with an id
// update their row, the others are appended. Nothing is deleted. A database
// failure is "保存失败", with nothing written.
core::Result<int> savePackage(const QSqlDatabase& db, const Package& package);

} // namespace packages
