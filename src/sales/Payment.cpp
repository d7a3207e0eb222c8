/*
 * Builds the breakdown of a payment by its kind. Each builder lets started() set the kind, the
 * amount due and the amount to pay, then fills the parts that kind uses; the others stay 0.
 * Nothing is refused here: too little cash or too small a mix comes out as negative change.
 * storedPayment() takes a finished breakdown from four decimals to the cents of the row.
 */
#include "sales/Payment.h"

#include "kit/Money.h"

namespace sales
{

const QStringList& paymentKindItems()
{
    static const QStringList items{memberCardPayment, cashPayment, creditCardPayment,
                                   mixedPaymentItem};
    return items;
}

// Value i belongs to column i of amountColumns(), so a new amount goes into both lists at the same
// place, and into the list in storedPayment() as well.
std::array<double, jzmx::amountCount> jzmx::amounts() const
{
    return {xfjine,    gkzhifu,  zhaoling, chuzhika, xianjine, daijinequan,
            xinyongka, zdingyi1, zdingyi2, zdingyi3, YuFJinE};
}

const QStringList& jzmx::amountColumns()
{
    static const QStringList columns{
        QStringLiteral("xfjine"),    QStringLiteral("gkzhifu"),  QStringLiteral("zhaoling"),
        QStringLiteral("chuzhika"),  QStringLiteral("xianjine"), QStringLiteral("daijinequan"),
        QStringLiteral("xinyongka"), QStringLiteral("zdingyi1"), QStringLiteral("zdingyi2"),
        QStringLiteral("zdingyi3"),  QStringLiteral("YuFJinE")};
    return columns;
}

double MixedParts::total() const
{
    return money::round4(xianjine + nonCash());
}

double MixedParts::nonCash() const
{
    return money::round4(chuzhika + daijinequan + xinyongka + zdingyi1 + zdingyi2 + zdingyi3);
}

namespace
{
jzmx started(const QString& kind, double due, double toPay)
{
    jzmx payment;
    payment.jzlx = kind;
    payment.xfjine = money::round4(due);
    payment.gkzhifu = money::round4(toPay);
    return payment;
}
} // namespace

jzmx memberCardBreakdown(double due, double toPay)
{
    jzmx payment = started(memberCardPayment, due, toPay);
    payment.chuzhika = payment.gkzhifu;
    return payment;
}

jzmx cashBreakdown(double due, double toPay, double tendered)
{
    jzmx payment = started(cashPayment, due, toPay);
    payment.xianjine = money::round4(tendered);
    // Tendering 100 for 87.5 gives 12.5 change; the cash part stays 100, so cash less change
    // equals the amount to pay.
    payment.zhaoling = money::round4(payment.xianjine - payment.gkzhifu);
    return payment;
}

jzmx creditCardBreakdown(double due, double toPay, const QString& cardNo)
{
    jzmx payment = started(creditCardPayment, due, toPay);
    payment.yhkkh = cardNo;
    payment.xinyongka = payment.gkzhifu;
    return payment;
}

jzmx mixedBreakdown(double due, double toPay, const MixedParts& parts, const QString& cardNo)
{
    // Stored under mixedPayment, whose text differs from the radio item mixedPaymentItem: a stored
    // jzlx never equals that item.
    jzmx payment = started(mixedPayment, due, toPay);
    payment.yhkkh = cardNo;
    payment.chuzhika = money::round4(parts.chuzhika);
    payment.xianjine = money::round4(parts.xianjine);
    payment.daijinequan = money::round4(parts.daijinequan);
    payment.xinyongka = money::round4(parts.xinyongka);
    payment.zdingyi1 = money::round4(parts.zdingyi1);
    payment.zdingyi2 = money::round4(parts.zdingyi2);
    payment.zdingyi3 = money::round4(parts.zdingyi3);
    // 50 of stored value and 60 in cash against 100 to pay leave 10 of change.
    payment.zhaoling = money::round4(parts.total() - payment.gkzhifu);
    return payment;
}

jzmx storedPayment(jzmx p)
{
    for (double* part :
         {&p.xfjine, &p.gkzhifu, &p.zhaoling, &p.chuzhika, &p.xianjine, &p.daijinequan,
          &p.xinyongka, &p.zdingyi1, &p.zdingyi2, &p.zdingyi3, &p.YuFJinE})
        *part = money::roundTo(*part, 2);
    return p;
}

jzmx returnBreakdown(double amount)
{
    // Returning 30 gives -30 as due, to pay and cash with change 0, so cash less change still
    // equals the amount to pay.
    const double back = money::round4(-amount);
    jzmx payment = started(cashPayment, back, back);
    payment.xianjine = back;
    return payment;
}

} // namespace sales
