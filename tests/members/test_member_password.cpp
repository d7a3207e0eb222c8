/*
 * Checks how a member's password is stored, compared and asked for. The plain functions are tested
 * first, then the dialog with a checker passed in by the test, and last askMemberPassword, which
 * reads the stored value by member id and opens the dialog only if there is one. A stored password
 * may be a salted hash or clear text from an older database, and a right entry turns the clear
 * text into a hash. Dialogs opened through askMemberPassword are answered by the modal fake, so
 * its handler must be set before the call.
 */
#include "core/PasswordHash.h"
#include "members/MemberPassword.h"
#include "members/forms/Thy_pass_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
const QString wrongMessage = QStringLiteral("密码不正确，请重新输入");

// Enters the text and presses Return in the field, which covers the way from the key to the
// confirmation. The dialog has to be shown first.
void type(Thy_pass_frm& form, const QString& text)
{
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The dialog as the modal fake answers it: each text typed and confirmed in
// turn, the dialog's result as it stands afterwards.
FakeModalRunner::Handler entering(const QStringList& texts)
{
    // The texts are captured by value because the handler is kept and runs later, after the
    // caller's list may be gone. It calls btnConfirmClick directly and needs no key event.
    return [texts](QDialog& dialog) {
        auto& form = static_cast<Thy_pass_frm&>(dialog);
        for (const QString& text : texts) {
            form.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText(text);
            form.btnConfirmClick();
        }
        // The result is whatever the entries have led to: a wrong text followed by the right one
        // gives Accepted.
        return form.result();
    };
}

const QString passwordForm = QStringLiteral("hy_pass_frm");
} // namespace

class TestMemberPassword : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The comparison is exact for a hash and for an older database's clear text.
    void matching_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        // Hashed once and shared by the rows. The texts it is compared with differ from row to
        // row, so a failure points at the comparison.
        const QString hashed = members::hashMemberPassword(QStringLiteral("Abc123"));
        QTest::newRow("hash, same text") << hashed << "Abc123" << true;
        QTest::newRow("hash, other case") << hashed << "abc123" << false;
        // Someone who has read the database must not get in by typing what is stored there. A
        // comparison that fell back to plain equality for hashes would accept it.
        QTest::newRow("hash, the hash itself typed") << hashed << hashed << false;
        QTest::newRow("hash, empty typed") << hashed << "" << false;
        QTest::newRow("clear text, same text") << "Abc123"
                                               << "Abc123" << true;
        QTest::newRow("clear text, other case") << "Abc123"
                                                << "ABC123" << false;
        // The entry is not trimmed: a blank at the end makes it a different password.
        QTest::newRow("clear text, trailing blank") << "Abc123"
                                                    << "Abc123 " << false;
    }
    void matching()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(members::memberPasswordMatches(stored, typed), matches);
    }

    void newPasswordsAreSaltedHashes()
    {
        const QString first = members::hashMemberPassword(QStringLiteral("8888"));
        QVERIFY(first.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!first.contains(QStringLiteral("8888")));
        // The salt gives the same text a new hash each time. Two hashes can therefore not be
        // compared with each other, and a check has to go through memberPasswordMatches.
        QVERIFY(first != members::hashMemberPassword(QStringLiteral("8888")));
        // No password stays an empty text and is not hashed. A hash here would make
        // askMemberPassword open its dialog for a member who has nothing to type.
        QCOMPARE(members::hashMemberPassword(QString()), QString(""));
    }

    void rightPasswordAccepts()
    {
        FakeMessenger messages;
        // The dialog knows nothing of members or the database; it asks the function it was given.
        // That lets this test run without a TestHome.
        Thy_pass_frm form([](const QString& t) { return t == QStringLiteral("pw"); });
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("会员输入密码"));
        type(form, QStringLiteral("pw"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(messages.texts().isEmpty());
    }

    // Ten wrong entries keep the dialog open; the eleventh shows the message
    // and cancels. A right entry on the tenth try still gets in.
    void wrongEntries_data()
    {
        // The result is compared only when the dialog has closed, so for the rows that stay open
        // its value plays no part.
        QTest::addColumn<int>("wrong");
        QTest::addColumn<bool>("thenRight");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("result");
        QTest::newRow("one wrong stays open") << 1 << false << true << int(QDialog::Rejected);
        QTest::newRow("ten wrong stay open") << 10 << false << true << int(QDialog::Rejected);
        // The limit lies between the tenth and the eleventh wrong entry, and these two
        // neighbouring rows pin it from both sides.
        QTest::newRow("eleven wrong cancel") << 11 << false << false << int(QDialog::Rejected);
        QTest::newRow("nine wrong then right") << 9 << true << false << int(QDialog::Accepted);
    }
    void wrongEntries()
    {
        QFETCH(int, wrong);
        QFETCH(bool, thenRight);
        QFETCH(bool, open);
        QFETCH(int, result);
        FakeMessenger messages;
        Thy_pass_frm form([](const QString& t) { return t == QStringLiteral("pw"); });
        form.show();
        // PW differs from pw in case alone, so the dialog must pass the text on as typed.
        for (int i = 0; i < wrong; ++i)
            type(form, QStringLiteral("PW"));
        if (thenRight)
            type(form, QStringLiteral("pw"));
        QCOMPARE(form.isVisible(), open);
        if (!open)
            QCOMPARE(form.result(), result);
        // One message for each wrong entry and none for a right one: eleven wrong entries give
        // eleven messages, nine wrong and one right give nine.
        QCOMPARE(messages.texts(), QStringList(wrong, wrongMessage));
    }

    void cancelEndsAtOnce()
    {
        FakeMessenger messages;
        bool asked = false;
        // Sets the flag and returns true. If cancelling ever ran the checker, the flag would show
        // it and the entry would even count as right.
        Thy_pass_frm form([&](const QString&) { return asked = true; });
        form.show();
        QTest::keyClick(form.findChild<QLineEdit*>(QStringLiteral("edtPassword")), Qt::Key_Escape);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!form.isVisible());
        // The same dialog is shown again so that the Cancel button is tried on its own, after
        // Escape has already closed it once.
        form.show();
        form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        QVERIFY(!form.isVisible());
        QVERIFY(!asked);
        QVERIFY(messages.texts().isEmpty());
    }

    // The operation asks through the member's id: no dialog without a
    // password, and the dialog's checker knows a legacy clear password.
    void askingByMember()
    {
        FakeMessenger messages;
        FakeModalRunner runner;
        // Each run of the dialog first enters a wrong case and then the right text, so a run adds
        // one message and ends accepted.
        runner.answer(passwordForm, entering({QStringLiteral("secret"), QStringLiteral("Secret")}));
        TestHome home;
        home.createDatabase();
        home.open();
        // Empty and null both stand for no password. Members 1 and 2 are let through at once,
        // members 3 and 4 get the dialog.
        home.exec(QStringLiteral("insert into hy (id, mingcheng, mm) values "
                                 "(1, 'none', ''), (2, 'nul', NULL), (3, 'clear', 'Secret'), "
                                 "(4, 'hashed', ?)"),
                  {members::hashMemberPassword(QStringLiteral("Secret"))});
        QVERIFY(members::askMemberPassword(home.dm(), 1));
        QVERIFY(members::askMemberPassword(home.dm(), 2));
        QVERIFY(runner.opened().isEmpty());
        QVERIFY(members::askMemberPassword(home.dm(), 3));
        QVERIFY(members::askMemberPassword(home.dm(), 4));
        // One dialog each for members 3 and 4, and one wrong entry in each, which makes two of
        // both.
        QCOMPARE(runner.opened(), QStringList(2, passwordForm));
        QCOMPARE(messages.texts(), QStringList(2, wrongMessage));
        // From here on the dialog is cancelled, and a cancelled dialog must count as a no even
        // though nothing wrong was typed.
        runner.answer(passwordForm, int(QDialog::Rejected));
        QVERIFY(!members::askMemberPassword(home.dm(), 4));
    }

    // A legacy clear password gives way to its hash once the member has
    // typed it; a wrong entry, or a hash that cannot be stored, leaves it.
    void clearPasswordIsHashedAfterARightEntry_data()
    {
        // accepted is the answer the caller gets and hashed is what the table holds afterwards.
        // The third row is the one where they differ.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("hashed");
        QTest::newRow("right entry") << "1234" << false << true << true;
        QTest::newRow("wrong entry") << "12345" << false << false << false;
        QTest::newRow("hash cannot be stored: the entry still counts")
            << "1234" << true << true << false;
    }
    void clearPasswordIsHashedAfterARightEntry()
    {
        QFETCH(QString, typed);
        QFETCH(bool, storeFails);
        QFETCH(bool, accepted);
        QFETCH(bool, hashed);
        FakeMessenger messages;
        FakeModalRunner runner;
        runner.answer(passwordForm, entering({typed}));
        TestHome home;
        home.createDatabase();
        home.open();
        home.exec(QStringLiteral("insert into hy (id, mingcheng, mm) values (1, 'clear', '1234'), "
                                 "(2, 'other', 'abcd')"));
        if (storeFails) {
            // The trigger makes any update of hy fail, while reading the clear password still
            // works. The entry can thus be checked but its hash cannot be saved.
            home.exec(QStringLiteral("create trigger refuse before update on hy "
                                     "begin select raise(abort, 'disk full'); end"));
            // Has to be set before the warning appears. QtTest also fails the test if the warning
            // does not come, so this checks that the failure is reported.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("disk full")));
        }
        QCOMPARE(members::askMemberPassword(home.dm(), 1), accepted);
        const QString stored =
            home.value(QStringLiteral("select mm from hy where id = 1")).toString();
        // The column has to be read after the call, since the change of form happens inside
        // askMemberPassword.
        QCOMPARE(passwords::isHash(stored), hashed);
        if (hashed) {
            QVERIFY(!stored.contains(QStringLiteral("1234")));
            QVERIFY(members::memberPasswordMatches(stored, QStringLiteral("1234")));
            // Asked again, the hash is what he is checked against.
            QVERIFY(members::askMemberPassword(home.dm(), 1));
        } else {
            // When nothing is stored, the old text must be left exactly as it was, or the member
            // could not get in next time.
            QCOMPARE(stored, QStringLiteral("1234"));
        }
        // The second member did not type anything, so his clear password must still be there: the
        // update is limited to one id.
        QCOMPARE(home.value(QStringLiteral("select mm from hy where id = 2")).toString(),
                 QStringLiteral("abcd"));
    }

    void legacyClearTextInTheDialog()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        home.open();
        home.exec(QStringLiteral("insert into hy (id, mingcheng, mm) values (1, 'clear', '1234')"));
        // The real checker for member 1 is joined to the real dialog, without the modal fake
        // between them.
        Thy_pass_frm form(members::memberPasswordChecker(home.dm(), 1));
        form.show();
        type(form, QStringLiteral("12345"));
        QVERIFY(form.isVisible());
        type(form, QStringLiteral("1234"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The near miss 12345 gives one message and leaves the dialog open for the right entry. A
        // comparison of the first characters alone would have accepted it.
        QCOMPARE(messages.texts(), QStringList{wrongMessage});
    }
};

// The dialog and the key clicks need a full application object, even though the hash tests alone
// would not.
QTEST_MAIN(TestMemberPassword)
#include "test_member_password.moc"
