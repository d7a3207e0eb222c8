#pragma once

#include "counts/CountConsumption.h"
#include "counts/forms/CountMember.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;
class Tdm;

namespace report
{
class Report;
class Dataset;
} // namespace report

// What the count forms do after their commit, the receipts they print and
// the templates' designer. Each step runs on its own; what failed becomes
// one warning beside the news that the record was saved.
namespace counts::forms
{

inline const QString purchaseReceipt = QStringLiteral("report\\会员冲次.fr3");
inline const QString consumptionReceipt = QStringLiteral("report\\会员冲次消费.fr3");
inline const QString storedGoodsReport = QStringLiteral("report\\会员剩余存储商品.fr3");
inline const QString receiptDataset = QStringLiteral("frxDBDataset1");

struct PurchaseSlip {
    CountMember member;
    QDate day;
    QString goodsName{}, countText{}, amountText{};
    QString consultantName{}; // printed as 经办人
    double remaining = 0;     // the member's count of the item after the purchase
    bool print = false;
};
void fillPurchaseReceipt(report::Report& receipt, const PurchaseSlip& slip);
// The message by [SMSInfo] cc and the receipt once when asked.
QString finishPurchase(Tdm& dm, const PurchaseSlip& slip);

struct ConsumptionSlip {
    CountMember member;
    QDate day;
    QList<ConsumptionLine> lines{};
    QList<double> itemRemaining{};
    bool print = false;
    int copies = 1;
};
// The lines as the receipt's data set.
report::Dataset consumptionDataset(const ConsumptionSlip& slip);
void fillConsumptionReceipt(Tdm& dm, report::Report& receipt, const ConsumptionSlip& slip);
// The receipt `copies` times when asked, then the messages.
QString finishConsumption(Tdm& dm, const ConsumptionSlip& slip);

// The designer on one of the templates.
void designReceipt(const QString& templateName, QWidget* parent);

} // namespace counts::forms
