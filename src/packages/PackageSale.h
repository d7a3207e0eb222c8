#pragma once

#include "core/Outcome.h"
#include "core/SmsQueue.h"
#include "packages/Package.h"
#include "sales/WriteContext.h"

#include <QDate>
#include <QList>
#include <QString>

class QSqlDatabase;

// Selling a service package to a member: one TaoC_CZJL row, and tied to it
// by CZID the stored value and vouchers credited (hychongmoney), the
// prepaid counts (chongsp '套餐充次') and the gifts handed out (TaoC_ZPJL),
// with the stock of goods lowered by their counts and gifts.
namespace packages
{

inline const QString packageMissing = QStringLiteral("请选择充值套餐");
inline const QString saleFailed = QStringLiteral("添加失败");
inline const QString stockQuestion = QStringLiteral("库存数量不足，是否继续？");
inline const QString consultantMissing = QStringLiteral("请选择会籍顾问！");
inline const QString handlerMissing = QStringLiteral("请选择经办人！");
inline const QString saleKind = QStringLiteral("套餐充值");
inline const QString giftRowKind = QStringLiteral("套餐赠送");

struct PackageSale {
    int memberId = 0;
    int packageId = 0; // 0 = no package chosen
    QDate date;
    int consultantId = -1; // -1 = nobody chosen
    int handlerId = -1;
};

// "请选择充值套餐", then the consultant and the handler.
core::Outcome checkSale(const PackageSale& sale);

// The count items, then the gifts, that the stock of their goods cannot
// cover, one for each question to ask: the stock runs down item by item, so
// goods named twice are asked about where they first run short. Services
// are never short. Throws core::SqlError.
QList<PackageItem> shortOfStock(const QSqlDatabase& db, const Package& package);

struct SavedSale {
    int recordId = 0; // TaoC_CZJL.id
    QString cardno;
    Package package; // as it was sold
};

// Refuses what checkSale refuses; the member guard and the package are read
// again inside the transaction (a package gone is "请选择充值套餐"). The
// stock questions are asked before: the save itself asks nothing. Any
// database failure is "添加失败", with nothing written.
core::Result<SavedSale> savePackageSale(const sales::WriteContext& context,
                                        const PackageSale& sale);

// "[套餐信息]": the recharge item, then each count item, then each gift.
QString packageInfo(const Package& package);

// The placeholders of [SMSInfo] TaoCCZinfo; the price as its box shows it.
sms::Values saleMessageValues(const QString& memberName, const SavedSale& saved,
                              const QString& priceText);

} // namespace packages
