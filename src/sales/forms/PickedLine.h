#pragma once

#include "goods/GoodsRow.h"
#include "sales/Customer.h"
#include "sales/SaleLine.h"

#include <QList>
#include <optional>

class SaleLineDialog;
class Tdm;

namespace forms
{

// A line the operator confirmed for goods picked from the goods list.
struct LineChoice {
    sales::SaleLine line;
    int replaces = -1; // index of the caller's line it rewrites; -1 = a new line
};

// What a double-click in the goods picker does for a sale form or the front
// desk: the dialog (created and given its reduction by the caller) opens on
// the goods' first line in `lines`, or on a new line priced by the picker
// rule with `terms` (walk-in terms for a front-desk customer without card).
// With "累计" ticked, OK rewrites that first line; otherwise it adds a line.
// Nothing on Cancel. Throws core::SqlError.
std::optional<LineChoice> choosePickedLine(Tdm& dm, SaleLineDialog& dialog,
                                           const goods::GoodsRow& goods,
                                           const QList<sales::SaleLine>& lines,
                                           const sales::CardKindTerms& terms);

} // namespace forms
