#pragma once

class QLineEdit;

namespace forms
{

// Makes the box take only what Tdm::AmountKeyFilter lets through; editing keys
// (Delete, arrows, shortcuts) pass untouched.
void installAmountKeyFilter(QLineEdit* edit);

} // namespace forms
