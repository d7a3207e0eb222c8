#pragma once

#include "grid/rules/Column.h"
#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kit
{
class IniStore;
}

namespace records
{

// Every goods line sold in a day range (both days whole; returns with their
// negative quantities), every count purchase ("会员充次") and every package
// gift, with the staff who served. The three parts are joined with UNION ALL:
// two identical lines of one sale are two things sold, not one.
grid::Statement salesDetail(const QDate& from, const QDate& to);

// The list opens on the month up to today; a day the month before lacks
// (31 March) falls back to that month's last day.
QDate salesDetailStart(const QDate& today);

// The captions a shop renames in data/sys.ini.
struct SalesDetailCaptions {
    QString cardNo = QStringLiteral("会员卡号");
    QString memberName = QStringLiteral("会员姓名");
    QString goodsName = QStringLiteral("商品名称");
    QString unit = QStringLiteral("单位");
    QString spec = QStringLiteral("规格");
};
SalesDetailCaptions salesDetailCaptions(const kit::IniStore& settings);

// 金额 is what the row charged as stored (a sale line after both discounts,
// a count purchase its amount, a gift nothing) and 商品毛利 that amount less
// the goods' cost today × the quantity; a count row without a count has no
// price.
QList<grid::Column> salesDetailColumns(const SalesDetailCaptions& captions = {});

} // namespace records
