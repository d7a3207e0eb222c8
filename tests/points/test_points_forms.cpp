// The points gift and gift exchange forms as the operator works them: a
// refused entry keeps the form and stores nothing, a gift chosen in the
// goods list brings its points price, which may be changed by hand.
#include "goods/forms/Tzp_frm.h"
#include "grid/ListGrid.h"
#include "kit/forms/Forms.h"
#include "points/forms/PointsForms.h"
#include "points/forms/Txs_jf_frm.h"
#include "points/forms/Txs_zp_frm.h"
#include "sales/Controls.h"
#include "sales/SaleFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestPointsForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void giftForm();
    void exchangeForm();
};

void TestPointsForms::giftForm()
{
    SaleFixture f;
    // Written before the form is created, as the form takes the caption of its card field from
    // this setting.
    f.dm().settings().writeString(u"hy"_s, u"cardno"_s, u"卡号"_s);
    points::forms::registerPointsForms();
    // The unique_ptr owns the form, so the raw pointer below is valid until the end of the slot.
    const std::unique_ptr<QWidget> opened =
        kit::createForm(u"Txs_jf_frm"_s, nullptr, {{u"memberId"_s, 1}});
    auto* form = qobject_cast<Txs_jf_frm*>(opened.get());
    QVERIFY(form);
    form->show();
    QCOMPARE(child(*form, "edthycardno")->text(), u"A0001"_s);
    QCOMPARE(child(*form, "edthymingcheng")->toolTip(), u"1"_s);
    QStringList labels;
    for (const QLabel* label : form->findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(u"卡号："_s));
    QVERIFY(labels.contains(u"备注里边可以写200个字"_s));
    auto* memo = child<QPlainTextEdit>(*form, "mmobz");
    // 250 characters go in and 200 must remain, matching the hint the form shows.
    memo->setPlainText(QString(250, u'字'));
    QCOMPARE(memo->toPlainText().size(), 200);

    type(child(*form, "edtjifen"), u"abc"_s);
    click(*form, "sBitBtn1");
    QCOMPARE(f.messages.last(), u"请输入正确的赠送积分"_s);
    // A refused entry leaves the form open, and the same form then accepts the next one.
    QVERIFY(form->isVisible());
    QCOMPARE(f.count(u"addjf"_s), 0);
    // A negative gift is allowed and takes points away: 100 - 30 = 70.
    type(child(*form, "edtjifen"), u"-30"_s);
    click(*form, "sBitBtn1");
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(f.value(u"select jifen from hy where id = 1"_s).toDouble(), 70.0);
}

void TestPointsForms::exchangeForm()
{
    SaleFixture f;
    // The goods get a points price of 40, which the form must fill in by itself once they are
    // picked.
    f.home.exec(u"update sp set xhjifen = 40 where id = 2"_s);
    Txs_zp_frm form(f.dm(), 1);
    form.show();
    QCOMPARE(child(form, "edtjifen")->text(), u"100"_s);
    click(form, "sBitBtn1");
    QCOMPARE(f.messages.last(), u"请选择赠送的商品"_s);

    f.runner.answer(u"zp_frm"_s, [](QDialog& dialog) {
        auto& list = static_cast<Tzp_frm&>(dialog);
        list.show();
        // findViewRow counts rows as displayed while rowActivated expects a row of the source.
        // Without the conversion, a sorted or filtered list could hand over other goods.
        const int row = list.goodsGrid()->model()->findViewRow("mingcheng", u"蜡"_s);
        emit list.goodsGrid()->rowActivated(list.goodsGrid()->model()->sourceRow(row));
        return list.result();
    });
    click(form, "SpeedButton3");
    QCOMPARE(child(form, "edtspmingcheng")->text(), u"蜡"_s);
    QCOMPARE(child(form, "edtxfjifen")->text(), u"40"_s);
    // One point more than the 100 held, so the refusal is tested right at the limit.
    type(child(form, "edtxfjifen"), u"101"_s);
    click(form, "sBitBtn1");
    QCOMPARE(f.messages.last(), u"该会员积分不足，不能兑换该商品"_s);
    QVERIFY(form.isVisible());
    // The typed 35 must win over the 40 of the goods: dhsp stores 35, the member keeps 65, and one
    // piece leaves the stock of 3.
    type(child(form, "edtxfjifen"), u"35"_s);
    click(form, "sBitBtn1");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(f.value(u"select xhjifen from dhsp"_s).toDouble(), 35.0);
    QCOMPARE(f.value(u"select jifen from hy where id = 1"_s).toDouble(), 65.0);
    QCOMPARE(f.value(u"select shuliang from sp where id = 2"_s).toDouble(), 2.0);
}

QTEST_MAIN(TestPointsForms)
#include "test_points_forms.moc"
