#pragma once

namespace kit
{

// Ends the process at once, without clean-up, as a fatal start-up error or the
// launcher's close question does. Tests replace it with a handler that records
// the code and throws, so the caller's code after the exit never runs.
using ExitHandler = void (*)(int code);

[[noreturn]] void exitProcess(int code);
void setExitHandler(ExitHandler handler);

// Thrown by the test handler.
struct ProcessExited {
    int code;
};

} // namespace kit
