#pragma once

#include "core/Login.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The login form "登录": an operator name and password against table log.
// Confirming logs the operator in and closes the form; cancelling ends the
// program; closing the window (Alt+F4) ends it through the message loop.
class Tlog_frm : public QDialog
{
    Q_OBJECT
public:
    // The modal result when the window was closed instead of answered.
    static constexpr int Ignored = 2;

    explicit Tlog_frm(QWidget* parent = nullptr);

    // Shows the form modally: Accepted after a login, Ignored after a close.
    static int execute(QWidget* parent);

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();

    QComboBox* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    login::Attempts m_attempts;
};

namespace forms
{

// Runs the login once the window is first shown (after it has appeared).
void runLoginWhenShown(QWidget* window);

} // namespace forms
