#pragma once

#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QString>

// The read-only lists of member movements: the transfers between members
// ("会员卡操作"), the count consumptions ("会员计次消费查看") and the count
// purchases ("会员充次查看").
namespace records
{

// The transfers of the range with both members; the text anywhere in
// either member's name, card number or initials.
grid::Statement transferRecordsQuery(const QDate& from, const QDate& to, const QString& text);

// The consumptions of counts, the count used shown positive (czsl), the
// items of one consumption together (by pid).
grid::Statement countConsumptionQuery(const QDate& from, const QDate& to, const QString& text);
// The counts bought by hand (a package's counts are not among them), with the handler.
grid::Statement countPurchaseQuery(const QDate& from, const QDate& to, const QString& text);

} // namespace records
