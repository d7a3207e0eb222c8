#pragma once

#include "sales/LinePricing.h"

#include <QString>

class Tdm;

// The staff shares the sale-line dialogs compute when a staff picker changes.
namespace sales
{

// The two dialogs price commission modes 2, 3 and 6 from different figures:
// the sale form's from the amount shown and the price after both discounts,
// the front desk's from the undiscounted price.
enum class LineDialogKind { SaleForm, FrontDesk };

// The unreduced share of role 0 (technician) or 1 (assistant) for the staff
// member on the goods, by the shop's commission mode, from the dialog's
// figures and the amount it shows at this moment. A staff id or goods id
// that names no row earns 0. Throws core::SqlError.
double lineCommission(Tdm& dm, LineDialogKind kind, const QString& staffId, const QString& goodsId,
                      int role, const LineFigures& figures, double shownAmount);

// The helper's share: the setting "小工提成" for anybody picked, 0 for the
// empty entry (id "0") and when the setting is missing. Throws core::SqlError.
double helperCommission(Tdm& dm, const QString& staffId);

} // namespace sales
