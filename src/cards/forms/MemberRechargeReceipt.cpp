/*
 * Carries out what follows a committed recharge: the receipt first, then the text message.
 * finishRecharge wraps each step in sales::guardedStep and collects one text from each, where an
 * empty text means nothing to report. The texts are then joined into a single warning for the
 * form.
 */
#include "cards/forms/MemberRechargeReceipt.h"

#include "core/Tdm.h"
#include "kit/Formats.h"
#include "report/Report.h"
#include "sales/forms/AfterCommit.h"

#include <QStringList>
#include <functional>

namespace cards
{

namespace
{
const QString messageNotQueued = QStringLiteral("充值短信没有加入发送队列");

QString receiptStep(Tdm& dm, const RechargeMember& member, const RechargeRecord& record,
                    const SavedRecharge& saved, const RechargeSlip& slip)
{
    // An unticked print option is no failure: the empty text adds nothing to the warning.
    if (!slip.print)
        return {};
    // The lambda captures by reference, so it may only run while this call lasts.
    return sales::printReceipt(
        dm, rechargeReceipt,
        [&](report::Report& receipt) {
            fillRechargeReceipt(receipt, member, record, saved, slip.consultantName);
        },
        1);
}
} // namespace

// The names set here are the keys the receipt template looks values up by, so renaming one means
// changing the template too. Figures come from two places: what was entered from `record`, what
// the save produced from `saved`.
void fillRechargeReceipt(report::Report& receipt, const RechargeMember& member,
                         const RechargeRecord& record, const SavedRecharge& saved,
                         const QString& consultantName)
{
    report::Variables& v = receipt.variables();
    // Taken from the saved result, unlike the name, address and phone below, which come from the
    // member as the form loaded him.
    v.set(QStringLiteral("会员卡号"), saved.cardno);
    v.set(QStringLiteral("会员名称"), member.mingcheng);
    v.set(QStringLiteral("会员地址"), member.dizhi);
    v.set(QStringLiteral("电话"), member.dianhua);
    v.set(QStringLiteral("办卡日期"), member.bkriqi);
    v.set(QStringLiteral("描述"), member.area);
    v.set(QStringLiteral("充值日期"), formats::date(record.date));
    v.set(QStringLiteral("实际交付"), record.paid);
    v.set(QStringLiteral("充值金额"), record.credited);
    v.set(QStringLiteral("优惠说明"), record.description);
    v.set(QStringLiteral("备注说明"), record.note);
    v.set(QStringLiteral("付款方式"), record.paymentKind);
    v.set(QStringLiteral("会籍顾问"), consultantName);
    v.set(QStringLiteral("职员提成"), record.commission);
    // The voucher balance the member now holds, as on the sale receipt; what
    // this recharge brought goes beside it.
    v.set(QStringLiteral("代金券余额"), saved.vouchersAfter);
    v.set(QStringLiteral("代金券充入"), record.vouchers);
    // Both balances are those the save reported; nothing is added up here, so the receipt cannot
    // drift from the stored figures.
    v.set(QStringLiteral("充值前余额"), saved.balanceBefore);
    v.set(QStringLiteral("充值后余额"), saved.balanceAfter);
}

QString finishRecharge(Tdm& dm, const RechargeMember& member, const RechargeRecord& record,
                       const SavedRecharge& saved, const RechargeSlip& slip)
{
    // The result is kept, not returned at once, so a failed print does not keep the message from
    // being queued.
    const QString printed = sales::guardedStep(
        [&] { return receiptStep(dm, member, record, saved, slip); }, sales::receiptNotPrinted);
    const QString message = sales::guardedStep(
        [&] {
            // Queueing yields no text of its own, hence the empty QString below; a warning for
            // this step can only come from guardedStep with messageNotQueued.
            sms::queueEvent(dm, sms::event::recharge, member.dianhua,
                            rechargeMessageValues(member, record, saved));
            return QString();
        },
        messageNotQueued);
    return sales::savedButWarning(QStringLiteral("充值"), {printed, message});
}

} // namespace cards
