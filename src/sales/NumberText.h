#pragma once

#include <QString>

// How the sale dialogs write a number into a box or label.
namespace sales
{

// Plain number text with up to four decimals and no trailing zeros: "12.3", "-8", "0".
QString plainNumber(double value);
// At least `decimals` decimals, more when the four-decimal value has them: "0.90", "0.875".
QString numberWithDecimals(double value, int decimals = 2);

} // namespace sales
