/*
 * Builds push buttons with auto-default off, which Qt otherwise turns on for buttons inside a
 * dialog.
 */
#include "kit/forms/PlainButton.h"

#include <QPushButton>

namespace kit
{

QPushButton* plainButton(QWidget* parent, const ButtonText& text)
{
    auto* button = new QPushButton(text.caption, parent);
    button->setObjectName(text.objectName);
    button->setAutoDefault(false);
    return button;
}

} // namespace kit
