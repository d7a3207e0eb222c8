/*
 * Wires a table view, a header with filter editors, a footer and an outside scroll bar around one
 * list model, and remembers the last query so that it can run again. Sort changes and filter texts
 * go from the header to the model, which orders and narrows the rows that the view then shows.
 * Columns are declared first, because layouts, widths and footers all work by the declared column
 * index. Rows are counted in two ways, as shown (view rows) and as loaded (source rows), and the
 * model translates between them.
 */
#include "grid/ListGrid.h"

#include "grid/FilterHeader.h"
#include "grid/FindDialog.h"
#include "grid/FooterBar.h"
#include "kit/IniStore.h"
#include "kit/Messenger.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QSqlDatabase>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace grid
{

ListGrid::ListGrid(QWidget* parent) : QWidget(parent)
{
    m_model = new ListModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_header = new FilterHeader(m_view);
    m_view->setHorizontalHeader(m_header);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own bar stays hidden but still holds the real range and value; m_scroll mirrors
    // it below the footer.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_header->setSortIndicatorShown(true);
    // Section -1 means no marker. It is set before the header is connected to the model, so it
    // starts no sort.
    m_header->setSortIndicator(-1, Qt::AscendingOrder);

    m_footer = new FooterBar(m_view, m_model, this);
    m_footer->hide();
    // The view's own scroll bar would sit between the rows and the footer.
    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_scroll);

    // The two bars drive each other. The exchange ends by itself, because a QScrollBar emits
    // valueChanged only when its value really changes.
    QScrollBar* inner = m_view->horizontalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, &ListGrid::syncScrollBar);
    connect(inner, &QScrollBar::valueChanged, m_scroll, &QScrollBar::setValue);
    connect(inner, &QScrollBar::valueChanged, m_header, &FilterHeader::adjustEditors);
    connect(m_scroll, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    connect(m_header, &QHeaderView::sortIndicatorChanged, this,
            [this](int logical, Qt::SortOrder order) { m_model->sort(logical, order); });
    connect(m_header, &FilterHeader::criterionEdited, m_model, &ListModel::setCriterion);
    // The view reports the row as shown. After a sort, view row 0 may be source row 12, and
    // receivers then get 12.
    connect(m_view, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowActivated(m_model->sourceRow(index.row()));
    });

    m_menu = new QMenu(this);
    m_saveLayout = m_menu->addAction(QStringLiteral("保存布局"));
    m_saveLayout->setObjectName(QStringLiteral("saveLayout"));
    connect(m_saveLayout, &QAction::triggered, this, [this] { saveLayout(); });
    m_showFilter = m_menu->addAction(QStringLiteral("显示过滤栏"));
    m_showFilter->setObjectName(QStringLiteral("showFilter"));
    connect(m_showFilter, &QAction::triggered, this, &ListGrid::showFilterRow);
    m_cancelFilter = m_menu->addAction(QStringLiteral("取消过滤栏"));
    m_cancelFilter->setObjectName(QStringLiteral("cancelFilter"));
    connect(m_cancelFilter, &QAction::triggered, this, &ListGrid::cancelFilters);
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport; mapping from the view would ignore the height of the header.
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_view->viewport()->mapToGlobal(at)); });

    auto* find = new QShortcut(QKeySequence::Find, this);
    // Ctrl+F reaches the grid that holds the focus. With a window-wide context, two grids in one
    // window would make the shortcut ambiguous.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, &ListGrid::showFindDialog);
}

ListGrid::~ListGrid() = default;

// The model gets the columns first, because the header has no sections to size or hide until then.
// One column with a footer is enough to show the footer bar.
void ListGrid::setColumns(const QList<Column>& columns)
{
    m_model->setColumns(columns);
    QStringList fields;
    bool footers = false;
    // Holds one width per declared column, for use while the column is hidden. currentLayout() and
    // applyLayout() index it without a check, so its size must match the model's columns.
    m_hiddenWidths.assign(size_t(columns.size()), 100);
    for (int c = 0; c < columns.size(); ++c) {
        fields << columns[c].field;
        footers = footers || columns[c].footer != Footer::None;
        m_view->setColumnWidth(c, columns[c].width);
        m_view->setColumnHidden(c, !columns[c].visible);
        m_hiddenWidths[size_t(c)] = columns[c].width;
    }
    m_header->setEditors(fields);
    m_footer->setVisible(footers);
}

// The statement is stored before it runs, so refresh() can try it again even after load() has
// thrown. On success the first row becomes current; an empty result leaves no current row.
void ListGrid::open(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    m_connection = db.connectionName();
    m_sql = sql;
    m_binds = binds;
    m_model->load(db, sql, binds);
    setCurrentViewRow(0);
}

// Does nothing for a list that never had a query. An SQL error from open() passes on to the
// caller.
void ListGrid::refresh()
{
    if (m_sql.isEmpty())
        return;
    // Key and column are read before open(), which moves the current cell to the first row.
    // Without a current cell the column is -1, which qMax turns into 0.
    const QVariant key = currentValue(m_keyField);
    const int column = qMax(0, m_view->currentIndex().column());
    open(QSqlDatabase::database(m_connection, false), m_sql, m_binds);
    const int row = m_model->findViewRow(m_keyField, key);
    // setCurrentViewRow() picks the first shown column, so the earlier column is put back in a
    // second step.
    setCurrentViewRow(row < 0 ? 0 : row);
    if (m_view->currentIndex().isValid())
        m_view->setCurrentIndex(m_model->index(m_view->currentIndex().row(), column));
}

// The SQL, binds and connection name stay, so a later refresh() loads the list again.
void ListGrid::close()
{
    m_model->close();
}

int ListGrid::currentSourceRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_model->sourceRow(current.row()) : -1;
}

QVariant ListGrid::currentValue(const QString& field) const
{
    const int row = currentSourceRow();
    return row < 0 ? QVariant() : m_model->rows().value(row, field);
}

// A row outside the shown ones is ignored and the current cell stays, so callers may pass 0 for an
// empty list. The column is the leftmost shown one, since logical column 0 may be hidden or moved.
void ListGrid::setCurrentViewRow(int viewRow)
{
    if (viewRow < 0 || viewRow >= m_model->rowCount())
        return;
    int column = 0;
    const QList<int> shown = visibleColumnsInOrder();
    if (!shown.isEmpty())
        column = shown.first();
    m_view->setCurrentIndex(m_model->index(viewRow, column));
}

// Ignores case and gives the first match, or -1 for an unknown field.
int ListGrid::columnOf(const QString& field) const
{
    const QList<Column>& declared = m_model->columns();
    for (int c = 0; c < declared.size(); ++c)
        if (declared[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Walks the header from left to right. If the third declared column was dragged to the front of
// three, the result is 2, 0, 1.
QList<int> ListGrid::columnsInOrder() const
{
    QList<int> order;
    for (int visual = 0; visual < m_header->count(); ++visual)
        order << m_header->logicalIndex(visual);
    return order;
}

QList<int> ListGrid::visibleColumnsInOrder() const
{
    QList<int> order;
    for (int logical : columnsInOrder())
        if (!m_header->isSectionHidden(logical))
            order << logical;
    return order;
}

// Entries follow the declared order, and the place on screen is kept in position. The sort is 1
// for ascending and 2 for descending, and is set on the sorted column alone.
GridLayout ListGrid::currentLayout() const
{
    GridLayout layout;
    layout.rowHeight = m_view->verticalHeader()->defaultSectionSize();
    const QList<Column>& declared = m_model->columns();
    for (int c = 0; c < declared.size(); ++c) {
        ColumnLayout column;
        column.field = declared[c].field;
        column.position = m_header->visualIndex(c);
        column.visible = !m_header->isSectionHidden(c);
        // The header reports size 0 for a hidden section, so its width comes from m_hiddenWidths.
        column.width = column.visible ? m_header->sectionSize(c) : m_hiddenWidths[size_t(c)];
        if (m_model->sortColumn() == c)
            column.sort = m_model->sortOrder() == Qt::AscendingOrder ? 1 : 2;
        layout.columns << column;
    }
    return layout;
}

// Collects a wanted position for each column, sorts by it and then moves the sections. With
// columns A, B, C and a layout that puts A at 2 and C at 0 but lacks B, the keys are A 2, B 1, C
// 0, and the order becomes C, B, A.
void ListGrid::applyLayout(const GridLayout& layout)
{
    const int columns = m_model->columnCount();
    // A column the layout does not know keeps its design place.
    std::vector<std::pair<int, int>> keys; // (position, logical)
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    for (int c = 0; c < columns; ++c) {
        int position = c;
        // Saved fields that are no longer declared match no column and drop out. If a field is
        // saved twice, the later entry wins.
        for (const ColumnLayout& saved : layout.columns) {
            if (columnOf(saved.field) != c)
                continue;
            position = saved.position;
            // A saved width of 0 or less becomes 1, so a column marked visible keeps some width.
            m_hiddenWidths[size_t(c)] = qMax(1, saved.width);
            m_view->setColumnHidden(c, !saved.visible);
            if (saved.visible)
                m_view->setColumnWidth(c, qMax(1, saved.width));
            if (saved.sort == 1 || saved.sort == 2) {
                sortColumn = c;
                sortOrder = saved.sort == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
            }
        }
        keys.emplace_back(position, c);
    }
    // Two columns can want the same position, for example a saved one and one that the layout does
    // not know. The stable sort then keeps their declared order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Places are filled from the left, so a move shifts only sections that are not yet placed.
    // From A, B, C to C, B, A the steps are C, A, B and then C, B, A.
    for (int visual = 0; visual < int(keys.size()); ++visual)
        m_header->moveSection(m_header->visualIndex(keys[size_t(visual)].second), visual);
    // A height in pixels wins over a number of lines. With a 15 px font and two lines the row is
    // 15 * 2 + 6 = 36 px high.
    if (layout.rowHeight > 0)
        m_view->verticalHeader()->setDefaultSectionSize(layout.rowHeight);
    else
        m_view->verticalHeader()->setDefaultSectionSize(
            m_view->fontMetrics().height() * qMax(1, layout.rowLines) + 6);
    // A saved sort marker sorts the rows too, or the marker would lie.
    m_header->setSortIndicator(sortColumn, sortOrder);
    // The marker's signal normally has sorted the model already; this sorts only if the model
    // still differs. Without a saved sort the column is -1, which restores the loaded order.
    if (m_model->sortColumn() != sortColumn || m_model->sortOrder() != sortOrder)
        m_model->sort(sortColumn, sortOrder);
}

namespace
{
// A fitted column never grows past this for its rows alone (a long remark
// would push every other column off the window); its title still fits.
constexpr int kWidestFittedContent = 400;

// The widest text a date column of `kind` shows, or empty for other kinds.
QString widestDate(Kind kind)
{
    // These texts are only measured, never parsed, so the hour 28 does not have to exist.
    if (kind == Kind::Date)
        return QStringLiteral("2028-12-28");
    if (kind == Kind::DateTime)
        return QStringLiteral("2028-12-28 28:58:58");
    return {};
}
} // namespace

// The larger of the title's size hint and, for date kinds, the widest date.
int ListGrid::narrowestWidth(int logical) const
{
    int width = m_header->sectionSizeHint(logical);
    const QString date = widestDate(m_model->columns()[logical].kind);
    if (!date.isEmpty()) {
        // The cell's own margins, as the item delegate lays text out.
        const int margin = m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        // With a date 70 px wide and a margin of 3 this gives 70 + 6 + 4 = 80 px.
        width = qMax(width, m_view->fontMetrics().horizontalAdvance(date) + 2 * margin + 4);
    }
    return width;
}

// Uses the row height at the time of the call. A 24 px header, 5 rows of 21 px and a 1 px frame
// give 24 + 105 + 2 = 131 px.
void ListGrid::setMinimumVisibleRows(int rows)
{
    m_view->setMinimumHeight(m_header->sizeHint().height() +
                             rows * m_view->verticalHeader()->defaultSectionSize() +
                             2 * m_view->frameWidth());
}

void ListGrid::fitColumnsToContents()
{
    const QAbstractItemView* view = m_view; // the row hint is public there
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_header->isSectionHidden(c))
            continue;
        // The cap applies to the rows alone: content of 650 px counts as 400, but a title that
        // needs 420 still gets 420.
        const int content = qMin(view->sizeHintForColumn(c), kWidestFittedContent);
        m_view->setColumnWidth(c, qMax(content, narrowestWidth(c)));
    }
}

// Without a section name nothing is written and the failure message shows. A file that does not
// exist yet is no obstacle.
bool ListGrid::saveLayout()
{
    const QString path = layoutFilePath();
    // An unreadable file would be replaced by this one section and lose the others.
    const QFileInfo file(path);
    bool saved = false;
    if (!m_section.isEmpty() && (!file.exists() || file.isReadable())) {
        kit::IniStore store(path);
        saved = writeLayout(store, m_section, currentLayout());
    }
    if (saved)
        kit::messenger().show(QStringLiteral("列状态保存成功!"));
    else
        kit::messenger().warn(QStringLiteral("列状态保存失败!"));
    return saved;
}

void ListGrid::setShortFilterCaptions(bool shortCaptions)
{
    m_showFilter->setText(shortCaptions ? QStringLiteral("显示过滤")
                                        : QStringLiteral("显示过滤栏"));
    m_cancelFilter->setText(shortCaptions ? QStringLiteral("取消过滤")
                                          : QStringLiteral("取消过滤栏"));
}

// Replaces whatever set an earlier setMenuItems() call chose.
void ListGrid::setFilterMenuVisible(bool visible)
{
    setMenuItems(visible ? allMenuItems : MenuItems(MenuItem::SaveLayout));
}

// Items are hidden, not removed, so m_showFilter remains the anchor for addMenuAction() and a
// list's own items are untouched.
void ListGrid::setMenuItems(MenuItems shown)
{
    m_menuItems = shown;
    m_saveLayout->setVisible(shown.testFlag(MenuItem::SaveLayout));
    m_showFilter->setVisible(shown.testFlag(MenuItem::ShowFilter));
    m_cancelFilter->setVisible(shown.testFlag(MenuItem::CancelFilter));
}

QStringList ListGrid::menuCaptions() const
{
    QStringList captions;
    for (const QAction* action : m_menu->actions())
        if (action->isVisible() && !action->isSeparator())
            captions << action->text();
    return captions;
}

void ListGrid::showFilterRow()
{
    m_header->setFilterVisible(true);
}

// The editors are emptied along with the model's criteria, so that no text is left standing for a
// filter that is off. The current row is not kept; the first row becomes current.
void ListGrid::cancelFilters()
{
    m_header->clearEditors();
    m_header->setFilterVisible(false);
    m_model->clearFilters();
    setCurrentViewRow(0);
}

bool ListGrid::filterRowVisible() const
{
    return m_header->filterVisible();
}

QLineEdit* ListGrid::filterEditor(const QString& field) const
{
    return m_header->editor(columnOf(field));
}

double ListGrid::footerValue(const QString& field) const
{
    return m_model->footerValue(columnOf(field));
}

QString ListGrid::footerText(const QString& field) const
{
    return m_model->footerText(columnOf(field));
}

// Each action goes directly before the filter items, so several calls keep their order. The menu
// is the parent and deletes the action.
QAction* ListGrid::addMenuAction(const QString& caption)
{
    auto* action = new QAction(caption, m_menu);
    m_menu->insertAction(m_showFilter, action);
    return action;
}

// Created on first use and then reused; the grid is its parent and deletes it.
FindDialog* ListGrid::findDialog()
{
    if (!m_find)
        m_find = new FindDialog(this);
    return m_find;
}

// raise() brings a dialog that is already open to the front.
void ListGrid::showFindDialog()
{
    findDialog()->show();
    findDialog()->raise();
}

// The range is copied before the value, because setValue() clamps to the bar's current range. A
// maximum of 0 means that all shown columns fit, and the bar hides.
void ListGrid::syncScrollBar()
{
    const QScrollBar* inner = m_view->horizontalScrollBar();
    m_scroll->setRange(inner->minimum(), inner->maximum());
    m_scroll->setPageStep(inner->pageStep());
    m_scroll->setSingleStep(inner->singleStep());
    m_scroll->setValue(inner->value());
    m_scroll->setVisible(inner->maximum() > 0);
}

} // namespace grid
