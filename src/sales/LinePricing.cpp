#include "sales/LinePricing.h"

#include "core/Amounts.h"
#include "kit/IniStore.h"
#include "kit/Money.h"

namespace sales
{

namespace
{
bool isNoDiscount(double discount)
{
    return money::isZero(discount) || money::equal(discount, 1);
}

double memberDiscountFor(const goods::GoodsRow& goods, const CardKindTerms& terms)
{
    return takesStockDiscount(goods.splx) ? terms.stockDiscount : terms.serviceDiscount;
}
} // namespace

bool takesStockDiscount(const QString& splx)
{
    return splx == goods::stockGoods;
}

bool keepsStock(const QString& splx)
{
    return splx != goods::serviceItem;
}

LineStart startLine(EntryPath path, const goods::GoodsRow& goods, double categoryDiscount,
                    const CardKindTerms& terms)
{
    LineStart start;
    const bool memberRate = money::compare(terms.rate, 0) > 0;
    start.price = path == EntryPath::Picker || !memberRate ? goods.xsjia : goods.hyjia;
    if (goods.takesNoDiscount())
        return start;
    start.categoryDiscount = money::isZero(categoryDiscount) ? 1 : categoryDiscount;
    if (path == EntryPath::Return) {
        // A return takes the card kind's discount whatever its discount mode.
        start.memberDiscount = memberDiscountFor(goods, terms);
        return start;
    }
    const bool categoryIsNone = money::equal(start.categoryDiscount, 1);
    // The picker offers the member discount beside a category discount, so
    // that "折上折" can apply both; the barcode takes it only without one.
    if (terms.discountMode == byDiscountRate && (path == EntryPath::Picker || categoryIsNone))
        start.memberDiscount = memberDiscountFor(goods, terms);
    if (terms.discountMode == byMemberPrice && categoryIsNone)
        start.price = goods.hyjia;
    return start;
}

Rounding readRounding(const kit::IniStore& settings)
{
    const QString section = QStringLiteral("取整设置");
    return {settings.readBool(section, QStringLiteral("是否取整"), false),
            settings.readInt(section, QStringLiteral("取整范围"), 0)};
}

double cutAmount(double amount, const Rounding& rounding)
{
    return rounding.on ? amounts::truncate(rounding.place, amount) : money::round4(amount);
}

double lineAmount(const LineFigures& figures, const Rounding& rounding)
{
    const double base = figures.quantity * money::round4(figures.price);
    // A category discount of 0 is none here as everywhere, also beside "折上折".
    const bool category = !isNoDiscount(figures.categoryDiscount);
    double amount = base * figures.memberDiscount;
    if (figures.doubleDiscount && category)
        amount *= figures.categoryDiscount;
    else if (category)
        amount = base * figures.categoryDiscount;
    return cutAmount(amount, rounding);
}

} // namespace sales
