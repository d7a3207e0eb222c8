#pragma once

#include "sales/Payment.h"

#include <QString>

// The checks a payment passes before a sale may be saved. Each gives the
// message that refuses it, or an empty text.
namespace sales
{

// Stored value needs a card; a whole stored-value payment needs the balance.
QString checkMemberCardPayment(bool hasCard, double toPay, double balance);

// The change of a cash payment: tendered less the amount to pay.
double cashChange(double toPay, double tendered);
QString checkCash(double toPay, double tendered);

// What the mixed parts leave unpaid: negative when they exceed the amount.
double mixedRemaining(double toPay, const MixedParts& parts);
// In this order: the stored-value balance, the voucher balance, nothing left
// unpaid, and change only out of the cash part.
QString checkMixed(double toPay, const MixedParts& parts, double balance, double vouchers);

// The last word on any breakdown a sale road is about to save: every figure
// a real number, no part below zero, the parts less the change equal to the
// amount to pay, and change only out of cash (or a prepaid surplus).
QString checkSalePayment(const jzmx& payment);

} // namespace sales
