#pragma once

#include "grid/rules/RowSet.h"

#include <QString>
#include <optional>
#include <vector>

namespace grid
{

// One criterion typed into the filter row under a column title.
// Text columns: the text anywhere in the value, without regard to case.
// Numbers, money and dates: an optional operator "=", "<>", ">", ">=", "<",
// "<=" (default "=") and a value; dates as yyyy-MM-dd compare by the day.
// A value that cannot be read matches no row.
struct Criterion {
    enum class Op { Contains, Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual };
    int field = -1;
    Op op = Op::Contains;
    QString text;
    qint64 key = 0; // whole ten-thousandths, or the Julian day for dates
    bool readable = true;
};

// nullopt for an empty (or blank) editor: no criterion.
std::optional<Criterion> parseCriterion(const RowSet& rows, int field, const QString& typed);
bool matches(const RowSet& rows, int row, const Criterion& criterion);

// The fields the full-text filter searches: text fields holding data from
// the database (not memo, calculated, numeric or date fields).
std::vector<int> searchableFields(const RowSet& rows);
// The text, taken literally, anywhere in one of `fields`, without regard to case.
bool matchesFullText(const RowSet& rows, int row, const QString& needle,
                     const std::vector<int>& fields);

} // namespace grid
