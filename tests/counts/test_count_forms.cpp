/*
 * Drives the windows for buying and using prepaid counts, and the two lists of them, by calling
 * their click handlers and setting their controls. Counter prepares the database, the operator and
 * the member that the forms receive. Choices that would open another window are replaced by
 * callbacks, and answers to questions are queued in FakeMessenger before the click that asks. The
 * results are read from the controls, the last message, the tables and the exported receipts.
 */
#include "core/Tdm.h"
#include "counts/forms/CountReceipts.h"
#include "counts/forms/CountViewForms.h"
#include "counts/forms/Thy_chongsp_frm.h"
#include "counts/forms/Txs_chongsp_frm.h"
#include "goods/GoodsRow.h"
#include "grid/ListGrid.h"
#include "report/DefaultTemplates.h"
#include "report/Report.h"
#include "support/FakeMessenger.h"
#include "support/FormControls.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{

// Staff 3 and 4 (operator 1 is staff 4); member 1 holds item 10 at 20 (3
// left) and at 30 (2 left); item 10 has a stock of 2.
struct Counter {
    // Standing before home, the messenger is built before the database is opened and destroyed
    // after it is gone.
    FakeMessenger messages;
    TestHome home;
    // The forms get this copy of the member's data. Its consultantId 3 is what preselects 王, since
    // the hy row inserted below names no consultant.
    counts::forms::CountMember member{.id = 1,
                                      .consultantId = 3,
                                      .cardNo = QStringLiteral("8001"),
                                      .name = QStringLiteral("张三"),
                                      .phone = QStringLiteral("13800000000"),
                                      .balance = 50};
    Counter()
    {
        home.createDatabase();
        home.open();
        logInAs(QStringLiteral("a"));
        home.exec(QStringLiteral("insert into zy (id, mingcheng) values (3, '王'), (4, '李')"));
        home.exec(QStringLiteral("update log set ywyid = 4 where id = 1"));
        // The card kind must not be 0, because the count roads refuse a card without one.
        home.exec(
            QStringLiteral("insert into hy (id, cardno, mingcheng, cardkindno) values (1, '8001', "
                           "'张三', 1)"));
        home.exec(QStringLiteral("insert into sp (id, mingcheng, danwei, splx, shuliang) values "
                                 "(10, '洗车液', '瓶', ?, 2)"),
                  {goods::stockGoods});
        // Both purchases are of one item but differ in price, which makes them two groups: 3 at 20
        // and 2 at 30, 5 in total.
        home.exec(
            QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, jine, danjia, "
                           "shuoming) values (1, 10, 3, 60, 20, '会员充次'), "
                           "(1, 10, 2, 60, 30, '会员充次')"));
        QVERIFY(
            home.dm().settings().writeBool(QStringLiteral("SMSInfo"), QStringLiteral("cc"), true));
        // The template yields the bought count and the remaining count, so one short text shows
        // both figures after a purchase.
        QVERIFY(home.dm().settings().writeString(QStringLiteral("SMSInfo"),
                                                 QStringLiteral("ccinfo"),
                                                 QStringLiteral("[充次]/[剩余次数]")));
    }
    Tdm& dm() { return home.dm(); }
    QVariant value(const QString& sql) { return home.value(sql); }
};

void type(QLineEdit* box, const QString& text)
{
    // QLineEdit sends textEdited just for edits by the user, not for setText. Without the explicit
    // signal the form would not work out its amount again.
    box->setText(text);
    Q_EMIT box->textEdited(text);
}

} // namespace

class TestCountForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The operator is not part of Counter and would otherwise stay logged in for the next case.
    void cleanup() { clearCurrentOperator(); }

    void purchaseFromTheFirstGroup()
    {
        Counter c;
        Thy_chongsp_frm form(c.dm(), c.member);
        // Replaces the goods window with a fixed choice. The type matters: as stock goods the item
        // gets the stock question further down.
        form.setPicker([](QWidget*) {
            goods::GoodsRow row;
            row.id = 10;
            row.mingcheng = QStringLiteral("洗车液");
            row.splx = goods::stockGoods;
            return std::optional(row);
        });
        // The operator's staff row locks the handler; the member's consultant is chosen.
        QCOMPARE(child<QComboBox>(form, "cmbJingBR")->currentText(), QStringLiteral("李"));
        QVERIFY(!child<QComboBox>(form, "cmbJingBR")->isEnabled());
        QCOMPARE(child<QComboBox>(form, "cbbzyxm")->currentText(), QStringLiteral("王"));

        // The answer has to be queued before the click, as the question is asked while the handler
        // runs. Cancel must leave the goods box empty.
        c.messages.answerNext(kit::Answer::Cancel);
        form.SpeedButton3Click();
        // The question names the 3 left in the first group, not the 5 left over both prices.
        QCOMPARE(c.messages.last(), QStringLiteral("本商品还有：3次数未用完,是否继续充次？"));
        QVERIFY(child(form, "edtspmingcheng")->text().isEmpty());

        c.messages.answerNext(kit::Answer::Ok);
        form.SpeedButton3Click();
        // The first group's price becomes the amount for one. Typing 3 then gives 3 × 20 = 60.
        QCOMPARE(child(form, "edtjine")->text(), QStringLiteral("20"));
        type(child(form, "edtshuliang"), QStringLiteral("3"));
        QCOMPARE(child(form, "edtjine")->text(), QStringLiteral("60"));

        // 3 are wanted and 2 are in stock, so saving asks first. Answering No must leave the
        // number of rows unchanged.
        const QString before = c.value(QStringLiteral("select count(*) from chongsp")).toString();
        c.messages.answerNext(kit::Answer::No);
        form.sBitBtn1Click();
        QCOMPARE(c.messages.last(), QStringLiteral("库存数量不足，是否继续？"));
        QCOMPARE(c.value(QStringLiteral("select count(*) from chongsp")).toString(), before);

        c.messages.answerNext(kit::Answer::Yes);
        form.sBitBtn1Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The message reads 3 bought and 3 + 2 + 3 = 8 remaining.
        QCOMPARE(c.value(QStringLiteral("select info from sendSMS")).toString(),
                 QStringLiteral("3/8")); // every group of the item counts
        // Staff 3 is the consultant and 4 the locked handler. The stored price is worked out from
        // the amount: 60 / 3 = 20.
        QCOMPARE(c.value(QStringLiteral("select zyid||'/'||JingBR||'/'||danjia from chongsp "
                                        "order by id desc limit 1"))
                     .toString(),
                 QStringLiteral("3/4/20.0"));
    }

    void purchaseRefusals()
    {
        Counter c;
        Thy_chongsp_frm form(c.dm(), c.member);
        // Nothing has been picked yet, so the click must end in a message before anything is
        // saved.
        form.sBitBtn1Click();
        QCOMPARE(c.messages.last(), QStringLiteral("请选择充次的商品"));
    }

    void consumptionStoresTheLines()
    {
        Counter c;
        QVERIFY(c.dm().settings().writeBool(QStringLiteral("option"), QStringLiteral("jcxsprint"),
                                            false));
        Txs_chongsp_frm form(c.dm(), c.member);
        // The answers are used up in order, 2 for the first double click and 1 for the second. A
        // third question would find the list empty.
        QList<double> asked{2, 1};
        form.setAskCount([&](const counts::HeldGroup&, QWidget*) {
            return std::optional(counts::Taken{.count = asked.takeFirst(), .staff = {3, 0, 0}});
        });
        grid::ListGrid* stored = child<grid::ListGrid>(form, "DBGridEh1");
        QCOMPARE(stored->model()->rowCount(), 2);
        stored->setCurrentViewRow(0);
        form.DBGridEh1DblClick();
        stored->setCurrentViewRow(1);
        form.DBGridEh1DblClick();
        QCOMPARE(child<grid::ListGrid>(form, "DBGridEh2")->model()->rowCount(), 2);
        // The number of copies typed here is kept in the settings once the form is accepted.
        child(form, "edt1")->setText(QStringLiteral("2"));
        form.sBitBtn1Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(c.dm().settings().readInt(QStringLiteral("打印"), QStringLiteral("打印份数"), 1),
                 2);
        // Used counts are stored as negative rows. A pid above 0 ties them to their header and
        // sets them apart from the purchases of Counter.
        QCOMPARE(c.value(QStringLiteral("select group_concat(shuliang||'@'||danjia||'/'||JingBR) "
                                        "from chongsp where pid > 0"))
                     .toString(),
                 QStringLiteral("-2.0@20.0/4,-1.0@30.0/4"));
    }

    void receiptsAsPdf()
    {
        Counter c;
        // The templates must be installed in the home before a receipt can load them by name.
        QVERIFY(report::installDefaultTemplates(c.home.file(QStringLiteral("report"))));
        const QString purchase = c.home.file(QStringLiteral("purchase.pdf"));
        const QString used = c.home.file(QStringLiteral("used.pdf"));
        report::Report receipt;
        QVERIFY(receipt.load(counts::forms::purchaseReceipt));
        counts::forms::fillPurchaseReceipt(
            receipt, {.member = c.member, .day = QDate(2027, 1, 5), .goodsName = "洗车液"});
        QVERIFY(receipt.exportPdf(purchase));
        report::Report slip;
        QVERIFY(slip.load(counts::forms::consumptionReceipt));
        counts::forms::ConsumptionSlip consumption{.member = c.member, .day = QDate(2027, 1, 5)};
        // The line is made up by hand: 3 held, 2 used, 1 left. That 1 is the figure the slip has
        // to show.
        consumption.lines << counts::ConsumptionLine{
            .group = {.goodsId = 10, .unitPrice = 20, .remaining = 3, .name = "洗车液"},
            .count = 2,
            .left = 1};
        counts::forms::fillConsumptionReceipt(c.dm(), slip, consumption);
        QVERIFY(slip.exportPdf(used));
        // The PDF files are just tested for not being empty; the figure itself is checked in the
        // dataset below.
        QVERIFY(QFileInfo(purchase).size() > 0 && QFileInfo(used).size() > 0);
        QCOMPARE(counts::forms::consumptionDataset(consumption).value(0, "sysl").toDouble(), 1.0);
    }

    void viewsDeleteAndTellWhy()
    {
        Counter c;
        c.home.exec(QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, danjia, "
                                   "shuoming) values (1, 10, -1, 20, '会员消费预存商品')"));
        // The list shows the two purchases and leaves out the consumption row inserted above.
        Tchongsp_xx_frm purchases(c.dm(), c.member);
        QCOMPARE(purchases.grid()->model()->rowCount(), 2);
        purchases.grid()->setCurrentViewRow(0); // 3 at 20, one of them used
        purchases.N1Click();
        QCOMPARE(c.messages.last(), QStringLiteral("商品不足，不能进行删除"));
        // The 2 at 30 are unused, so this purchase can go, and the stock rises from 2 to 4.
        purchases.grid()->setCurrentViewRow(1);
        purchases.N1Click();
        QCOMPARE(purchases.grid()->model()->rowCount(), 1);
        QCOMPARE(c.value(QStringLiteral("select shuliang from sp")).toDouble(), 4.0);

        Tchongsp_ck_frm held(c.dm(), c.member);
        // One group is left after the deletion, with 3 - 1 = 2 at price 20.
        QCOMPARE(held.grid()->model()->rowCount(), 1);
        QCOMPARE(held.grid()->currentValue(QStringLiteral("tempsl")).toDouble(), 2.0);
    }
};

QTEST_MAIN(TestCountForms)
#include "test_count_forms.moc"
