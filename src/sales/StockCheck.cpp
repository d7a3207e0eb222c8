#include "sales/StockCheck.h"

#include "core/Shared.h"
#include "kit/Money.h"
#include "sales/LinePricing.h"

namespace sales
{

bool asksStockQuestion(const QString& splx, double quantity, double stock)
{
    return keepsStock(splx) && money::compare(quantity, stock) > 0;
}

double currentStock(Tdm& dm, int goodsId)
{
    return Shared::QueryFloat(dm, QStringLiteral("select shuliang from sp where id = ?"),
                              {goodsId});
}

} // namespace sales
