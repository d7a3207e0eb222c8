// "进退货" and "进货查看" as the operator works them: a line from a goods
// row, a save that starts the next document, a failed save that keeps the
// document, and the deletion from the list.

#include "grid/ListGrid.h"
#include "purchasing/StockDocument.h"
#include "purchasing/forms/Tjh_ck_frm.h"
#include "purchasing/forms/Tjh_xs_frm.h"
#include "sales/SaleFixture.h"
#include "support/LogIn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace
{
// Picks goods `goodsId` in the form's list and enters price and quantity.
void addLine(SaleFixture& f, Tjh_xs_frm& form, int goodsId, const QString& price,
             const QString& quantity)
{
    grid::ListGrid* goods = form.goodsList();
    for (int row = 0; row < goods->model()->rowCount(); ++row) {
        goods->setCurrentViewRow(row);
        if (goods->currentValue(QStringLiteral("id")).toInt() == goodsId)
            break;
    }
    f.runner.answer(QStringLiteral("jh_xz_frm"), [=](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("edtdanjia"))->setText(price);
        dialog.findChild<QLineEdit*>(QStringLiteral("edtshuliang"))->setText(quantity);
        return int(QDialog::Accepted);
    });
    form.addLineFromGoods();
}

double stock(SaleFixture& f, int goods)
{
    return f.value(QStringLiteral("select shuliang from sp where id = ?"), {goods}).toDouble();
}
} // namespace

class StockDocumentFormsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { logInAs(QStringLiteral("a")); }
    void cleanup() { clearCurrentOperator(); }
    void buildSaveAndDelete();
    void failedSaveKeepsTheDocument();
};

void StockDocumentFormsTest::buildSaveAndDelete()
{
    SaleFixture f;
    Tjh_xs_frm form(f.dm());
    // Only stock goods are offered; the price box starts at the goods' cost.
    QCOMPARE(form.goodsList()->model()->rowCount(), 2);
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("edtbianhao"))->text(),
             QStringLiteral("JH2612180001"));
    form.btnConfirmClick();
    addLine(f, form, 2, QStringLiteral("4.2"), QStringLiteral("2.5"));
    addLine(f, form, 3, QStringLiteral("1"), QStringLiteral("abc"));
    addLine(f, form, 3, QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(form.document().lines.size(), 3);
    // "删除" on the second line drops it alone.
    auto* lines = form.findChild<grid::ListGrid*>(QStringLiteral("DBGridEh2"));
    lines->setCurrentViewRow(1);
    form.deleteLine();
    QCOMPARE(form.document().lines.size(), 2);
    form.btnConfirmClick();
    form.findChild<QComboBox*>(QStringLiteral("cmbzy"))->setCurrentIndex(0);
    form.findChild<QComboBox*>(QStringLiteral("cmbjth"))->setCurrentText(purchasing::returnKind);
    form.btnConfirmClick();
    QCOMPARE(f.messages.texts(),
             (QStringList{purchasing::noLines, purchasing::noStaff, QStringLiteral("添加成功")}));
    QCOMPARE(stock(f, 2), 0.5);
    QCOMPARE(stock(f, 3), 9.0);
    // The next document: a new number, no lines; staff and kind stay chosen.
    QVERIFY(form.document().lines.isEmpty());
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("edtbianhao"))->text(),
             QStringLiteral("JH2612180002"));
    QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("cmbzy"))->currentIndex(), 0);

    Tjh_ck_frm list(f.dm());
    QCOMPARE(list.documents()->model()->rowCount(), 0); // "进货" at first
    list.kind()->setCurrentText(purchasing::returnKind);
    QCOMPARE(list.documents()->model()->rowCount(), 1);
    QCOMPARE(list.documents()->currentValue(QStringLiteral("zje")).toDouble(), 11.5);
    QCOMPARE(list.lines()->model()->rowCount(), 2);
    list.deleteDocument();
    QCOMPARE(list.documents()->model()->rowCount(), 0);
    QCOMPARE(stock(f, 2), 3.0);
    QCOMPARE(stock(f, 3), 10.0);
}

void StockDocumentFormsTest::failedSaveKeepsTheDocument()
{
    SaleFixture f;
    Tjh_xs_frm form(f.dm());
    form.findChild<QComboBox*>(QStringLiteral("cmbzy"))->setCurrentIndex(0);
    addLine(f, form, 2, QStringLiteral("2"), QStringLiteral("1"));
    f.home.exec(QStringLiteral("create trigger no_jh before insert on jh begin "
                               "select raise(abort, 'refused'); end"));
    form.btnConfirmClick();
    QCOMPARE(f.messages.last(), purchasing::saveFailed);
    QCOMPARE(form.document().lines.size(), 1);
    QCOMPARE(stock(f, 2), 3.0);
    f.home.exec(QStringLiteral("drop trigger no_jh"));
    form.btnConfirmClick();
    QCOMPARE(f.messages.last(), QStringLiteral("添加成功"));
    QCOMPARE(stock(f, 2), 4.0);
}

QTEST_MAIN(StockDocumentFormsTest)
#include "test_stock_document_forms.moc"
