#pragma once

#include "grid/rules/RowFilter.h"
#include "grid/rules/RowSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <map>
#include <vector>

namespace grid
{

// The rows a grid shows: every loaded row, ordered by the local sort and
// narrowed by the filter row and the full-text filter, with the footer
// values over exactly those rows. Model columns are the declared columns in
// declaration order (the view may show them in another order).
class ListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using RowStyle = std::function<QColor(const RowSet& rows, int row)>;

    explicit ListModel(QObject* parent = nullptr);

    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_rows.columns(); }
    // Replaces the rows by all rows of the statement; sort and filters stay.
    // An SQL error throws core::SqlError and leaves the list closed (empty).
    void load(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});
    // Starts an in-memory list (no query behind it) and adds rows to it.
    void clearRows();
    int appendRow(const QVariantMap& values);
    void setValue(int sourceRow, const QString& field, const QVariant& value);
    void removeSourceRow(int sourceRow);
    bool isOpen() const { return m_open; }
    void close();

    const RowSet& rows() const { return m_rows; }
    // Index into rows() of a shown row, and back (-1 when not shown).
    int sourceRow(int viewRow) const { return m_view[size_t(viewRow)]; }
    int viewRow(int sourceRow) const;
    const std::vector<int>& shownRows() const { return m_view; }
    // The first shown row whose field equals `value`, or -1.
    int findViewRow(const QString& field, const QVariant& value) const;

    // Local sort by the typed value; column -1 restores the loaded order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // The filter row: one criterion per column; empty text removes it.
    void setCriterion(int column, const QString& text);
    QString criterionText(int column) const;
    // The full-text filter; false when it was switched off (blank text, or
    // no row passed it, so the whole list shows again).
    bool setFullText(const QString& text);
    QString fullText() const { return m_fullText; }
    // Switches every filter off: all loaded rows show again.
    void clearFilters();

    // Footers over the shown rows, for hidden columns too.
    double footerValue(int column) const;
    QString footerText(int column) const;

    void setRowStyle(RowStyle style) { m_rowStyle = std::move(style); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The shown rows changed (load, sort or filter): footers are new.
    void rowsChanged();

private:
    // Applies `change` and shows the rows anew (sorting again when `reorder`).
    void update(const std::function<void()>& change, bool reorder = true);
    void computeFooters();
    std::vector<int> filtered(const QString& fullText) const;

    RowSet m_rows;
    bool m_open = false;
    std::vector<int> m_order; // all rows in sort order
    std::vector<int> m_view;  // the shown ones
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::map<int, Criterion> m_criteria;
    QString m_fullText;
    std::vector<qint64> m_footerUnits;
    RowStyle m_rowStyle;
};

} // namespace grid
