/*
 * Runs follow-up work after a record is saved and turns whatever fails into text for the operator.
 * An empty string means success throughout: a step answers one, guardedStep turns its exceptions
 * into the same form, and savedButWarning joins the answers that are not empty.
 */
#include "sales/forms/AfterCommit.h"

#include "core/Tdm.h"
#include "report/Report.h"
#include "sales/forms/SaleOutputs.h"

#include <exception>

namespace sales
{

namespace
{
QString because(const QString& what, const QString& reason)
{
    return reason.isEmpty() ? what : what + QStringLiteral("（") + reason + QStringLiteral("）");
}
} // namespace

QString guardedStep(const std::function<QString()>& step, const QString& failure)
{
    // Only std::exception and its descendants are caught; the text of what() is read as UTF-8.
    try {
        return step();
    } catch (const std::exception& e) {
        return because(failure, QString::fromUtf8(e.what()));
    }
}

QString printReceipt(Tdm& dm, const QString& templateName,
                     const std::function<void(report::Report&)>& fill, int copies)
{
    report::Report receipt;
    if (const core::Outcome loaded = receipt.tryLoad(templateName); !loaded)
        return because(receiptNotPrinted, loaded.message());
    // Filling comes after loading, since it sets values on the loaded template. An exception from
    // it passes out, so callers wrap this in guardedStep.
    fill(receipt);
    const QString printer = dm.settings().readString(
        QStringLiteral("option"), QStringLiteral("pos_setting"), QStringLiteral("POS58 Printer"));
    if (const core::Outcome printed = saleOutputs().printReceipt(receipt, printer, copies);
        !printed)
        return because(receiptNotPrinted, printed.message());
    return {};
}

QString savedButWarning(const QString& what, const QStringList& answers)
{
    QStringList failed;
    for (const QString& answer : answers)
        if (!answer.isEmpty())
            failed << answer;
    // The answers "", "小票没有打印" and "钱箱没有打开" for 消费 give "本次消费已保存，但小票没有打印，钱箱没有打开。"
    if (failed.isEmpty())
        return {};
    return QStringLiteral("本次") + what + QStringLiteral("已保存，但") +
           failed.join(QStringLiteral("，")) + QStringLiteral("。");
}

} // namespace sales
