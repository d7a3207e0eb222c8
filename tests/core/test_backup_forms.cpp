#include "core/Backup.h"
#include "core/BackupAuto.h"
#include "core/forms/TFbackup.h"
#include "core/forms/Txtsz2_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FileBytes.h"
#include "support/FormControls.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

class TestBackupForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Opened by id: the restore page unless the opener asks for page 0.
    void opensOnTheAskedPage()
    {
        TestHome home;
        home.createDatabase();
        home.open();
        core::forms::registerBackupForms();
        FakeModalRunner runner;
        QList<int> pages;
        runner.answer(QStringLiteral("TFbackup"), [&](QDialog& dialog) {
            // The page is read inside the answer, while the dialog is at hand. The two openings
            // append in turn, which gives 1 and then 0.
            pages << child<QTabWidget>(dialog, "RzPageControl1")->currentIndex();
            return int(QDialog::Rejected);
        });
        kit::openForm(QStringLiteral("TFbackup"), nullptr);
        kit::openForm(QStringLiteral("TFbackup"), nullptr, {{QStringLiteral("page"), 0}});
        QCOMPARE(pages, (QList<int>{1, 0}));
    }

    void backupIntoTheDefaultPath()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        FakeMessenger messages;
        TFbackup form(dm, 0);
        child<QPushButton>(form, "btnBackup")->click();
        QCOMPARE(messages.last(), core::backup::backupDone);
        QCOMPARE(messages.shown().last().caption, QStringLiteral("系统提示"));
        // The folder name is worked out again from the home's clock after the click, so it matches
        // as long as the clock still yields the same name.
        const QString copy =
            home.file(QStringLiteral("databak/") + core::backup::backupName(home.clock.now()) +
                      QStringLiteral("/korvex.dat"));
        QVERIFY(QFileInfo(copy).isFile());
    }

    void backupWithoutPath()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        FakeMessenger messages;
        TFbackup form(dm, 0);
        // Blanks rather than an empty text: a path made of spaces has to count as missing too.
        child<QLineEdit>(form, "RzEdit1")->setText(QStringLiteral("  "));
        child<QPushButton>(form, "btnBackup")->click();
        QCOMPARE(messages.texts(), QStringList{core::backup::pathMissing});
        QCOMPARE(messages.shown().last().caption, QStringLiteral("提示信息"));
    }

    void restoreOfAMissingFile()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        logInAs(QStringLiteral("a"));
        FakeMessenger messages;
        TFbackup form(dm);
        child<QLineEdit>(form, "RzEdit2")->setText(home.file(QStringLiteral("nothing.dat")));
        child<QPushButton>(form, "btnRestore")->click();
        QCOMPARE(messages.texts(), QStringList{core::backup::restoreFailed});
        QCOMPARE(messages.shown().last().caption, QStringLiteral("系统提示"));
    }

    // The restore asks first; No leaves everything as it was.
    void restoreAsksFirst_data()
    {
        QTest::addColumn<kit::Answer>("answer");
        QTest::newRow("no") << kit::Answer::No;
        QTest::newRow("yes") << kit::Answer::Yes;
    }

    void restoreAsksFirst()
    {
        QFETCH(kit::Answer, answer);
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        logInAs(QStringLiteral("a"));
        const core::Result<QString> backup =
            core::backup::backupDatabase(dm, home.file(QStringLiteral("bak")));
        QVERIFY(backup.isOk());
        home.exec(QStringLiteral("insert into log (name, password, qx) values ('later', '', '1')"));
        const QByteArray before = fileBytes(dm.databasePath());
        home.clock.set(home.clock.now().addSecs(60));

        FakeMessenger messages;
        messages.answerNext(answer);
        TFbackup form(dm);
        child<QLineEdit>(form, "RzEdit2")->setText(backup.value());
        child<QPushButton>(form, "btnRestore")->click();
        QCOMPARE(messages.shown().first().text, core::backup::restoreQuestion);
        QCOMPARE(messages.shown().first().buttons, kit::Buttons::YesNo);
        const QString kept =
            home.file(QStringLiteral("autobak/auto") + core::backup::backupName(home.clock.now()) +
                      QStringLiteral("/korvex.dat"));
        if (answer == kit::Answer::No) {
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(fileBytes(dm.databasePath()), before);
            QVERIFY(!QFileInfo::exists(kept));
            return;
        }
        QCOMPARE(
            home.value(QStringLiteral("select count(*) from log where name = 'later'")).toInt(), 0);
        QVERIFY(QFileInfo(kept).isFile());
        QVERIFY(messages.shown().at(1).text.startsWith(core::backup::restoreDone));
        QVERIFY(messages.shown().at(1).text.contains(kept));
    }

    void settingsCancelWritesNothing()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        QVERIFY(dm.settings().writeString(QStringLiteral("autobak"), QStringLiteral("fileCount"),
                                          QStringLiteral("7")));
        const QByteArray before = fileBytes(home.file(QStringLiteral("data/sys.ini")));
        Txtsz2_frm form(dm);
        child<QCheckBox>(form, "CheckBox1")->setChecked(true);
        child<QSpinBox>(form, "SpinEdit1")->setValue(3);
        child<QPushButton>(form, "btnCancel")->click();
        QCOMPARE(fileBytes(home.file(QStringLiteral("data/sys.ini"))), before);
    }

    void settingsConfirmWritesAll()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        Txtsz2_frm form(dm);
        QWidget* panel = child<QWidget>(form, "Panel1");
        QCOMPARE(child<QSpinBox>(form, "SpinEdit1")->value(), 5);
        // The form is never shown, so isVisible would be false either way; isVisibleTo tells
        // whether the panel would appear along with the form.
        QVERIFY(!panel->isVisibleTo(&form));
        child<QCheckBox>(form, "CheckBox1")->setChecked(true);
        QVERIFY(panel->isVisibleTo(&form));
        // An empty path is accepted here even with the automatic backup switched on.
        child<QLineEdit>(form, "btnedt1")->setText(QString());
        child<QSpinBox>(form, "SpinEdit1")->setValue(2);
        child<QPushButton>(form, "btnOk")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const core::backup::AutoSettings stored =
            core::backup::readAutoSettings(dm.settings(), dm.home());
        QVERIFY(stored.enabled);
        QCOMPARE(stored.path, QString());
        QCOMPARE(stored.fileCount, 2);
    }

    void tooFewToKeepIsRefused()
    {
        kit::IniStore ini;
        // One copy is refused, while the two copies of the test above are stored.
        QVERIFY(core::backup::storeAutoSettings(ini, {true, QStringLiteral("/x"), 1}).isRefused());
    }

    // The exit's backup tells its failure and returns, so the exit goes on.
    void exitBackupTellsAMissingPath()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        FakeMessenger messages;
        core::forms::AutoBackup(dm);
        QCOMPARE(messages.texts(), QStringList{core::backup::autoPathMissing});
    }
};

QTEST_MAIN(TestBackupForms)
#include "test_backup_forms.moc"
