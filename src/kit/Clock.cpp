#include "kit/Clock.h"

namespace kit
{

namespace
{
Clock*& current()
{
    static Clock* value = nullptr;
    return value;
}
} // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

Clock& clock()
{
    static SystemClock fallback;
    return current() ? *current() : fallback;
}

void setClock(Clock* replacement)
{
    current() = replacement;
}

} // namespace kit
