#pragma once

#include "goods/GoodsPicker.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// How other forms open the goods forms. Each creates its form, shows it
// through the modal runner and frees it.
namespace goods
{

// "商品设置": the goods list for keeping goods and categories (its right of
// the same name).
void openGoodsList(QWidget* parent);
// "库存": the same list without its toolbar, for any operator.
void openStockView(QWidget* parent);

// The goods list as the picker of `client`. True when the list closed with
// OK (single pick: a row was handed over; lines: "确定").
bool openGoodsPicker(QWidget* parent, GoodsPickerClient& client);
// For the single-pick callers: the row picked, or nothing when the list was
// closed without a pick.
std::optional<GoodsRow> pickGoods(QWidget* parent, PickerCaller caller);

struct CategoryChoice {
    QString key;
    QString name;
};
// The category picker: a category without children, or nothing. When its
// commands changed the tree, `treeChanged` runs as it closes.
std::optional<CategoryChoice> pickCategory(QWidget* parent,
                                           const QString& caption = QStringLiteral("商品分类"),
                                           std::function<void()> treeChanged = {});

// The goods import into one category; true when goods were imported.
bool openGoodsImport(QWidget* parent, const QString& categoryKey, const QString& categoryName);

} // namespace goods
