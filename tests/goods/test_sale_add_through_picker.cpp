// The member-consumption form's "添加": the goods list opens as its picker, a
// double-click on a goods row opens the sale-line dialog, and the confirmed
// line joins the form's lines. Every dialog on the way runs through the
// modal fake, which answers as the operator would.

#include "goods/forms/Tzp_frm.h"
#include "grid/ListGrid.h"
#include "sales/Controls.h"
#include "sales/SaleFixture.h"
#include "sales/forms/Txs_xs_frm.h"
#include "sales/forms/Txs_xz_frm.h"

#include <QTableView>
#include <QtTest>

namespace
{
// Double-clicks the goods row `name` of the list, as the operator picks it.
void doubleClickGoods(Tzp_frm& list, const QString& name)
{
    grid::ListGrid* goods = list.goodsGrid();
    const int row = goods->model()->findViewRow(QStringLiteral("mingcheng"), name);
    QVERIFY2(row >= 0, qPrintable(name));
    goods->setCurrentViewRow(row);
    QTableView* view = goods->view();
    const QPoint at = view->visualRect(view->currentIndex()).center();
    // A real double-click starts with a press, which QTest's double-click leaves out.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

class TestSaleAddThroughPicker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addPicksGoodsAndConfirmsTheLine_data()
    {
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<double>("price");  // the line's unit price
        QTest::addColumn<double>("amount"); // after the member's and category's discounts
        // 毛巾: category 用品 takes 0.8 off its 20.
        QTest::newRow("stock goods of a discounted category") << "毛巾"
                                                              << "2" << 20.0 << 32.0;
        // 精洗: the picker starts from the non-member price 100, which 普通卡
        // takes 0.9 off for a service.
        QTest::newRow("a service") << "精洗"
                                   << "1" << 100.0 << 90.0;
    }
    void addPicksGoodsAndConfirmsTheLine()
    {
        QFETCH(QString, goods);
        QFETCH(QString, quantity);
        QFETCH(double, price);
        QFETCH(double, amount);
        SaleFixture fixture;
        Txs_xs_frm form(fixture.dm(), 1);

        int linesInPicker = -1;
        fixture.runner.answer(QStringLiteral("zp_frm"), [&](QDialog& dialog) {
            auto& list = static_cast<Tzp_frm&>(dialog);
            list.show(); // loads the tree, the goods and the lines panel
            fixture.runner.answer(QStringLiteral("xs_xz_frm"), [&](QDialog& line) {
                child(line, "edtshuliang")->setText(quantity);
                static_cast<Txs_xz_frm&>(line).btnConfirmClick();
                return line.result();
            });
            doubleClickGoods(list, goods);
            linesInPicker = list.linesGrid()->model()->rowCount();
            click(list, "btnLinesOk");
            return list.result();
        });
        click(form, "btnAdd");

        QCOMPARE(fixture.runner.opened(),
                 (QStringList{QStringLiteral("zp_frm"), QStringLiteral("xs_xz_frm")}));
        QCOMPARE(linesInPicker, 1); // the picker's lines panel showed the new line
        QVERIFY(fixture.messages.texts().isEmpty());
        const grid::RowSet& lines = child<grid::ListGrid>(form, "DBGridEh1")->model()->rows();
        QCOMPARE(lines.rowCount(), 1);
        QCOMPARE(lines.value(0, QStringLiteral("mingcheng")).toString(), goods);
        QCOMPARE(lines.value(0, QStringLiteral("danjia")).toDouble(), price);
        QCOMPARE(lines.value(0, QStringLiteral("jine")).toDouble(), amount);
    }

    void cancellingTheLineAddsNothing()
    {
        SaleFixture fixture;
        Txs_xs_frm form(fixture.dm(), 1);
        fixture.runner.answer(QStringLiteral("zp_frm"), [&](QDialog& dialog) {
            auto& list = static_cast<Tzp_frm&>(dialog);
            list.show();
            doubleClickGoods(list, QStringLiteral("毛巾")); // the line dialog is cancelled
            click(list, "btnLinesOk");
            return list.result();
        });
        click(form, "btnAdd");
        QCOMPARE(fixture.runner.opened(),
                 (QStringList{QStringLiteral("zp_frm"), QStringLiteral("xs_xz_frm")}));
        QCOMPARE(form.draft().lines().size(), 0);
        QCOMPARE(child<grid::ListGrid>(form, "DBGridEh1")->model()->rowCount(), 0);
    }
};

QTEST_MAIN(TestSaleAddThroughPicker)
#include "test_sale_add_through_picker.moc"
