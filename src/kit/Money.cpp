/*
 * Turns amounts into whole ten-thousandths (units) and does the rounding, comparing and summing on
 * those integers. tryUnits() is the one place a double becomes units; toUnits() adds a result for
 * amounts it refuses, and the other functions build on these two.
 */
#include "kit/Money.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace money
{

qint64 toUnits(double amount)
{
    // tryUnits() refuses not-a-number too, and the sign test below would then turn it into
    // +maxUnits.
    if (std::isnan(amount))
        return 0;
    if (const std::optional<qint64> units = tryUnits(amount))
        return *units;
    return amount < 0 ? -maxUnits : maxUnits;
}

std::optional<qint64> tryUnits(double amount)
{
    // Also false for not-a-number; checked before scaling, so nothing below
    // can overflow.
    if (!(std::fabs(amount) <= maxAmount))
        return std::nullopt;
    // Rounding to 1e-6 first absorbs the binary error of products such as
    // 100 * 0.57 = 56.99999999999999, which must count as 57.
    const double scaled = std::round(amount * 1e6) / 100.0;
    return qBound(-maxUnits, qint64(std::llround(scaled)), maxUnits);
}

bool fitsUnits(double amount)
{
    return tryUnits(amount).has_value();
}

double fromUnits(qint64 units)
{
    return double(units) / 10000.0;
}

double round4(double amount)
{
    return fromUnits(toUnits(amount));
}

double roundTo(double amount, int decimals)
{
    // Two places give step 100. 1.005 is 10050 units: whole 100, rest 50, and twice 50 reaches the
    // step, so the result is 101 * 100 units, or 1.01. Integers avoid the double 1.005 lying just
    // below the tie.
    decimals = qBound(0, decimals, 4);
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const qint64 units = toUnits(amount);
    const qint64 whole = units / step;
    const qint64 rest = units % step;
    qint64 rounded = whole;
    if (2 * std::llabs(rest) >= step)
        rounded += units < 0 ? -1 : 1;
    return fromUnits(rounded * step);
}

ExactSum& ExactSum::add(double amount)
{
    return addUnits(toUnits(amount));
}

ExactSum& ExactSum::addUnits(qint64 units)
{
    // Within ±maxUnits both sides are, so the differences below cannot overflow.
    units = std::clamp(units, -maxUnits, maxUnits);
    // The room left is compared before adding, as two sums near maxUnits would exceed 64 bits.
    if (units > 0)
        m_units = m_units > maxUnits - units ? maxUnits : m_units + units;
    else
        m_units = m_units < -maxUnits - units ? -maxUnits : m_units + units;
    return *this;
}

int compare(double a, double b)
{
    const qint64 x = toUnits(a), y = toUnits(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool equal(double a, double b)
{
    return compare(a, b) == 0;
}

bool isZero(double amount)
{
    return toUnits(amount) == 0;
}

QString format(double amount, int decimals)
{
    const double value = roundTo(amount, decimals);
    return QString::number(value == 0 ? 0.0 : value, 'f', decimals);
}

QString currency(double amount)
{
    // Rounded before the sign is tested, so -0.004 shows no minus.
    const double value = roundTo(amount, 2);
    // The C locale leaves out the group separator unless told otherwise.
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions(QLocale::NumberOptions());
    QString digits = grouped.toString(std::fabs(value), 'f', 2);
    return QStringLiteral("￥") + (value < 0 ? QStringLiteral("-") : QString()) + digits;
}

QString unitsSumSql(const QString& column)
{
    // Each row is rounded before summing. A compound expression needs its own parentheses: a+b
    // would become a+b*10000.
    return QStringLiteral("sum(cast(round(%1*10000) as integer))").arg(column);
}

QString sumSql(const QString& column)
{
    return QStringLiteral("(coalesce(%1,0)/10000.0)").arg(unitsSumSql(column));
}

} // namespace money
