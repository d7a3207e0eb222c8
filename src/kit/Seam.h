#pragma once

namespace kit
{

// One replaceable service of the outside world (the clock, the messenger,
// the dialogs): the program's own unless a test installs another.
//
//     Clock& clock() { return Seam<Clock, SystemClock>::get(); }
//     void setClock(Clock* c) { Seam<Clock, SystemClock>::set(c); }
template <typename Interface, typename Default> class Seam
{
public:
    static Interface& get() { return current() ? *current() : fallback(); }
    // nullptr puts the program's own back.
    static void set(Interface* replacement) { current() = replacement; }

private:
    static Interface*& current()
    {
        static Interface* value = nullptr;
        return value;
    }
    static Interface& fallback()
    {
        static Default value;
        return value;
    }
};

} // namespace kit
