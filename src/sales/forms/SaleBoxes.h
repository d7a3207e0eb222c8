#pragma once

#include <QString>

class QButtonGroup;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The boxes the sale, return and checkout forms build alike.
namespace sales::forms
{

QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QString& text = {});
// A date and time, starting now by the clock.
QDateTimeEdit* datePicker(QWidget* parent, const char* name);
// The description "edtcpbianhao", cut to `maxLength` characters (0: no limit).
QPlainTextEdit* descriptionBox(QWidget* parent, int maxLength);
// "结账方式" (`sRadioGroup1`) with the payment kinds, the first checked;
// `kinds` gets the buttons by their index.
QGroupBox* paymentKindBox(QWidget* parent, QButtonGroup*& kinds);

} // namespace sales::forms
