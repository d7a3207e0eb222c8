/*
 * Turns the loaded rows into the rows a view shows, in two steps of indexes. m_order lists all
 * source rows in sort order, and m_view is the part of it that passes the filters; the rows
 * themselves stay where they are in m_rows. Apart from setColumns(), each change of rows, sort or
 * filters runs through update(), which rebuilds these lists and the footers and then emits
 * rowsChanged. The Qt model methods read through m_view, so a view row means something only until
 * the next update.
 */
#include "grid/ListModel.h"

#include "core/SqlError.h"
#include "kit/Money.h"

#include <numeric>
#include <optional>

namespace grid
{

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Uses a full reset, since the sections themselves change. Sort and criteria are dropped because
// they are kept by column number and would land on other columns.
void ListModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_rows.setColumns(columns);
    m_open = false;
    m_sortColumn = -1;
    m_criteria.clear();
    m_fullText.clear();
    m_order.clear();
    m_view.clear();
    endResetModel();
    computeFooters();
    emit rowsChanged();
}

// The order of steps matters: the view is told the rows are gone before `change` touches them, so
// it cannot ask for an index that no longer fits. `change` must not throw, or the rows would stay
// withdrawn and the footers old. With three rows, m_order starts as 0, 1, 2; a sort may make it 2,
// 0, 1, and a filter that rejects row 0 leaves m_view as 2, 1.
void ListModel::update(const std::function<void()>& change, bool reorder)
{
    // Rows go out and come back in instead of a model reset, which would
    // also reset the header: the operator's column order and widths stay.
    if (!m_view.empty()) {
        beginRemoveRows({}, 0, int(m_view.size()) - 1);
        m_view.clear();
        endRemoveRows();
    }
    change();
    // Filter changes skip this, as the set of rows and their order stay valid. Starting again from
    // 0, 1, 2 is what brings back the loaded order when no sort column is set.
    if (reorder) {
        m_order.resize(size_t(m_rows.rowCount()));
        std::iota(m_order.begin(), m_order.end(), 0);
        if (m_sortColumn >= 0)
            m_rows.sort(m_order, m_sortColumn, m_sortOrder);
    }
    std::vector<int> next = filtered(m_fullText);
    // Qt does not accept an empty insert range, so with no row left the view simply stays empty.
    if (!next.empty()) {
        beginInsertRows({}, 0, int(next.size()) - 1);
        m_view = std::move(next);
        endInsertRows();
    }
    // The footers come after the insert signals. Code that shows totals should therefore wait for
    // rowsChanged, when rows and footers agree.
    computeFooters();
    emit rowsChanged();
}

void ListModel::load(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    // The error is caught inside the change and thrown again only after update() has finished, so
    // views and footers already show the empty, closed list when the caller gets the exception.
    std::optional<core::SqlError> failure;
    update([&] {
        try {
            m_rows.load(db, sql, binds);
            m_open = true;
        } catch (const core::SqlError& error) {
            m_rows.clear();
            m_open = false;
            failure = error;
        }
    });
    if (failure)
        throw *failure;
}

void ListModel::clearRows()
{
    update([&] {
        m_rows.clear();
        // Unlike close(), this leaves an open list that merely has no rows yet.
        m_open = true;
    });
}

void ListModel::close()
{
    update([&] {
        m_rows.clear();
        m_open = false;
    });
}

// Returns the source row, which stays the same wherever the sort places the new row and even if a
// filter hides it. Every call sorts, filters and sums the whole list again.
int ListModel::appendRow(const QVariantMap& values)
{
    int row = -1;
    update([&] {
        row = m_rows.appendRow(values);
        m_open = true;
    });
    return row;
}

void ListModel::setValue(int sourceRow, const QString& field, const QVariant& value)
{
    const int f = m_rows.fieldIndex(field);
    // An unknown field changes nothing. A known one may be the sort column or a filtered one, so
    // the rows are sorted and filtered again and the edited row can move or vanish.
    if (f >= 0)
        update([&] { m_rows.setValue(sourceRow, f, value); });
}

void ListModel::removeSourceRow(int sourceRow)
{
    // The order is rebuilt from the new row count, so no index of the removed row remains in
    // m_order or m_view.
    update([&] { m_rows.removeRow(sourceRow); });
}

// A row must pass the full text and every column criterion. The text is a parameter, not read from
// m_fullText, so that setFullText() can try one out before it takes effect.
std::vector<int> ListModel::filtered(const QString& fullText) const
{
    if (m_criteria.empty() && fullText.isEmpty())
        return m_order;
    const std::vector<int> fields = searchableFields(m_rows);
    std::vector<int> shown;
    for (int row : m_order) {
        bool keep = fullText.isEmpty() || matchesFullText(m_rows, row, fullText, fields);
        for (auto it = m_criteria.begin(); keep && it != m_criteria.end(); ++it)
            keep = matches(m_rows, row, it->second);
        if (keep)
            shown.push_back(row);
    }
    return shown;
}

// Searches m_view from the start, so the cost grows with the number of shown rows.
int ListModel::viewRow(int sourceRow) const
{
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i] == sourceRow)
            return int(i);
    return -1;
}

int ListModel::findViewRow(const QString& field, const QVariant& value) const
{
    const int f = m_rows.fieldIndex(field);
    // An invalid value stands for "no current row" in ListGrid::refresh() and must not match a
    // row.
    if (f < 0 || !value.isValid())
        return -1;
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_rows.value(m_view[i], f) == value)
            return int(i);
    return -1;
}

void ListModel::sort(int column, Qt::SortOrder order)
{
    update([&] {
        // A column past the end, such as one from an older set of columns, counts as no sort.
        // Without a sort column the order has no effect: descending does not reverse the loaded
        // order.
        m_sortColumn = column < columnCount() ? column : -1;
        m_sortOrder = order;
    });
}

void ListModel::setCriterion(int column, const QString& text)
{
    update(
        [&] {
            // Text that gives no criterion also removes the one the column had before.
            if (const auto criterion = parseCriterion(m_rows, column, text))
                m_criteria[column] = *criterion;
            else
                m_criteria.erase(column);
        },
        false);
}

QString ListModel::criterionText(int column) const
{
    const auto it = m_criteria.find(column);
    return it == m_criteria.end() ? QString() : it->second.text;
}

bool ListModel::setFullText(const QString& text)
{
    QString needle = text.trimmed();
    // A text that no row holds would leave an empty list; the whole list shows instead.
    if (!needle.isEmpty() && filtered(needle).empty())
        needle.clear();
    update([&] { m_fullText = needle; }, false);
    return !needle.isEmpty();
}

void ListModel::clearFilters()
{
    update(
        [&] {
            m_criteria.clear();
            m_fullText.clear();
        },
        false);
}

// Adds up whole units, not doubles, so the sum of many rows gathers no rounding error. Columns
// without a sum keep 0; a count needs no storage, as it is the size of m_view.
void ListModel::computeFooters()
{
    const QList<Column>& declared = m_rows.columns();
    m_footerUnits.assign(size_t(declared.size()), 0);
    for (int c = 0; c < declared.size(); ++c) {
        if (declared[c].footer != Footer::Sum)
            continue;
        money::ExactSum total;
        for (int row : m_view)
            total.addUnits(m_rows.units(row, c));
        m_footerUnits[size_t(c)] = total.units();
    }
}

// Text footers and columns without a footer give 0, as does a column out of range, including the
// -1 for an unknown field.
double ListModel::footerValue(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    const Column& c = m_rows.columns()[column];
    if (c.footer == Footer::Count)
        return double(m_view.size());
    return c.footer == Footer::Sum ? money::fromUnits(m_footerUnits[size_t(column)]) : 0;
}

QString ListModel::footerText(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    const Column& c = m_rows.columns()[column];
    switch (c.footer) {
    case Footer::None:
        return {};
    case Footer::Text:
        return c.footerText;
    case Footer::Count:
        return QString::number(m_view.size());
    case Footer::Sum:
        // Only sums go on to the number formats below.
        break;
    }
    const double total = footerValue(column);
    if (c.kind == Kind::Integer)
        return QString::number(qint64(total));
    if (c.kind == Kind::Money)
        return money::format(total, c.decimals < 0 ? 2 : c.decimals);
    // At most four decimals are shown, so a column declared with 6 gets 4.
    if (c.decimals >= 0)
        return money::format(total, qMin(c.decimals, 4));
    // Without declared decimals, up to 15 significant digits appear and trailing zeros are
    // dropped: 12.50 reads 12.5. The comparison turns a negative zero into a plain 0.
    return QString::number(total == 0 ? 0.0 : total, 'g', 15);
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so Qt expects 0 for any valid parent.
    return parent.isValid() ? 0 : int(m_view.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.columns().size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_view.size()))
        return {};
    // From here on the row is a source row, which is also what the row style function receives.
    const int row = m_view[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return m_rows.displayText(row, index.column());
    case Qt::TextAlignmentRole: {
        const Kind kind = m_rows.fieldKind(index.column());
        if (kind == Kind::Integer || kind == Kind::Number || kind == Kind::Money)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (kind == Kind::Bool)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        if (m_rowStyle) {
            // An invalid colour means the row has no colour of its own, and the view paints its
            // usual background.
            const QColor colour = m_rowStyle(m_rows, row);
            if (colour.isValid())
                return colour;
        }
        return {};
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range get Qt's default answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_rows.columns()[section].headerTitle();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace grid
