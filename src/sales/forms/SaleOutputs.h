#pragma once

#include "core/Outcome.h"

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
    // Prints without a dialog and shows nothing: the reason it did not print
    // comes back, for the sale to tell in one message with its own news.
    virtual core::Outcome printReceipt(const report::Report& receipt, const QString& printer,
                                       int copies);
    // Kicks the drawer on its configured port; false (shown) when it did not open.
    virtual bool openCashDrawer(Tdm& dm);
};

SaleOutputs& saleOutputs();
void setSaleOutputs(SaleOutputs* replacement);

} // namespace sales
