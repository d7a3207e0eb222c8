#include "Operators.h"
#include "core/Operator.h"
#include "core/Tdm.h"
#include "goods/forms/Tzp_frm.h"
#include "shell/forms/FormWiring.h"
#include "shell/forms/Tdaohang_frm.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FakePrinters.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

class TestNavigation : public QObject
{
    Q_OBJECT
    TestHome m_home;
    FakePrinters m_printers{twoPrinters()};

    QPushButton* button(QWidget& form, const QString& name)
    {
        return form.findChild<QPushButton*>(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_home.createDatabase();
        m_home.open();
        shell::installForms();
    }
    void cleanup() { clearCurrentOperator(); }

    void sevenTabs()
    {
        Tdaohang_frm form;
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("sPageControl1"));
        QStringList tabs;
        for (int i = 0; i < pages->count(); ++i)
            tabs << pages->tabText(i);
        QCOMPARE(tabs, (QStringList{"会员卡设置", "充值方式及规则设置", "商品管理", "职员设置",
                                    "职员提成", "小票设置", "钱箱设置"}));
        QCOMPARE(form.size(), QSize(615, 342));
    }

    // Each button runs its command: refused without its right, else its form.
    void buttonsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("right"); // 0: none needed
        QTest::addColumn<QString>("formId");
        QTest::newRow("会员卡设置") << "sBitBtn6" << rights::MemberCardSetup << "Thycard_frm";
        QTest::newRow("充值方式及规则设置")
            << "sBitBtn7" << rights::RechargeRuleSetup << "Tchongmoneygz_frm";
        QTest::newRow("商品设置") << "sBitBtn1" << rights::GoodsSetup << "Tzp_frm";
        QTest::newRow("进退货查看") << "sBitBtn3" << rights::PurchasesReport << "Tjh_ck_frm";
        QTest::newRow("库存") << "sBitBtn4" << 0 << "Tzp_frm";
        QTest::newRow("进退货") << "sBitBtn2" << rights::PurchasesAndReturns << "Tjh_xs_frm";
        QTest::newRow("职员设置") << "sBitBtn8" << rights::StaffSetup << "Tzy_frm";
        QTest::newRow("职员提成设置") << "sBitBtn9" << rights::CommissionSetup << "Tywy_tc_frm";
        QTest::newRow("钱箱设置") << "sBitBtn5" << 0 << "TfrmCashBoxSetting";
    }
    void buttonsRunTheirCommands()
    {
        QFETCH(QString, button);
        QFETCH(int, right);
        QFETCH(QString, formId);
        Tdaohang_frm form;
        if (right) {
            setCurrentOperator(operatorWith({}));
            FakeMessenger messages;
            FakeModalRunner runner;
            this->button(form, button)->click();
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("您没有权限操作此选项")});
            QVERIFY(runner.opened().isEmpty());
        }
        setCurrentOperator(operatorWith(right ? QList<int>{right} : QList<int>{}));
        FakeMessenger messages;
        FakeModalRunner runner;
        runner.answer(formId, QDialog::Rejected);
        this->button(form, button)->click();
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(runner.opened(), QStringList{formId});
    }

    // "库存" without right 1: the goods list without its toolbar, whose
    // category commands are refused.
    void stockViewWithoutTheGoodsRight()
    {
        setCurrentOperator(operatorWith({}));
        const int categories = m_home.value("select count(*) from spfl").toInt();
        Tdaohang_frm form;
        FakeMessenger messages;
        FakeModalRunner runner;
        bool toolbarHidden = false;
        runner.answer(QStringLiteral("Tzp_frm"), [&](QDialog& dialog) {
            auto* list = qobject_cast<Tzp_frm*>(&dialog);
            if (!list)
                return int(QDialog::Rejected);
            toolbarHidden = list->findChild<QWidget*>(QStringLiteral("sPanel1"))->isHidden();
            list->btnAddCategoryClick();
            list->btnDeleteCategoryClick();
            return int(QDialog::Rejected);
        });
        button(form, QStringLiteral("sBitBtn4"))->click();
        QCOMPARE(runner.opened(), QStringList{QStringLiteral("Tzp_frm")});
        QVERIFY(!runner.runs().first().placeholder);
        QVERIFY(toolbarHidden);
        QCOMPARE(messages.texts(), (QStringList{QStringLiteral("您没有权限操作此选项"),
                                                QStringLiteral("您没有权限操作此选项")}));
        QCOMPARE(m_home.value("select count(*) from spfl").toInt(), categories);
    }

    void receiptPrinter()
    {
        kit::IniStore& settings = m_home.dm().settings();
        QVERIFY(settings.writeString("option", "pos_setting", "Not_Installed"));
        QVERIFY(settings.writeBool("option", "xsprint", false));
        {
            Tdaohang_frm form;
            auto* box = form.findChild<QComboBox*>(QStringLiteral("RzComboBox1"));
            QCOMPARE(box->currentText(), QString());
            QVERIFY(!form.findChild<QCheckBox*>(QStringLiteral("chkprint"))->isChecked());
            FakeMessenger messages;
            button(form, QStringLiteral("RzBitBtn1"))->click();
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("修改成功")});
            QCOMPARE(settings.readString("option", "pos_setting", "x"), QString());
        }
        // The default names the receipt printer by its description; a typed
        // name is stored as it stands.
        QVERIFY(settings.writeString("option", "pos_setting", "POS58 Printer"));
        Tdaohang_frm form;
        auto* box = form.findChild<QComboBox*>(QStringLiteral("RzComboBox1"));
        QCOMPARE(box->currentText(), QStringLiteral("POS58"));
        box->setEditText(QStringLiteral("Kitchen_58"));
        form.findChild<QCheckBox*>(QStringLiteral("chkprint"))->setChecked(true);
        FakeMessenger messages;
        button(form, QStringLiteral("RzBitBtn1"))->click();
        QCOMPARE(settings.readString("option", "pos_setting", ""), QStringLiteral("Kitchen_58"));
        QVERIFY(settings.readBool("option", "xsprint", false));
    }

    void openAtStartIsWrittenAtOnce()
    {
        Tdaohang_frm form;
        auto* box = form.findChild<QCheckBox*>(QStringLiteral("sCheckBox1"));
        QVERIFY(box->isChecked());
        box->click();
        QVERIFY(!kit::IniStore(m_home.file("data/sys.ini")).readBool("tishi", "tishi", true));
        box->click();
        QVERIFY(kit::IniStore(m_home.file("data/sys.ini")).readBool("tishi", "tishi", false));
    }
};

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
