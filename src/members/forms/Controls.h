#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace grid
{
class ListGrid;
}

// Small pieces the member forms build their controls from.
namespace members::forms
{

QLineEdit* lineEdit(const QString& objectName, const QString& text, QWidget* parent);
// A button that never takes Enter for itself: Enter moves between fields.
QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent);

// Reads the list again after a change and goes to the row with key `id`
// (staying where it was when that row is not there). A failure is shown.
void refreshAt(grid::ListGrid* list, int id);

} // namespace members::forms
