#pragma once

// When a sale is paid from stored value, the shop may take the recharge
// commission off the technician's and the assistant's share ("会员卡结帐提成").
// A line keeps its unreduced share and shows base x (1 - R/100), so
// switching the payment kind back and forth gives the base back exactly and
// R = 100 gives 0 instead of a division by zero.
namespace sales
{

struct CommissionReduction {
    bool active = false;
    double percent = 0; // R, held within 0..100

    double factor() const;
    // The share shown and stored for an unreduced `base`, to four decimals.
    double apply(double base) const;
};

// Sale form and front desk: R = "会员充值员工提成" while the sale is paid
// from stored value and the flag "会员卡结帐提成" is "1".
CommissionReduction cardPaymentReduction(bool paidFromStoredValue);
// Prepaid-count consumption: R = "会员充次员工提成" whenever the flag is "1".
CommissionReduction countReduction();

} // namespace sales
