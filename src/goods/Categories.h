#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QVariant>
#include <optional>

class Tdm;
class Tlog;

// The goods categories of table spfl: one tree whose root ("全部分类") is no
// row. Goods hang only on categories without children, and a category with
// children or goods cannot be deleted.
namespace goods
{

// The goods list keeps every field of a category and logs its changes; the
// category picker keeps the name only and logs nothing.
enum class CategoryVariant { GoodsList, Picker };

inline const QString categoryRootText = QStringLiteral("全部分类");

// The category dialog's boxes as the operator left them.
struct CategoryInput {
    QString name;            // as typed
    QString discount;        // 该类商品折扣
    QString pointsStandard;  // 积分标准: money per point
    int rule = -1;           // 积分规则: 0, 1, 2, or -1 when none is chosen
    bool earnsPoints = true; // 是否参与积分
};

inline const QString badCategoryDiscount = QStringLiteral("该类商品折扣填写不正确！");
inline const QString badPointsStandard = QStringLiteral("积分金额标准填写不正确！");

// The dialog's number boxes as the goods list stores them: the discount a
// plain number of at least 0 (empty: 0, no discount), the points standard a
// plain number of at least 0. Each gives its refusal, empty when it holds.
QString discountRefusal(const QString& text);
QString pointsStandardRefusal(const QString& text);

// A category row as stored.
struct CategoryRow {
    QString keyid;
    QString parentid;
    QString CataName;
    QVariant zk;
    QVariant isjf;
    QVariant jifenbiaozhun;
    QVariant jifenguize;
};

// The category a command changed. A command that just does nothing is
// refused with an empty message.
struct CategoryChange {
    QString key;  // the category's key
    QString name; // the name as stored
};
using CategoryResult = core::Result<CategoryChange>;

// Every category, parents before their children and siblings in the order
// they were added: by the number in the parent key (none = 0), then by the
// number in the own key.
QString categoryTreeSql();

std::optional<CategoryRow> findCategory(Tdm& dm, const QString& key);
bool categoryHasGoods(Tdm& dm, const QString& key);
bool categoryHasChildren(Tdm& dm, const QString& key);

// Whether a category may be added under `parentKey` (empty = the root):
// refused with "不能在叶子节点添加分类" when goods hang on that category.
core::Outcome checkAddUnder(Tdm& dm, const QString& parentKey);

// Adds a category under `parentKey` with a new key "S" + number from tceshi,
// never used before. The goods list stores the trimmed name, the discount
// and, in points mode 1, the points standard and rule (mode 0: standard 0,
// rule 1), and logs "新增了商品分类："; the picker stores the name only. A
// discount or stored standard the dialog refuses is refused alike. A database error stores nothing
// and fails with "添加失败".
CategoryResult addCategory(Tdm& dm, const Tlog& op, const QString& parentKey,
                           const CategoryInput& input, CategoryVariant variant, int pointsMode);

// Renames a category (the name as typed) and copies the name into sp.leixing
// of its goods, in one transaction. The goods list also stores the discount,
// the points standard, the rule and the points flag and logs "修改了商品分类：",
// refusing the numbers as addCategory does.
// Refused with an empty message when the category does not exist; a
// database error changes nothing and fails with "修改失败".
CategoryResult renameCategory(Tdm& dm, const Tlog& op, const QString& key,
                              const CategoryInput& input, CategoryVariant variant);

// Deletes a category after the delete check, refusing the root (empty key), a
// category with children and one that holds goods, each with its message.
// Refused with an empty message when the row does not exist; a database
// error fails with "删除失败".
core::Outcome deleteCategory(Tdm& dm, const Tlog& op, const QString& key);

// The discount a sale line takes from its category: spfl.zk, where empty or 0
// means none (1).
double categoryDiscount(Tdm& dm, const QString& key);

} // namespace goods
