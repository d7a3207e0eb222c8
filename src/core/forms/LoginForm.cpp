/*
 * Builds the login dialog, checks the operator's entry and opens the dialog once a main window has
 * appeared. The constructor fills the operator list, so the form is ready before execute runs it
 * modally. Confirming passes through m_attempts, which can hold a try back before login::logIn is
 * asked. Only a successful login accepts the dialog; cancelling ends the process, and closing the
 * window ends the message loop. Enter and Esc are taken by an event filter on the input widgets,
 * with keyPressEvent as the second stage.
 */
#include "core/forms/LoginForm.h"

#include "core/Login.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Clock.h"
#include "kit/HomeFolder.h"
#include "kit/Messenger.h"
#include "kit/ProcessExit.h"
#include "kit/forms/Forms.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace
{
// A missing picture still gives a named, empty label, so the layout and the later lookup by name
// work without the image file.
QLabel* pictureLabel(const QString& relative, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    const QString path = kit::homeFile(relative);
    if (QFileInfo::exists(path))
        label->setPixmap(QPixmap(path));
    return label;
}
} // namespace

Tlog_frm::Tlog_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tlog_frm"));
    setWindowTitle(QStringLiteral("登录"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto* background =
        pictureLabel(QStringLiteral("loginbg.png"), QStringLiteral("imgBackground"), this);
    background->setScaledContents(true);
    auto* picture = pictureLabel(QStringLiteral("pic/login.png"), QStringLiteral("imgLogin"), this);

    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cbUser"));
    // Editable, so a name can be typed even when the list could not be loaded; NoInsert keeps
    // typed names out of the list.
    m_user->setEditable(true);
    m_user->setInsertPolicy(QComboBox::NoInsert);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_confirm = new QPushButton(QStringLiteral("登录"), this);
    m_confirm->setObjectName(QStringLiteral("btnConfirm"));
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // Push buttons in a QDialog are auto-default, and Enter would click one; here Enter has to
    // move the focus or confirm from the password box.
    for (QPushButton* button : {m_confirm, m_cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* note = new QLabel(QStringLiteral("初始密码为空。"), this);
    note->setObjectName(QStringLiteral("lblNote"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->addWidget(picture, 0, 0, 1, 3, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("用户名："), this), 1, 0);
    grid->addWidget(m_user, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("密　码："), this), 2, 0);
    grid->addWidget(m_password, 2, 1, 1, 2);
    grid->addWidget(note, 3, 0, 1, 3);
    grid->addWidget(m_confirm, 4, 1);
    grid->addWidget(m_cancel, 4, 2);
    setMinimumSize(360, 220);
    // The background lies under the layout and follows the form's size.
    background->lower();
    background->setGeometry(rect());

    connect(m_confirm, &QPushButton::clicked, this, &Tlog_frm::btnConfirmClick);
    connect(m_cancel, &QPushButton::clicked, this, &Tlog_frm::btnCancelClick);
    // The filter sits on the widgets themselves because it must see Enter and Esc before their own
    // key handling does.
    for (QWidget* w : {static_cast<QWidget*>(m_user), static_cast<QWidget*>(m_user->lineEdit()),
                       static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_confirm),
                       static_cast<QWidget*>(m_cancel)})
        w->installEventFilter(this);

    // Comes last because it fills m_user, which must exist by then.
    FormShow();
}

int Tlog_frm::execute(QWidget* parent)
{
    Tlog_frm form(parent);
    return kit::runModal(form);
}

// A failed query is reported but does not stop the form: the list stays empty and the operator can
// still type a name.
void Tlog_frm::FormShow()
{
    try {
        m_user->addItems(login::operatorNames(dm()));
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    if (m_user->count() > 0)
        m_user->setCurrentIndex(0);
}

void Tlog_frm::btnConfirmClick()
{
    // After several refused tries the next one waits; the password is not
    // even compared until then.
    if (const int wait = m_attempts.waitSeconds(kit::clock().now()); wait > 0) {
        kit::messenger().show(login::waitBeforeTrying.arg(wait));
        m_password->setFocus();
        return;
    }
    // Three ways out: a database error returns without counting as a refused try, a refusal counts
    // and keeps the form open, and a success resets the count and closes the form with Accepted.
    login::Result result;
    try {
        result = login::logIn(dm(), m_user->currentText(), m_password->text());
    } catch (const core::SqlError& e) {
        // A busy or full database is told in the shop's words, not the engine's.
        core::showOutcome(core::failure(e, e.text()));
        return;
    }
    if (!result.ok) {
        m_attempts.failed(kit::clock().now());
        kit::messenger().show(result.message);
        m_password->setFocus();
        return;
    }
    m_attempts.succeeded();
    accept();
}

void Tlog_frm::btnCancelClick()
{
    // Nobody has logged in yet, so there is nothing to save or log.
    kit::exitProcess(0);
}

// Centring waits until the form is shown, when its size is settled. On an available area of 1920
// by 1040 at the origin, a 360 by 220 form moves to 959 - 179 = 780 and 519 - 109 = 410.
void Tlog_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The background is outside the layout, so nothing else resizes it; the geometry set in the
    // constructor predates the final size.
    if (auto* background = findChild<QLabel*>(QStringLiteral("imgBackground")))
        background->setGeometry(rect());
}

void Tlog_frm::closeEvent(QCloseEvent* event)
{
    // Closing the window is neither a login nor a cancel: the program ends
    // when its message loop does.
    event->accept();
    // QDialog uses 0 for Rejected and 1 for Accepted, so Ignored (2) lets the caller of execute
    // tell a closed window from both.
    done(Ignored);
    QCoreApplication::exit(0);
}

// Receives keys the filter did not consume. QDialog's own handling of Esc would reject the dialog
// and return from execute with nobody logged in and the program still running, so Esc stops here.
void Tlog_frm::keyPressEvent(QKeyEvent* event)
{
    // Esc only cancels from the password box; Enter moves on.
    if (event->key() == Qt::Key_Escape)
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Enter confirms from the password box alone; on the buttons it also just moves the focus, while
// Space still clicks them. Returning true consumes the key, so neither the widget nor
// keyPressEvent acts on it again.
bool Tlog_frm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool inPassword = watched == m_password;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (inPassword)
            btnConfirmClick();
        else
            focusNextChild();
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (inPassword)
            btnCancelClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace forms
{

namespace
{
// Works once: the filter takes itself off at the first Show event, so hiding and showing the
// window again does not bring the login back.
class LoginOnFirstShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            // Deferred, so the window is on screen behind the login and the
            // message loop runs when the login ends it.
            QTimer::singleShot(0, window, [window] { Tlog_frm::execute(window); });
            // Deletion is deferred because this object's eventFilter is still running. The queued
            // call captures the window, not this object, and is dropped if the window is destroyed
            // first.
            deleteLater();
        }
        return false;
    }
};
} // namespace

// The window owns the filter as its parent, so it is freed even if the window is never shown.
void runLoginWhenShown(QWidget* window)
{
    window->installEventFilter(new LoginOnFirstShow(window));
}

} // namespace forms
