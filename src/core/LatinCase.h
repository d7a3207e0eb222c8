#pragma once

#include <QString>

namespace core
{

// Only the latin letters a-z put into upper case; every other character, Chinese
// or accented, stays as it is (unlike QString::toUpper).
QString latinUpper(const QString& text);

} // namespace core
