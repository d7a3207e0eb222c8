/*
 * Fills the receipt of a saved member sale and runs the steps that follow its commit.
 * finishMemberSale queues the message, prints the receipt and opens the drawer in that order, each
 * inside guardedStep, and joins the three result texts into one warning. The receipt takes its
 * balances from the SavedSale, its names from the member and the slip, and its rows from two
 * queries and the sale's own lines. An empty text from a step means it has nothing to report.
 */
#include "sales/forms/MemberSaleReceipt.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Money.h"
#include "members/CountStore.h"
#include "report/Report.h"
#include "sales/SaleLineRow.h"
#include "sales/forms/AfterCommit.h"
#include "sales/forms/SaleOutputs.h"

#include <QStringList>
#include <functional>

namespace sales
{

namespace
{
// The column names come from lineFieldNames and the cells from lineValues, so a column added to
// one needs its match in the other.
report::Dataset linesDataset(const QList<SaleLine>& lines)
{
    report::Dataset dataset(QStringLiteral("frxDBDataset2"), lineFieldNames());
    // The lines as the sale stored them, in whole cents, so the receipt's
    // total is the records' total.
    for (const SaleLine& line : lines)
        dataset.appendRow(lineValues(storedLine(line)));
    return dataset;
}

// `sql` must hold exactly one placeholder, as `key` is the only value bound.
report::Dataset queryDataset(Tdm& dm, const QString& name, const QString& sql, int key)
{
    QSqlQuery query = core::runQuery(dm.database(), sql, {key});
    return report::Dataset::fromQuery(name, query);
}

QString receiptStep(Tdm& dm, const MemberSaleRecord& sale, const SavedSale& saved,
                    const SaleSlip& slip, int copies)
{
    // Printing switched off, or no copies asked for, is no failure: the empty text adds nothing to
    // the warning. Without an entry for xsprint the receipt is printed.
    if (!dm.settings().readBool(QStringLiteral("option"), QStringLiteral("xsprint"), true) ||
        copies <= 0)
        return {};
    // Filling is handed over as a callback, so its queries never run when the check above has
    // returned.
    return printReceipt(
        dm, memberSaleReceipt,
        [&](report::Report& receipt) { fillMemberSaleReceipt(receipt, dm, sale, saved, slip); },
        copies);
}
} // namespace

void fillMemberSaleReceipt(report::Report& receipt, Tdm& dm, const MemberSaleRecord& sale,
                           const SavedSale& saved, const SaleSlip& slip)
{
    report::Variables& v = receipt.variables();
    const SaleMember& m = sale.member;
    v.set(QStringLiteral("会员卡号"), m.cardno);
    v.set(QStringLiteral("会员姓名"), m.mingcheng);
    v.set(QStringLiteral("经办人"), slip.handlerName);
    v.set(QStringLiteral("帐号"), slip.paymentCaption);
    v.set(QStringLiteral("可用余额"), saved.balanceAfter);
    v.set(QStringLiteral("可用积分"), saved.pointsAfter);
    v.set(QStringLiteral("会员地址"), m.dizhi);
    v.set(QStringLiteral("电话"), m.dianhua);
    v.set(QStringLiteral("办卡日期"), m.bkriqi);
    v.set(QStringLiteral("描述"), m.area);
    v.set(QStringLiteral("代金券余额"), saved.vouchersAfter);
    v.set(QStringLiteral("消费金额"), saved.payment.xfjine);
    // The payment is kept without the change, so the change is added back to show what the
    // customer handed over: 88 paid with 12 in change prints as 100.
    v.set(QStringLiteral("收款金额"),
          money::round4(saved.payment.gkzhifu + saved.payment.zhaoling));
    v.set(QStringLiteral("找零金额"), saved.payment.zhaoling);
    v.set(QStringLiteral("上次余额"), saved.balanceBefore);
    v.set(QStringLiteral("店别"), dm.ShopMarker);

    // The row is read back by the id the save returned, so the sale must already be stored.
    receipt.setDataset(queryDataset(dm, QStringLiteral("frxDBDataset1"),
                                    QStringLiteral("select * from xs where id = ?"), saved.saleId));
    receipt.setDataset(linesDataset(sale.lines));
    // The remaining counts as the member page lists them.
    receipt.setDataset(queryDataset(dm, QStringLiteral("frxDBDataset3"),
                                    counts::storedGoodsByUseBy(m.id).sql, m.id));
}

sms::Values consumptionMessageValues(const MemberSaleRecord& sale, const SavedSale& saved)
{
    // The member is told his voucher balance as it is after the sale, as
    // his stored-value balance.
    return {{QStringLiteral("[会员姓名]"), sale.member.mingcheng},
            {QStringLiteral("[会员卡号]"), sale.member.cardno},
            {QStringLiteral("[消费金额]"), sms::amountText(saved.amount)},
            {QStringLiteral("[会员余额]"), sms::amountText(saved.balanceAfter)},
            {QStringLiteral("[会员代金券余额]"), sms::amountText(saved.vouchersAfter)},
            {QStringLiteral("[时间]"), sms::timeText()}};
}

// Nothing here can undo the sale; a failure only becomes text for the operator.
QString finishMemberSale(Tdm& dm, const MemberSaleRecord& sale, const SavedSale& saved,
                         const SaleSlip& slip, int copies)
{
    const QString message = guardedStep(
        [&] {
            sms::queueEvent(dm, sms::event::consumption, sale.member.dianhua,
                            consumptionMessageValues(sale, saved));
            return QString();
        },
        QStringLiteral("消费短信没有加入发送队列"));
    const QString printed =
        guardedStep([&] { return receiptStep(dm, sale, saved, slip, copies); }, receiptNotPrinted);
    // The drawer opens whatever became of the message and the receipt: the
    // money is in the operator's hand.
    const QString drawer = guardedStep(
        [&] {
            // The setting is tested first, so the drawer is not touched while it is off, which is
            // also the default. Only a call that returns false reaches the warning below.
            if (!dm.settings().readBool(QStringLiteral("CashBoxSetting"),
                                        QStringLiteral("Avaiable"), false) ||
                saleOutputs().openCashDrawer(dm))
                return QString();
            return QStringLiteral("钱箱没有打开");
        },
        QStringLiteral("钱箱没有打开"));
    return savedButWarning(QStringLiteral("消费"), {message, printed, drawer});
}

} // namespace sales
