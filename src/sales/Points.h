#pragma once

#include <optional>

// The points a sale earns.
namespace sales
{

// By card kind: `amount` / `rate` (money per point), rounded by the card
// kind's remainder rule: 0 up, 1 down, 2 kept. No card kind (rate -1), a
// rate of 0 and a negative amount give 0. Any other rule gives nothing, and
// the caller keeps what it shows.
std::optional<double> pointsByCardKind(double amount, double rate, int remainderRule);

// By category, per line: `amount` / `standard` rounded by the category's rule:
// 0 up, 1 down, 2 to two decimals (halves to the even hundredth). A category
// without standard gives 0; a category without rule counts down.
double pointsByCategory(double amount, double standard, int rule);

} // namespace sales
