#pragma once

#include <QList>
#include <QString>
#include <optional>

class QSqlDatabase;

// A service package (TaoC_ZB) and its items (TaoC_CB): stored value and
// vouchers credited to the member, prepaid counts of items and gifts.
namespace packages
{

inline const QString rechargeKind = QStringLiteral("充值");
inline const QString countKind = QStringLiteral("充次");
inline const QString giftKind = QStringLiteral("赠送");

// One TaoC_CB row. For the recharge item DanJ is the stored value and ShuL
// the vouchers; for counts and gifts DanJ is a unit price and ShuL a quantity.
struct PackageItem {
    int id = 0; // TaoC_CB.id; 0 = not stored yet
    int spid = 0;
    QString leix{};
    double danj = 0;
    double shul = 0;
    QString beiz{};
    // Of the goods, for showing and selling.
    QString name{};
    QString danwei{};
    QString splx{};

    double amount() const; // DanJ x ShuL, to four decimals
};

struct Package {
    int id = 0;
    QString name;          // MingCheng
    double price = 0;      // JiaG
    double commission = 0; // TiC
    QString note;          // BeiZ
    std::optional<PackageItem> recharge;
    QList<PackageItem> counts;
    QList<PackageItem> gifts;
};

// The package with its items in table order, or nothing when there is no
// package of that id. Throws core::SqlError.
std::optional<Package> loadPackage(const QSqlDatabase& db, int packageId);

// The packages a shop sells (IsChangJ set), for the package picker.
QString pickerSql();

} // namespace packages
