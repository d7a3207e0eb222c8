#pragma once

#include "core/Operator.h"

#include <initializer_list>

// The operators the goods editor's tests log in as.
namespace editor_operators
{

inline const Tlog admin{1, QStringLiteral("admin"), QStringLiteral("a"), {}};

// A clerk of level "0" holding just the given rights.
inline Tlog withRights(std::initializer_list<int> numbers)
{
    QString granted(Tlog::rightsLength, QLatin1Char('0'));
    for (int right : numbers)
        granted[right - 1] = QLatin1Char('1');
    return Tlog{7, QStringLiteral("clerk"), QStringLiteral("0"), granted};
}

} // namespace editor_operators
