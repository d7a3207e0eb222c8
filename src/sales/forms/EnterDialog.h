#pragma once

#include "kit/forms/PlainButton.h"

#include <QDialog>
#include <functional>

namespace forms
{

// A dialog in which Enter moves to the next field instead of pressing a
// button; a dialog that wants Enter elsewhere handles it before.
class EnterDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;

    using Buttons = kit::ButtonPair;
    // "确定" and "取消" (btnConfirm and btnCancel unless `names` says
    // otherwise), which Enter never presses, each calling its handler when
    // clicked.
    Buttons confirmAndCancel(const std::function<void()>& onConfirm,
                             const std::function<void()>& onCancel,
                             const kit::PairNames& names = {});
};

} // namespace forms
