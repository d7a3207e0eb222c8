#pragma once

#include <QChar>

class QLineEdit;

namespace forms
{

// The amount boxes' key rule: a key the box must not take becomes QChar(0)
// (QChar(8) is Backspace).
void AmountKeyFilter(QLineEdit* edit, QChar& key);

// Makes the box take only what AmountKeyFilter lets through; editing keys
// (Delete, arrows, shortcuts) pass untouched.
void installAmountKeyFilter(QLineEdit* edit);

} // namespace forms
