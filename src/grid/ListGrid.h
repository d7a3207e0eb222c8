#pragma once

// The list-grid kit: every list of the program is a ListGrid over one query.
// A list form declares its query and its columns and calls the kit; the grid
// then has the program's whole list behaviour: the look and the saved column
// layout (data/config.ini, one section per grid), "保存布局", the local sort
// with its marker, movable and resizable columns, the filter row, the
// full-text filter, the footer row (text, count, sum) over the rows shown,
// refresh keeping the current row, a find dialog (Ctrl+F), "导出" and the
// printing of the list through a report template.
//
//   #include "grid/ListExport.h"
//   #include "grid/ListGrid.h"
//   #include "grid/ListPrinting.h"
//   #include "grid/SetupGrid.h"
//
//   auto* grid = new grid::ListGrid(this);
//   grid->setObjectName("DBGridEh1");
//   grid->setColumns({
//       grid::text("czhymc", "会员姓名").footerLabel("合计"),
//       grid::text("hycardno", "会员卡号"),
//       grid::date("buyriqi", "购买日期"),
//       grid::money("jine", "金额").sum(),
//       grid::integer("jifen", "积分"),
//   });
//   grid->open(dm().database(), sql, binds);   // all rows; throws core::SqlError
//   DM_pas::SetupGrid(grid, "xs_ck_frm");       // look + saved layout
//   connect(grid->addMenuAction("删除"), &QAction::triggered, this, &Txs_ck_frm::deleteSale);
//   grid->setMenuItems(grid::MenuItem::SaveLayout);  // a list without the filter items
//   connect(btnExport, &QPushButton::clicked, this, [=] { grid::exportList(*grid, this); });
//   const grid::ListReport printout{"report\\3_会员消费查看.fr3", "3_会员消费查看"};
//   connect(btnPrint, &QPushButton::clicked, this, [=] { grid::printList(*grid, printout, this);
//   }); connect(btnDesign, &QPushButton::clicked, this, [=] { grid::designList(*grid, printout,
//   this); });
//   ...after a deletion: grid->refresh();       // same SQL, same current row
//   DM_pas::FilterAllStringFields(grid, sEdit2->text());   // a full-text box
//
// Columns: grid/Column.h (kinds, footers, calculated columns). A row colour
// of its own: grid->model()->setRowStyle(...). Rows without a query (a sale's
// lines): model()->clearRows() and appendRow(). Look-up forms of the records
// subsystem derive from grid::LookupForm (grid/LookupForm.h), which adds the
// date range, sEdit2 and "查找".

#include "grid/GridLayout.h"
#include "grid/ListModel.h"
#include "grid/rules/Column.h"

#include <QFlags>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QScrollBar;
class QSqlDatabase;
class QTableView;

namespace grid
{

class FilterHeader;
class FindDialog;
class FooterBar;

// The shared items of a grid's pop-up menu. Every grid holds all of them
// unless it declares its own set; a list's own items (addMenuAction) sit
// between "保存布局" and the filter items either way.
enum class MenuItem {
    SaveLayout = 0x1,   // "保存布局"
    ShowFilter = 0x2,   // "显示过滤栏" (or "显示过滤")
    CancelFilter = 0x4, // "取消过滤栏" (or "取消过滤")
};
Q_DECLARE_FLAGS(MenuItems, MenuItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(MenuItems)
inline constexpr MenuItems allMenuItems{MenuItem::SaveLayout, MenuItem::ShowFilter,
                                        MenuItem::CancelFilter};

class ListGrid : public QWidget
{
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);
    ~ListGrid() override;

    // The columns in their design order, with design widths and visibility.
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_model->columns(); }

    // Runs the query and loads all its rows. An SQL error throws
    // core::SqlError and leaves the list closed (empty).
    void open(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});
    // Runs the current SQL again and goes back to the current row (found by
    // its key field) when it still exists, else to the first row.
    void refresh();
    // The field that identifies a row for refresh(); "id" unless set.
    void setKeyField(const QString& field) { m_keyField = field; }
    void close();
    bool isOpen() const { return m_model->isOpen(); }
    QString sql() const { return m_sql; }

    ListModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }

    // The current row as an index into model()->rows(), or -1.
    int currentSourceRow() const;
    QVariant currentValue(const QString& field) const;
    void setCurrentViewRow(int viewRow);

    // Layout. The section is set by DM_pas::SetupGrid and used by "保存布局".
    void setLayoutSection(const QString& section) { m_section = section; }
    QString layoutSection() const { return m_section; }
    GridLayout currentLayout() const;
    void applyLayout(const GridLayout& layout);
    // The default widths: every shown column fits its title, its widest
    // date and its rows (those up to 400 px).
    void fitColumnsToContents();
    // "保存布局": writes the layout and shows "列状态保存成功!" or "列状态保存失败!".
    bool saveLayout();

    // The view never shrinks below `rows` rows under its titles, so a form's
    // layout cannot squeeze a list to a row or two.
    void setMinimumVisibleRows(int rows);

    // Logical columns in the current visual order, with or without the hidden ones.
    QList<int> columnsInOrder() const;
    QList<int> visibleColumnsInOrder() const;

    // The filter row. Some lists caption its menu items "显示过滤"/"取消过滤".
    void setShortFilterCaptions(bool shortCaptions);
    // Lists without a filter row keep only "保存布局" and their own items:
    // the same as setMenuItems(MenuItem::SaveLayout).
    void setFilterMenuVisible(bool visible);
    void showFilterRow();
    // "取消过滤栏": every filter off (the full-text one too), the row hidden.
    void cancelFilters();
    bool filterRowVisible() const;
    QLineEdit* filterEditor(const QString& field) const;

    // Footer values over the shown rows (hidden columns too).
    double footerValue(const QString& field) const;
    QString footerText(const QString& field) const;

    // The pop-up menu: "保存布局", the list's own items, then the filter items.
    // A grid declares which shared items it shows (all by default):
    //   grid->setMenuItems(grid::MenuItem::SaveLayout);   // "保存布局" only
    //   grid->setMenuItems({});                           // only its own items
    void setMenuItems(MenuItems shown);
    MenuItems menuItems() const { return m_menuItems; }
    QMenu* popupMenu() const { return m_menu; }
    QAction* addMenuAction(const QString& caption);
    // The captions the menu shows now, in order (what a right-click offers).
    QStringList menuCaptions() const;

    void showFindDialog();
    FindDialog* findDialog();

signals:
    // Enter or a double-click on a row; the row is an index into model()->rows().
    void rowActivated(int sourceRow);

private:
    int columnOf(const QString& field) const;
    int narrowestWidth(int logical) const;
    void syncScrollBar();

    ListModel* m_model;
    QTableView* m_view;
    FilterHeader* m_header;
    FooterBar* m_footer;
    QScrollBar* m_scroll;
    QMenu* m_menu;
    MenuItems m_menuItems = allMenuItems;
    QAction* m_saveLayout;
    QAction* m_showFilter;
    QAction* m_cancelFilter;
    FindDialog* m_find = nullptr;
    QString m_section;
    QString m_keyField = QStringLiteral("id");
    QString m_connection;
    QString m_sql;
    QVariantList m_binds;
    std::vector<int> m_hiddenWidths;
};

} // namespace grid
