#pragma once

class QLineEdit;
class QWidget;

namespace forms
{

// A text box for an amount, price, quantity or discount: it holds only
// digits and one decimal point, so neither a typed nor a pasted sign or
// letter gets in.
QLineEdit* amountBox(QWidget* parent, const char* objectName);

} // namespace forms
