#pragma once

#include <QtGlobal>
#include <array>

// Figures no form lets through, handed straight to a rule: each must refuse
// the first four with its own message and keep nothing of them, and hold the
// last to the places it stores.
struct WildFigure {
    const char* name; // for the table row
    double value;
};

inline const std::array<WildFigure, 5> wildFigures = {{
    {"NaN", qQNaN()},
    {"inf", qInf()},
    {"-1", -1},
    {"10^12", 1e12},
    {"12.34567", 12.34567},
}};
