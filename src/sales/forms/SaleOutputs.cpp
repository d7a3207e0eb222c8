#include "sales/forms/SaleOutputs.h"

#include "core/Tdm.h"
#include "report/Report.h"

namespace sales
{

namespace
{
SaleOutputs*& current()
{
    static SaleOutputs* value = nullptr;
    return value;
}
} // namespace

bool SaleOutputs::printReceipt(const report::Report& receipt, const QString& printer, int copies)
{
    return receipt.print(printer, copies);
}

bool SaleOutputs::openCashDrawer(Tdm& dm)
{
    return dm.OpenCashDrawer();
}

SaleOutputs& saleOutputs()
{
    static SaleOutputs fallback;
    return current() ? *current() : fallback;
}

void setSaleOutputs(SaleOutputs* replacement)
{
    current() = replacement;
}

} // namespace sales
