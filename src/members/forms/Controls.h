#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace core
{
class Outcome;
}

namespace grid
{
class ListGrid;
}

// Small pieces the member forms build their controls from. Buttons come
// from kit::plainButton.
namespace members::forms
{

QLineEdit* lineEdit(const QString& objectName, const QString& text, QWidget* parent);

// Reads the list again after a change and goes to the row with key `id`
// (staying where it was when that row is not there). A failure is shown.
void refreshAt(grid::ListGrid* list, int id);

} // namespace members::forms
