/*
 * Makes named line edits and reloads a list while keeping a chosen record current.
 */
#include "members/forms/Controls.h"

#include "core/Outcome.h"
#include "core/SqlError.h"
#include "grid/ListGrid.h"
#include "kit/Messenger.h"

#include <QDebug>
#include <QLineEdit>

namespace members::forms
{

QLineEdit* lineEdit(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    return edit;
}

void refreshAt(grid::ListGrid* list, int id)
{
    try {
        list->refresh();
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    // The row is looked up by key after the reload, since an added or changed record may have
    // moved the others.
    const int row = list->model()->findViewRow(QStringLiteral("id"), id);
    if (row >= 0)
        list->setCurrentViewRow(row);
}

} // namespace members::forms
