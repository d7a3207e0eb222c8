// The goods import wizard as the goods list opens it: closed with OK after
// an import, with Cancel otherwise.
#include "EditorOperators.h"
#include "goods/Categories.h"
#include "goods/forms/GoodsEntry.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using editor_operators::admin;

class TestGoodsImportForm : public QObject
{
    Q_OBJECT

private:
    FakeMessenger m_messages;
    FakeModalRunner m_modals;
    TestHome m_home;
    QString m_leaf;

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_home.open();
        setCurrentOperator(admin);
        goods::CategoryInput input;
        input.name = QStringLiteral("洗护");
        m_leaf =
            goods::addCategory(m_home.dm(), admin, {}, input, goods::CategoryVariant::GoodsList, 0)
                ->key;
    }

    void importClosesWithOk()
    {
        m_modals.answer(QStringLiteral("Tzp_dr_frm"), [](QDialog& form) {
            [&] {
                QCOMPARE(form.windowTitle(), QStringLiteral("商品导入"));
                QCOMPARE(form.findChild<QLabel*>("StatusBar1")->text(),
                         QStringLiteral(
                             "数据量大的情况下，可能会出现未响应的状态，请耐心等待，不要关闭"));
                form.findChild<QLineEdit*>("RzButtonEdit1")
                    ->setText(QStringLiteral(HYPOS_FIXTURES "/goods.xls"));
                click(form, "RzBitBtn8");
                click(form, "RzBitBtn1");
                auto* name = form.findChild<QComboBox*>("fieldChoice0");
                name->setCurrentIndex(name->findData("mingcheng"));
                click(form, "RzBitBtn2");
                click(form, "RzBitBtn7");
            }();
            return form.result();
        });
        QVERIFY(goods::openGoodsImport(nullptr, m_leaf, QStringLiteral("洗护")));
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("数据导入成功")});
        QCOMPARE(
            m_home.value("select count(*) from sp where spfl = ? and leixing = '洗护'", {m_leaf})
                .toInt(),
            4);

        m_modals.answer(QStringLiteral("Tzp_dr_frm"), int(QDialog::Rejected));
        QVERIFY(!goods::openGoodsImport(nullptr, m_leaf, QStringLiteral("洗护")));
    }
};

QTEST_MAIN(TestGoodsImportForm)
#include "test_goods_import_form.moc"
