#include "sales/CommissionReduction.h"

#include "core/Tdm.h"
#include "kit/Money.h"

#include <QtGlobal>
#include <cmath>

namespace sales
{

namespace
{
CommissionReduction whenFlagged(bool applies, double percent)
{
    if (!applies || DM_pas::CardPayCommissionFlag != QStringLiteral("1"))
        return {};
    // A percentage outside 0..100 would make a share negative or larger than
    // earned; it counts as its nearest bound.
    return {true, std::isfinite(percent) ? qBound(0.0, percent, 100.0) : 0.0};
}
} // namespace

double CommissionReduction::factor() const
{
    return active ? 1 - percent / 100 : 1;
}

double CommissionReduction::apply(double base) const
{
    return money::round4(base * factor());
}

CommissionReduction cardPaymentReduction(bool paidFromStoredValue)
{
    return whenFlagged(paidFromStoredValue, DM_pas::RechargeCommission);
}

CommissionReduction countReduction()
{
    return whenFlagged(true, DM_pas::CountCommission);
}

} // namespace sales
