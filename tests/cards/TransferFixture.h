#pragma once

#include "sales/SaleFixture.h"

// The small shop of SaleFixture with members to transfer between:
//   hy 1 张三 "A0001": balance 89.9062, vouchers 50, phone 13800000001
//   hy 3 李四 "A0003": 普通卡, balance and vouchers NULL, phone of 10 characters
//   hy 4 王五 "A0004": 普通卡, balance 10, vouchers 5, phone of 11 characters
//   hy 5 停卡 (stopped), hy 6 退卡 (refunded), hy 7 过期 (expired), all 普通卡
//   [SMSInfo] zz on, with a zzinfo of every placeholder
class TransferFixture : public SaleFixture
{
public:
    TransferFixture();

    double sum(const char* column);
    double figure(const char* column, int memberId);
};
