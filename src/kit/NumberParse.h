#pragma once

#include <QString>
#include <optional>

namespace kit
{

// Every number an operator types or a file holds stays below this magnitude:
// far beyond any amount or quantity of a shop, and every sum and product of
// such numbers still fits the 64-bit ten-thousandths money works in.
inline constexpr double numberLimit = 1e12;

// What a form shows when a number reaches the limit.
inline const QString numberTooLarge = QStringLiteral("数值过大，请输入小于1000000000000的数");

// The one strict parser for numbers typed by an operator or read from a file:
// plain decimal text with "." only; not-a-number, infinity, exponents,
// thousands separators, trailing junk and magnitudes of `numberLimit` and
// above are refused. "-0" reads as 0.
std::optional<double> parseNumber(const QString& text);
std::optional<int> parseInteger(const QString& text);

// Whether a figure a rule is handed is one it may keep, as every parsed
// number is: finite and of a magnitude below `numberLimit`.
bool isHoldable(double value);

// Whether `text` is a plain decimal number refused only for its size, so a
// form can say so instead of "not a number".
bool isTooLarge(const QString& text);

// The refusal a form shows for `text` that did not parse: the size message
// when only the size is wrong, else the form's own `message`.
QString numberRefusal(const QString& text, const QString& message);

// A number box that stores a figure: an empty box (blanks only) is 0,
// anything else must parse; nullopt for text that is no number.
std::optional<double> parseBoxNumber(const QString& text);

// What such a box refuses: "请输入正确的" + the box's caption, or the size
// message when only the size is wrong.
QString boxRefusal(const QString& text, const QString& caption);

// As the settings and several forms want it: not a number counts as `fallback`.
double numberOr(const QString& text, double fallback = 0);

} // namespace kit
