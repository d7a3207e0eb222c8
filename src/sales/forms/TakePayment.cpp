/*
 * Collects one payment and returns its breakdown, or nothing when the sale must not go on.
 * takePayment lets byKind run the checks and dialog for the chosen kind, then adds the prepaid
 * amount and tests the whole breakdown before handing it out.
 */
#include "sales/forms/TakePayment.h"

#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "sales/PaymentChecks.h"
#include "sales/forms/Thunhejz_jz_frm.h"
#include "sales/forms/Txianjinejz_frm.h"
#include "sales/forms/Txinyongka_frm.h"

namespace forms
{

namespace
{
std::optional<sales::jzmx> byKind(const kit::IniStore& settings, const PaymentRequest& request,
                                  QWidget* parent)
{
    if (request.kind == sales::memberCardPayment) {
        const QString refusal =
            sales::checkMemberCardPayment(request.hasCard, request.toPay, request.balance);
        if (!refusal.isEmpty()) {
            kit::messenger().show(refusal);
            return std::nullopt;
        }
        // Asked only after the card check passed, so nobody types a password for a payment that is
        // refused anyway. An empty step tests false and is skipped; calling it would throw.
        if (request.password && !request.password(parent))
            return std::nullopt;
        return sales::memberCardBreakdown(request.due, request.toPay);
    }
    if (request.kind == sales::cashPayment) {
        Txianjinejz_frm dialog(request.toPay, parent);
        if (kit::runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        return sales::cashBreakdown(request.due, request.toPay, dialog.tendered());
    }
    if (request.kind == sales::creditCardPayment) {
        Txinyongka_frm dialog(request.toPay, true, parent);
        if (kit::runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        return sales::creditCardBreakdown(request.due, request.toPay, dialog.cardNo());
    }
    if (request.kind == sales::mixedPaymentItem || request.kind == sales::mixedPayment) {
        // The password step is passed on to the dialog here, not run beforehand as for a pure card
        // payment.
        Thunhejz_jz_frm dialog(
            settings,
            {request.toPay, request.hasCard, request.balance, request.vouchers, request.password},
            parent);
        if (kit::runModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        return sales::mixedBreakdown(request.due, request.toPay, dialog.parts(),
                                     dialog.creditCardNo());
    }
    // An unknown kind ends like a cancelled dialog, without a message.
    return std::nullopt;
}
} // namespace

std::optional<sales::jzmx> takePayment(const kit::IniStore& settings, const PaymentRequest& request,
                                       QWidget* parent)
{
    std::optional<sales::jzmx> payment = byKind(settings, request, parent);
    if (!payment)
        return std::nullopt;
    // Set here once for all kinds, and before the check, so that the check sees the complete
    // breakdown.
    payment->YuFJinE = request.prepaid;
    // Whatever a dialog let through, a breakdown that does not add up or
    // pays change out of stored value is never saved.
    const QString refusal = sales::checkSalePayment(*payment);
    if (!refusal.isEmpty()) {
        kit::messenger().show(refusal);
        return std::nullopt;
    }
    return payment;
}

} // namespace forms
