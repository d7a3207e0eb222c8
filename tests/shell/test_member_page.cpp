#include "Operators.h"
#include "core/Operator.h"
#include "grid/ListGrid.h"
#include "members/forms/Thy_pass_frm.h"
#include "shell/forms/MemberPage.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/TestHome.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
const QString noRight = QStringLiteral("您没有权限操作此选项");

struct Fixture {
    explicit Fixture(const Tlog& op = operatorWith({}, QStringLiteral("a")))
    {
        home.createDatabase();
        home.open();
        setCurrentOperator(op);
        const QString insert = QStringLiteral(
            "insert into hy (id, mingcheng, pinyin, cardno, dianhua, cardkindno, sfyinchang, "
            "yxriqi, mm, state) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        const QVariant null;
        home.exec(insert, {1, "张三", "zs", "A1001", "13800001111", 1, 0, null, null});
        home.exec(insert, {2, "张三丰", "zsf", "A1002", null, 1, 0, null, null});
        home.exec(insert, {3, "无卡客", "wkk", "N0003", null, 0, 0, null, null});
        home.exec(insert, {4, "到期人", "dqr", "X0004", null, 1, 0, "2026-12-17", null});
        home.exec(insert, {5, "今天到期", "jtdq", "X0005", null, 1, 0, "2026-12-18", null});
        home.exec(insert, {6, "暂停者", "ztz", "S0006", null, 1, 2, null, null});
        home.exec(insert, {7, "有密码", "ymm", "P0007", null, 1, 0, null,
                           members::hashMemberPassword(QStringLiteral("123"))});
        page.show();
    }
    ~Fixture() { clearCurrentOperator(); }

    QLineEdit* box() { return page.cardNumberBox(); }
    void type(const QString& text)
    {
        box()->setText(text);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    QString label(const QString& name) { return page.findChild<QLabel*>(name)->text(); }
    grid::ListGrid* grid(const QString& name) { return page.findChild<grid::ListGrid*>(name); }

    TestHome home;
    FakeMessenger messages;
    FakeModalRunner runner;
    MemberPage page;
};
} // namespace

class TestMemberPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchWithoutResult()
    {
        Fixture f;
        f.type(QStringLiteral("无此人"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有查找到该客户")});
        QCOMPARE(f.page.memberId(), 0);
        // Without the SLE4442 reader switched on, R is only a letter.
        f.box()->clear();
        QTest::keyClick(f.box(), Qt::Key_R);
        QCOMPARE(f.box()->text(), QStringLiteral("r"));
    }

    // Two matches open the pick list; the arrows in the box move its cursor
    // and Enter picks. Esc hides the list and the member under its cursor
    // stays the one the operations use.
    void pickList()
    {
        Fixture f;
        f.type(QStringLiteral("张三"));
        QVERIFY(f.page.pickListShown());
        QTest::keyClick(f.box(), Qt::Key_Down);
        QCOMPARE(f.box()->text(), QStringLiteral("张三"));
        QTest::keyClick(f.box(), Qt::Key_Return);
        QVERIFY(!f.page.pickListShown());
        QCOMPARE(f.page.memberId(), 2);
        QCOMPARE(f.label(QStringLiteral("mingcheng")), QStringLiteral("张三丰"));
        QCOMPARE(f.label(QStringLiteral("lblstate")), QStringLiteral("正常"));

        f.type(QStringLiteral("张三"));
        QTest::keyClick(f.box(), Qt::Key_Down);
        QTest::keyClick(f.box(), Qt::Key_Escape);
        QVERIFY(!f.page.pickListShown());
        QCOMPARE(f.page.memberId(), 2);
        QTest::keyClick(f.box(), Qt::Key_F2);
        QCOMPARE(f.runner.opened(), QStringList{QStringLiteral("Txs_xs_frm")});
        QCOMPARE(f.runner.runs().first().options.value(QStringLiteral("memberId")).toInt(), 2);
    }

    // Each row: the operator's rights, the member's card number, the button
    // or function key, and what happens: a refusal or the form opened.
    void operations_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("cardno");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("form");
        const QString admin; // rights {-1}: the administrator
        QTest::newRow("no 会员消费 right: button") << QList<int>{rights::CountSale} << "A1001"
                                                   << "RzBmpButton4" << 0 << noRight << QString();
        QTest::newRow("no 会员消费 right: F2")
            << QList<int>{rights::CountSale} << "A1001" << QString() << int(Qt::Key_F2) << noRight
            << QString();
        QTest::newRow("the 会员消费 right opens it with the member")
            << QList<int>{rights::MemberSale} << "A1001" << QString() << int(Qt::Key_F2)
            << QString() << "Txs_xs_frm";
        QTest::newRow("no card kind: 积分赠送 refused")
            << QList<int>{-1} << "N0003" << QString() << int(Qt::Key_F3)
            << QStringLiteral("无卡会员不能进行该操作") << QString();
        QTest::newRow("no card kind: 会员退货 allowed")
            << QList<int>{-1} << "N0003"
            << "RzBmpButton22" << 0 << QString() << "Tkhth_frm";
        QTest::newRow("expired yesterday: 会员充值 refused")
            << QList<int>{-1} << "X0004" << QString() << int(Qt::Key_F7)
            << QStringLiteral("该会员卡已过有效期，不能进行操作") << QString();
        QTest::newRow("valid until today: 会员充值 opens")
            << QList<int>{-1} << "X0005" << QString() << int(Qt::Key_F7) << QString()
            << "Thychongmoney_frm";
        QTest::newRow("stopped: 会员退货 refused")
            << QList<int>{-1} << "S0006"
            << "RzBmpButton22" << 0 << QStringLiteral("该会员卡暂停使用，不能进行操作")
            << QString();
        QTest::newRow("套餐充值 needs no right")
            << QList<int>{} << "A1001"
            << "RzBmpButton53" << 0 << QString() << "TFrmTaoCan_CZ";
    }
    void operations()
    {
        QFETCH(QList<int>, rights);
        QFETCH(QString, cardno);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, message);
        QFETCH(QString, form);
        Fixture f(rights == QList<int>{-1} ? operatorWith({}, QStringLiteral("a"))
                                           : operatorWith(rights));
        f.type(cardno);
        QCOMPARE(f.page.memberId() != 0, true);
        f.messages.clear();
        if (key)
            QTest::keyClick(f.box(), Qt::Key(key));
        else
            f.page.findChild<QPushButton*>(button)->click();
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(f.runner.opened(), form.isEmpty() ? QStringList{} : QStringList{form});
    }

    // 计次消费 asks a member with a password first; cancelling stops. The form
    // gets the member but never his password; OK clears the page, a cancel
    // keeps the member shown.
    void passwordAndResult()
    {
        Fixture f;
        bool given = false;
        f.runner.answer(QStringLiteral("hy_pass_frm"), [&](QDialog& dialog) {
            if (!given)
                return int(QDialog::Rejected);
            dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText("123");
            static_cast<Thy_pass_frm&>(dialog).btnConfirmClick();
            return dialog.result();
        });
        f.type(QStringLiteral("P0007"));
        QTest::keyClick(f.box(), Qt::Key_F5);
        QCOMPARE(f.runner.opened(), QStringList{QStringLiteral("hy_pass_frm")});

        given = true;
        f.runner.clear();
        QTest::keyClick(f.box(), Qt::Key_F5);
        QCOMPARE(f.runner.opened(),
                 (QStringList{QStringLiteral("hy_pass_frm"), QStringLiteral("Txs_chongsp_frm")}));
        const kit::FormOptions options = f.runner.runs().last().options;
        QCOMPARE(options.value(QStringLiteral("memberId")).toInt(), 7);
        QCOMPARE(options.value(QStringLiteral("cardno")).toString(), QStringLiteral("P0007"));
        QVERIFY(!options.contains(QStringLiteral("mm")));
        QCOMPARE(f.page.memberId(), 7);

        f.runner.answer(QStringLiteral("Txs_zp_frm"), QDialog::Accepted);
        QTest::keyClick(f.box(), Qt::Key_F4);
        QCOMPARE(f.page.memberId(), 0);
        QVERIFY(f.box()->text().isEmpty());
    }

    // The history of a member with a sale, a return and a count purchase: the
    // newest sale's lines, their amount as priced, the spending total.
    void history()
    {
        Fixture f;
        f.home.exec(QStringLiteral("insert into sp (id, mingcheng) values (1, '洗车')"));
        f.home.exec(QStringLiteral("insert into xs (id, hybianhao, jine, buyriqi) values "
                                   "(1, 1, 100.1, '2026-12-01'), (2, 1, -20.2, '2026-12-02')"));
        f.home.exec(QStringLiteral("insert into xsc (pid, spbianhao, danjia, shuliang, zhekou) "
                                   "values (2, 1, 10, 2, 0.5)"));
        f.home.exec(
            QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuoming, "
                           "shuliang, danjia, jine) values (1, 1, '会员充次', 10, 3, 30.2)"));
        f.type(QStringLiteral("A1001"));
        QCOMPARE(f.grid(QStringLiteral("DBGridEh1"))->model()->rowCount(), 2);
        QCOMPARE(f.grid(QStringLiteral("DBGridEh1"))->currentValue(QStringLiteral("xsState")),
                 QVariant(QStringLiteral("客户退货")));
        QCOMPARE(f.grid(QStringLiteral("DBGridEh3"))->footerValue(QStringLiteral("jine")), 10.0);
        QCOMPARE(f.grid(QStringLiteral("DBGridEh4"))->footerValue(QStringLiteral("tempsl")), 10.0);
        QCOMPARE(f.label(QStringLiteral("lblsummoney")), QStringLiteral("合计金额：110.1"));

        f.page.findChild<QPushButton*>(QStringLiteral("btnHyClear"))->click();
        QCOMPARE(f.label(QStringLiteral("lblsummoney")), QStringLiteral("消费合计："));
        QCOMPARE(f.grid(QStringLiteral("DBGridEh1"))->model()->rowCount(), 0);
        QCOMPARE(f.page.memberId(), 0);
    }

    // 近三天 reaches back to the whole day three days ago; 全部 shows all again.
    void salesByDate()
    {
        Fixture f;
        f.home.exec(QStringLiteral("insert into xs (id, hybianhao, jine, buyriqi) values "
                                   "(1, 1, 5, '2026-12-01'), (2, 1, 6, '2026-12-15 09:00:00'), "
                                   "(3, 1, 7, '2026-12-18')"));
        f.type(QStringLiteral("A1001"));
        auto* sales = f.grid(QStringLiteral("DBGridEh1"));
        auto click = [&](const char* name) {
            f.page.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        };
        click("RzBmpButton46");
        QCOMPARE(sales->model()->rowCount(), 2);
        click("RzBmpButton44");
        QCOMPARE(sales->model()->rowCount(), 3);
        f.page.FilterSalesByDate(QDate(2026, 12, 1), QDate(2026, 12, 1));
        QCOMPARE(sales->model()->rowCount(), 1);
    }

    void smsNeedsAPhone()
    {
        Fixture f;
        auto* sms = f.page.findChild<QPushButton*>(QStringLiteral("RzBmpButton50"));
        f.type(QStringLiteral("A1002"));
        sms->click();
        QVERIFY(f.runner.opened().isEmpty());
        f.type(QStringLiteral("A1001"));
        sms->click();
        QCOMPARE(f.runner.opened(), QStringList{QStringLiteral("TfrmSendSglMsg")});
        QCOMPARE(f.runner.runs().first().options.value(QStringLiteral("phone")).toString(),
                 QStringLiteral("13800001111"));
    }
};

QTEST_MAIN(TestMemberPage)
#include "test_member_page.moc"
