#pragma once

#include "goods/GoodsPicker.h"
#include "grid/rules/LookupQuery.h"

#include <QDialog>
#include <QSqlQuery>
#include <functional>

class QLineEdit;
class QTreeWidgetItem;
class QWidget;
class TmrqDBTreeView;

namespace grid
{
class ListGrid;
}

namespace goods
{
enum class GoodsListMode {
    Maintenance, // "商品设置": opened after the right 商品设置
    StockView,   // "库存": no right test, no toolbar
    Picker,      // opened by a form that picks goods
};
}

// The goods list "商品设置": the category tree beside the goods of the chosen
// category, with the commands to keep goods and categories. Opened by a form
// that picks goods, a double-click hands the goods row to that form.
class Tzp_frm : public QDialog
{
    Q_OBJECT
public:
    Tzp_frm(goods::GoodsListMode mode, goods::GoodsPickerClient* client = nullptr,
            QWidget* parent = nullptr);
    ~Tzp_frm() override;

    TmrqDBTreeView* tree() const { return m_tree; }
    grid::ListGrid* goodsGrid() const { return m_goods; }
    grid::ListGrid* linesGrid() const { return m_lines; }

    // Loads the tree and the goods, sizes the form and shows the lines panel
    // (done when first shown).
    void FormShow();
    // The category tree and all goods again (after the categories changed
    // elsewhere). Throws core::SqlError.
    void reloadCategories();

public Q_SLOTS:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnSearchClick();
    void btnExportClick();
    void btnImportClick();
    void btnAddCategoryClick();
    void btnRenameCategoryClick();
    void btnDeleteCategoryClick();
    void refreshCategoriesClick();
    void goodsActivated(int sourceRow);
    void btnLinesOkClick();
    void btnLinesCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildCategoryPane();
    QWidget* buildLinesPanel();
    void setGoodsColumns();
    void categoryChosen(QTreeWidgetItem* node);
    void openGoods(const grid::Statement& statement);
    void showLines();
    // The goods editor (mode 0 adds, 1 changes goodsId); afterwards the list
    // shows the stored goods row.
    void openEditor(int mode, int goodsId);
    // The client's lines into the lines panel; their number.
    int fillLines();
    // Goods and category changes need the right 商品设置 where the list was opened
    // without that test (stock view, picker).
    bool mayEdit() const;
    bool singlePick() const;
    std::function<void()> reloader();

    goods::GoodsListMode m_mode;
    goods::GoodsPickerClient* m_client;
    TmrqDBTreeView* m_tree = nullptr;
    QSqlQuery m_categoryQuery;
    grid::ListGrid* m_goods = nullptr;
    grid::ListGrid* m_lines = nullptr;
    QWidget* m_toolbar = nullptr;
    QWidget* m_linesPanel = nullptr;
    QLineEdit* m_search = nullptr;
    int m_linesAtOpen = 0;
    bool m_loaded = false;
};
