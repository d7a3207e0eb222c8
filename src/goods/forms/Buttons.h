#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace goods
{

// A push button named after its component that Enter never presses: in the
// goods dialogs Enter moves on or searches.
QPushButton* plainButton(const QString& caption, const QString& name, QWidget* parent);

} // namespace goods
