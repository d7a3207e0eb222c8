#pragma once

#include "goods/GoodsRow.h"
#include "sales/CommissionReduction.h"
#include "sales/LinePricing.h"

#include <QList>
#include <QString>

// One sale line as the sale form keeps it in its list, as the front desk
// keeps it in tempxsc and as it is stored in xsc.
namespace sales
{

struct SaleLine {
    int spbianhao = 0; // sp.id
    double danjia = 0; // unit price before discounts
    double shuliang = 1;
    double zhekou = 1;   // member discount
    double flzhekou = 1; // category discount
    double jine = 0;     // amount after discounts and the cut
    double avgjia = 0;   // cost price at the time of sale (sp.danjia)
    bool DoubleZK = false;

    // Technician, assistant and helper; id 0 = nobody. zytc and zytc2 are
    // the shares as shown and stored; the unreduced ones are kept beside
    // them, so a later change of the payment kind derives, never divides.
    int zyid = 0;
    QString zyxm;
    double zytc = 0;
    double zytcBase = 0;
    int zyid2 = 0;
    QString zyxm2;
    double zytc2 = 0;
    double zytc2Base = 0;
    int zyid3 = 0;
    QString zyxm3;
    double zytc3 = 0;

    // What the line list shows and the rules read of the goods.
    QString mingcheng;
    QString danwei;
    QString guige;
    QString splx;
    double jztc = 0;

    LineFigures figures() const;
};

// The line as xsc keeps it: every figure to two decimals, so a quantity of
// 0.125 is 0.13 and a discount of 0.875 is 0.88. The stock moves by this
// quantity too, so that a later return or deletion puts back exactly what
// the sale took.
SaleLine storedLine(const SaleLine& line);

// A new line of `goods` with its start values and amount; nobody served it yet.
SaleLine newLine(const goods::GoodsRow& goods, const LineStart& start, const Rounding& rounding);

// A repeated scan of the line's barcode: one more, priced again by the line
// rule (a picked line keeps its category discount without "折上折").
void addOneByScan(SaleLine& line, const Rounding& rounding);

// Derives zytc and zytc2 from their unreduced shares; the helper's never changes.
void applyReduction(SaleLine& line, const CommissionReduction& reduction);
void applyReduction(QList<SaleLine>& lines, const CommissionReduction& reduction);

} // namespace sales
