#pragma once

#include "sales/Payment.h"
#include "sales/forms/PasswordStep.h"

#include <QString>
#include <optional>

class QWidget;

namespace kit
{
class IniStore;
}

// Taking the payment of a sale in the kind the operator chose: the checks of
// a stored-value payment, the payment dialogs, and the breakdown to save.
namespace forms
{

struct PaymentRequest {
    QString kind;          // an item of sales::paymentKindItems()
    double due = 0;        // xfjine
    double toPay = 0;      // gkzhifu
    double prepaid = 0;    // YuFJinE of a front-desk bill
    bool hasCard = false;  // sales::Customer::hasCard()
    double balance = 0;    // hy.ye
    double vouchers = 0;   // hy.DaiJQ
    PasswordStep password; // empty: the member has no password
};

// The breakdown when the payment was taken; nothing when it was refused
// (the message has been shown) or a dialog was cancelled.
std::optional<sales::jzmx> takePayment(const kit::IniStore& settings, const PaymentRequest& request,
                                       QWidget* parent = nullptr);

} // namespace forms
