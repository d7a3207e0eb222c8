#include "sales/PaymentChecks.h"

#include "kit/Money.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace sales
{

namespace
{
const QString noCard = QStringLiteral("无卡客户，不能进行储值卡结账");
const QString unpaid = QStringLiteral("支付金额不足，请填写正确的支付金额");
const QString cashShort = QStringLiteral("收款金额不够，不能结帐。");

// The first fault of a set of amounts: not a number, or below zero.
QString badAmount(std::initializer_list<double> amounts)
{
    for (double amount : amounts)
        if (!std::isfinite(amount))
            return notANumber;
    for (double amount : amounts)
        if (money::compare(amount, 0) < 0)
            return negativePart;
    return {};
}

// Change may only come out of cash, or out of a front-desk prepayment that
// exceeds what the bill still asks for (a negative amount to pay).
bool changeOnlyFromCash(double toPay, double nonCash)
{
    return money::compare(nonCash, std::max(toPay, 0.0)) <= 0;
}
} // namespace

QString checkMemberCardPayment(bool hasCard, double toPay, double balance)
{
    if (!hasCard)
        return noCard;
    if (const QString bad = badAmount({toPay}); !bad.isEmpty())
        return bad;
    if (money::compare(toPay, balance) > 0)
        return balanceShort;
    return {};
}

double cashChange(double toPay, double tendered)
{
    return money::round4(money::round4(tendered) - money::round4(toPay));
}

QString checkCash(double toPay, double tendered)
{
    if (const QString bad = badAmount({tendered}); !bad.isEmpty())
        return bad;
    if (money::compare(cashChange(toPay, tendered), 0) < 0)
        return cashShort;
    return {};
}

double mixedRemaining(double toPay, const MixedParts& parts)
{
    return money::round4(money::round4(toPay) - parts.total());
}

QString checkMixed(double toPay, const MixedParts& parts, double balance, double vouchers)
{
    if (const QString bad =
            badAmount({parts.chuzhika, parts.xianjine, parts.daijinequan, parts.xinyongka,
                       parts.zdingyi1, parts.zdingyi2, parts.zdingyi3});
        !bad.isEmpty())
        return bad;
    if (money::compare(parts.chuzhika, balance) > 0)
        return balanceShort;
    if (money::compare(parts.daijinequan, vouchers) > 0)
        return vouchersShort;
    if (money::compare(mixedRemaining(toPay, parts), 0) > 0)
        return unpaid;
    if (!changeOnlyFromCash(toPay, parts.nonCash()))
        return changeNotCash;
    return {};
}

QString checkSalePayment(const jzmx& p)
{
    for (double amount : p.amounts())
        if (!std::isfinite(amount))
            return notANumber;
    if (const QString bad = badAmount({p.zhaoling, p.chuzhika, p.xianjine, p.daijinequan,
                                       p.xinyongka, p.zdingyi1, p.zdingyi2, p.zdingyi3, p.YuFJinE});
        !bad.isEmpty())
        return bad;
    // What is paid now may be below zero only where a prepayment exceeds
    // what is due; the sale itself never is.
    if (money::compare(p.gkzhifu + p.YuFJinE, 0) < 0)
        return negativePart;
    // Change comes out of the cash handed over or a prepaid surplus, never
    // out of nothing.
    const double surplus = money::compare(p.gkzhifu, 0) < 0 ? -p.gkzhifu : 0;
    if (money::compare(p.zhaoling, p.xianjine + surplus) > 0)
        return changeNotCash;
    const double nonCash = money::round4(p.chuzhika + p.daijinequan + p.xinyongka + p.zdingyi1 +
                                         p.zdingyi2 + p.zdingyi3);
    const double paid = money::round4(nonCash + p.xianjine - p.zhaoling);
    if (!money::equal(paid, p.gkzhifu))
        return doesNotAddUp;
    if (!changeOnlyFromCash(p.gkzhifu, nonCash))
        return changeNotCash;
    return {};
}

} // namespace sales
