#pragma once

#include "goods/GoodsRow.h"
#include "sales/Customer.h"

namespace kit
{
class IniStore;
}

// How a sale line gets its start price and discounts, and its amount.
namespace sales
{

// Where a line comes from: the goods picker (member consumption and the
// front desk), a barcode scanned into the member-consumption form, or a
// customer return (picker and barcode alike).
enum class EntryPath { Picker, Barcode, Return };

// Three questions about a goods type that are deliberately not one: a type
// that is neither text gets the service discount, keeps stock and earns the
// goods rate of the staff.
bool takesStockDiscount(const QString& splx); // "计库存商品": spdz_jkc, else spdz
bool keepsStock(const QString& splx);         // everything but "服务项目"

struct LineStart {
    double price = 0;
    double quantity = 1;
    double memberDiscount = 1;   // zhekou
    double categoryDiscount = 1; // flzhekou; on a return it is shown only
};

// The start values of a new line. `categoryDiscount` is spfl.zk of the goods'
// category (0 reads as 1). The front desk passes walk-in terms when its
// bill's customer has no card.
LineStart startLine(EntryPath path, const goods::GoodsRow& goods, double categoryDiscount,
                    const CardKindTerms& terms);

struct LineFigures {
    double quantity = 1;
    double price = 0;
    double memberDiscount = 1;
    double categoryDiscount = 1;
    bool doubleDiscount = false; // "折上折"
};

// [取整设置]: cut line amounts toward zero at 取整范围 when 是否取整 is on.
struct Rounding {
    bool on = false;
    int place = 0;
};
Rounding readRounding(const kit::IniStore& settings);
double cutAmount(double amount, const Rounding& rounding);

// The category discount wins over the member discount unless "折上折" asks
// for both; a category discount of 0 or 1 is none, with "折上折" too. Held to four decimals
// before the cut, so 100 x 0.57 cut to cents stays 57.00.
double lineAmount(const LineFigures& figures, const Rounding& rounding);

} // namespace sales
