/*
 * Forwards printing and the drawer kick to the report and to dm. Callers should fetch
 * saleOutputs() anew for each use, since setSaleOutputs can change which object it returns.
 */
#include "sales/forms/SaleOutputs.h"

#include "core/Tdm.h"
#include "kit/Seam.h"
#include "report/Report.h"

namespace sales
{

using OutputsSeam = kit::Seam<SaleOutputs, SaleOutputs>;

core::Outcome SaleOutputs::printReceipt(const report::Report& receipt, const QString& printer,
                                        int copies)
{
    return receipt.tryPrint(printer, copies);
}

bool SaleOutputs::openCashDrawer(Tdm& dm)
{
    return dm.OpenCashDrawer();
}

SaleOutputs& saleOutputs()
{
    return OutputsSeam::get();
}

void setSaleOutputs(SaleOutputs* replacement)
{
    OutputsSeam::set(replacement);
}

} // namespace sales
