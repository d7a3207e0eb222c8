#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Amounts are doubles in memory and REAL in the database, always held to four
// decimals. Everything that rounds, compares, sums or formats money goes
// through here, so no caller compares raw doubles.
namespace money
{

// The largest amount money works in, as ten-thousandths; room is left so
// that rounding to a coarser place cannot leave 64 bits.
inline constexpr double maxAmount = 9e14;
inline constexpr qint64 maxUnits = 9'000'000'000'000'000'000;

// Whole ten-thousandths, rounded half away from zero. Defined for every
// double: beyond ±maxAmount (infinity too) the result stops at ±maxUnits,
// and not-a-number counts as 0. Typed numbers never get there (the parser
// stops at 10^12); a rule that computes an amount and must not store a
// clamped one asks tryUnits or fitsUnits first.
qint64 toUnits(double amount);
// The ten-thousandths of an amount within ±maxAmount; nothing for a larger
// or non-finite one.
std::optional<qint64> tryUnits(double amount);
bool fitsUnits(double amount);
double fromUnits(qint64 units);

double round4(double amount);
// Half away from zero to `decimals` places (0..4), through the four-decimal value.
double roundTo(double amount, int decimals);

// Compared after rounding to four decimals (and the clamp of toUnits): -1, 0 or 1.
int compare(double a, double b);
bool equal(double a, double b);
bool isZero(double amount);

// Fixed-point text with "." whatever the locale: "1234.50".
QString format(double amount, int decimals = 2);
// "￥1,234.50" and "￥-1,234.50".
QString currency(double amount);

// Adds amounts exactly, in whole ten-thousandths: a plain sum of doubles
// drifts (600,000 rows of 12.34 would not give 7403999.60). A sum beyond
// ±maxUnits stops there instead of overflowing.
class ExactSum
{
public:
    ExactSum& add(double amount);
    // Whole ten-thousandths already counted (a row set's money cells).
    ExactSum& addUnits(qint64 units);
    qint64 units() const { return m_units; }
    double value() const { return fromUnits(m_units); }

private:
    qint64 m_units = 0;
};

// The exact sum of what `amountOf` gives for each item of `items`.
template <typename Range, typename AmountOf> double sumOf(const Range& items, AmountOf amountOf)
{
    ExactSum sum;
    for (const auto& item : items)
        sum.add(amountOf(item));
    return sum.value();
}

// An SQL expression that sums a money column exactly in whole ten-thousandths.
QString sumSql(const QString& column);
// The same sum left in whole ten-thousandths (read it back with fromUnits):
// NULL over no rows, as SQL's sum is, for a figure that must stay empty then.
QString unitsSumSql(const QString& column);

} // namespace money
