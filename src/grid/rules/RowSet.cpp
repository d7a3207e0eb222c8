/*
 * Keeps a query's rows in memory, field by field: each field has one store, and row r is element r
 * of it, so the stores must grow and shrink together. load() fills them straight from SQLite,
 * appendRow() and setValue() through put(), and calculate() then works out the calculated fields
 * of the row. Reading goes the other way, testing for null first and then decoding by store and
 * kind. Sorting reorders row numbers and leaves the data where it is. setColumns() comes before
 * load(), because it empties the set.
 */
#include "grid/rules/RowSet.h"

#include "core/SqlError.h"
#include "core/SqliteHandle.h"
#include "kit/Formats.h"
#include "kit/Money.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace grid
{

namespace
{

// Marks a null in the integer stores. As the smallest qint64 it also sorts before every real
// value.
constexpr qint64 kNullInt = std::numeric_limits<qint64>::min();
constexpr qint64 kSecondsPerDay = 86400;

// Gives -1 as soon as a character is not a digit. It does not check the length, so the caller must
// know that `count` characters are there.
template <typename Char> int digits(const Char* text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const auto c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Dates are stored as ISO text; reading them by position is much cheaper
// than QDateTime::fromString for a list of a hundred thousand rows.
template <typename Char> qint64 isoKey(const Char* s, qsizetype size)
{
    // The length test has to come first, since the fixed positions below are read without further
    // checks.
    if (size < 10 || s[4] != '-' || s[7] != '-')
        return kNullInt;
    const int y = digits(s, 4), m = digits(s + 5, 2), d = digits(s + 8, 2);
    const QDate day(y, m, d);
    // QDate accepts negative years, so the -1 of an unreadable year must be tested by itself.
    if (y < 0 || m < 0 || d < 0 || !day.isValid())
        return kNullInt;
    qint64 seconds = 0;
    // A plain date stays at second 0, midnight; anything after the seconds, such as a fraction, is
    // ignored.
    if (size >= 19 && (s[10] == ' ' || s[10] == 'T') && s[13] == ':' && s[16] == ':') {
        const int h = digits(s + 11, 2), mi = digits(s + 14, 2), se = digits(s + 17, 2);
        if (h >= 0 && mi >= 0 && se >= 0)
            seconds = h * 3600 + mi * 60 + se;
    }
    // 2024-03-01 is Julian day 2460371 and 18:30:00 is second 66600, so the key is 2460371 * 86400
    // + 66600 = 212576121000. Keys therefore order by day and then by time.
    return day.toJulianDay() * kSecondsPerDay + seconds;
}

qint64 parseIsoKey(const QString& text)
{
    const qint64 key = isoKey(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    // The positional reading covers the ISO form; other spellings get a second chance with the
    // slower parser.
    if (key != kNullInt)
        return key;
    const QDateTime at = formats::parseDateTime(text);
    return at.isValid() ? RowSet::dateKey(at) : kNullInt;
}

// An integer, money or flag field's item from a number.
qint64 numberItem(Kind kind, double number)
{
    // NaN and infinity have no whole number to round to, so they are stored as null.
    if (!std::isfinite(number))
        return kNullInt;
    if (kind == Kind::Money)
        return money::toUnits(number);
    if (kind == Kind::Bool)
        return number != 0 ? 1 : 0;
    // An INTEGER column may still hold 15.7; it shows rounded.
    return std::llround(number);
}

using StatementPtr = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Throws instead of returning null, so load() can use the handle without a test.
sqlite3* handleOf(const QSqlDatabase& db)
{
    sqlite3* handle = core::sqliteHandle(db);
    if (!handle)
        throw core::SqlError(QStringLiteral("数据库未连接"));
    return handle;
}

// `at` counts from 1, as SQLite numbers its parameters.
void bind(sqlite3_stmt* statement, int at, const QVariant& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(statement, at);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, at, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, at, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes; `bytes` is gone at the end of this block,
        // before the statement runs. The text cases below need it for the same reason.
        sqlite3_bind_blob64(statement, at, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate:
        // Dates are bound as text because they are stored as text, and SQLite then compares the
        // two as strings.
        sqlite3_bind_text(statement, at, formats::date(value.toDate()).toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
        return;
    case QMetaType::QDateTime:
        sqlite3_bind_text(statement, at, formats::dateTime(value.toDateTime()).toUtf8().constData(),
                          -1, SQLITE_TRANSIENT);
        return;
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(statement, at, text.constData(), sqlite3_uint64(text.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    }
}

QString columnText(sqlite3_stmt* statement, int column)
{
    // Fetched before the byte count, because this call may convert the value and the count must be
    // that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

bool hasTextAffinity(const char* declared)
{
    // Upper case makes "varchar(20)" match "CHAR". The pointer must not come from an expression
    // column, whose declared type is null; load() checks this.
    const QByteArray type = QByteArray(declared).toUpper();
    return type.contains("CHAR") || type.contains("TEXT") || type.contains("CLOB");
}

qint64 toDateKey(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return RowSet::dateKey(value.toDateTime());
    case QMetaType::QDate:
        // A date without a time gets the key of its midnight, the same as isoKey() gives for a
        // plain date.
        return value.toDate().toJulianDay() * kSecondsPerDay;
    default:
        return parseIsoKey(value.toString());
    }
}

QDateTime fromDateKey(qint64 key)
{
    // The inverse of dateKey(). The quotient is the day and the remainder the second within it,
    // which holds for keys that are not negative.
    return QDateTime(QDate::fromJulianDay(key / kSecondsPerDay),
                     QTime(0, 0).addSecs(int(key % kSecondsPerDay)));
}

QString formatNumber(double value, int decimals)
{
    if (decimals >= 0)
        return QString::number(value, 'f', decimals);
    // With no fixed number of places the value is rounded and printed without trailing zeros, so
    // 2.50 shows as "2.5". The comparison with 0 is true for negative zero too, which would
    // otherwise print as "-0".
    const double shown = money::round4(value);
    return QString::number(shown == 0 ? 0.0 : shown, 'g', 15);
}

} // namespace

qint64 RowSet::dateKey(const QDateTime& at)
{
    // Milliseconds are cut off, not rounded, so the key stays within the same second.
    return at.date().toJulianDay() * kSecondsPerDay + at.time().msecsSinceStartOfDay() / 1000;
}

RowSet::Field RowSet::makeField(const QString& name, Kind kind, Store store)
{
    Field field;
    field.name = name;
    field.kind = kind;
    field.store = store;
    return field;
}

void RowSet::setColumns(const QList<Column>& columns)
{
    m_columns = columns;
    // The stores follow the declared columns, so a new declaration cannot keep the old rows.
    clear();
}

// Rebuilds the fields from the declared columns, so fields that an earlier load() added for
// undeclared columns disappear. Field i is thus column i, and added fields come after the declared
// ones.
void RowSet::clear()
{
    m_fields.clear();
    m_rowCount = 0;
    for (const Column& column : m_columns) {
        // Integer, Money, Date, DateTime and Bool share the integer store; the field's kind tells
        // how to read an item back.
        Store store = Store::Ints;
        if (column.kind == Kind::Text || column.kind == Kind::Memo)
            store = Store::Texts;
        else if (column.kind == Kind::Number)
            store = Store::Reals;
        Field field = makeField(column.field, column.kind, store);
        field.decimals = column.decimals;
        field.calc = column.calc;
        field.fromQuery = !column.calc;
        m_fields.push_back(std::move(field));
    }
}

// Ignores case; with duplicate names the first field is found, and -1 means there is none.
int RowSet::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool RowSet::isSearchable(int field) const
{
    const Field& f = m_fields[size_t(field)];
    // Undeclared fields have Kind::Text even when they are kept as variants, so the kind alone
    // does not show that a field holds text.
    return f.kind == Kind::Text && f.store == Store::Texts && f.fromQuery;
}

// Writes one cell, replacing an existing one or appending when `row` is just past the end. A row
// further on is not allowed, as the stores have no gaps.
void RowSet::put(Field& field, size_t row, const QVariant& value)
{
    const bool null = value.isNull();
    auto place = [row](auto& storage, auto item) {
        if (row == storage.size())
            storage.push_back(std::move(item));
        else
            storage[row] = std::move(item);
    };
    switch (field.store) {
    case Store::Texts:
        field.texts.set(row, null ? QString() : value.toString());
        return;
    case Store::Reals: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // NaN stands for null in this store, so a value that does not convert to a number becomes
        // null as well.
        place(field.reals, null || !ok || !std::isfinite(number)
                               ? std::numeric_limits<double>::quiet_NaN()
                               : number);
        return;
    }
    case Store::Variants:
        place(field.variants, value);
        return;
    case Store::Ints:
        break;
    }
    // The item stays null unless one of the conversions below succeeds, so text in a number field
    // reads back as empty.
    qint64 item = kNullInt;
    if (!null) {
        bool ok = false;
        if (field.kind == Kind::Date || field.kind == Kind::DateTime)
            item = toDateKey(value);
        else if (field.kind == Kind::Bool && value.typeId() == QMetaType::Bool)
            item = value.toBool() ? 1 : 0;
        else if (const double number = value.toDouble(&ok); ok)
            item = numberItem(field.kind, number);
    }
    place(field.ints, item);
}

// Appends exactly one item to the field's store, null or not. load() must therefore call it once
// per row, or the field would fall out of step with the others. Unlike put() it avoids a QVariant
// except in the variant store.
void RowSet::putColumn(Field& field, sqlite3_stmt* statement, int column)
{
    const int type = sqlite3_column_type(statement, column);
    switch (field.store) {
    case Store::Texts:
        if (type == SQLITE_NULL)
            field.texts.appendNull();
        else
            field.texts.appendUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                sqlite3_column_bytes(statement, column));
        return;
    case Store::Reals:
        field.reals.push_back(type == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                  : sqlite3_column_double(statement, column));
        return;
    case Store::Variants:
        // SQLite types belong to cells, not columns, so this is decided anew for each row.
        switch (type) {
        case SQLITE_INTEGER:
            field.variants.push_back(qint64(sqlite3_column_int64(statement, column)));
            return;
        case SQLITE_FLOAT:
            field.variants.push_back(sqlite3_column_double(statement, column));
            return;
        case SQLITE_TEXT:
            field.variants.push_back(columnText(statement, column));
            return;
        case SQLITE_BLOB:
            field.variants.push_back(
                QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                           sqlite3_column_bytes(statement, column)));
            return;
        default:
            field.variants.push_back(QVariant());
            return;
        }
    case Store::Ints:
        break;
    }
    qint64 item = kNullInt;
    // Nulls are taken out first because sqlite3_column_double() would turn them into 0.
    if (type == SQLITE_NULL) {
    } else if (field.kind == Kind::Date || field.kind == Kind::DateTime) {
        // A date cell that is not text keeps the null item.
        if (type == SQLITE_TEXT) {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // Reads the bytes in place; a QString is built for the fallback only when this fails.
            item = isoKey(text, sqlite3_column_bytes(statement, column));
            if (item == kNullInt)
                item = parseIsoKey(columnText(statement, column));
        }
    } else if (type == SQLITE_INTEGER && field.kind != Kind::Money) {
        // Taken over without a detour through double, which is exact only up to 2^53. Money is
        // kept out of this branch because it has to be scaled: 5 is stored as 50000.
        item = field.kind == Kind::Bool ? (sqlite3_column_int64(statement, column) != 0 ? 1 : 0)
                                        : sqlite3_column_int64(statement, column);
    } else {
        item = numberItem(field.kind, sqlite3_column_double(statement, column));
    }
    field.ints.push_back(item);
}

// Any SqlError thrown here leaves the set without rows: clear() runs first, and a failure midway
// clears again.
void RowSet::load(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    // Read straight from SQLite: going through QSqlQuery costs a QVariant per
    // cell, which is most of the time of opening a large list.
    clear();
    sqlite3* handle = handleOf(db);
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        throw core::SqlError(QString::fromUtf8(sqlite3_errmsg(handle)));
    // Owns the statement from here on, so the throws below finalize it too. A failed prepare
    // leaves the pointer null, with nothing to free.
    const StatementPtr statement(raw, sqlite3_finalize);
    // SQLite treats an unbound parameter as NULL, so too few values would otherwise give a wrong
    // result without an error.
    if (sqlite3_bind_parameter_count(raw) != binds.size())
        throw core::SqlError(QStringLiteral("参数个数不符：%1").arg(sql));
    for (int i = 0; i < binds.size(); ++i)
        bind(raw, i + 1, binds[i]);

    // The first row is fetched before the fields are settled, because the type of an expression
    // column can be seen only on a row.
    int step = sqlite3_step(raw);
    // Fields the list did not declare: text when the column is declared as
    // text, or (for an expression) when its first value is text.
    const int count = sqlite3_column_count(raw);
    // source[f] is the result column that feeds field f; -1 means that no column does.
    std::vector<int> source(m_fields.size(), -1);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(raw, i));
        int at = fieldIndex(name);
        if (at >= 0 && (!m_fields[size_t(at)].fromQuery || source[size_t(at)] >= 0))
            continue; // a calculated column or an earlier field of that name wins
        if (at < 0) {
            const char* declared = sqlite3_column_decltype(raw, i);
            const bool isText =
                declared ? hasTextAffinity(declared)
                         : step == SQLITE_ROW && sqlite3_column_type(raw, i) == SQLITE_TEXT;
            m_fields.push_back(
                makeField(name, Kind::Text, isText ? Store::Texts : Store::Variants));
            // Grows together with m_fields, so both keep the same indexes.
            source.push_back(-1);
            at = int(m_fields.size()) - 1;
        }
        source[size_t(at)] = i;
    }
    // Starts with the row fetched above. Fields without a source get a null per row, which keeps
    // the stores equally long and gives calculated fields a cell that calculate() can overwrite.
    for (; step == SQLITE_ROW; step = sqlite3_step(raw)) {
        for (size_t f = 0; f < m_fields.size(); ++f) {
            if (source[f] >= 0)
                putColumn(m_fields[f], raw, source[f]);
            else
                put(m_fields[f], size_t(m_rowCount), QVariant());
        }
        ++m_rowCount;
    }
    if (step != SQLITE_DONE) {
        // Copied before the statement is finalized on the way out, while the message still belongs
        // to this step.
        const QString error = QString::fromUtf8(sqlite3_errmsg(handle));
        clear();
        throw core::SqlError(error);
    }
    // Done after the last row is read, so a calculation finds the query's values of the whole list
    // in place.
    for (int r = 0; r < m_rowCount; ++r)
        calculate(r);
}

// Goes in field order, so a calculated field can use one declared before it; one declared later
// still has its former value, or null after a load.
void RowSet::calculate(int row)
{
    for (Field& field : m_fields)
        if (field.calc)
            put(field, size_t(row), field.calc(*this, row));
}

int RowSet::appendRow(const QVariantMap& values)
{
    const size_t row = size_t(m_rowCount);
    // A field missing from `values` becomes null. The map is searched by the exact name, with
    // regard to case, unlike fieldIndex().
    for (Field& field : m_fields)
        put(field, row, values.value(field.name));
    // Counted before calculate(), so the calculation sees the new row as part of the set.
    ++m_rowCount;
    calculate(int(row));
    return int(row);
}

// Recalculates this row alone. A value set on a calculated field is replaced at once by its
// calculation.
void RowSet::setValue(int row, int field, const QVariant& value)
{
    put(m_fields[size_t(field)], size_t(row), value);
    calculate(row);
}

// Later rows move up by one, so row numbers above `row` that a caller has kept no longer fit.
// Calculated values of the other rows are not worked out again.
void RowSet::removeRow(int row)
{
    for (Field& field : m_fields) {
        switch (field.store) {
        case Store::Texts:
            field.texts.erase(size_t(row));
            break;
        case Store::Ints:
            field.ints.erase(field.ints.begin() + row);
            break;
        case Store::Reals:
            field.reals.erase(field.reals.begin() + row);
            break;
        case Store::Variants:
            field.variants.erase(field.variants.begin() + row);
            break;
        }
    }
    --m_rowCount;
}

// Each store marks null in its own way, so code that reads a store directly needs this test first;
// a raw kNullInt would pass for a number.
bool RowSet::isNull(int row, int field) const
{
    const Field& f = m_fields[size_t(field)];
    switch (f.store) {
    case Store::Texts:
        return f.texts.isNull(size_t(row));
    case Store::Ints:
        return f.ints[size_t(row)] == kNullInt;
    case Store::Reals:
        return std::isnan(f.reals[size_t(row)]);
    case Store::Variants:
        return f.variants[size_t(row)].isNull();
    }
    return true;
}

QVariant RowSet::value(int row, int field) const
{
    if (isNull(row, field))
        return {};
    const Field& f = m_fields[size_t(field)];
    switch (f.store) {
    case Store::Texts:
        return f.texts.view(size_t(row)).toString();
    case Store::Reals:
        return f.reals[size_t(row)];
    case Store::Variants:
        return f.variants[size_t(row)];
    case Store::Ints:
        break;
    }
    // Not null at this point, so decoding is sound: a Money item of 55000 gives 5.5, and an
    // Integer item is returned as it is.
    const qint64 item = f.ints[size_t(row)];
    switch (f.kind) {
    case Kind::Money:
        return money::fromUnits(item);
    case Kind::Date:
        return QDate::fromJulianDay(item / kSecondsPerDay);
    case Kind::DateTime:
        return fromDateKey(item);
    case Kind::Bool:
        return item != 0;
    default:
        return item;
    }
}

QVariant RowSet::value(int row, const QString& field) const
{
    const int at = fieldIndex(field);
    return at < 0 ? QVariant() : value(row, at);
}

// A null counts as 0, and so does any text, even one made of digits. Callers that must tell null
// from 0 ask isNull().
double RowSet::number(int row, int field) const
{
    const Field& f = m_fields[size_t(field)];
    if (isNull(row, field))
        return 0;
    switch (f.store) {
    case Store::Reals:
        return f.reals[size_t(row)];
    case Store::Ints:
        return f.kind == Kind::Money ? money::fromUnits(f.ints[size_t(row)])
                                     : double(f.ints[size_t(row)]);
    case Store::Variants:
        return f.variants[size_t(row)].toDouble();
    case Store::Texts:
        return 0;
    }
    return 0;
}

qint64 RowSet::units(int row, int field) const
{
    const Field& f = m_fields[size_t(field)];
    // Money is returned as stored, without a trip through double. Other numbers are scaled, so an
    // Integer 3 gives 30000 and can be compared with a money key.
    if (f.kind == Kind::Money)
        return isNull(row, field) ? 0 : f.ints[size_t(row)];
    return money::toUnits(number(row, field));
}

QString RowSet::displayText(int row, int field) const
{
    // The null test also keeps the null markers from being formatted as numbers or dates.
    if (isNull(row, field))
        return {};
    const Field& f = m_fields[size_t(field)];
    switch (f.store) {
    case Store::Texts:
        return f.texts.view(size_t(row)).toString();
    case Store::Reals:
        return formatNumber(f.reals[size_t(row)], f.decimals);
    case Store::Variants:
        return f.variants[size_t(row)].toString();
    case Store::Ints:
        break;
    }
    const qint64 item = f.ints[size_t(row)];
    switch (f.kind) {
    case Kind::Money:
        return money::format(money::fromUnits(item), f.decimals < 0 ? 2 : f.decimals);
    case Kind::Date:
        return formats::date(QDate::fromJulianDay(item / kSecondsPerDay));
    case Kind::DateTime:
        return formats::dateTime(fromDateKey(item));
    case Kind::Bool:
        // False shows as blank, just like a null.
        return item ? QStringLiteral("√") : QString();
    default:
        return QString::number(item);
    }
}

bool RowSet::isTextField(int field) const
{
    return m_fields[size_t(field)].store == Store::Texts;
}

// The view does not own its characters, so use it before the field changes. Fields in other stores
// give an empty view, which isTextField() tells apart from an empty text.
QStringView RowSet::textView(int row, int field) const
{
    const Field& f = m_fields[size_t(field)];
    return f.store == Store::Texts ? f.texts.view(size_t(row)) : QStringView();
}

bool RowSet::contains(int row, int field, const QString& needle) const
{
    const Field& f = m_fields[size_t(field)];
    // Texts are searched in place, without building a string per cell. Other fields are searched
    // as they are displayed, so "2024-03" finds a date in that month.
    if (f.store == Store::Texts)
        return f.texts.view(size_t(row)).contains(needle, Qt::CaseInsensitive);
    return displayText(row, field).contains(needle, Qt::CaseInsensitive);
}

// Rearranges the row numbers in `rows`, which may be a part of the list. Nulls come first in
// ascending order and last in descending order.
void RowSet::sort(std::vector<int>& rows, int field, Qt::SortOrder order) const
{
    const Field& f = m_fields[size_t(field)];
    const bool ascending = order == Qt::AscendingOrder;
    // Descending order swaps the arguments instead of negating the result: equal rows then still
    // compare as equal, and the stable sort keeps their earlier order.
    auto ordered = [&](auto less) {
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return ascending ? less(a, b) : less(b, a); });
    };
    switch (f.store) {
    case Store::Ints:
        ordered([&](int a, int b) { return f.ints[size_t(a)] < f.ints[size_t(b)]; });
        return;
    case Store::Reals:
        // NaN (NULL) first, then by value.
        ordered([&](int a, int b) {
            const double x = f.reals[size_t(a)], y = f.reals[size_t(b)];
            // A plain x < y is false whenever NaN takes part, which would make NaN equal to every
            // number and leave the sort without a consistent order.
            if (std::isnan(x))
                return !std::isnan(y);
            return !std::isnan(y) && x < y;
        });
        return;
    case Store::Variants:
        ordered([&](int a, int b) {
            return QVariant::compare(f.variants[size_t(a)], f.variants[size_t(b)]) ==
                   QPartialOrdering::Less;
        });
        return;
    case Store::Texts:
        break;
    }
    // Chinese names sort by their reading, as the shop's operators expect.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    // Keys are made once per row, since a sort compares each row many times. They cover all loaded
    // rows, not just those in `rows`, because they are indexed by row number.
    keys.reserve(size_t(m_rowCount));
    for (int r = 0; r < m_rowCount; ++r)
        keys.push_back(collator.sortKey(f.texts.view(size_t(r)).toString()));
    ordered([&](int a, int b) {
        // A null text has the same key as an empty one, so nulls are tested separately to come
        // before the empty texts.
        const bool nullA = f.texts.isNull(size_t(a)), nullB = f.texts.isNull(size_t(b));
        if (nullA || nullB)
            return nullA && !nullB;
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
}

} // namespace grid
