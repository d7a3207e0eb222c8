#pragma once

#include "core/Outcome.h"

#include <QString>

class Tdm;

// A walk-in customer the front desk opens a bill for.
namespace desk
{

struct TempCustomer {
    QString name;
    QString carType;
    double prepaid = 0; // what he handed over before being served
};

// "添加临时客户失败"
extern const QString temporaryCustomerFailed;
// "预付金必须是不小于0的数字"
extern const QString negativePrepaid;

// Stores the customer with his bill `billNumber` in one transaction: his hy
// row (state 2), his prepaid row in TempXS and the log line
// "增加临时会员：" + name. The prepaid amount is kept in cents; one that is no
// number or negative is refused (negativePrepaid), one of 10^12 or more too
// (kit::numberTooLarge). The new member id; failed with everything rolled back.
core::Result<int> addTemporaryCustomer(Tdm& dm, int billNumber, const TempCustomer& customer);

} // namespace desk
