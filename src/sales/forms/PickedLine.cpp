/*
 * Turns goods picked from the list into a confirmed sale line: it finds their first line, primes
 * the dialog, runs it and pairs the result with the index to rewrite.
 */
#include "sales/forms/PickedLine.h"

#include "goods/Categories.h"
#include "kit/forms/Forms.h"
#include "sales/LinePricing.h"
#include "sales/forms/SaleLineDialog.h"

namespace forms
{

std::optional<LineChoice> choosePickedLine(Tdm& dm, SaleLineDialog& dialog,
                                           const goods::GoodsRow& goods,
                                           const QList<sales::SaleLine>& lines,
                                           const sales::CardKindTerms& terms)
{
    int existing = -1;
    for (int i = 0; i < lines.size() && existing < 0; ++i)
        if (lines[i].spbianhao == goods.id)
            existing = i;

    dialog.setPickedGoods(goods);
    if (existing >= 0) {
        dialog.setNote(SaleLineDialog::Note::ExistingLine);
        // The existing line keeps its own price and discounts; picker pricing runs only for a new
        // one.
        dialog.setLine(lines[existing]);
    } else {
        dialog.setNote(SaleLineDialog::Note::NewLine);
        const double category = goods::categoryDiscount(dm, goods.spfl);
        const sales::LineStart start =
            sales::startLine(sales::EntryPath::Picker, goods, category, terms);
        dialog.setLine(sales::newLine(goods, start, dialog.rounding()));
    }
    if (kit::runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // With the goods at index 2, a ticked box gives 2, an unticked one -1.
    return LineChoice{dialog.line(), existing >= 0 && dialog.accumulate() ? existing : -1};
}

} // namespace forms
