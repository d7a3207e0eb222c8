/*
 * Computes the staff shares that the sale-line dialogs show, rounded to four decimals.
 * lineCommission() loads the staff and goods rows, builds the figures its dialog calls for and
 * leaves the choice by commission mode to commission::forFigures(); helperCommission() needs no
 * goods and asks Tdm directly.
 */
#include "sales/LineCommission.h"

#include "core/Commission.h"
#include "core/Tdm.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

namespace sales
{

double lineCommission(Tdm& dm, LineDialogKind kind, const QString& staffId, const QString& goodsId,
                      int role, const LineFigures& figures, double shownAmount)
{
    if (role != commission::Technician && role != commission::Assistant)
        return 0;
    const auto staff = commission::loadStaff(dm, staffId);
    if (!staff)
        return 0;
    const auto goods = commission::loadGoods(dm, goodsId);
    if (!goods)
        return 0;
    const double price = money::round4(figures.price);
    commission::Figures basis{figures.quantity, shownAmount, shownAmount, price};
    if (kind == LineDialogKind::SaleForm) {
        // Both discounts count here, doubleDiscount or not: 100 at 0.9 and 0.8 gives 72.
        basis.netUnitPrice = price * figures.memberDiscount * figures.categoryDiscount;
    } else {
        basis.rateAmount = price * figures.quantity;
    }
    return money::round4(commission::forFigures(DM_pas::SaleCommissionMode, role, *staff, *goods,
                                                basis, DM_pas::TechnicianRate,
                                                DM_pas::AssistantRate));
}

double helperCommission(Tdm& dm, const QString& staffId)
{
    const auto id = kit::parseInteger(staffId);
    // An id that is no integer earns 0 like the empty entry, without asking Tdm.
    if (!id || *id == 0)
        return 0;
    return money::round4(dm.CalcStaffCommission(staffId, QString(), commission::Helper, 0, 0, 0));
}

} // namespace sales
