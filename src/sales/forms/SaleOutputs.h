#pragma once

#include <QString>

class Tdm;

namespace report
{
class Report;
}

// The counter devices a sale reaches after it is saved: the receipt printer
// and the cash drawer. Tests put a fake in their place.
namespace sales
{

class SaleOutputs
{
public:
    virtual ~SaleOutputs() = default;
    // Prints without a dialog; false (with the reason shown) when it did not.
    virtual bool printReceipt(const report::Report& receipt, const QString& printer, int copies);
    // Kicks the drawer on its configured port; false (shown) when it did not open.
    virtual bool openCashDrawer(Tdm& dm);
};

SaleOutputs& saleOutputs();
void setSaleOutputs(SaleOutputs* replacement);

} // namespace sales
