/*
 * Gives an installed handler the chance to throw before the process ends.
 */
#include "kit/ProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace kit
{

namespace
{
ExitHandler& handler()
{
    static ExitHandler value = nullptr;
    return value;
}
} // namespace

void exitProcess(int code)
{
    if (handler())
        handler()(code);
    // _Exit need not flush stdio buffers, so pending output could be lost without this.
    std::fflush(nullptr);
    std::_Exit(code);
}

void setExitHandler(ExitHandler replacement)
{
    handler() = replacement;
}

} // namespace kit
