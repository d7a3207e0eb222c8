#pragma once

#include <QString>
#include <optional>

namespace kit
{

// The one strict parser for numbers typed by an operator or read from a file:
// plain decimal text with "." only; not-a-number, infinity, exponents,
// thousands separators and trailing junk are refused.
std::optional<double> parseNumber(const QString& text);
std::optional<int> parseInteger(const QString& text);

// As the settings and several forms want it: not a number counts as `fallback`.
double numberOr(const QString& text, double fallback = 0);

} // namespace kit
