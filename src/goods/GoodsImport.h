#pragma once

#include "core/Outcome.h"
#include "workbook/ColumnMapping.h"

#include <QStringList>
#include <functional>

class Tdm;

// The goods import: every sheet row after the title row becomes a goods row
// of one category.
namespace goods
{

// The fields a sheet column can be mapped to, in the pick list's order.
inline const QStringList goodsImportKeys{
    QStringLiteral("mingcheng"), QStringLiteral("danwei"),  QStringLiteral("guige"),
    QStringLiteral("xinghao"),   QStringLiteral("danjia"),  QStringLiteral("shuliang"),
    QStringLiteral("pinyin"),    QStringLiteral("xhjifen"), QStringLiteral("hyjia"),
    QStringLiteral("xsjia"),     QStringLiteral("splx")};
inline const QStringList goodsImportRequired{QStringLiteral("mingcheng")};

inline const QString unknownGoodsType = QStringLiteral("商品类型只能是“计库存商品”或“服务项目”");

struct GoodsImport {
    const workbook::Sheet& sheet;
    const workbook::Mapping& mapping;
    const QList<workbook::ImportField>& fields; // for the captions refusals name
    QString categoryKey;
};

// Appends one sp row per sheet row from 1 on (rows blank in every cell
// skipped) into the category, checked inside the transaction to still
// exist without children (its stored name kept). Numbers that are no
// number count as 0; a negative price or points are refused; the type cell
// is trimmed and must be one of the two types ("计库存商品" when unmapped or
// empty); the pinyin is the name's initials when unmapped; a member price
// of 0 takes the non-member price, as the goods editor does. One
// transaction: a refused cell or a failed row names the sheet row and
// leaves the database as it was. Calls `progress` after each sheet row.
// Gives the goods added.
core::Result<int> importGoods(Tdm& dm, const GoodsImport& import,
                              const std::function<void(int)>& progress = {});

} // namespace goods
