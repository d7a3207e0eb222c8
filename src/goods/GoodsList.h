#pragma once

#include "core/Outcome.h"
#include "grid/rules/LookupQuery.h"

#include <QString>
#include <QStringList>

class Tdm;
class Tlog;

namespace kit
{
class IniStore;
}

// The rules of the goods list: its query, its captions, who sees the cost
// and the deletion of a goods row.
namespace goods
{

// The caption of a goods field from [sp] of data/sys.ini (mingcheng "商品名称",
// danwei "单位", guige "规格", xinghao "条形码", danjia "成本价", shuliang
// "库存数量", jine "金额", xhjifen "所需积分", hyjia "会员价格", xsjia
// "非会员价", splx "商品类型"); the field itself for any other.
QString goodsCaption(const kit::IniStore& settings, const QString& field);

// All goods, or the goods of the given categories (a category and the
// categories below it), the keys bound as values.
grid::Statement goodsStatement(const QStringList& categoryKeys = {});

// Right "查看商品进价": the cost price and the amount at cost are shown.
bool showsCost(const Tlog& op);

// Deletes a goods row after the delete check and unless a gift exchange, a
// sale line or a prepaid count refers to it; the deletion and its log line
// "删除了商品信息：" + name go together. Ok once the row is gone; a
// database error leaves both undone and fails with "删除失败".
core::Outcome deleteGoods(Tdm& dm, const Tlog& op, int goodsId, const QString& name);

} // namespace goods
