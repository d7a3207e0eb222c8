/*
 * Makes a named push button that is not auto-default.
 */
#include "goods/forms/Buttons.h"

#include <QPushButton>

namespace goods
{

QPushButton* plainButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Buttons inside a QDialog are auto-default otherwise, and Enter could press one.
    button->setAutoDefault(false);
    return button;
}

} // namespace goods
