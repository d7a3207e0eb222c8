/*
 * clock() and setClock() both go through ClockSeam, and SystemClock answers with the machine's
 * current local time.
 */
#include "kit/Clock.h"

#include "kit/Seam.h"

namespace kit
{

using ClockSeam = Seam<Clock, SystemClock>;

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

Clock& clock()
{
    return ClockSeam::get();
}

void setClock(Clock* replacement)
{
    ClockSeam::set(replacement);
}

} // namespace kit
