#pragma once

#include "grid/rules/Column.h"
#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QList>
#include <QString>

namespace staff
{

// Which of a line's three staff members the member-consumption page follows
// ("职务："): the box's texts in order.
enum class StaffRole { Any, Technician, Assistant, Helper };
StaffRole roleFromBox(const QString& text);

// What both commission pages read: a day range (both days whole) and one
// staff member, 0 for everyone.
struct CommissionFilter {
    QDate from;
    QDate to;
    int staffId = 0;
};

// "总提成": one row per commission of every kind, each kind dated and
// attributed by its own columns; commissions of 0 or NULL are left out.
grid::Statement commissionTotals(const CommissionFilter& filter);
QList<grid::Column> commissionTotalsColumns();

// "会员消费提成": the sale lines and the prepaid-count consumptions with their
// three staff members. The role narrows to one of them when a staff member
// is chosen; the member text (name or card number, anywhere) applies always.
grid::Statement memberCommissions(const CommissionFilter& filter, StaffRole role,
                                  const QString& member);
QList<grid::Column> memberCommissionColumns();

// The exact money sum of one field over a list's rows.
grid::Statement sumOfField(const grid::Statement& list, const QString& field);

} // namespace staff
