#pragma once

#include "core/Outcome.h"

#include <QSqlDatabase>

class Tdm;

// "取消结账": a bill the customer leaves without buying anything.
namespace desk
{

// "该消费单已有消费项目，不能取消结账"
extern const QString billHasLines;

// The money the customer handed over for bill `billNumber` (TempXS; 0 when
// there is no row). Throws core::SqlError.
double prepaidOf(const QSqlDatabase& db, int billNumber);

// Releases the customer of the bill (a member back to state 0, a temporary
// customer keeps state 2) and deletes the bill's prepaid row, in one
// transaction. Refused while the bill has lines or when it is no longer
// this customer's. The prepaid amount to give back.
core::Result<double> cancelBill(Tdm& dm, int memberId, int billNumber);

} // namespace desk
