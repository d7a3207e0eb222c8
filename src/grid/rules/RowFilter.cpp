/*
 * Reads what is typed into a filter row and tests rows against it, and does the same for the
 * full-text search. parseCriterion() turns the typed text into an operator and an integer key
 * once; matches() then compares that key with a row's own. The key's unit depends on the field's
 * kind, so a criterion must be tested against the field it was parsed for.
 */
#include "grid/rules/RowFilter.h"

#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

namespace grid
{

namespace
{

bool isDate(Kind kind)
{
    return kind == Kind::Date || kind == Kind::DateTime;
}

bool compareKeys(qint64 value, Criterion::Op op, qint64 key)
{
    switch (op) {
    case Criterion::Op::Equal:
        return value == key;
    case Criterion::Op::NotEqual:
        return value != key;
    case Criterion::Op::Greater:
        return value > key;
    case Criterion::Op::GreaterEqual:
        return value >= key;
    case Criterion::Op::Less:
        return value < key;
    case Criterion::Op::LessEqual:
        return value <= key;
    // Contains has no integer key; matches() deals with it before it gets here.
    case Criterion::Op::Contains:
        break;
    }
    return false;
}

} // namespace

std::optional<Criterion> parseCriterion(const RowSet& rows, int field, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    Criterion criterion;
    criterion.field = field;
    criterion.text = text;
    const Kind kind = rows.fieldKind(field);
    // The operator stays Contains, so a leading ">" in a text field is part of the text sought.
    if (kind == Kind::Text || kind == Kind::Memo)
        return criterion;

    // The two-character signs must come first: with "<" ahead, "<=5" would be read as "<" and the
    // value "=5".
    static const std::pair<const char*, Criterion::Op> operators[] = {
        {"<>", Criterion::Op::NotEqual},  {">=", Criterion::Op::GreaterEqual},
        {"<=", Criterion::Op::LessEqual}, {"=", Criterion::Op::Equal},
        {">", Criterion::Op::Greater},    {"<", Criterion::Op::Less},
    };
    criterion.op = Criterion::Op::Equal;
    QString value = text;
    for (const auto& [sign, op] : operators) {
        if (value.startsWith(QLatin1String(sign))) {
            criterion.op = op;
            value = value.mid(int(qstrlen(sign))).trimmed();
            break;
        }
    }
    if (isDate(kind)) {
        const QDate day = formats::parseDate(value);
        criterion.readable = day.isValid();
        // The 0 of an unreadable value is never compared, since matches() rejects the criterion
        // first.
        criterion.key = day.isValid() ? day.toJulianDay() : 0;
    } else {
        const std::optional<double> number = kit::parseNumber(value);
        criterion.readable = number.has_value();
        criterion.key = number ? money::toUnits(*number) : 0;
    }
    return criterion;
}

bool matches(const RowSet& rows, int row, const Criterion& criterion)
{
    if (!criterion.readable)
        return false;
    if (criterion.op == Criterion::Op::Contains)
        return rows.contains(row, criterion.field, criterion.text);
    // units() gives 0 for a null, so without this test "=0" would find empty cells. A null fails
    // "<>" as well.
    if (rows.isNull(row, criterion.field))
        return false;
    const Kind kind = rows.fieldKind(criterion.field);
    if (isDate(kind)) {
        const QVariant value = rows.value(row, criterion.field);
        // The time of day is dropped, so "=2024-03-01" finds a row of 2024-03-01 18:30:00.
        const QDate day = kind == Kind::Date ? value.toDate() : value.toDateTime().date();
        return compareKeys(day.toJulianDay(), criterion.op, criterion.key);
    }
    return compareKeys(rows.units(row, criterion.field), criterion.op, criterion.key);
}

std::vector<int> searchableFields(const RowSet& rows)
{
    // Collecting the fields apart from the row test lets one list serve for many rows.
    std::vector<int> fields;
    for (int f = 0; f < rows.fieldCount(); ++f)
        if (rows.isSearchable(f))
            fields.push_back(f);
    return fields;
}

bool matchesFullText(const RowSet& rows, int row, const QString& needle,
                     const std::vector<int>& fields)
{
    for (int f : fields)
        if (rows.contains(row, f, needle))
            return true;
    return false;
}

} // namespace grid
