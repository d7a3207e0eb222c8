/*
 * Turns the form's texts into checked figures and gathers them with the draft's lines, the member
 * and the payment into the record that saveMemberSale() takes. Each parser returns a rounded
 * number or a refusal; memberSaleRecord() itself refuses nothing.
 */
#include "sales/MemberSaleInput.h"

#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <algorithm>

namespace sales
{

core::Result<double> saleAmount(const QString& amountText)
{
    const auto typed = kit::parseNumber(amountText);
    if (!typed)
        return core::Outcome::refused(kit::numberRefusal(amountText, badSaleAmount));
    return money::roundTo(*typed, 2);
}

core::Result<double> salePoints(const QString& pointsText)
{
    // Tested before parsing, so that a blank box is 0 and not a refusal.
    if (pointsText.trimmed().isEmpty())
        return 0.0;
    const auto typed = kit::parseNumber(pointsText);
    if (!typed)
        return core::Outcome::refused(kit::numberRefusal(pointsText, badSalePoints));
    return money::round4(*typed);
}

MemberSaleRecord memberSaleRecord(const MemberSaleDraft& draft, const SaleMember& member,
                                  const MemberSaleInput& input, const jzmx& payment)
{
    MemberSaleRecord sale;
    sale.member = member;
    sale.pointsRule = pointsRuleText(draft.terms());
    sale.description = input.description;
    sale.spec = input.spec;
    sale.model = input.model;
    sale.others = input.others;
    // Rounded here too, for an input that did not come through saleAmount(): 12.344 goes in as
    // 12.34.
    sale.amount = money::roundTo(input.amount, 2);
    sale.points = input.points;
    sale.bought = input.bought;
    sale.installed = input.installed;
    sale.billNo = input.billNo;
    sale.handlerId = input.handlerId;
    sale.photoJpeg = input.photoJpeg;
    // An index of -1, no rating picked, becomes 0.
    sale.rating = std::max(0, input.rating);
    sale.lines = draft.lines();
    sale.payment = payment;
    return sale;
}

} // namespace sales
