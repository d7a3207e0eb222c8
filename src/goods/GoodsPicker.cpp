/*
 * Tells the goods picker how to behave for the form that opened it: whether one pick ends it,
 * whether staff are shown and which layout section its lines grid uses.
 */
#include "goods/GoodsPicker.h"

namespace goods
{

bool isSinglePick(PickerCaller caller)
{
    return caller == PickerCaller::PackageItem || caller == PickerCaller::GiftExchange ||
           caller == PickerCaller::CountPurchase;
}

bool showsStaff(PickerCaller caller)
{
    return caller == PickerCaller::MemberConsumption || caller == PickerCaller::FrontDesk;
}

QString linesGridName(PickerCaller caller)
{
    switch (caller) {
    case PickerCaller::CustomerReturn:
        return QStringLiteral("GridEHtemp_th");
    case PickerCaller::MemberConsumption:
        return QStringLiteral("GridEHtemp");
    case PickerCaller::FrontDesk:
        return QStringLiteral("GridEHtemp_main_pos_frm");
    // Single-pick callers get an empty name.
    default:
        return {};
    }
}

} // namespace goods
