// The member-consumption form as the operator works it: what it shows, the
// barcode box and its keys, the line commands, the picture and its opener.

#include "Controls.h"
#include "SaleFixture.h"
#include "core/Operator.h"
#include "core/RightsCatalogue.h"
#include "grid/ListGrid.h"
#include "sales/forms/MemberSaleEntry.h"
#include "sales/forms/SalesForms.h"
#include "sales/forms/Txs_xs_frm.h"
#include "sales/forms/Txs_xz_frm.h"
#include "support/LogIn.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

// Drives the form through its child widgets, found by object name, and reads results from draft(),
// the fixture's table rows and its recorded messages, dialogs and drawer kicks. A slot that builds
// a form declares SaleFixture first: the form takes its Tdm, and locals are destroyed in reverse
// order, so the form goes before the data it uses.
class TestMemberSaleForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheMember()
    {
        SaleFixture fixture;
        // Written before the form is built, so that edt1 can open with this 3 in it.
        fixture.dm().settings().writeString(QStringLiteral("打印"), QStringLiteral("打印份数"),
                                            QStringLiteral("3"));
        Txs_xs_frm form(fixture.dm(), 1);
        QCOMPARE(form.windowTitle(), QStringLiteral("会员消费"));
        const QList<QPair<const char*, QString>> shown{{"edthycardno", "A0001"},
                                                       {"edthymingcheng", "张三"},
                                                       {"edthybkriqi", "2025-03-01"},
                                                       {"edtdianhua", "13800000001"},
                                                       {"edtdizhi", "东街1号"},
                                                       {"edtarea", "老客户"},
                                                       {"edtye", "200"},
                                                       {"edtdaijq", "50"},
                                                       {"edt1", "3"}};
        for (const auto& [name, text] : shown) {
            QLineEdit* box = child(form, name);
            QCOMPARE(box->text(), text);
            // edt1 alone of the nine boxes takes input. The name is wrapped in QByteArray so that
            // != compares the characters and not two pointers.
            QVERIFY(box->isReadOnly() == (QByteArray(name) != "edt1"));
        }
        QVERIFY(child(form, "edtXFGZ")->text().startsWith(QStringLiteral("最低消费满")));
        // The form is not shown in this test, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the box would appear once the form does.
        QVERIFY(!child(form, "edtXFGZ")->isVisibleTo(&form));
        QCOMPARE(child<QComboBox>(form, "cmbKeHPJ")->currentText(), QStringLiteral("满意"));
        // Nobody logged in with a staff member: nobody is picked, and anybody may be.
        QComboBox* handler = child<QComboBox>(form, "cbbzyxm");
        QCOMPARE(handler->count(), 3);
        QCOMPARE(handler->currentIndex(), -1);
        QVERIFY(handler->isEnabled());
    }

    void handlerIsTheOperatorsStaffMember()
    {
        SaleFixture fixture;
        // Staff 4 to 12 join the three that a plain fixture has, which makes id 10 available.
        for (int id = 4; id <= 12; ++id)
            fixture.home.exec(QStringLiteral("insert into zy (id, mingcheng) values (?, ?)"),
                              {id, QStringLiteral("职员%1").arg(id)});
        const int operatorId = fixture.value(QStringLiteral("select min(id) from log")).toInt();
        fixture.home.exec(QStringLiteral("update log set ywyid = 10 where id = ?"), {operatorId});
        // Nothing in op names staff member 10; the link stands only in the log row that op.id
        // points to. The operator is set before the form is built, since the checks read the
        // handler straight after construction.
        Tlog op;
        op.id = operatorId;
        op.qx = QStringLiteral("a");
        setCurrentOperator(op);
        Txs_xs_frm form(fixture.dm(), 1);
        QComboBox* handler = child<QComboBox>(form, "cbbzyxm");
        QCOMPARE(handler->currentText(), QStringLiteral("职员10"));
        // The picker is locked here, unlike in showsTheMember, where no staff member belongs to
        // the operator and the choice is free.
        QVERIFY(!handler->isEnabled());
    }

    void barcodeBoxKeepsTheFocus()
    {
        SaleFixture fixture;
        Txs_xs_frm form(fixture.dm(), 1);
        form.show();
        QLineEdit* barcode = child(form, "sEdit1");
        barcode->setFocus();
        scan(form, QStringLiteral("1001"));
        scan(form, QStringLiteral("1001"));
        QCOMPARE(form.focusWidget(), barcode);
        // A code that was found stays in the box but selected, so the keys of the next scan
        // replace it instead of being appended.
        QCOMPARE(barcode->selectedText(), QStringLiteral("1001"));
        // The second scan of the same goods raises the quantity of the first line: 2 x 80 x 0.9 =
        // 144 on one line. The 14 points are 144 / 10 with the fraction dropped.
        QCOMPARE(form.draft().lines().size(), 1);
        QCOMPARE(child(form, "edtjine")->text(), QStringLiteral("144"));
        QCOMPARE(child(form, "edtjifen")->text(), QStringLiteral("14"));
        QVERIFY(fixture.messages.texts().isEmpty());

        scan(form, QStringLiteral("9999"));
        QCOMPARE(fixture.messages.texts(), QStringList{sales::barcodeNotFound});
        // An unknown code is cleared, not left selected, and adds no line to the draft.
        QCOMPARE(barcode->text(), QString());
        QCOMPARE(form.draft().lines().size(), 1);
    }

    // Opened and nothing clicked: the first scan goes to the barcode box.
    void firstScanLandsInTheBarcodeBox()
    {
        SaleFixture fixture;
        Txs_xs_frm form(fixture.dm(), 1);
        form.show();
        form.activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // wait must come before the check below.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), child(form, "sEdit1"));
        // With a null widget the keys go to whatever has the application's focus. Naming sEdit1
        // here would let the test pass even if the focus were elsewhere.
        QTest::keyClicks(nullptr, QStringLiteral("1001"));
        // keyClick is overloaded for QWidget and QWindow, so a bare nullptr would be ambiguous;
        // keyClicks above needs no cast.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        QCOMPARE(form.draft().lines().size(), 1);
        QCOMPARE(form.draft().lines().first().spbianhao, 1);
    }

    void f5OpensTheDrawerFromTheBarcodeBoxOnly()
    {
        SaleFixture fixture; // [CashBoxSetting] Avaiable is off
        Txs_xs_frm form(fixture.dm(), 1);
        form.show();
        QTest::keyClick(child(form, "sEdit1"), Qt::Key_F5);
        QCOMPARE(fixture.outputs.drawerKicks, 1);
        QTest::keyClick(child(form, "edtjine"), Qt::Key_F5);
        QTest::keyClick(child(form, "edtKeHDH"), Qt::Key_F5);
        // Checked after both keys: the count is still the 1 from the barcode box, so neither of
        // the other two boxes added a kick.
        QCOMPARE(fixture.outputs.drawerKicks, 1);
    }

    void typedAmountShowsPointsUntilLeft()
    {
        SaleFixture fixture;
        Txs_xs_frm form(fixture.dm(), 1);
        form.show();
        QApplication::setActiveWindow(&form); // so that leaving a box is told
        QVERIFY(QTest::qWaitForWindowActive(&form));
        scan(form, QStringLiteral("1001"));
        scan(form, QStringLiteral("1001")); // 144: 14 points
        QLineEdit* amount = child(form, "edtjine");
        amount->setFocus();
        type(amount, QStringLiteral("95"));
        // Points follow the typed amount while the cursor is in the box: 95 / 10 gives 9, the
        // fraction dropped.
        QCOMPARE(child(form, "edtjifen")->text(), QStringLiteral("9"));
        child(form, "edtKeHDH")->setFocus();
        // Leaving the box puts the points back to those of the lines, 144 / 10 = 14, although the
        // amount box keeps its 95.
        QCOMPARE(child(form, "edtjifen")->text(), QStringLiteral("14"));
        QCOMPARE(amount->text(), QStringLiteral("95")); // the amount stays as typed
    }

    void lineCommands()
    {
        SaleFixture fixture;
        Txs_xs_frm form(fixture.dm(), 1);
        // On an empty list "修改" and "删除" do nothing.
        click(form, "btnEdit");
        click(form, "btnDelete");
        QVERIFY(fixture.runner.opened().isEmpty());

        scan(form, QStringLiteral("1001"));
        scan(form, QStringLiteral("2001"));
        pickGoods(fixture, form, 3, QStringLiteral("1"));
        QCOMPARE(form.draft().lines().size(), 3);
        auto* view = child<grid::ListGrid>(form, "DBGridEh1");
        // The line commands work on the grid's current row, so it is set before each click.
        view->setCurrentViewRow(0);
        QString note;
        // Starts as true so that the check below fails if the dialog is never opened and the
        // handler does not run.
        bool helperShown = true;
        // The handler stands in for the operator while the dialog is open. It captures by
        // reference, so note and helperShown carry what it saw out to the checks after the click.
        fixture.runner.answer(QStringLiteral("xs_xz_frm"), [&](QDialog& dialog) {
            note = child<QLabel>(dialog, "lbltext")->text();
            helperShown = child(dialog, "RzEdit1")->isVisibleTo(&dialog);
            child(dialog, "edtshuliang")->setText(QStringLiteral("3"));
            static_cast<Txs_xz_frm&>(dialog).btnConfirmClick();
            // Hands on the result that btnConfirmClick set, so the form sees a confirmed edit and
            // takes over the quantity.
            return dialog.result();
        });
        click(form, "btnEdit");
        QCOMPARE(note, QStringLiteral("请填写要修改的内容"));
        QVERIFY(!helperShown); // the helper is not edited here
        QCOMPARE(form.draft().lines()[0].shuliang, 3.0);
        QCOMPARE(form.draft().lines()[0].jine, 216.0); // 3 x 80 x 0.9
        // 216 + 42.75 + picked 毛巾 (20 x 0.8) 16
        QCOMPARE(child(form, "edtjine")->text(), QStringLiteral("274.75"));

        view->setCurrentViewRow(1);
        click(form, "btnDelete");
        QCOMPARE(form.draft().lines().size(), 2);
        QCOMPARE(form.draft().lines()[1].spbianhao, 3);
        // 274.75 less the 42.75 of the deleted middle line. 毛巾 moves up to index 1.
        QCOMPARE(child(form, "edtjine")->text(), QStringLiteral("232"));
        // The goods list shows the lines and takes back what it added.
        QCOMPARE(form.lines().size(), 2);
        QCOMPARE(form.lines()[1].value(QStringLiteral("mingcheng")).toString(),
                 QStringLiteral("毛巾"));
        // Drops the lines from index 1 onwards and keeps the one before it.
        form.dropLinesFrom(1);
        QCOMPARE(form.draft().lines().size(), 1);
    }

    void cancelledPaymentLeavesTheFormUsable()
    {
        SaleFixture fixture;
        Txs_xs_frm form(fixture.dm(), 1);
        scan(form, QStringLiteral("1001"));
        choosePaymentKind(form, 1); // cash: the runner cancels the dialog
        click(form, "btnConfirm");
        // The second click shows that the cancelled payment left the button working: the payment
        // dialog is opened again, hence two names in the list.
        click(form, "btnConfirm");
        QCOMPARE(fixture.runner.opened(),
                 (QStringList{QStringLiteral("xianjinejz_frm"), QStringLiteral("xianjinejz_frm")}));
        QCOMPARE(fixture.count(QStringLiteral("xs")), 0);
        // Rejected is also what a QDialog reports before it is finished, so this says that the
        // sale was not accepted, not that the form was closed.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(form.draft().lines().size(), 1);
    }

    void pictureIsKeptAsJpeg_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("picture loaded") << true;
        QTest::newRow("no picture") << false;
    }
    void pictureIsKeptAsJpeg()
    {
        QFETCH(bool, loaded);
        SaleFixture fixture;
        const QString file = fixture.home.file(QStringLiteral("发型.bmp"));
        // Small and not square, so that swapped or scaled sides would show in the size check at
        // the end.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QVERIFY(picture.save(file, "BMP"));
        Txs_xs_frm form(fixture.dm(), 1);
        if (loaded)
            QVERIFY(form.loadPicture(file));
        // A file that is no picture is refused without losing the one loaded before: the first row
        // still finds its picture in the sale below.
        QVERIFY(!form.loadPicture(fixture.home.file(QStringLiteral("data/sys.ini"))));
        scan(form, QStringLiteral("1001"));
        // No payment kind is chosen here, and the sale is accepted straight away.
        click(form, "btnConfirm");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const QByteArray stored =
            fixture.value(QStringLiteral("select FaXPhoto from xs")).toByteArray();
        QCOMPARE(stored.isEmpty(), !loaded);
        if (!loaded)
            return;
        // The source was a BMP, so these two opening bytes show that the picture was converted and
        // not copied.
        QVERIFY(stored.startsWith("\xFF\xD8")); // JPEG
        QCOMPARE(QImage::fromData(stored).size(), QSize(40, 30));
    }

    void openedForTheMemberAfterItsGuard()
    {
        SaleFixture fixture;
        // Registration comes first because openMemberSale is called here without any form having
        // been built by the test.
        forms::registerSalesForms();
        // Right 10 first, as every road to the sale asks it.
        logInAs(QStringLiteral("0"), {rights::FrontDesk});
        QVERIFY(!sales::openMemberSale(nullptr, 1));
        QCOMPARE(fixture.messages.texts(), QStringList{QStringLiteral("您没有权限操作此选项")});
        // Emptied so that the next comparison sees the second refusal alone.
        fixture.messages.clear();
        logInAs(QStringLiteral("0"), {rights::MemberSale});
        // The right is granted by now, so this refusal comes from the member's own row.
        fixture.home.exec(QStringLiteral("update hy set sfyinchang = 2 where id = 1"));
        QVERIFY(!sales::openMemberSale(nullptr, 1));
        QCOMPARE(fixture.messages.texts(),
                 QStringList{QStringLiteral("该会员卡暂停使用，不能进行操作")});
        QVERIFY(fixture.runner.opened().isEmpty());

        // A customer without card kind may buy.
        fixture.runner.answer(QStringLiteral("Txs_xs_frm"), [](QDialog& dialog) {
            auto& form = static_cast<Txs_xs_frm&>(dialog);
            // Accepts only if the form was built for member 2, so a wrong member makes
            // openMemberSale return false below.
            return form.member().id == 2 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QVERIFY(sales::openMemberSale(nullptr, 2));
        QCOMPARE(fixture.runner.runs().last().options.value(QStringLiteral("memberId")).toInt(), 2);
    }
};

QTEST_MAIN(TestMemberSaleForm)
#include "test_member_sale_form.moc"
