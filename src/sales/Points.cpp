#include "sales/Points.h"

#include "kit/Money.h"

#include <limits>
#include <optional>

namespace sales
{

namespace
{
// Both values have at most four decimals, so their quotient is taken of
// whole ten-thousandths: 33 / 1.1 is exactly 30, not 29.999999999999996.
struct Quotient {
    qint64 whole = 0;
    qint64 rest = 0;
    qint64 divisor = 1;
    bool valid = false;
};

Quotient quotient(double amount, double per, qint64 scale = 1)
{
    // An amount beyond what the scaled quotient can hold earns nothing
    // rather than overflowing; no sale the parser lets in comes near it.
    const std::optional<qint64> units = money::tryUnits(amount);
    if (!units || *units <= 0 || *units > std::numeric_limits<qint64>::max() / scale)
        return {};
    const qint64 numerator = *units * scale;
    const qint64 divisor = money::toUnits(per);
    if (divisor <= 0)
        return {};
    return {numerator / divisor, numerator % divisor, divisor, true};
}

double down(const Quotient& q)
{
    return double(q.whole);
}

double up(const Quotient& q)
{
    return double(q.whole + (q.rest > 0 ? 1 : 0));
}
} // namespace

std::optional<double> pointsByCardKind(double amount, double rate, int remainderRule)
{
    if (remainderRule < 0 || remainderRule > 2)
        return std::nullopt;
    const Quotient q = quotient(amount, rate);
    if (!q.valid)
        return 0.0;
    switch (remainderRule) {
    case 0:
        return up(q);
    case 1:
        return down(q);
    default:
        return amount / rate;
    }
}

double pointsByCategory(double amount, double standard, int rule)
{
    if (rule == 2) {
        const Quotient hundredths = quotient(amount, standard, 100);
        if (!hundredths.valid)
            return 0;
        qint64 value = hundredths.whole;
        const qint64 twice = 2 * hundredths.rest;
        if (twice > hundredths.divisor || (twice == hundredths.divisor && value % 2 != 0))
            ++value;
        return double(value) / 100;
    }
    const Quotient q = quotient(amount, standard);
    if (!q.valid)
        return 0;
    return rule == 0 ? up(q) : down(q);
}

} // namespace sales
