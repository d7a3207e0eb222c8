/*
 * Drives the login dialog through its own widgets over a freshly created database, then checks the
 * messages, the log table and who counts as logged in. LoginScreen bundles the fakes, the database
 * and a shown form for the tests that type a password, while the cancel and close tests build
 * their own. The logged-in operator and the exit handler belong to the whole process: the handler
 * is set once before the tests, and the operator is cleared after each of them.
 */
#include "core/Login.h"
#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/forms/LoginForm.h"
#include "kit/ProcessExit.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace
{
// Turns a request to end the process into an exception that carries the exit code, so a test can
// catch it and the run goes on.
[[noreturn]] void throwingExit(int code)
{
    throw kit::ProcessExited{code};
}

// The login form shown over a shop whose "admin" has the password "pw".
struct LoginScreen {
    // Members are destroyed in reverse order, so the form goes first, while the database and the
    // messenger it used still exist.
    FakeMessenger messages;
    TestHome home;
    std::unique_ptr<Tlog_frm> form;
    QLineEdit* password = nullptr;
    LoginScreen()
    {
        home.createDatabase(QStringLiteral("pw"));
        home.open();
        form = std::make_unique<Tlog_frm>();
        form->show();
        // The form owns this box; the pointer is good only as long as the form lives.
        password = form->findChild<QLineEdit*>(QStringLiteral("edtPassword"));
    }
};
} // namespace

class TestLoginForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { kit::setExitHandler(&throwingExit); }
    void cleanup() { clearCurrentOperator(); }

    void wrongPasswordStaysInTheForm()
    {
        LoginScreen screen;
        FakeMessenger& messages = screen.messages;
        Tlog_frm& form = *screen.form;
        QLineEdit* password = screen.password;
        auto* user = form.findChild<QComboBox*>(QStringLiteral("cbUser"));
        QCOMPARE(user->currentText(), QStringLiteral("admin"));

        // Enter in the name box moves on; Enter in the password box confirms.
        user->setFocus();
        // An editable combo box takes its typing in an inner line edit, so the key has to go
        // there.
        QTest::keyClick(user->lineEdit(), Qt::Key_Return);
        // Asking the form for its focus widget also works when the window system has not made the
        // window active.
        QCOMPARE(form.focusWidget(), password);
        password->setText(QStringLiteral("nope"));
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("您输入的密码有错误")});
        QVERIFY(form.isVisible());
        QCOMPARE(form.focusWidget(), password);
        QVERIFY(!hasLoggedIn());

        // The stored password is "pw", so this also shows that case does not count and that one
        // refused try brings no wait.
        password->setText(QStringLiteral("PW"));
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        QCOMPARE(currentOperator().name, QStringLiteral("admin"));
    }

    // The third refused try in a row makes the next one wait (by the
    // program's clock: nobody sleeps), even with the right password.
    void repeatedFailuresWait()
    {
        LoginScreen screen;
        TestHome& home = screen.home;
        QLineEdit* password = screen.password;
        auto* confirm = screen.form->findChild<QPushButton*>(QStringLiteral("btnConfirm"));
        password->setText(QStringLiteral("guess"));
        for (int i = 0; i < 3; ++i)
            confirm->click();
        password->setText(QStringLiteral("pw"));
        confirm->click();
        // The wait runs down with the clock: 2 seconds are announced at once, 1 after this step,
        // and the step below ends it.
        home.clock.set(home.clock.now().addSecs(1));
        confirm->click();
        QVERIFY(!hasLoggedIn());
        // Five messages came in all; skipping two leaves the third refusal and both wait notices.
        QCOMPARE(screen.messages.texts().mid(2),
                 (QStringList{QStringLiteral("您输入的密码有错误"), login::waitBeforeTrying.arg(2),
                              login::waitBeforeTrying.arg(1)}));
        // Tries turned away by the wait are not logged as failures, so the count stays at the
        // three wrong guesses.
        QCOMPARE(home.value(QStringLiteral("select count(*) from record where content = ?"),
                            {login::failedLogin})
                     .toInt(),
                 3);
        home.clock.set(home.clock.now().addSecs(1));
        confirm->click();
        QVERIFY(hasLoggedIn());
    }

    // The login writes its log line: a database that may not grow says so
    // in Chinese and lets nobody in.
    void fullDiskIsToldAsSuch()
    {
        LoginScreen screen;
        TestHome& home = screen.home;
        QSqlQuery fill(home.dm().database());
        // Capping the file at its present page count leaves only the free room inside existing
        // pages. SQLite keeps this limit per connection, so it is set on the program's own one.
        QVERIFY(fill.exec(QStringLiteral("pragma max_page_count = %1")
                              .arg(home.value(QStringLiteral("pragma page_count")).toInt())));
        // Large rows first, then empty ones, till not even a short line fits.
        int rows = 0;
        for (const char* content : {"randomblob(50)", "null"})
            while (rows < 100000 &&
                   fill.exec(QStringLiteral("insert into record (content) values (%1)")
                                 .arg(QLatin1String(content))))
                ++rows;
        // Shows that the loop stopped at a refused insert and not at its cap.
        QVERIFY(rows < 100000);
        // Must stand before the click: it swallows the expected warning and fails the test if none
        // comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("full")));
        screen.password->setText(QStringLiteral("pw"));
        screen.form->findChild<QPushButton*>(QStringLiteral("btnConfirm"))->click();
        QCOMPARE(screen.messages.texts(), QStringList{core::diskFull});
        QVERIFY(!hasLoggedIn());
    }

    void cancelEndsTheProgram()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        Tlog_frm form;
        int code = -1;
        try {
            // Called directly and not through the button, because Qt does not support exceptions
            // passing through its signal delivery. Starting from -1, the code shows 0 only if the
            // exit handler really ran.
            form.btnCancelClick();
        } catch (const kit::ProcessExited& e) {
            code = e.code;
        }
        QCOMPARE(code, 0);
        QCOMPARE(home.value(QStringLiteral("select count(*) from record")).toInt(), 0);
    }

    void closingTheWindowIsIgnore()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        Tlog_frm form;
        form.show();
        form.close();
        // QDialog by itself ends a closed window as Rejected; the form reports its own result
        // instead.
        QCOMPARE(form.result(), Tlog_frm::Ignored);
        QVERIFY(!hasLoggedIn());
    }
};

QTEST_MAIN(TestLoginForm)
#include "test_login_form.moc"
