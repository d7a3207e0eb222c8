/*
 * Copies one row of a loaded RowSet into a GoodsRow, reading by column name so that the order of
 * the selected columns does not matter.
 */
#include "goods/GoodsRow.h"

#include "grid/rules/RowSet.h"

namespace goods
{

GoodsRow goodsRowAt(const grid::RowSet& rows, int row)
{
    // A NULL column becomes empty text here and 0 in the number reader below, which is also how
    // sameValue in the editor treats NULL.
    const auto text = [&](const char* field) {
        return rows.value(row, QString::fromLatin1(field)).toString();
    };
    // Text that does not read as a number gives 0 as well, without an error.
    const auto number = [&](const char* field) {
        return rows.value(row, QString::fromLatin1(field)).toDouble();
    };
    GoodsRow goods;
    goods.id = rows.value(row, QStringLiteral("id")).toInt();
    goods.mingcheng = text("mingcheng");
    goods.pinyin = text("pinyin");
    goods.danwei = text("danwei");
    goods.guige = text("guige");
    goods.xinghao = text("xinghao");
    goods.danjia = number("danjia");
    goods.shuliang = number("shuliang");
    goods.hyjia = number("hyjia");
    goods.xsjia = number("xsjia");
    goods.xhjifen = number("xhjifen");
    goods.splx = text("splx");
    goods.spfl = text("spfl");
    goods.leixing = text("leixing");
    goods.jztc = number("jztc");
    goods.jstc = number("jstc");
    goods.zltc = number("zltc");
    goods.notzk = rows.value(row, QStringLiteral("notzk")).toInt();
    goods.isjf = rows.value(row, QStringLiteral("isjf")).toInt();
    return goods;
}

} // namespace goods
