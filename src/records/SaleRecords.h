#pragma once

#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QString>

// "会员消费查看": the sale headers of a range of days with their member, a
// customer return among them, and which detail form opens for a row.
namespace records
{

// The list's search: the range on xs.buyriqi, "查找" over the member's name,
// the card number and the name's initials, Enter on the whole card number.
grid::LookupSpec saleRecordsLookup();

// "查找" over both days whole, any time of day; `text` anywhere in the
// searched columns when it is not blank.
grid::Statement saleRecordsQuery(const QDate& from, const QDate& to, const QString& text = {});

// A return carries "退货" in xs.other1; any other free text a shop once kept
// there leaves a sale a sale.
bool isReturn(const QString& other1);

// "Tkhth_xx_frm" for a return, "Txs_xx_frm" for a sale.
QString detailFormFor(const QString& other1);

} // namespace records
