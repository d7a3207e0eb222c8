#pragma once

#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QStringList>

// The member list: which members it reads under each card-state filter, and
// who may be picked from it.
namespace members
{

// The entries of "会员卡状态", in the order of the box.
enum class StateFilter { All, Valid, Expired, Refunded, Stopped };

// "所有", "有效", "失效", "退卡", "停用".
const QStringList& stateFilterNames();

// The columns the list reads, by name: never the password `mm` (the
// full-text search runs over every text the list holds) nor the spare texts.
const QStringList& memberListFields();

// The listed members under `filter`, today being `today`: temporary
// front-desk customers are never listed. A card without a valid-until day,
// or valid until today, counts as valid.
grid::Statement memberListQuery(StateFilter filter, const QDate& today);

// Who opened the list to pick a member.
enum class PickMode {
    None,          // the list itself: a double-click does nothing
    PointsRecords, // the points-gift and gift-exchange records
    FrontDesk,     // the front desk: a member at the desk is not picked twice
};

// Why the picker refuses the double-clicked member (empty when he may be
// picked); `openBill` is his hy.temppid.
QString pickRefusal(PickMode mode, int openBill);

} // namespace members
