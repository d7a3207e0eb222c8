#pragma once

#include "core/Outcome.h"
#include "core/SmsQueue.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

class Tdm;

// A member buys a number of prepaid uses of one item. Nothing moves on his
// card: the amount is recorded on the row; stock goods leave the stock.
namespace counts
{

inline const QString noItemChosen = QStringLiteral("请选择充次的商品");
inline const QString badCount = QStringLiteral("请填写正确的充次数量");
inline const QString badAmount = QStringLiteral("请填写正确的消费金额（不能为负数）");
inline const QString purchaseStockQuestion = QStringLiteral("库存数量不足，是否继续？");
inline const QString addFailed = QStringLiteral("添加失败");

// "本商品还有：R次数未用完,是否继续充次？"
QString stillHeldQuestion(double remaining);

// A typed count: a number whose one-decimal rounding is above 0, kept to
// two decimals. Refused with badCount otherwise.
core::Result<double> purchaseCount(const QString& text);
// A typed amount: empty is 0; not a number or below 0 refused.
core::Result<double> purchaseAmount(const QString& text);

// The amount the box takes when the count is typed: count × P, a count that
// is no number counting 0.
QString amountForCount(const QString& countText, double unitPrice);
// The consultant's commission of the typed amount, "0.00".
QString commissionText(const QString& amountText, double percent);

// Whether the stock question is asked: stock goods (not services) whose
// stock is below the count. Throws core::SqlError.
bool stockShort(Tdm& dm, int goodsId, double count);

struct Purchase {
    int memberId = 0;
    int goodsId = 0;
    double count = 0;  // as purchaseCount() gave it
    double amount = 0; // as purchaseAmount() gave it
    QDate day;
    int consultantId = 0; // zy.id; 0 = none chosen
    int handlerId = 0;    // zy.id; 0 = none chosen
    double commissionPercent = 0;
    std::optional<QDate> useBy{};
};

struct PurchaseSaved {
    qint64 rowId = 0;
    double remaining = 0; // the member's count of the item over all groups, after
};

// One transaction: stock goods lose the count, the purchase row is written.
// Without a consultant or a handler, or on any database error: failed with
// addFailed, nothing written.
core::Result<PurchaseSaved> savePurchase(Tdm& dm, const Purchase& purchase);

struct PurchaseMessage {
    QString memberName, cardNo, goodsName, countText, amountText;
    double remaining = 0;
};
sms::Values purchaseValues(const PurchaseMessage& message);

} // namespace counts
