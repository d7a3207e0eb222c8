/*
 * Checks the sale, return and sales detail windows against the rows that SaleDetailShop puts into
 * a database. The shop is built before the form in these tests, because a detail form takes the
 * sale's id in its constructor and is filled from the database without a further call.
 * FakeModalRunner records which dialogs were opened, and FakeMessenger collects the messages, so
 * an empty list of texts shows that a form stayed silent. The slip tests go on to read the
 * datasets and variables that prepareSlip hands to a report.
 */
#include "grid/ListGrid.h"
#include "kit/IniStore.h"
#include "records/forms/SaleDetailForms.h"
#include "records/forms/Tkhth_xx_frm.h"
#include "records/forms/Txs_xiangqing_frm.h"
#include "records/forms/Txs_xx_frm.h"
#include "report/DefaultTemplates.h"
#include "report/Report.h"
#include "report/Template.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "test_sale_detail_fixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{

QString boxText(QObject& form, const char* name)
{
    return child<QLineEdit>(form, name)->text();
}

// The caption its form row gives a box.
QString captionOf(QWidget& form, const char* name)
{
    // labelForField gives null for a box that sits in another layout, so the loop simply moves on
    // to the next one. A box that no form row holds gives an empty caption, which fails the
    // caller's comparison.
    QWidget* box = child<QWidget>(form, name);
    for (auto* layout : form.findChildren<QFormLayout*>())
        if (auto* label = qobject_cast<QLabel*>(layout->labelForField(box)))
            return label->text();
    return {};
}

// The same red square in the encoding asked for, so the JPEG and PNG rows differ only in format,
// not in picture.
QByteArray pictureBytes(const char* format)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

} // namespace

class TestSaleDetailForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The title can only be read while the dialog exists, so it is taken inside the answer that
    // the runner calls in place of the operator.
    void formsOpenByTheirIds()
    {
        SaleDetailShop shop;
        FakeModalRunner runner;
        QString title;
        runner.answer(QStringLiteral("Tkhth_xx_frm"), [&](QDialog& dialog) {
            title = dialog.windowTitle();
            return int(QDialog::Rejected);
        });
        // Registration ties the ids to their forms and so has to come before the opens; the loop
        // below checks that no run was a placeholder.
        records::forms::registerSaleDetailForms();
        kit::openForm(QStringLiteral("Txs_xx_frm"), nullptr, {{QStringLiteral("id"), 1}});
        kit::openForm(QStringLiteral("Tkhth_xx_frm"), nullptr, {{QStringLiteral("id"), 2}});
        kit::openForm(QStringLiteral("Txs_xiangqing_frm"));
        QCOMPARE(runner.opened(), (QStringList{"Txs_xx_frm", "Tkhth_xx_frm", "Txs_xiangqing_frm"}));
        for (const auto& run : runner.runs())
            QVERIFY(!run.placeholder);
        QCOMPARE(title, QStringLiteral("客户退货查看详细"));
    }

    void saleDetailShowsTheSaleAsCharged()
    {
        SaleDetailShop shop;
        FakeMessenger messages;
        Txs_xx_frm form(1);
        QCOMPARE(form.windowTitle(), QStringLiteral("销售明细"));
        QCOMPARE(boxText(form, "edtCardNo"), QStringLiteral("1001"));
        QCOMPARE(boxText(form, "edtMemberName"), QStringLiteral("张三"));
        QCOMPARE(boxText(form, "edtCardDate"), QStringLiteral("2025-06-01"));
        // The stored amount, not one worked out again: 12.50 × 3 × 0.9 would be 33.75, and 27.00
        // with the category discount 0.8. The footer of the lines has to agree with it.
        QCOMPARE(boxText(form, "edtAmount"), QStringLiteral("30.00"));
        QCOMPARE(boxText(form, "edtPoints"), QStringLiteral("3"));
        QCOMPARE(boxText(form, "edtKeHZDH"), QStringLiteral("20261218001"));
        // The sale stores the rating as the number 1; the box shows its text.
        QCOMPARE(child<QComboBox>(form, "cmbKeHPJ")->currentText(), QStringLiteral("一般"));
        QCOMPARE(child<QDateEdit>(form, "DateTimePicker1")->date(), QDate(2026, 12, 18));
        QCOMPARE(form.linesGrid()->footerValue("jine"), 30.0);
        QVERIFY(form.findChild<QPushButton*>(QStringLiteral("btnPrint")));
        QCOMPARE(messages.texts(), QStringList{});
    }

    // The database keeps a return as negatives (-16 and -2 points, a line of -2 pieces). The form
    // shows them as positives, and the caption "减去积分" carries the meaning of the sign. The footers
    // turn with the rows.
    void returnDetailTurnsTheSigns()
    {
        SaleDetailShop shop;
        Tkhth_xx_frm form(2);
        QCOMPARE(captionOf(form, "edtPoints"), QStringLiteral("减去积分："));
        QCOMPARE(captionOf(form, "edtDescription"), QStringLiteral("退货描述："));
        QCOMPARE(boxText(form, "edtAmount"), QStringLiteral("16.00"));
        QCOMPARE(boxText(form, "edtPoints"), QStringLiteral("2"));
        QCOMPARE(form.linesGrid()->footerValue("shuliang"), 2.0);
        QCOMPARE(form.linesGrid()->footerValue("jine"), 16.0);
        // findChild returns null for a widget that does not exist, which is what a return needs
        // here: it has neither a print button nor a photo.
        QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("btnPrint")));
        QVERIFY(!form.findChild<QLabel*>(QStringLiteral("imgFaXPhoto")));
        QVERIFY(form.findChild<QPushButton*>(QStringLiteral("btnClose")));
    }

    // No sale has the id 0, so the form has to open with empty boxes and no lines, and without a
    // message.
    void emptyKeyLeavesTheFormEmpty()
    {
        SaleDetailShop shop;
        FakeMessenger messages;
        Txs_xx_frm form(0);
        QVERIFY(boxText(form, "edtCardNo").isEmpty());
        QCOMPARE(form.linesGrid()->model()->rowCount(), 0);
        QCOMPARE(messages.texts(), QStringList{});
    }

    // Only a JPEG is shown; anything else stored shows nothing, and says nothing.
    void pictureShowsOnlyAJpeg_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a JPEG") << pictureBytes("JPEG") << true;
        QTest::newRow("a PNG") << pictureBytes("PNG") << false;
        // The length is given by hand: two escaped bytes and the seven letters of "garbage" make
        // 9. The second escape ends before the g, which is not a hex digit.
        QTest::newRow("broken bytes") << QByteArray("\xff\xd8garbage", 9) << false;
        QTest::newRow("nothing stored") << QByteArray() << false;
    }
    void pictureShowsOnlyAJpeg()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, shown);
        SaleDetailShop shop;
        // The picture has to be stored before the form is built. An empty value is bound as a
        // typed NULL, so the "nothing stored" row tests a missing picture and not a blob of length
        // 0.
        shop.home.exec(QStringLiteral("update xs set FaXPhoto = ? where id = 1"),
                       {stored.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : stored});
        FakeMessenger messages;
        Txs_xx_frm form(1);
        QCOMPARE(!form.photoBox()->pixmap().isNull(), shown);
        QCOMPARE(messages.texts(), QStringList{});
    }

    // The first dataset is the sale itself and the second its lines. The handler is 乙, from the
    // zyid of the sale, and not 甲 or 丙, who served its line. The points are the member's 120, not
    // the 3 that this sale earned.
    void slipGetsTheSaleItsLinesAndTheMembersFigures()
    {
        SaleDetailShop shop;
        // The slip template has to be in the report folder before prepareSlip looks for it; the
        // next test shows the result without it.
        QVERIFY(report::installDefaultTemplates(shop.home.file(QStringLiteral("report"))));
        Txs_xx_frm form(1);
        report::Report slip;
        QVERIFY(form.prepareSlip(slip));
        QCOMPARE(slip.dataset(QStringLiteral("frxDBDataset1"))->rowCount(), 1);
        QCOMPARE(slip.dataset(QStringLiteral("frxDBDataset1"))->value(0, "KeHZDH").toString(),
                 QStringLiteral("20261218001"));
        QCOMPARE(slip.dataset(QStringLiteral("frxDBDataset2"))->rowCount(), 1);
        QCOMPARE(slip.dataset(QStringLiteral("frxDBDataset2"))->value(0, "jine").toDouble(), 30.0);
        const report::Variables& values = slip.variables();
        QCOMPARE(values.value(QStringLiteral("会员卡号")).toString(), QStringLiteral("1001"));
        QCOMPARE(values.value(QStringLiteral("会员姓名")).toString(), QStringLiteral("张三"));
        QCOMPARE(values.value(QStringLiteral("经办人")).toString(), QStringLiteral("乙"));
        QCOMPARE(values.value(QStringLiteral("可用余额")).toDouble(), 500.5);
        QCOMPARE(values.value(QStringLiteral("可用积分")).toDouble(), 120.0);
    }

    // Without the slip template the preview is empty; nothing is said.
    void missingSlipTemplateIsQuiet()
    {
        SaleDetailShop shop;
        FakeMessenger messages;
        Txs_xx_frm form(1);
        report::Report slip;
        QVERIFY(!form.prepareSlip(slip));
        // The datasets are filled although prepareSlip returned false, so its result speaks of the
        // template and not of the data.
        QCOMPARE(slip.dataset(QStringLiteral("frxDBDataset2"))->rowCount(), 1);
        FakeModalRunner runner;
        child<QPushButton>(form, "btnPrint")->click();
        QCOMPARE(runner.opened(), QStringList{QStringLiteral("ReportPreview")});
        QCOMPARE(messages.texts(), QStringList{});
    }

    void salesDetailOpensOnTheMonthToToday()
    {
        SaleDetailShop shop;
        // The caption is written to the settings before the form is built, so that its list can
        // pick it up.
        QVERIFY(shop.home.dm().settings().writeString(
            QStringLiteral("hy"), QStringLiteral("cardno"), QStringLiteral("卡号")));
        FakeMessenger messages;
        Txs_xiangqing_frm form;
        form.show();
        QCOMPARE(form.fromDate()->date(), QDate(2026, 11, 18));
        QCOMPARE(form.toDate()->date(), QDate(2026, 12, 18));
        QCOMPARE(form.searchLabel()->text(), QStringLiteral("全文检索："));
        grid::ListGrid* list = form.grid();
        QCOMPARE(list->objectName(), QStringLiteral("DBGridEh3"));
        // Sale 1 and the return give one row each, sale 4 gives two, the count purchases two and
        // the package gift one. Sale 3 lies after the range, and the other three count rows are no
        // purchases.
        QCOMPARE(list->model()->rowCount(), 7);
        QCOMPARE(list->footerValue("jine"), 30 - 16 + 80 + 200 + 0);
        // Margin is amount less cost: 30 - 3 × 8 = 6, the return -16 + 2 × 8 = 0, sale 4 80 - 2 ×
        // 5 = 70, the counts 200 - 10 × 6 = 140, and the gift 0 - 2 × 8 = -16.
        QCOMPARE(list->footerValue("spml"), 6 + 0 + 70 + 140 - 16);
        QVERIFY(list->columns().constFirst().field == QStringLiteral("KeHZDH"));
        bool renamed = false;
        for (const grid::Column& column : list->columns())
            renamed |= column.field == QStringLiteral("cardno") &&
                       column.caption == QStringLiteral("卡号");
        QVERIFY(renamed);

        // The full-text box narrows what "查找" loads; a text no row holds keeps all.
        form.searchBox()->setText(QStringLiteral("李四"));
        form.searchButton()->click();
        // The two lines of sale 4, the purchase of 0 counts and the package gift belong to 李四.
        QCOMPARE(list->model()->rowCount(), 4);
        form.searchBox()->setText(QStringLiteral("无此人"));
        form.searchButton()->click();
        QCOMPARE(list->model()->rowCount(), 7);
        QCOMPARE(messages.texts(), QStringList{});
    }

    // The names have to match those the default templates are stored under; a failure prints the
    // parser's own message.
    void shippedTemplatesParse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sale slip") << "提货单查看详细.fr3";
        QTest::newRow("sales detail") << "1_会员消费详情.fr3";
    }
    void shippedTemplatesParse()
    {
        QFETCH(QString, name);
        QString error;
        QVERIFY2(report::parseTemplate(report::defaultTemplateText(name), &error),
                 qPrintable(error));
    }
};

QTEST_MAIN(TestSaleDetailForms)
#include "test_sale_detail_forms.moc"
