/*
 * Decides whether a customer counts as a card holder and turns the card kind's record into the
 * terms a sale uses.
 */
#include "sales/Customer.h"

#include "kit/Money.h"
#include "members/CardKinds.h"

namespace sales
{

namespace
{
double discountOrNone(double discount)
{
    // A factor of 0 would make the goods free, so it is read as no discount.
    return money::isZero(discount) ? 1 : discount;
}
} // namespace

bool Customer::hasCard() const
{
    // Trimmed first, so " 0 " also counts as no card.
    const QString number = cardNo.trimmed();
    return cardKindId > 0 && !number.isEmpty() && number != QStringLiteral("0");
}

CardKindTerms loadCardKindTerms(Tdm& dm, const Customer& customer)
{
    if (!customer.hasCard())
        return {};
    const auto kind = members::loadCardKind(dm, customer.cardKindId);
    if (!kind)
        return {};
    CardKindTerms terms;
    terms.rate = kind->rate;
    terms.remainderRule = kind->remainderRule;
    terms.serviceDiscount = discountOrNone(kind->serviceDiscount);
    terms.stockDiscount = discountOrNone(kind->stockDiscount);
    terms.discountMode = kind->discountMode;
    return terms;
}

} // namespace sales
