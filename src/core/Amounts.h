#pragma once

#include <QChar>
#include <QString>

// Cutting amounts to the shop's rounding place and writing them in capital
// numerals; the rules behind Tdm::TruncAmount, AmountToChinese and AmountKeyFilter.
namespace amounts
{

// The amount, held to four decimals, cut toward zero at `place`: 2 two
// decimals, 1 one, 0 whole units, -1 tens, -2 hundreds. The cut works on whole
// ten-thousandths, so 100 x 0.57 stays 57.00 instead of falling to 56.99. Any
// other place cuts nothing and gives the four-decimal amount.
double truncate(int place, double amount);

// 12.34 -> "壹拾贰元叁角肆分"; zeros are written, never collapsed
// ("壹佰零拾零元零角零分"). A negative amount gets "负" in front.
QString toChinese(double amount);

// Whether an amount box holding `text`, with the caret at `caret`, takes
// `key`: digits, one decimal point and Backspace, and no third decimal while
// the caret stands after the point.
bool keyAllowed(const QString& text, int caret, QChar key);

} // namespace amounts
