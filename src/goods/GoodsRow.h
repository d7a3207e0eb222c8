#pragma once

#include <QString>

namespace grid
{
class RowSet;
}

namespace goods
{

// The goods types of sp.splx.
inline const QString stockGoods = QStringLiteral("计库存商品");
inline const QString serviceItem = QStringLiteral("服务项目");

// One goods row of table sp as the goods list hands it to the form that
// picked it: every field a picking form or a sale line takes from the goods.
struct GoodsRow {
    int id = 0;
    QString mingcheng;   // name
    QString pinyin;      // pinyin initials of the name
    QString danwei;      // unit
    QString guige;       // spec
    QString xinghao;     // barcode
    double danjia = 0;   // cost price
    double shuliang = 0; // stock
    double hyjia = 0;    // member price
    double xsjia = 0;    // non-member price
    double xhjifen = 0;  // points needed as a gift
    QString splx;        // stockGoods or serviceItem
    QString spfl;        // category key
    QString leixing;     // category name
    double jztc = 0;     // base commission
    double jstc = 0;
    double zltc = 0;
    int notzk = 0; // 1 = takes no discount
    int isjf = 0;  // 0 no points, 1 points, 2 as the category says

    bool isService() const { return splx == serviceItem; }
    bool takesNoDiscount() const { return notzk == 1; }
};

// The goods row `row` of a list whose query reads table sp.
GoodsRow goodsRowAt(const grid::RowSet& rows, int row);

} // namespace goods
