/*
 * Asks for a member's password and reports the answer as an accepted or rejected dialog.
 * askMemberPassword fetches the checker first and opens the dialog only when there is one. Return
 * in the box and the confirm button both lead to btnConfirmClick, which runs the checker on the
 * typed text and counts the failures; btnCancelClick rejects at once.
 */
#include "members/forms/Thy_pass_frm.h"

#include "core/SqlError.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Thy_pass_frm::Thy_pass_frm(members::PasswordChecker checker, QWidget* parent)
    : QDialog(parent), m_checker(std::move(checker))
{
    setObjectName(QStringLiteral("hy_pass_frm"));
    setWindowTitle(QStringLiteral("会员输入密码"));

    auto* title = new QLabel(QStringLiteral("会员密码"), this);
    title->setObjectName(QStringLiteral("pnlTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Enter in the box confirms once; the buttons must not take it as well.
    const auto [confirm, cancel] = kit::confirmAndCancel(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("请输入密码："), this), 1, 0);
    grid->addWidget(m_password, 1, 1, 1, 2);
    grid->addWidget(confirm, 2, 1);
    grid->addWidget(cancel, 2, 2);

    connect(m_password, &QLineEdit::returnPressed, this, &Thy_pass_frm::btnConfirmClick);
    connect(confirm, &QPushButton::clicked, this, &Thy_pass_frm::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &Thy_pass_frm::btnCancelClick);
    m_password->setFocus();
}

void Thy_pass_frm::btnConfirmClick()
{
    // The text goes to the checker untrimmed. With an empty checker no entry can be right.
    if (m_checker && m_checker(m_password->text())) {
        accept();
        return;
    }
    ++m_wrongEntries;
    kit::messenger().show(QStringLiteral("密码不正确，请重新输入"));
    if (m_wrongEntries > maxWrongEntries) {
        reject();
        return;
    }
    // The wrong text is selected so that the next keystroke replaces it.
    m_password->selectAll();
    m_password->setFocus();
}

void Thy_pass_frm::btnCancelClick()
{
    reject();
}

namespace members
{

bool askMemberPassword(Tdm& dm, int memberId, QWidget* parent)
{
    PasswordChecker checker;
    try {
        checker = memberPasswordChecker(dm, memberId);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return false;
    }
    // No checker means no password to ask for, so the answer is yes without a dialog; a failed
    // read has already returned false above.
    if (!checker)
        return true;
    Thy_pass_frm form(checker, parent);
    return kit::runModal(form) == QDialog::Accepted;
}

} // namespace members
