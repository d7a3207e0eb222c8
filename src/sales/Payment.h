#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The payment breakdown of one sale, written as its one row of xsjiezhang.
namespace sales
{

// The items of the "结账方式" radio group, in their order.
inline const QString memberCardPayment = QStringLiteral("会员卡结账");
inline const QString cashPayment = QStringLiteral("现金结账");
inline const QString creditCardPayment = QStringLiteral("信用卡结账");
inline const QString mixedPaymentItem = QStringLiteral("混合结账");
const QStringList& paymentKindItems();
// What a mixed payment is stored as.
inline const QString mixedPayment = QStringLiteral("联合结账");

// Field names are the columns of xsjiezhang; the eleven amounts follow in
// the order of those columns.
struct jzmx {
    QString yhkkh;       // credit-card number; empty unless a credit card pays
    QString jzlx;        // "会员卡结账", "现金结账", "信用卡结账" or "联合结账"
    double xfjine = 0;   // amount due
    double gkzhifu = 0;  // amount to be paid now
    double zhaoling = 0; // change
    double chuzhika = 0; // from stored value (hy.ye)
    double xianjine = 0; // cash; for a cash payment the amount tendered
    double daijinequan = 0; // vouchers (hy.DaiJQ)
    double xinyongka = 0;   // credit card
    double zdingyi1 = 0;    // the shop's three own kinds
    double zdingyi2 = 0;
    double zdingyi3 = 0;
    double YuFJinE = 0; // prepaid amount of a front-desk bill

    static constexpr int amountCount = 11;
    std::array<double, amountCount> amounts() const;
    // "xfjine", "gkzhifu", ... "YuFJinE".
    static const QStringList& amountColumns();
};

// The seven parts of a mixed payment.
struct MixedParts {
    double chuzhika = 0;
    double xianjine = 0;
    double daijinequan = 0;
    double xinyongka = 0;
    double zdingyi1 = 0;
    double zdingyi2 = 0;
    double zdingyi3 = 0;

    double total() const;
    // Everything but the cash: the parts that cannot be handed back as change.
    double nonCash() const;
};

// The breakdown by kind; `due` is xfjine and `toPay` gkzhifu. Amounts are
// held to four decimals.
jzmx memberCardBreakdown(double due, double toPay);
jzmx cashBreakdown(double due, double toPay, double tendered);
jzmx creditCardBreakdown(double due, double toPay, const QString& cardNo);
jzmx mixedBreakdown(double due, double toPay, const MixedParts& parts, const QString& cardNo);
// The breakdown as the payment row stores it: every amount in whole cents.
jzmx storedPayment(jzmx payment);

// A customer return pays `amount` back in cash: every figure is its negative.
jzmx returnBreakdown(double amount);

} // namespace sales
