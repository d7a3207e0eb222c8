#pragma once

#include "members/MemberPassword.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class Tdm;

// The member password dialog "会员输入密码". It gets a checker, never the
// stored password; ten wrong entries leave it open, the eleventh cancels.
class Thy_pass_frm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int maxWrongEntries = 10;

    explicit Thy_pass_frm(members::PasswordChecker checker, QWidget* parent = nullptr);

    int wrongEntries() const { return m_wrongEntries; }

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();

private:
    members::PasswordChecker m_checker;
    QLineEdit* m_password = nullptr;
    int m_wrongEntries = 0;
};

namespace members
{

// What a member operation calls after its guard has passed: true when the
// member has no password or typed it; false when the dialog was cancelled
// (the caller then gives up without a further message) or the password
// could not be read. The dialog runs through kit::runModal.
bool askMemberPassword(Tdm& dm, int memberId, QWidget* parent = nullptr);

} // namespace members
