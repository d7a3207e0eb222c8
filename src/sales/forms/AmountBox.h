#pragma once

class QLineEdit;
class QWidget;

namespace forms
{

// No limit on the decimals a box takes.
inline constexpr int anyDecimals = -1;

// A text box for an amount, price, quantity or discount: it holds only
// digits and one decimal point below 10^12 (kit::numberLimit), so neither a
// typed nor a pasted sign, letter or too large number gets in. With
// `decimals` set, a digit beyond that many decimals stays out too.
QLineEdit* amountBox(QWidget* parent, const char* objectName, int decimals = anyDecimals);

} // namespace forms
