/*
 * Creates sale lines and keeps their derived figures in step with what they depend on. The amount
 * comes from lineAmount() over figures(), so whoever changes the quantity, price or a discount has
 * to price the line again, as addOneByScan() does.
 */
#include "sales/SaleLine.h"

#include "kit/Money.h"

namespace sales
{

LineFigures SaleLine::figures() const
{
    return {shuliang, danjia, zhekou, flzhekou, DoubleZK};
}

SaleLine storedLine(const SaleLine& line)
{
    SaleLine stored = line;
    // The amount is rounded as it stands, not worked out again from the rounded quantity and
    // discounts, which could give a different sum. The unreduced shares are not rounded.
    for (double* figure :
         {&stored.danjia, &stored.shuliang, &stored.zhekou, &stored.flzhekou, &stored.jine,
          &stored.avgjia, &stored.zytc, &stored.zytc2, &stored.zytc3})
        *figure = money::roundTo(*figure, 2);
    return stored;
}

SaleLine newLine(const goods::GoodsRow& goods, const LineStart& start, const Rounding& rounding)
{
    SaleLine line;
    line.spbianhao = goods.id;
    line.danjia = start.price;
    line.shuliang = start.quantity;
    line.zhekou = start.memberDiscount;
    line.flzhekou = start.categoryDiscount;
    line.avgjia = goods.danjia;
    line.mingcheng = goods.mingcheng;
    line.danwei = goods.danwei;
    line.guige = goods.guige;
    line.splx = goods.splx;
    line.jztc = goods.jztc;
    // Priced last, because figures() reads the price, quantity and discounts set above.
    line.jine = lineAmount(line.figures(), rounding);
    return line;
}

void addOneByScan(SaleLine& line, const Rounding& rounding)
{
    line.shuliang += 1;
    line.jine = lineAmount(line.figures(), rounding);
}

void applyReduction(SaleLine& line, const CommissionReduction& reduction)
{
    // Starting from the unreduced share keeps a second call from reducing twice.
    line.zytc = reduction.apply(line.zytcBase);
    line.zytc2 = reduction.apply(line.zytc2Base);
}

void applyReduction(QList<SaleLine>& lines, const CommissionReduction& reduction)
{
    for (SaleLine& line : lines)
        applyReduction(line, reduction);
}

} // namespace sales
