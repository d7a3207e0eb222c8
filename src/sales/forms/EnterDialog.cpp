/*
 * Turns Enter, on the main keys or the keypad, into a step to the next field, and wires a confirm
 * and cancel pair to the handlers a derived dialog passes in.
 */
#include "sales/forms/EnterDialog.h"

#include <QKeyEvent>
#include <QPushButton>

namespace forms
{

void EnterDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning without the base call keeps QDialog from clicking its default button.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

EnterDialog::Buttons EnterDialog::confirmAndCancel(const std::function<void()>& onConfirm,
                                                   const std::function<void()>& onCancel,
                                                   const kit::PairNames& names)
{
    const Buttons buttons = kit::confirmAndCancel(this, names);
    connect(buttons.confirm, &QPushButton::clicked, this, onConfirm);
    connect(buttons.cancel, &QPushButton::clicked, this, onCancel);
    return buttons;
}

} // namespace forms
