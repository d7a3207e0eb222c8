/*
 * Decides whether a line needs the stock question, and reads the stock to compare with.
 */
#include "sales/StockCheck.h"

#include "core/Tdm.h"
#include "goods/GoodsQueries.h"
#include "kit/Money.h"
#include "sales/LinePricing.h"

namespace sales
{

bool asksStockQuestion(const QString& splx, double quantity, double stock)
{
    // Selling 3 of 3 raises no question; 4 of 3 does.
    return keepsStock(splx) && money::compare(quantity, stock) > 0;
}

double currentStock(Tdm& dm, int goodsId)
{
    return goods::stockOf(dm.database(), goodsId);
}

} // namespace sales
