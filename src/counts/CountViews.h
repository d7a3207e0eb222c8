#pragma once

#include "core/Outcome.h"
#include "grid/rules/LookupQuery.h"

#include <QString>

class Tdm;

// The member's count views: his purchases and his consumption rows, and the
// corrections that delete one of them.
namespace counts
{

inline const QString notEnoughToDelete = QStringLiteral("商品不足，不能进行删除");
inline const QString deleteFailed = QStringLiteral("删除失败");

// The member's purchases with the item's names and kind (id is chongsp.id).
grid::Statement purchaseRows(int memberId);
// The member's consumption rows, the count positive (czsl), by header.
grid::Statement consumptionRows(int memberId);

// Deletes a purchase when its own group (item and unit price) still holds
// its count; stock goods get the count back. The operator's delete right is
// tested first; the row and its group are read inside the transaction.
core::Outcome deletePurchase(Tdm& dm, qint64 rowId);

// Deletes a consumption row, giving the counts back. Its header keeps the
// total of the lines left, and goes only with its last line.
core::Outcome deleteConsumptionRow(Tdm& dm, qint64 rowId);

} // namespace counts
