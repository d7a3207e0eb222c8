#pragma once

#include "grid/rules/Column.h"
#include "grid/rules/TextColumn.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <vector>

class QSqlDatabase;
struct sqlite3_stmt;

namespace grid
{

// All rows of one list, held in memory column by column with typed storage:
// text as QString, integers, money (whole ten-thousandths) and dates as
// 64-bit integers, numbers as doubles. The declared columns come first (field
// index = column index); the query's other fields follow, so that a printed
// list still offers every field of its query.
class RowSet
{
public:
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_columns; }

    // Runs the statement with its values bound in order and reads every row,
    // replacing the rows held. Throws core::SqlError; the set is then empty.
    void load(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});
    // In-memory lists: values by field name; a missing field is NULL.
    int appendRow(const QVariantMap& values);
    void setValue(int row, int field, const QVariant& value);
    void removeRow(int row);
    void clear();

    int rowCount() const { return m_rowCount; }
    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int field) const { return m_fields[size_t(field)].name; }
    // Without regard to case, as the database compares names; -1 when unknown.
    int fieldIndex(const QString& name) const;
    Kind fieldKind(int field) const { return m_fields[size_t(field)].kind; }
    // A text field holding data from the database: what the full-text filter searches.
    bool isSearchable(int field) const;

    bool isNull(int row, int field) const;
    // QString, qint64, double (money too), QDate, QDateTime or bool; invalid for NULL.
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const;
    // Numbers as doubles (money rounded to four decimals); NULL and text give 0.
    double number(int row, int field) const;
    // Whole ten-thousandths of a numeric field, for exact sums; NULL gives 0.
    qint64 units(int row, int field) const;
    // The cell as the grid shows it.
    QString displayText(int row, int field) const;
    // A text field's value read in place (empty for NULL); for other fields empty.
    QStringView textView(int row, int field) const;
    bool isTextField(int field) const;
    // Case-insensitive "contains" on a text field.
    bool contains(int row, int field, const QString& needle) const;

    // Orders `rows` (indices into this set) by the typed value of `field`,
    // NULLs first when ascending; equal values keep their order.
    void sort(std::vector<int>& rows, int field, Qt::SortOrder order) const;

    // The value used for an integer date: days and seconds since the Julian epoch.
    static qint64 dateKey(const QDateTime& at);

private:
    enum class Store { Texts, Ints, Reals, Variants };
    struct Field {
        QString name;
        Kind kind = Kind::Text;
        Store store = Store::Texts;
        int decimals = -1;
        bool fromQuery = true;
        Calc calc;
        TextColumn texts;
        std::vector<qint64> ints;
        std::vector<double> reals;
        std::vector<QVariant> variants;
    };

    static Field makeField(const QString& name, Kind kind, Store store);
    void put(Field& field, size_t row, const QVariant& value);
    void putColumn(Field& field, sqlite3_stmt* statement, int column);
    void calculate(int row);

    QList<Column> m_columns;
    std::vector<Field> m_fields;
    int m_rowCount = 0;
};

} // namespace grid
