/*
 * Rounds points in integer arithmetic and holds a starting balance at zero or above.
 */
#include "core/WholePoints.h"

#include "kit/Money.h"

#include <algorithm>

namespace core
{

qint64 wholePoints(double points)
{
    constexpr qint64 perPoint = 10000;
    const qint64 units = money::toUnits(points);
    const qint64 whole = units / perPoint; // toward zero
    const qint64 rest = units % perPoint;  // the sign of units
    const qint64 half = perPoint / 2;
    const qint64 away = units < 0 ? -1 : 1;
    const qint64 restAway = rest * away;
    // For -3.5, whole is -3 and restAway equals half; -3 % 2 is -1, hence the comparison with 0,
    // and the result is -4.
    if (restAway > half || (restAway == half && whole % 2 != 0))
        return whole + away;
    return whole;
}

qint64 startingAccumulated(double points)
{
    return std::max<qint64>(0, wholePoints(points));
}

} // namespace core
