/*
 * Tests the shared list dialog, which edits a comma-separated list as one entry a line. Each test
 * first registers an answer with FakeModalRunner under the dialog's name, then calls
 * EditListDialog, and the answer plays the operator on the opened dialog. The runner is not passed
 * in, so it must exist before the call.
 */
#include "core/forms/SharedForms.h"
#include "support/FakeModalRunner.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Answers the list dialog as an operator would: types `lines` and presses `button`.
static void answerDialog(FakeModalRunner& modal, const QString& lines, const char* button)
{
    // The values are captured by copy because the answer runs only after this function has
    // returned.
    modal.answer(QStringLiteral("EditListDialog"), [lines, button](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("memo"))->setPlainText(lines);
        dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        return dialog.result();
    });
}

class TestSharedForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editListConfirmedJoinsTheLines()
    {
        FakeModalRunner modal;
        QString list = QStringLiteral("13800000000");
        // The blank line is dropped and the spaces around the second number are trimmed, so three
        // entries remain.
        answerDialog(modal, QStringLiteral("13800000001\n\n 13800000002 \n13800000003"), "btnOk");
        QVERIFY(Shared::EditListDialog(QStringLiteral("号码"), QStringLiteral("每行一个"), list));
        QCOMPARE(list, QStringLiteral("13800000001,13800000002,13800000003"));
        QCOMPARE(modal.opened(), QStringList{QStringLiteral("EditListDialog")});
    }

    void editListCancelledKeepsTheList()
    {
        FakeModalRunner modal;
        QString list = QStringLiteral("1,2");
        answerDialog(modal, QStringLiteral("9"), "btnCancel");
        QVERIFY(!Shared::EditListDialog(QStringLiteral("号码"), QStringLiteral("每行一个"), list));
        QCOMPARE(list, QStringLiteral("1,2"));
    }

    // The memo opens with the list one entry a line.
    void editListShowsOneEntryALine()
    {
        FakeModalRunner modal;
        QString shown;
        modal.answer(QStringLiteral("EditListDialog"), [&shown](QDialog& dialog) {
            shown = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memo"))->toPlainText();
            return int(QDialog::Rejected);
        });
        // The empty entry between the two commas gets no line, and the space before 2 goes.
        QString list = QStringLiteral("1, 2,,3");
        Shared::EditListDialog(QStringLiteral("号码"), QStringLiteral("每行一个"), list);
        QCOMPARE(shown, QStringLiteral("1\n2\n3"));
    }
};

QTEST_MAIN(TestSharedForms)
#include "test_shared_forms.moc"
