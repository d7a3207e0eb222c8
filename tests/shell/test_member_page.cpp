/*
 * Drives the shell's member page through its own widgets against a test database and checks what
 * the operator would see. A test builds a Fixture with nine members in the table hy, types a
 * search text and presses Enter; the member found is the one the function keys, buttons and
 * history grids then work on. Messages and modal forms go to fakes that record them, so a test can
 * read which text appeared and which form was opened with which options. Sales are inserted before
 * the search, since the search fills the grids.
 */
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
// The refusal shown when the operator lacks the right for an operation; operations_data() expects
// it for the button and for the function key alike.
const QString noRight = QStringLiteral("您没有权限操作此选项");

// One page with its own database, operator and fakes. It is a local of each test function, so
// every data row starts from the same nine members. The default operator is the one operations()
// uses for its rights value {-1}; an operator with limited rights has to be passed in.
struct Fixture {
    explicit Fixture(const Tlog& op = operatorWith({}, QStringLiteral("a")))
    {
        // The database has to exist and be open before the inserts. The page is a member and so is
        // constructed before this body runs, but it is shown only at the end, when the operator
        // and the members are in place.
        home.createDatabase();
        home.open();
        setCurrentOperator(op);
        // The tests tell the members apart by cardkindno (0 is no card kind), sfyinchang (0
        // normal, 2 stopped, 3 refunded), yxriqi (the last valid day, null for no limit) and mm
        // (the password hash, null for no password).
        const QString insert = QStringLiteral(
            "insert into hy (id, mingcheng, pinyin, cardno, dianhua, cardkindno, sfyinchang, "
            "yxriqi, mm, state) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        const QVariant null;
        home.exec(insert, {1, "张三", "zs", "A1001", "13800001111", 1, 0, null, null});
        // This name contains the whole name of member 1, so a search for that name matches two
        // members. The null phone is what smsNeedsAPhone() needs.
        home.exec(insert, {2, "张三丰", "zsf", "A1002", null, 1, 0, null, null});
        home.exec(insert, {3, "无卡客", "wkk", "N0003", null, 0, 0, null, null});
        // This row and the next lie on either side of the expiry limit: here the last valid day is
        // over, in the next row it is the tests' current day. salesByDate() counts its three days
        // back from that same day.
        home.exec(insert, {4, "到期人", "dqr", "X0004", null, 1, 0, "2026-12-17", null});
        home.exec(insert, {5, "今天到期", "jtdq", "X0005", null, 1, 0, "2026-12-18", null});
        home.exec(insert, {6, "暂停者", "ztz", "S0006", null, 1, 2, null, null});
        // The column takes the hash; passwordAndResult() enters the plain text that has to match
        // it.
        home.exec(insert, {7, "有密码", "ymm", "P0007", null, 1, 0, null,
                           members::hashMemberPassword(QStringLiteral("123"))});
        // A card number inside member 1's phone, and a refunded card's.
        home.exec(insert, {8, "孙八", "sb", "00001111", null, 1, 0, null, null});
        // The number also starts member 1's phone, so a search that merely skipped refunded cards
        // and went on to the phones would find member 1 instead of nobody.
        home.exec(insert, {9, "退卡人", "tkr", "13800", null, 1, 3, null, null});
        page.show();
    }
    // This body runs before the members are destroyed, so the page still exists here. Clearing
    // keeps the operator from staying set after the test.
    ~Fixture() { clearCurrentOperator(); }

    QLineEdit* box() { return page.cardNumberBox(); }
    // Replaces the whole text and then sends a real Enter key, so that the search goes through the
    // page's own key handling. It can be called again for another member without clearing the page
    // first.
    void type(const QString& text)
    {
        box()->setText(text);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    // The name has to be that of an existing label: findChild returns null for any other, and the
    // result is used at once.
    QString label(const QString& name) { return page.findChild<QLabel*>(name)->text(); }
    // The page keeps ownership of the grid. The result is null when no grid has this name.
    grid::ListGrid* grid(const QString& name) { return page.findChild<grid::ListGrid*>(name); }
    // One column of a grid as its rows show it.
    QStringList shown(const QString& gridName, const QString& field)
    {
        // The column is looked up by its field, so the tests don't depend on the order of the
        // columns. The field must be one of the grid's, because the loop ends only at a match.
        grid::ListGrid* g = grid(gridName);
        int column = 0;
        while (g->columns()[column].field != field)
            ++column;
        QStringList texts;
        // data() without a role reads the display text, so an amount comes back formatted, as
        // "80.00". The texts follow the order of the rows in the model, and the comparisons rely
        // on that order.
        for (int row = 0; row < g->model()->rowCount(); ++row)
            texts << g->model()->index(row, column).data().toString();
        return texts;
    }

    // Members are constructed in this order and destroyed in reverse, so the database home and
    // both fakes exist before the page and outlive it.
    TestHome home;
    FakeMessenger messages;
    FakeModalRunner runner;
    MemberPage page;
};
// Three goods and member 1's sale of one of each.
void addWashLines(Fixture& f)
{
    // Each search text of fullTextFilter_data() can hit one column only: "瓶" occurs just as a unit
    // and "10支" just as a size. The per cent sign and the capitals are there for the literal and
    // the case-blind match.
    f.home.exec(QStringLiteral("insert into sp (id, mingcheng, danwei, guige) values "
                               "(1, '洗车', '次', '10支'), (2, '抛光50%套餐', '次', '1'), "
                               "(3, '打蜡 WAX', '瓶', '')"));
    f.home.exec(QStringLiteral("insert into xs (id, hybianhao, jine) values (1, 1, 60)"));
    // The amounts 10, 20 and 30 add up to the 60 of the sale above.
    f.home.exec(QStringLiteral("insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, "
                               "jine) values (1, 1, 10, 1, 1, 10), (1, 2, 20, 1, 1, 20), "
                               "(1, 3, 30, 1, 1, 30)"));
}
} // namespace

// Qt Test runs each private slot as a test. Where a slot has a partner ending in _data, that one
// fills a table first and the test runs once for each of its rows.
class TestMemberPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchWithoutResult()
    {
        Fixture f;
        f.type(QStringLiteral("无此人"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有查找到该客户")});
        // 0 stands for no member; the page goes back to it when it is cleared.
        QCOMPARE(f.page.memberId(), 0);
        // Without the SLE4442 reader switched on, R is only a letter.
        f.box()->clear();
        // The box was emptied first, so its text is just what this key produced. Without Shift the
        // key gives the small letter.
        QTest::keyClick(f.box(), Qt::Key_R);
        QCOMPARE(f.box()->text(), QStringLiteral("r"));
    }

    // Two matches open the pick list; the arrows in the box move its cursor
    // and Enter picks. Esc hides the list and the member under its cursor
    // stays the one the operations use.
    void pickList()
    {
        Fixture f;
        // The text is part of the names of members 1 and 2, so there is no single match to take.
        f.type(QStringLiteral("张三"));
        QVERIFY(f.page.pickListShown());
        QTest::keyClick(f.box(), Qt::Key_Down);
        // The arrow key moves the list's cursor and must leave the typed text alone.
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
        // The form learns its member from the option memberId, so this shows that member 2 is
        // still the one in use after Esc.
        QTest::keyClick(f.box(), Qt::Key_F2);
        QCOMPARE(f.runner.opened(), QStringList{QStringLiteral("Txs_xs_frm")});
        QCOMPARE(f.runner.runs().first().options.value(QStringLiteral("memberId")).toInt(), 2);
    }

    // A whole card number finds that card alone, even where it is part of
    // another member's phone, so F2 sells to its holder; a part of it
    // offers the pick list; a refunded card's number finds nobody.
    void exactCardNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pickList");
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("message");
        QTest::newRow("whole number, also inside member 1's phone")
            << "00001111" << false << 8 << QString();
        // "0001111" is inside member 8's card number and inside member 1's phone, which makes two
        // rows in the list. The member given here is not compared, because the test returns after
        // counting the rows.
        QTest::newRow("part of it: the pick list") << "0001111" << true << 1 << QString();
        QTest::newRow("refunded card, inside member 1's phone")
            << "13800" << false << 0 << QStringLiteral("没有查找到该客户");
    }
    void exactCardNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, pickList);
        QFETCH(int, member);
        QFETCH(QString, message);
        Fixture f;
        f.type(text);
        QCOMPARE(f.page.pickListShown(), pickList);
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // While the list is open nothing has been picked yet, so the number of matches is all
        // there is to check.
        if (pickList) {
            QCOMPARE(f.grid(QStringLiteral("DBGridEh2"))->model()->rowCount(), 2);
            return;
        }
        QCOMPARE(f.page.memberId(), member);
        // With nobody found there is no label to compare and no sale to open.
        if (member == 0)
            return;
        QCOMPARE(f.label(QStringLiteral("cardno")), text);
        QTest::keyClick(f.box(), Qt::Key_F2);
        QCOMPARE(f.runner.runs().first().options.value(QStringLiteral("memberId")).toInt(), member);
    }

    // Each row: the operator's rights, the member's card number, the button
    // or function key, and what happens: a refusal or the form opened.
    void operations_data()
    {
        // A row fills either the button or the key: a key of 0 means that the button is clicked.
        // An empty message or form means that none may appear.
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("cardno");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("form");
        const QString admin; // rights {-1}: the administrator
        // The operator does hold a right here, only another one, so the refusal shows that this
        // particular right is asked for.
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
        // The same member as in the row above: lacking a card kind blocks some operations and not
        // others.
        QTest::newRow("no card kind: 会员退货 allowed")
            << QList<int>{-1} << "N0003"
            << "RzBmpButton22" << 0 << QString() << "Tkhth_frm";
        QTest::newRow("expired yesterday: 会员充值 refused")
            << QList<int>{-1} << "X0004" << QString() << int(Qt::Key_F7)
            << QStringLiteral("该会员卡已过有效期，不能进行操作") << QString();
        // Together with the row above this fixes the limit: the last valid day itself still counts
        // as valid.
        QTest::newRow("valid until today: 会员充值 opens")
            << QList<int>{-1} << "X0005" << QString() << int(Qt::Key_F7) << QString()
            << "Thychongmoney_frm";
        // The return that is open to a member without a card kind is closed to a stopped card.
        QTest::newRow("stopped: 会员退货 refused")
            << QList<int>{-1} << "S0006"
            << "RzBmpButton22" << 0 << QStringLiteral("该会员卡暂停使用，不能进行操作")
            << QString();
        // An empty list is an operator without rights, unlike {-1}, which operations() turns into
        // the administrator.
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
        // {-1} is only a marker of this table and is never handed to operatorWith() as a right.
        Fixture f(rights == QList<int>{-1} ? operatorWith({}, QStringLiteral("a"))
                                           : operatorWith(rights));
        f.type(cardno);
        // Without a member found, the operation would not be tested on the card the row describes.
        QCOMPARE(f.page.memberId() != 0, true);
        // Drops whatever the search reported, so that the comparison below sees the operation's
        // messages alone.
        f.messages.clear();
        if (key)
            QTest::keyClick(f.box(), Qt::Key(key));
        else
            f.page.findChild<QPushButton*>(button)->click();
        // Both lists are compared whole: a refusal must open no form, and a form that opens must
        // come without a message.
        QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(f.runner.opened(), form.isEmpty() ? QStringList{} : QStringList{form});
    }

    // 计次消费 asks a member with a password first; cancelling stops. The form
    // gets the member but never his password; OK clears the page, a cancel
    // keeps the member shown.
    void passwordAndResult()
    {
        Fixture f;
        // The answer below captures this by reference, so setting it to true later changes the
        // reply without registering a new one.
        bool given = false;
        // Both returns must have the same type for the lambda's return type to be deduced, hence
        // the cast to int beside dialog.result().
        f.runner.answer(QStringLiteral("hy_pass_frm"), [&](QDialog& dialog) {
            if (!given)
                return int(QDialog::Rejected);
            dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText("123");
            // The cast is unchecked. It holds because this answer is registered for "hy_pass_frm"
            // alone, the name this form is opened under.
            static_cast<Thy_pass_frm&>(dialog).btnConfirmClick();
            return dialog.result();
        });
        f.type(QStringLiteral("P0007"));
        QTest::keyClick(f.box(), Qt::Key_F5);
        // The rejected password form is the only one opened, so the purchase form was never
        // reached.
        QCOMPARE(f.runner.opened(), QStringList{QStringLiteral("hy_pass_frm")});

        given = true;
        // clear() forgets the recorded runs but keeps the answers: the password form is answered
        // again by the same lambda.
        f.runner.clear();
        QTest::keyClick(f.box(), Qt::Key_F5);
        QCOMPARE(f.runner.opened(),
                 (QStringList{QStringLiteral("hy_pass_frm"), QStringLiteral("Txs_chongsp_frm")}));
        const kit::FormOptions options = f.runner.runs().last().options;
        QCOMPARE(options.value(QStringLiteral("memberId")).toInt(), 7);
        QCOMPARE(options.value(QStringLiteral("cardno")).toString(), QStringLiteral("P0007"));
        QVERIFY(!options.contains(QStringLiteral("mm")));
        // No answer was registered for Txs_chongsp_frm, and the page treats its result like a
        // cancel.
        QCOMPARE(f.page.memberId(), 7);

        // An answer can also be a plain result code; Accepted is what makes the page clear itself.
        f.runner.answer(QStringLiteral("Txs_zp_frm"), QDialog::Accepted);
        QTest::keyClick(f.box(), Qt::Key_F4);
        QCOMPARE(f.page.memberId(), 0);
        QVERIFY(f.box()->text().isEmpty());
    }

    // The history of a member with a sale, a return and a count purchase: the
    // newest sale's lines, the spending total.
    void history()
    {
        Fixture f;
        f.home.exec(QStringLiteral("insert into sp (id, mingcheng) values (1, '洗车')"));
        // The second sale is the newer one and its amount is negative, which the grid names
        // "客户退货". The only line belongs to it, so DBGridEh3 shows something only if the newest
        // sale is the current one.
        f.home.exec(QStringLiteral("insert into xs (id, hybianhao, jine, buyriqi) values "
                                   "(1, 1, 100.1, '2026-12-01'), (2, 1, -20.2, '2026-12-02')"));
        f.home.exec(QStringLiteral("insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, "
                                   "jine) values (2, 1, 10, 2, 0.5, 10)"));
        f.home.exec(
            QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuoming, "
                           "shuliang, danjia, jine) values (1, 1, '会员充次', 10, 3, 30.2)"));
        f.type(QStringLiteral("A1001"));
        QCOMPARE(f.grid(QStringLiteral("DBGridEh1"))->model()->rowCount(), 2);
        QCOMPARE(f.grid(QStringLiteral("DBGridEh1"))->currentValue(QStringLiteral("xsState")),
                 QVariant(QStringLiteral("客户退货")));
        QCOMPARE(f.grid(QStringLiteral("DBGridEh3"))->footerValue(QStringLiteral("jine")), 10.0);
        QCOMPARE(f.grid(QStringLiteral("DBGridEh4"))->footerValue(QStringLiteral("tempsl")), 10.0);
        // The return lowers the total and the count purchase raises it: 100.1 - 20.2 + 30.2 =
        // 110.1.
        QCOMPARE(f.label(QStringLiteral("lblsummoney")), QStringLiteral("合计金额：110.1"));

        f.page.findChild<QPushButton*>(QStringLiteral("btnHyClear"))->click();
        QCOMPARE(f.label(QStringLiteral("lblsummoney")), QStringLiteral("消费合计："));
        QCOMPARE(f.grid(QStringLiteral("DBGridEh1"))->model()->rowCount(), 0);
        QCOMPARE(f.page.memberId(), 0);
    }

    // The lines show the amount the sale stored, and the footer sums those:
    // a line without "折上折" took the better discount only, and one without
    // a category discount (0, or none on an older line) took the member's.
    // The second line of each sale is 40 as stored.
    void storedLineAmounts_data()
    {
        // The first line is 2 pieces at 50, so 100 before discounts, and the member's discount is
        // 0.9. With a category discount of 0.8 the better one alone gives 80, both together give
        // 100 × 0.9 × 0.8 = 72.
        QTest::addColumn<QVariant>("category");
        QTest::addColumn<int>("doubleDiscount");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("footer");
        QTest::newRow("without 折上折") << QVariant(0.8) << 0 << 80.0 << "80.00" << 120.0;
        QTest::newRow("with 折上折") << QVariant(0.8) << 1 << 72.0 << "72.00" << 112.0;
        QTest::newRow("category discount 0") << QVariant(0) << 0 << 90.0 << "90.00" << 130.0;
        QTest::newRow("no category discount") << QVariant() << 0 << 90.0 << "90.00" << 130.0;
        // 100 × 0.9 × 0.95 = 85.5, which the grid shows with two decimals.
        QTest::newRow("stored to the cent") << QVariant(0.95) << 1 << 85.5 << "85.50" << 125.5;
    }
    void storedLineAmounts()
    {
        QFETCH(QVariant, category);
        QFETCH(int, doubleDiscount);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(double, footer);
        Fixture f;
        // The sale's own amount is set to the sum of its lines, so the footers of the sales grid
        // and the lines grid can be compared with the same number.
        f.home.exec(QStringLiteral("insert into xs (id, hybianhao, jine, buyriqi) values "
                                   "(1, 1, ?, '2026-12-01')"),
                    {footer});
        const QString line = QStringLiteral(
            "insert into xsc (id, pid, spbianhao, danjia, shuliang, zhekou, flzhekou, DoubleZK, "
            "jine) values (?, 1, 0, ?, ?, ?, ?, ?, ?)");
        f.home.exec(line, {1, 50, 2, 0.9, category, doubleDiscount, stored});
        f.home.exec(line, {2, 40, 1, 1, QVariant(), 0, 40});
        f.type(QStringLiteral("A1001"));
        const QString lines = QStringLiteral("DBGridEh3");
        QCOMPARE(f.shown(lines, QStringLiteral("jine")), (QStringList{shown, "40.00"}));
        QCOMPARE(f.grid(lines)->footerValue(QStringLiteral("jine")), footer);
        QCOMPARE(f.grid(QStringLiteral("DBGridEh1"))->footerValue(QStringLiteral("jine")), footer);
    }

    // "全文检索" keeps the lines holding the text in any text column, taken
    // literally and without regard to case; an empty box, or a text no line
    // holds, shows them all. Enter in the box does the same as the button.
    void fullTextFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        const QStringList all{"洗车", "抛光50%套餐", "打蜡 WAX"};
        QTest::newRow("empty: all") << "" << all;
        QTest::newRow("part of a name") << "抛光" << QStringList{"抛光50%套餐"};
        QTest::newRow("without regard to case") << "wax" << QStringList{"打蜡 WAX"};
        QTest::newRow("a unit") << "瓶" << QStringList{"打蜡 WAX"};
        QTest::newRow("a size") << "10支" << QStringList{"洗车"};
        // As a wildcard the sign would let "0%" match the size "10支" too, and "洗车" would be listed
        // as well.
        QTest::newRow("per cent taken literally") << "0%" << QStringList{"抛光50%套餐"};
        QTest::newRow("blanks around are trimmed") << " 洗车 " << QStringList{"洗车"};
        QTest::newRow("no line holds it: all") << "无此" << all;
    }
    void fullTextFilter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Fixture f;
        addWashLines(f);
        // The search loads the lines first; the filter then works on the lines of the sale shown.
        f.type(QStringLiteral("A1001"));
        f.page.findChild<QLineEdit*>(QStringLiteral("sEdit2"))->setText(text);
        f.page.findChild<QPushButton*>(QStringLiteral("btnFullText"))->click();
        QCOMPARE(f.shown(QStringLiteral("DBGridEh3"), QStringLiteral("mingcheng")), names);
    }

    // Enter in the box filters too; the next member's lines are searched for
    // the same text until the page is cleared, which empties the box.
    void fullTextFollowsTheLines()
    {
        Fixture f;
        addWashLines(f);
        f.home.exec(QStringLiteral("insert into xs (id, hybianhao, jine) values (2, 2, 10)"));
        // Member 2's sale has two of the three goods, so a filtered list of one row differs from
        // the full one.
        f.home.exec(QStringLiteral("insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, "
                                   "jine) values (2, 1, 10, 1, 1, 10), (2, 3, 30, 1, 1, 30)"));
        const QString lines = QStringLiteral("DBGridEh3");
        const QString name = QStringLiteral("mingcheng");
        f.type(QStringLiteral("A1001"));
        auto* box = f.page.findChild<QLineEdit*>(QStringLiteral("sEdit2"));
        box->setText(QStringLiteral("wax"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.shown(lines, name), QStringList{"打蜡 WAX"});
        // Nothing is pressed in the filter box this time: the text still in it is applied as the
        // new lines load.
        f.type(QStringLiteral("A1002"));
        QCOMPARE(f.shown(lines, name), QStringList{"打蜡 WAX"});
        f.page.findChild<QPushButton*>(QStringLiteral("btnHyClear"))->click();
        QVERIFY(box->text().isEmpty());
        // The same member now shows both lines, so the filter went away together with the text.
        f.type(QStringLiteral("A1002"));
        QCOMPARE(f.shown(lines, name), (QStringList{"洗车", "打蜡 WAX"}));
    }

    // Beside the sales list's "查看明细", the page's grids offer only "保存布局".
    void popupMenus()
    {
        Fixture f;
        const QStringList saveOnly{QStringLiteral("保存布局")};
        QCOMPARE(f.grid(QStringLiteral("DBGridEh1"))->menuCaptions(),
                 (QStringList{QStringLiteral("保存布局"), QStringLiteral("查看明细")}));
        for (const char* name : {"DBGridEh3", "DBGridEh4", "DBGridEh5", "DBGridEh6"})
            QCOMPARE(f.grid(QString::fromLatin1(name))->menuCaptions(), saveOnly);
    }

    // 近三天 reaches back to the whole day three days ago; 全部 shows all again.
    void salesByDate()
    {
        Fixture f;
        // The second sale is at nine in the morning, three days before the tests' current day. It
        // counts as near only if the range starts at the beginning of that day; the first sale is
        // well outside.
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
        // The same day as start and end still finds that day's sale, so both ends belong to the
        // range.
        f.page.FilterSalesByDate(QDate(2026, 12, 1), QDate(2026, 12, 1));
        QCOMPARE(sales->model()->rowCount(), 1);
    }

    void smsNeedsAPhone()
    {
        Fixture f;
        auto* sms = f.page.findChild<QPushButton*>(QStringLiteral("RzBmpButton50"));
        // This member has to come first: the check of the first recorded run below relies on his
        // click having opened nothing.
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

// QTEST_MAIN supplies main() and the application object the widgets need. The moc output is
// included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMemberPage)
#include "test_member_page.moc"
