#include "core/Shared.h"

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Drives the modal dialog once it is up: types `lines` and presses `button`.
static void answerDialog(const QString& lines, const char* button)
{
    QTimer::singleShot(0, [lines, button] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (!lines.isNull())
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("memo"))->setPlainText(lines);
        dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
}

class TestSharedForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editListConfirmedJoinsTheLines()
    {
        QString list = QStringLiteral("13800000000");
        answerDialog(QStringLiteral("13800000001\n\n 13800000002 \n13800000003"), "btnOk");
        QVERIFY(Shared::EditListDialog(QStringLiteral("号码"), QStringLiteral("每行一个"), list));
        QCOMPARE(list, QStringLiteral("13800000001,13800000002,13800000003"));
    }

    void editListCancelledKeepsTheList()
    {
        QString list = QStringLiteral("1,2");
        answerDialog(QStringLiteral("9"), "btnCancel");
        QVERIFY(!Shared::EditListDialog(QStringLiteral("号码"), QStringLiteral("每行一个"), list));
        QCOMPARE(list, QStringLiteral("1,2"));
    }
};

QTEST_MAIN(TestSharedForms)
#include "test_shared_forms.moc"
