#include "kit/ProcessExit.h"
#include "shell/forms/FormWiring.h"
#include "shell/forms/Shutdown.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QDialog>
#include <QtTest>

namespace
{
// An exit handler must not return. Throwing keeps to that and leaves the test process running.
[[noreturn]] void throwingExit(int code)
{
    throw kit::ProcessExited{code};
}

// Notes each automatic backup among the steps of the close.
class NotingBackup : public shell::AutoBackup
{
public:
    // Registers itself here and withdraws in the destructor, so no later close calls a destroyed
    // object. The list is held by reference and has to outlive this one.
    explicit NotingBackup(QStringList& steps) : m_steps(steps) { shell::setAutoBackup(this); }
    ~NotingBackup() override { shell::setAutoBackup(nullptr); }
    void run() override { m_steps << QStringLiteral("automatic backup"); }

private:
    QStringList& m_steps;
};
} // namespace

class TestShutdown : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        kit::setExitHandler(&throwingExit);
        shell::installForms();
    }

    void answers_data()
    {
        QTest::addColumn<kit::Answer>("answer");
        QTest::addColumn<bool>("isbak");
        QTest::addColumn<bool>("exits");
        QTest::addColumn<QStringList>("steps");
        const QString form = QStringLiteral("backup form");
        const QString automatic = QStringLiteral("automatic backup");
        QTest::newRow("cancel, isbak off")
            << kit::Answer::Cancel << false << false << QStringList{};
        QTest::newRow("cancel, isbak on") << kit::Answer::Cancel << true << false << QStringList{};
        QTest::newRow("no, isbak off") << kit::Answer::No << false << true << QStringList{};
        QTest::newRow("no, isbak on") << kit::Answer::No << true << true << QStringList{automatic};
        QTest::newRow("yes, isbak off") << kit::Answer::Yes << false << true << QStringList{form};
        QTest::newRow("yes, isbak on: two backups")
            << kit::Answer::Yes << true << true << QStringList{form, automatic};
    }

    void answers()
    {
        QFETCH(kit::Answer, answer);
        QFETCH(bool, isbak);
        QFETCH(bool, exits);
        QFETCH(QStringList, steps);
        TestHome home;
        home.createDatabase();
        home.open();
        logInAs(QStringLiteral("a"));
        if (isbak)
            home.dm().settings().writeBool(QStringLiteral("autobak"), QStringLiteral("isbak"),
                                           true);
        FakeMessenger messages;
        messages.answerNext(answer);
        FakeModalRunner runner;
        QStringList done;
        runner.answer(QStringLiteral("TFbackup"), [&](QDialog&) {
            done << QStringLiteral("backup form");
            return int(QDialog::Rejected);
        });
        NotingBackup backup(done);

        int code = -1;
        try {
            QVERIFY(!shell::closeLauncher(nullptr));
        } catch (const kit::ProcessExited& e) {
            code = e.code;
        }
        QCOMPARE(code, exits ? 0 : -1);
        QCOMPARE(done, steps);
        QCOMPARE(messages.shown().size(), 1);
        const FakeMessenger::Shown& question = messages.shown().first();
        QCOMPARE(question.text, QStringLiteral("是否退出软件,是否备份？"));
        QCOMPARE(question.caption, QStringLiteral("提示"));
        QCOMPARE(question.buttons, kit::Buttons::YesNoCancel);
        QCOMPARE(question.severity, kit::Severity::Question);
        if (answer == kit::Answer::Yes)
            QCOMPARE(runner.runs().first().options.value(QStringLiteral("page")).toInt(), 0);
    }
};

QTEST_MAIN(TestShutdown)
#include "test_shutdown.moc"
