#include "sms/ModemTiming.h"

#include <algorithm>

namespace sms
{

namespace
{
ModemTiming& current()
{
    static ModemTiming table;
    return table;
}
} // namespace

ModemTiming ModemTiming::scaled(int divisor) const
{
    const auto down = [divisor](int ms) { return std::max(1, ms / std::max(1, divisor)); };
    return {down(settle),      down(command),    down(retry),       down(sendAnswer),
            down(readAnswer),  down(listAnswer), down(deletePause), down(startupDelay),
            down(resultPause), down(portClose)};
}

const ModemTiming& timing()
{
    return current();
}

void setTiming(const ModemTiming& table)
{
    current() = table;
}

} // namespace sms
