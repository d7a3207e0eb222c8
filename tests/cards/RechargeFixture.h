#pragma once

#include "sales/SaleFixture.h"

#include <QString>

// The small shop of SaleFixture made ready for recharges:
//   hy 1 张三 "A0001": 普通卡, balance 200 and vouchers 50, from one opening
//        recharge row, no consultant
//   hy 3 李四 "A0003": 普通卡, balance and vouchers NULL, consultant 2 阿芳
//   chongmoneygz 普通卡: 1000-3000 -> 400, 3000.01-5000 -> 1000; 金卡: 0-open -> 999
//   chongmoneybl 普通卡: 0-499.99 -> 0.15, 500-open -> 0.1
//   [SMSInfo] cz on, with a czinfo of every placeholder
class RechargeFixture : public SaleFixture
{
public:
    RechargeFixture();

    // The xtsz row "充值方式": 1 fixed amounts, -1 ratios.
    void setMode(int mode);
    // Whether the member's ye and DaiJQ are the sums of his recharge rows.
    bool balancesMatchRows(int memberId);
};
