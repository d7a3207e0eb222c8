#pragma once

#include "core/Outcome.h"
#include "goods/GoodsRow.h"

#include <QString>
#include <optional>

class QSqlDatabase;
class Tdm;
class Tlog;

namespace kit
{
class IniStore;
}

// The goods editor's rules: what "确定" checks, the row it stores and the
// save itself, apart from the form so they can be driven directly.
namespace goods
{

enum class GoodsEditorMode { Adding = 0, Changing = 1 };

// The "是否积分" choices, stored as their index in sp.isjf.
enum GoodsPoints { NoPoints = 0, Points = 1, PointsAsCategory = 2 };

inline const QString goodsNameRequired = QStringLiteral("商品名称为必填项");
inline const QString goodsCategoryRequired = QStringLiteral("商品类型为必填项");
inline const QString serviceHasNoStock = QStringLiteral("选择服务类型的商品，库存数量将为零");
inline const QString costPercentOutOfRange = QStringLiteral("成本价百分比必须在0到999之间");
inline const QString categoryGone =
    QStringLiteral("所选商品分类已不存在或已有下级分类，请重新选择");
inline const QString goodsGone = QStringLiteral("该商品已不存在，不能修改");
inline constexpr double costPercentLimit = 999;

// The editor's boxes as the operator left them; numbers as typed.
struct GoodsEditorEntry {
    QString mingcheng;
    QString pinyin;
    QString danwei;
    QString guige;
    QString xinghao;
    QString danjia;
    QString xsjia;
    QString hyjia;
    QString shuliang;
    QString xhjifen;
    QString jztc;
    QString jstc;
    QString zltc;
    QString splx; // empty when no type is chosen
    int isjf = PointsAsCategory;
    QString spfl; // category key; empty when none is chosen
    QString leixing;
    bool notzk = false;
    // The text of the percentage box while "该商品销售价格的" is ticked.
    std::optional<QString> costPercent;
};

// The cost as a percentage of the non-member price.
double costFromPercent(double price, double percent);

// The checks of "确定" in their order, the first that fails refusing: the
// name, the category, then every number (an empty box is 0; text that is no
// number is refused naming its box, "请输入正确的非会员价"; too large or a
// negative price, points or commission is refused, a negative stock is not:
// sales leave it below 0). The row has no type
// "计库存商品" when none was chosen, a member price of 0 takes the
// non-member price and a service has no stock. `withCost` false (the
// operator may not see cost prices) leaves the cost box and the percentage
// out: the row's danjia is 0 then and the save keeps the stored cost.
// Captions of the refusals come from [sp] of `settings`.
core::Result<GoodsRow> checkGoodsEntry(const GoodsEditorEntry& entry, const kit::IniStore& settings,
                                       bool withCost);

// A stored goods row as the editor shows it; nothing when it is gone.
// Throws core::SqlError.
std::optional<GoodsRow> loadGoodsRow(const QSqlDatabase& db, int goodsId);

// The number as a box shows it: plain decimals, as few as give the value back.
QString numberText(double value);

// Stores the checked row: added (mode Adding) or written onto the goods
// `goodsId`, whatever row a list shows meanwhile. The category is checked
// to still exist without children and its stored name is kept. A change
// writes only the columns that differ from `loaded`, the row as the editor
// showed it (the stored row when none is given), so an untouched goods row
// stays as it was and a column nobody touched keeps what another program
// wrote meanwhile; a changed stock moves the stored stock by the typed
// value less the loaded one, so sales in between are kept.
// Without the right 查看商品进价 the cost is kept (0 for a new row).
// A figure of `row` that is no number, infinite, 10^12 or more, or negative
// (the stock excepted) is refused as checkGoodsEntry refuses it, whoever
// built the row.
// The row and its log line "新增了商品信息：" or "修改了商品信息：" + name
// go in one transaction. Gives the goods id; a database error rolls both
// back and fails with "保存失败".
core::Result<int> saveGoods(Tdm& dm, const Tlog& op, GoodsEditorMode mode, int goodsId,
                            const GoodsRow& row,
                            const std::optional<GoodsRow>& loaded = std::nullopt);

} // namespace goods
