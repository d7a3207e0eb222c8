/*
 * Shows the goods of a category tree in a grid and runs the commands that change either side. The
 * constructor only builds widgets and connections; the first show event loads the tree, then all
 * goods, then the lines of a multi-pick client. Choosing a tree node reopens the grid with a
 * statement for that node, and the editing slots ask mayEdit before they act. With a client, an
 * activated row goes to it: a single pick closes the dialog, otherwise the lines panel is filled
 * again from the client, which holds the real lines.
 */
#include "goods/forms/Tzp_frm.h"

#include "core/RightsCatalogue.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "core/forms/ShowOutcome.h"
#include "core/forms/TmrqDBTreeView.h"
#include "goods/GoodsList.h"
#include "goods/forms/CategoryCommands.h"
#include "goods/forms/GoodsEditorForms.h"
#include "goods/forms/GoodsEntry.h"
#include "goods/forms/Tzp_add_frm.h"
#include "grid/FormSizing.h"
#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using goods::GoodsListMode;
using goods::PickerCaller;

namespace
{

// Serves as the object name and as the name passed to SetupGrid, alone for the goods grid and as a
// prefix for the lines grid.
const QString formName = QStringLiteral("zp_frm");

void showError(const core::SqlError& error)
{
    kit::messenger().error(error.text());
}

// The login test must come first: currentOperator is only called once somebody has logged in.
// Without a login the cost counts as not shown.
bool operatorShowsCost()
{
    return hasLoggedIn() && goods::showsCost(currentOperator());
}

} // namespace

// No data is read here, so an error from the database can only come up once the form is shown. The
// client is not owned: it must outlive every use the dialog makes of it, up to the closing
// buttons.
Tzp_frm::Tzp_frm(GoodsListMode mode, goods::GoodsPickerClient* client, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_client(client)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("商品设置"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = buildToolbar();
    rightLayout->addWidget(m_toolbar);
    m_goods = new grid::ListGrid(right);
    m_goods->setObjectName(QStringLiteral("goodsGrid"));
    setGoodsColumns();
    rightLayout->addWidget(m_goods, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(buildCategoryPane());
    splitter->addWidget(right);
    // Index 1 is the goods side. It takes the extra width when the form grows, while the tree
    // stays near its 220 pixels.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 800});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 3);
    m_linesPanel = buildLinesPanel();
    layout->addWidget(m_linesPanel, 2);

    m_toolbar->setVisible(m_mode != GoodsListMode::StockView);
    // A single pick closes the dialog at once, so there would be no lines to collect; the panel is
    // for clients that take several goods.
    m_linesPanel->setVisible(m_client && !goods::isSinglePick(m_client->caller()));

    connect(m_goods, &grid::ListGrid::rowActivated, this, &Tzp_frm::goodsActivated);
    // A double-click on an empty list still answers a single-pick caller.
    m_goods->view()->viewport()->installEventFilter(this);
}

Tzp_frm::~Tzp_frm() = default;

QWidget* Tzp_frm::buildToolbar()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("sPanel1"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* add = kit::plainButton(
        panel, {.objectName = QStringLiteral("btnAdd"), .caption = QStringLiteral("新增")});
    QPushButton* edit = kit::plainButton(
        panel, {.objectName = QStringLiteral("btnEdit"), .caption = QStringLiteral("修改")});
    QPushButton* remove = kit::plainButton(
        panel, {.objectName = QStringLiteral("btnDelete"), .caption = QStringLiteral("删除")});
    m_search = new QLineEdit(panel);
    m_search->setObjectName(QStringLiteral("edtSearch"));
    QPushButton* search = kit::plainButton(
        panel, {.objectName = QStringLiteral("btnSearch"), .caption = QStringLiteral("查找")});
    QPushButton* exportButton = kit::plainButton(
        panel, {.objectName = QStringLiteral("btnExport"), .caption = QStringLiteral("导出")});
    QPushButton* import = kit::plainButton(
        panel, {.objectName = QStringLiteral("btnImport"), .caption = QStringLiteral("导入")});
    // A braced list in a range-for needs one element type, and buttons mixed with a line edit have
    // none in common without the casts. The order here is the order from left to right.
    for (QWidget* w :
         {static_cast<QWidget*>(add), static_cast<QWidget*>(edit), static_cast<QWidget*>(remove),
          static_cast<QWidget*>(m_search), static_cast<QWidget*>(search),
          static_cast<QWidget*>(exportButton), static_cast<QWidget*>(import)})
        row->addWidget(w);
    row->addStretch();

    connect(add, &QPushButton::clicked, this, &Tzp_frm::btnAddClick);
    connect(edit, &QPushButton::clicked, this, &Tzp_frm::btnEditClick);
    connect(remove, &QPushButton::clicked, this, &Tzp_frm::btnDeleteClick);
    connect(search, &QPushButton::clicked, this, &Tzp_frm::btnSearchClick);
    connect(m_search, &QLineEdit::returnPressed, this, &Tzp_frm::btnSearchClick);
    connect(exportButton, &QPushButton::clicked, this, &Tzp_frm::btnExportClick);
    connect(import, &QPushButton::clicked, this, &Tzp_frm::btnImportClick);
    return panel;
}

QWidget* Tzp_frm::buildCategoryPane()
{
    auto* pane = new QWidget(this);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    QPushButton* add = kit::plainButton(pane, {.objectName = QStringLiteral("btnAddCategory"),
                                               .caption = QStringLiteral("新增分类")});
    QPushButton* rename = kit::plainButton(pane, {.objectName = QStringLiteral("btnRenameCategory"),
                                                  .caption = QStringLiteral("修改分类")});
    QPushButton* remove = kit::plainButton(pane, {.objectName = QStringLiteral("btnDeleteCategory"),
                                                  .caption = QStringLiteral("删除分类")});
    buttons->addWidget(add);
    buttons->addWidget(rename);
    buttons->addWidget(remove);
    column->addLayout(buttons);

    m_tree = new TmrqDBTreeView(pane);
    m_tree->setObjectName(QStringLiteral("categoryTree"));
    // Without this policy the tree would not emit customContextMenuRequested, and the menu
    // connected below would never appear.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(m_tree, 1);

    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("   新增分类")), &QAction::triggered, this,
            &Tzp_frm::btnAddCategoryClick);
    connect(menu->addAction(QStringLiteral("   修改分类")), &QAction::triggered, this,
            &Tzp_frm::btnRenameCategoryClick);
    connect(menu->addAction(QStringLiteral("   删除分类")), &QAction::triggered, this,
            &Tzp_frm::btnDeleteCategoryClick);
    connect(menu->addAction(QStringLiteral("   刷新分类")), &QAction::triggered, this,
            &Tzp_frm::refreshCategoriesClick);
    // For a scroll area such as this tree, Qt gives the position in viewport coordinates, so it is
    // mapped from the viewport and not from the tree widget, whose frame or header would shift the
    // menu.
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_tree->viewport()->mapToGlobal(at)); });

    connect(add, &QPushButton::clicked, this, &Tzp_frm::btnAddCategoryClick);
    connect(rename, &QPushButton::clicked, this, &Tzp_frm::btnRenameCategoryClick);
    connect(remove, &QPushButton::clicked, this, &Tzp_frm::btnDeleteCategoryClick);
    // Fires for mouse, keyboard and program changes alike, so filling the tree can reach
    // categoryChosen too, also with a null item.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { categoryChosen(current); });
    return pane;
}

QWidget* Tzp_frm::buildLinesPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("linesPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // The grid has no columns yet, because they depend on the caller; showLines sets them.
    m_lines = new grid::ListGrid(panel);
    column->addWidget(m_lines, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto [ok, cancel] =
        kit::confirmAndCancel(panel, {.confirm = QStringLiteral("btnLinesOk"),
                                      .cancel = QStringLiteral("btnLinesCancel")});
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &Tzp_frm::btnLinesOkClick);
    connect(cancel, &QPushButton::clicked, this, &Tzp_frm::btnLinesCancelClick);
    return panel;
}

// Runs once, from the constructor, so the operator's right to see the cost is read when the dialog
// is built and not again while it stays open.
void Tzp_frm::setGoodsColumns()
{
    const kit::IniStore& settings = dm().settings();
    const auto caption = [&](const char* field) {
        return goods::goodsCaption(settings, QString::fromLatin1(field));
    };
    // Without the right 查看商品进价 the cost and the amount at cost are not part of the
    // list at all: not shown, not exported, and not saved as hidden into the
    // layout that operators with the right share.
    const bool cost = operatorShowsCost();
    QList<grid::Column> columns;
    columns << grid::text("mingcheng", caption("mingcheng")).footerLabel(QStringLiteral("合计："))
            << grid::text("danwei", caption("danwei")).count()
            << grid::text("guige", caption("guige")) << grid::text("xinghao", caption("xinghao"));
    if (cost)
        columns << grid::money("danjia", caption("danjia"));
    columns << grid::number("shuliang", caption("shuliang")).sum();
    // The amount is worked out per row from the stock and the cost price: 3 in stock at 12.50
    // gives 37.50. The footer then sums these row amounts.
    if (cost)
        columns << grid::money("jine", caption("jine"))
                       .computed([](const grid::RowSet& rows, int row) {
                           // The stock at cost price.
                           return QVariant(
                               money::round4(rows.number(row, rows.fieldIndex("shuliang")) *
                                             rows.number(row, rows.fieldIndex("danjia"))));
                       })
                       .sum();
    columns << grid::number("xhjifen", caption("xhjifen")) << grid::money("xsjia", caption("xsjia"))
            << grid::money("hyjia", caption("hyjia")) << grid::text("splx", caption("splx"))
            << grid::number("jztc", QStringLiteral("基准提成"))
            << grid::boolean("notzk", QStringLiteral("该商品不允许打折"))
            // Searched by "查找" though not shown.
            << grid::text("pinyin", QStringLiteral("拼音")).hidden()
            << grid::text("leixing", QStringLiteral("分类")).hidden();
    m_goods->setColumns(columns);
}

void Tzp_frm::FormShow()
{
    // Set before loading, not after, so a failed load or another show event during it does not
    // start the whole sequence again.
    m_loaded = true;
    try {
        goods::LoadCategoryTree(m_tree, m_categoryQuery);
    } catch (const core::SqlError& error) {
        showError(error);
    }
    grid::sizeToWorkArea(this);
    // Comes after the tree on purpose: if filling the tree made a node current, the grid may hold
    // just that category, and this puts all goods back. It also runs when the tree could not be
    // loaded.
    openGoods(goods::goodsStatement());
    DM_pas::SetupGrid(m_goods, formName);
    showLines();
}

void Tzp_frm::reloadCategories()
{
    // Opens the grid directly rather than through openGoods, which would swallow the error that
    // callers expect to catch. The category chosen before no longer limits the list afterwards,
    // since the statement covers all goods.
    goods::LoadCategoryTree(m_tree, m_categoryQuery);
    const grid::Statement all = goods::goodsStatement();
    m_goods->open(dm().database(), all.sql, all.binds);
}

void Tzp_frm::showLines()
{
    if (!m_client || goods::isSinglePick(m_client->caller()))
        return;
    const PickerCaller caller = m_client->caller();
    const kit::IniStore& settings = dm().settings();
    const auto caption = [&](const char* field) {
        return goods::goodsCaption(settings, QString::fromLatin1(field));
    };
    QList<grid::Column> columns = {grid::text("mingcheng", caption("mingcheng")),
                                   grid::text("danwei", caption("danwei")),
                                   grid::text("guige", caption("guige")),
                                   grid::money("danjia", QStringLiteral("单价")),
                                   grid::number("shuliang", QStringLiteral("数量")),
                                   grid::number("zhekou", QStringLiteral("折扣")),
                                   grid::money("jine", QStringLiteral("金额"))};
    // The staff columns come in three pairs, a name and a commission each, and only for callers
    // whose lines carry staff.
    if (goods::showsStaff(caller))
        columns << grid::text("zyxm", QStringLiteral("技师姓名"))
                << grid::number("zytc", QStringLiteral("技师提成"))
                << grid::text("zyxm2", QStringLiteral("助理姓名"))
                << grid::number("zytc2", QStringLiteral("助理提成"))
                << grid::text("zyxm3", QStringLiteral("小工姓名"))
                << grid::number("zytc3", QStringLiteral("小工提成"));
    m_lines->setObjectName(goods::linesGridName(caller));
    m_lines->setColumns(columns);
    // Remembers how many lines existed before this visit. With 2 lines at opening and 3 picked
    // since, the client holds 5, and cancelling passes 2 to dropLinesFrom so that the first two
    // stay.
    m_linesAtOpen = fillLines();
    // The caller's grid name is part of the key, so callers whose line grids are named differently
    // do not share one setup.
    DM_pas::SetupGrid(m_lines, formName + goods::linesGridName(caller));
}

// Rebuilds the panel from the client instead of adding to it, so the grid is only a copy and
// cannot drift from the client's lines. Needs a client; both callers test for one first.
int Tzp_frm::fillLines()
{
    const QList<QVariantMap> lines = m_client->lines();
    m_lines->model()->clearRows();
    for (const QVariantMap& line : lines)
        m_lines->model()->appendRow(line);
    return int(lines.size());
}

void Tzp_frm::categoryChosen(QTreeWidgetItem* node)
{
    // Qt reports a null current item when the tree is emptied, for instance during a reload. The
    // goods shown then stay as they are.
    if (!node)
        return;
    openGoods(goods::goodsStatement(goods::CategoryKeyList(m_tree, node)));
}

void Tzp_frm::openGoods(const grid::Statement& statement)
{
    try {
        m_goods->open(dm().database(), statement.sql, statement.binds);
    } catch (const core::SqlError& error) {
        showError(error);
    }
}

// Hiding the toolbar in the stock view leaves the category buttons and the tree's menu reachable,
// so the test has to sit in the slots and not in the visibility of buttons. Maintenance mode
// passes without looking up the right again.
bool Tzp_frm::mayEdit() const
{
    return m_mode == GoodsListMode::Maintenance || hasRight(rights::GoodsSetup);
}

bool Tzp_frm::singlePick() const
{
    return m_client && goods::isSinglePick(m_client->caller());
}

// The function captures the dialog itself, so it may only be called while the dialog lives. An
// SqlError from reloadCategories passes through to whoever calls it.
std::function<void()> Tzp_frm::reloader()
{
    return [this] { reloadCategories(); };
}

void Tzp_frm::btnAddClick()
{
    if (!mayEdit())
        return;
    TmrqDBTreeNode* root = m_tree->rootNode();
    // Goods are added under a category, so at least one must exist; counting the root's direct
    // children is enough to tell.
    if (!root || root->childCount() == 0) {
        kit::messenger().show(QStringLiteral("请先添加分类！"));
        return;
    }
    openEditor(0, 0);
}

void Tzp_frm::btnEditClick()
{
    // A negative row means that no goods row is current. This is tested first, so the right is not
    // looked up when there is nothing to edit.
    if (m_goods->currentSourceRow() < 0 || !mayEdit())
        return;
    openEditor(1, m_goods->currentValue(QStringLiteral("id")).toInt());
}

void Tzp_frm::openEditor(int mode, int goodsId)
{
    const kit::FormOptions options{{goods::forms::modeOption, mode},
                                   {goods::forms::goodsIdOption, goodsId}};
    // Made here rather than through kit::openForm: the list reads what the
    // editor did once it closed.
    std::unique_ptr<QWidget> form = kit::createForm(goods::forms::editorFormId, this, options);
    auto* editor = qobject_cast<Tzp_add_frm*>(form.get());
    if (!editor) {
        // Not wired in this program: the placeholder shows itself.
        kit::openForm(goods::forms::editorFormId, this, options);
        return;
    }
    editor->setProperty("formId", goods::forms::editorFormId);
    editor->setProperty("formOptions", options);
    kit::runModal(*editor);
    // Picks the row to select afterwards. Adding starts with id 0, so a new row stored as 57 gives
    // 57; editing 12 without saving gives 12. An add that was given up but changed the categories
    // leaves 0, and the search below then has no stored row to find.
    const int shownId = editor->savedGoodsId() > 0 ? editor->savedGoodsId() : goodsId;
    try {
        // The editor's category picker may have changed the tree: the list
        // shows it anew only now, so the editor never worked on a reloaded list.
        if (editor->categoriesChanged())
            reloadCategories();
        else if (editor->savedGoodsId() > 0)
            m_goods->refresh();
        else
            return;
    } catch (const core::SqlError& error) {
        showError(error);
        return;
    }
    const int row = m_goods->model()->findViewRow(QStringLiteral("id"), shownId);
    // The goods row can be absent from the list, for example when it was saved into a category
    // other than the one shown. The selection is then left alone.
    if (row >= 0)
        m_goods->setCurrentViewRow(row);
}

void Tzp_frm::btnDeleteClick()
{
    if (m_goods->currentSourceRow() < 0 || !mayEdit())
        return;
    const core::Outcome deleted = goods::deleteGoods(
        dm(), currentOperator(), m_goods->currentValue(QStringLiteral("id")).toInt(),
        m_goods->currentValue(QStringLiteral("mingcheng")).toString());
    // A deletion that did not succeed leaves the list as it was, so the current row is still there
    // after the message.
    if (!deleted) {
        core::showOutcome(deleted);
        return;
    }
    // The row is already deleted by now; an error caught here only concerns reading the list
    // again.
    try {
        m_goods->refresh();
    } catch (const core::SqlError& error) {
        showError(error);
    }
}

void Tzp_frm::btnSearchClick()
{
    DM_pas::FilterAllStringFields(m_goods, m_search->text());
}

void Tzp_frm::btnExportClick()
{
    // The log entry below is for files really written: a closed list, a cancelled dialog or a
    // failed write all end here.
    if (!m_goods->isOpen() || !grid::exportList(*m_goods, this))
        return;
    try {
        systemlog::write(dm(), currentOperator(), systemlog::basicOperation,
                         QStringLiteral("导出商品数据"));
    } catch (const core::SqlError& error) {
        showError(error);
    }
}

void Tzp_frm::btnImportClick()
{
    if (!mayEdit())
        return;
    // The picker gets the reloader so that category changes made inside it can show up in this
    // form's tree.
    const std::optional<goods::CategoryChoice> category =
        goods::pickCategory(this, QStringLiteral("商品分类"), reloader());
    // The empty choice is tested first, because the key and name can only be read from a category
    // that was picked.
    if (!category || !goods::openGoodsImport(this, category->key, category->name))
        return;
    try {
        m_goods->refresh();
        systemlog::write(dm(), currentOperator(), systemlog::basicOperation,
                         QStringLiteral("导入商品数据"));
    } catch (const core::SqlError& error) {
        showError(error);
    }
}

void Tzp_frm::btnAddCategoryClick()
{
    if (mayEdit())
        goods::addCategoryCommand(this, m_tree, goods::CategoryVariant::GoodsList);
}

void Tzp_frm::btnRenameCategoryClick()
{
    if (mayEdit() && goods::renameCategoryCommand(this, m_tree, goods::CategoryVariant::GoodsList))
        m_goods->refresh();
}

void Tzp_frm::btnDeleteCategoryClick()
{
    if (mayEdit())
        goods::deleteCategoryCommand(m_tree);
}

void Tzp_frm::refreshCategoriesClick()
{
    // A Qt slot must not let exceptions escape into the event loop, so the error that
    // reloadCategories throws is shown here.
    try {
        reloadCategories();
    } catch (const core::SqlError& error) {
        showError(error);
    }
}

// The index counts rows of the underlying row set, not shown rows, so it stays right when the grid
// is sorted or filtered. In a list opened without a client, activating a row does nothing.
void Tzp_frm::goodsActivated(int sourceRow)
{
    if (!m_client || sourceRow < 0)
        return;
    const goods::GoodsRow row = goods::goodsRowAt(m_goods->model()->rows(), sourceRow);
    const PickerCaller caller = m_client->caller();
    // Asks only for a gift exchange of goods that are not a service and have less than 1 in stock:
    // 0.5 asks, 1 does not. Any answer but yes stops here, before the client hears of the row.
    if (caller == PickerCaller::GiftExchange && !row.isService() &&
        money::compare(row.shuliang, 1) < 0 &&
        kit::messenger().ask(QStringLiteral("库存数量不足，是否继续"), QStringLiteral("提示"),
                             kit::Buttons::YesNo, kit::Severity::Question) != kit::Answer::Yes)
        return;
    // The client must have the row before accept closes the dialog, so that the caller finds the
    // pick in place when the dialog returns.
    m_client->goodsPicked(row);
    if (goods::isSinglePick(caller)) {
        accept();
        return;
    }
    // The returned count is ignored on purpose: m_linesAtOpen must keep the number from the
    // opening, or cancelling would keep lines picked since.
    fillLines();
}

void Tzp_frm::btnLinesOkClick()
{
    // Nothing is handed over here, as each pick already went to the client when its row was
    // activated.
    accept();
}

void Tzp_frm::btnLinesCancelClick()
{
    // The front desk stores each line at once; the sale forms hold theirs
    // until they are saved, so only theirs are taken back.
    if (m_client && m_client->caller() != PickerCaller::FrontDesk)
        m_client->dropLinesFrom(m_linesAtOpen);
    reject();
}

void Tzp_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the form appears, but loading, sizing and the count of lines
    // at opening belong to the first one only.
    if (!m_loaded)
        FormShow();
}

bool Tzp_frm::eventFilter(QObject* watched, QEvent* event)
{
    // With no rows there is nothing to activate, so this is the only way a double-click can answer
    // a single pick; reject tells the caller that nothing was chosen. As soon as one row is shown,
    // the event passes on to the grid as usual.
    if (event->type() == QEvent::MouseButtonDblClick && singlePick() &&
        m_goods->model()->rowCount() == 0) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
