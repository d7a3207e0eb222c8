#pragma once

#include "sales/Payment.h"

#include <QString>

// The checks a payment passes before a sale may be saved. Each gives the
// message that refuses it, or an empty text.
namespace sales
{

inline const QString balanceShort = QStringLiteral("卡内剩余金额不足，请选择联合结账");
inline const QString vouchersShort = QStringLiteral("卡内代金券金额不足，请选择联合结账");
inline const QString doesNotAddUp = QStringLiteral("支付金额与应付金额不符，不能结帐");
inline const QString changeNotCash = QStringLiteral("找零只能从现金部分支付");
inline const QString negativePart = QStringLiteral("支付金额不能为负数");
inline const QString notANumber = QStringLiteral("请填写正确的支付金额");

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
