#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace kit
{

// The texts of a button, named so a call cannot swap them silently:
//     kit::plainButton(this, {.objectName = "btnConfirm", .caption = "确定"})
struct ButtonText {
    QString objectName; // the component name tests find it by
    QString caption;    // what the operator reads
};

// A push button that Enter never presses: in these forms Enter moves to the
// next field or searches.
QPushButton* plainButton(QWidget* parent, const ButtonText& text);

} // namespace kit
