/*
 * Lets the operator walk through a dialog's fields with Enter and supplies confirm and cancel
 * buttons that need a deliberate click.
 */
#include "sales/forms/EnterDialog.h"

#include <QKeyEvent>
#include <QPushButton>

namespace forms
{

void EnterDialog::keyPressEvent(QKeyEvent* event)
{
    // Covers both the main and the keypad Enter. Returning here keeps QDialog from pressing a
    // default button; other keys, such as Escape, keep their usual effect.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

EnterDialog::Buttons EnterDialog::confirmAndCancel(const std::function<void()>& onConfirm,
                                                   const std::function<void()>& onCancel)
{
    Buttons buttons{new QPushButton(QStringLiteral("确定"), this),
                    new QPushButton(QStringLiteral("取消"), this)};
    buttons.confirm->setObjectName(QStringLiteral("btnConfirm"));
    buttons.cancel->setObjectName(QStringLiteral("btnCancel"));
    // Buttons in a dialog are auto-default unless told otherwise and would take Enter themselves
    // when focused.
    for (QPushButton* button : {buttons.confirm, buttons.cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(buttons.confirm, &QPushButton::clicked, this, onConfirm);
    connect(buttons.cancel, &QPushButton::clicked, this, onCancel);
    return buttons;
}

} // namespace forms
