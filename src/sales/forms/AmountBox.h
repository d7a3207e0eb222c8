#pragma once

class QLineEdit;
class QWidget;

namespace forms
{

// A text box for an amount, price, quantity or discount: it holds only
// digits and one decimal point below 10^12 (kit::numberLimit), so neither a
// typed nor a pasted sign, letter or too large number gets in.
QLineEdit* amountBox(QWidget* parent, const char* objectName);

} // namespace forms
