/*
 * Carries out what follows a saved purchase or consumption: messages to the member and the printed
 * receipt. The finish functions take a filled slip, run each step through guardedStep and join the
 * resulting texts into one warning, so a failed printer cannot keep a message from being queued.
 * The fill functions move slip values into a report under the names its template refers to. They
 * change no counts, and the slip must describe a record that is already saved.
 */
#include "counts/forms/CountReceipts.h"

#include "core/Tdm.h"
#include "counts/CountPurchase.h"
#include "kit/Formats.h"
#include "report/Dataset.h"
#include "report/Report.h"
#include "sales/forms/AfterCommit.h"

namespace counts::forms
{
namespace
{
const QString messageNotQueued = QStringLiteral("短信没有加入发送队列");
} // namespace

// The names are the contract with the template: renaming one here without changing the template
// leaves its placeholder without a value. Count and amount go in as the slip's texts, the two
// balances as numbers.
void fillPurchaseReceipt(report::Report& receipt, const PurchaseSlip& slip)
{
    report::Variables& v = receipt.variables();
    v.set(QStringLiteral("会员卡号"), slip.member.cardNo);
    v.set(QStringLiteral("会员姓名"), slip.member.name);
    v.set(QStringLiteral("会员地址"), slip.member.address);
    v.set(QStringLiteral("会员电话"), slip.member.phone);
    v.set(QStringLiteral("办卡日期"), slip.member.issued);
    v.set(QStringLiteral("描述"), slip.member.description);
    v.set(QStringLiteral("冲次日期"), formats::date(slip.day));
    v.set(QStringLiteral("冲次商品"), slip.goodsName);
    v.set(QStringLiteral("数量"), slip.countText);
    v.set(QStringLiteral("金额"), slip.amountText);
    v.set(QStringLiteral("经办人"), slip.consultantName);
    v.set(QStringLiteral("余额"), slip.member.balance);
    v.set(QStringLiteral("代金券余额"), slip.member.vouchers);
}

QString finishPurchase(Tdm& dm, const PurchaseSlip& slip)
{
    // An empty text means that the step has nothing to report; the second argument is the warning
    // used when the step fails.
    const QString message = sales::guardedStep(
        [&] {
            sms::queueEvent(dm, sms::event::countPurchase, slip.member.phone,
                            purchaseValues({.memberName = slip.member.name,
                                            .cardNo = slip.member.cardNo,
                                            .goodsName = slip.goodsName,
                                            .countText = slip.countText,
                                            .amountText = slip.amountText,
                                            .remaining = slip.remaining}));
            return QString();
        },
        messageNotQueued);
    // Not asking for a receipt counts as success, so it returns the same empty text as a good
    // print and adds no warning.
    const QString printed = sales::guardedStep(
        [&] {
            if (!slip.print)
                return QString();
            return sales::printReceipt(
                dm, purchaseReceipt,
                [&](report::Report& receipt) { fillPurchaseReceipt(receipt, slip); }, 1);
        },
        sales::receiptNotPrinted);
    return sales::savedButWarning(QStringLiteral("充次"), {message, printed});
}

report::Dataset consumptionDataset(const ConsumptionSlip& slip)
{
    // appendRow fills the columns by position, so the 17 names here and the 17 values below must
    // stay in the same order. The three pairs from zyid to zytc3 take staff and commission 0, 1
    // and 2 in turn.
    report::Dataset data(
        receiptDataset,
        {QStringLiteral("hybianhao"), QStringLiteral("spbianhao"), QStringLiteral("mingcheng"),
         QStringLiteral("danwei"), QStringLiteral("guige"), QStringLiteral("xinghao"),
         QStringLiteral("shuliang"), QStringLiteral("danjia"), QStringLiteral("jine"),
         QStringLiteral("sysl"), QStringLiteral("riqi"), QStringLiteral("zyid"),
         QStringLiteral("zytc"), QStringLiteral("zyid2"), QStringLiteral("zytc2"),
         QStringLiteral("zyid3"), QStringLiteral("zytc3")});
    for (const ConsumptionLine& line : slip.lines)
        data.appendRow({slip.member.id, line.group.goodsId, line.group.name, line.group.unit,
                        line.group.spec, line.group.barcode, line.count, line.group.unitPrice,
                        line.amount(), line.left, formats::date(slip.day), line.staff[0],
                        line.commission[0], line.staff[1], line.commission[1], line.staff[2],
                        line.commission[2]});
    return data;
}

void fillConsumptionReceipt(Tdm& dm, report::Report& receipt, const ConsumptionSlip& slip)
{
    // The lines travel as the data set and the values printed once as variables; the template
    // draws on both.
    receipt.setDataset(consumptionDataset(slip));
    report::Variables& v = receipt.variables();
    v.set(QStringLiteral("会员姓名"), slip.member.name);
    v.set(QStringLiteral("会员卡号"), slip.member.cardNo);
    v.set(QStringLiteral("消费日期"), formats::date(slip.day));
    v.set(QStringLiteral("店别"), dm.ShopMarker);
    v.set(QStringLiteral("余额"), slip.member.balance);
    v.set(QStringLiteral("代金券余额"), slip.member.vouchers);
}

QString finishConsumption(Tdm& dm, const ConsumptionSlip& slip)
{
    // The receipt comes before the messages here, the reverse of finishPurchase, and the warnings
    // are listed in that same order. Neither step depends on the other's result.
    const QString printed = sales::guardedStep(
        [&] {
            if (!slip.print)
                return QString();
            return sales::printReceipt(
                dm, consumptionReceipt,
                [&](report::Report& receipt) { fillConsumptionReceipt(dm, receipt, slip); },
                slip.copies);
        },
        sales::receiptNotPrinted);
    const QString message = sales::guardedStep(
        [&] {
            // itemRemaining is passed beside the lines because a line's own left value belongs to
            // its group, while the messages take the figures per item.
            queueConsumptionMessages(dm, slip.member.phone, slip.member.name, slip.member.cardNo,
                                     slip.lines, slip.itemRemaining);
            return QString();
        },
        messageNotQueued);
    return sales::savedButWarning(QStringLiteral("计次消费"), {printed, message});
}

void designReceipt(const QString& templateName, QWidget* parent)
{
    // The designer opens only on a template that loaded; otherwise the function returns without
    // opening anything.
    report::Report receipt;
    if (receipt.load(templateName))
        receipt.design(parent);
}

} // namespace counts::forms
