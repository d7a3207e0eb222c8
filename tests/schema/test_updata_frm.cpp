/*
 * Drives the upgrade form through its own buttons, first into a failure and then through a
 * complete run. home.open() has already upgraded the database, so once the blocking view is
 * dropped a single table is left to create. The log widget and the FakeMessenger show what each
 * run told the user.
 */
#include "core/forms/updata_frm.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

class TestUpdataFrm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wizardRunsTheUpgrade()
    {
        FakeMessenger messages;
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        // A view in the place of a table the upgrade must create stops it.
        home.exec(QStringLiteral("drop table TaoC_ZB"));
        home.exec(QStringLiteral("create view TaoC_ZB as select 1 as id"));

        Tupdata_frm form(dm);
        form.show();
        auto* next = form.findChild<QPushButton*>(QStringLiteral("btnNext"));
        auto* start = form.findChild<QPushButton*>(QStringLiteral("Button1"));
        auto* log = form.findChild<QPlainTextEdit*>(QStringLiteral("mmLog"));
        auto* pages = form.findChild<QTabWidget*>();
        QVERIFY(next && start && log && pages);
        QCOMPARE(form.windowTitle(), QStringLiteral("升级数据库"));
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(next->text(), QStringLiteral("下一步-->"));

        next->click();
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(next->text(), QStringLiteral("关闭(&C)"));

        start->click();
        // The log stops after the opening line; the reason for the failure goes to the messenger
        // instead.
        QCOMPARE(log->toPlainText(), QStringLiteral("***********开始升级*************"));
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.last().contains(QStringLiteral("TaoC_ZB")));

        home.exec(QStringLiteral("drop view TaoC_ZB"));
        // Cleared so that the exact comparison below sees the second run alone.
        log->clear();
        start->click();
        QCOMPARE(log->toPlainText(), QStringLiteral("***********开始升级*************\n"
                                                    "添加套餐主表\n"
                                                    "***********升级完成*************"));
        // Still the message from the first run; success adds none.
        QCOMPARE(messages.texts().size(), 1);

        next->click();
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestUpdataFrm)
#include "test_updata_frm.moc"
