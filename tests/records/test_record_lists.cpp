// The record lists of recharges, bills, transfers, points, counts, card days
// and refunds on a small shop: what each search shows, the deletions' doors
// (level "1", the question), the refund detail, and that every list prints
// through its shipped template.

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "kit/Money.h"
#include "members/forms/CardStateDelegate.h"
#include "records/BillRecords.h"
#include "records/MemberRecords.h"
#include "records/MovementRecords.h"
#include "records/RechargeRecords.h"
#include "records/forms/MovementRecordForms.h"
#include "records/forms/PointsRecordsForm.h"
#include "records/forms/RecordListForms.h"
#include "records/forms/Tchongmoneyck_frm.h"
#include "records/forms/Thy_ck_frm.h"
#include "records/forms/Thytk_frm.h"
#include "records/forms/Tjz_ck_frm.h"
#include "report/DefaultTemplates.h"
#include "report/Report.h"
#include "report/Variables.h"
#include "sales/Controls.h"
#include "sales/SaleFixture.h"
#include "support/LogIn.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QtTest>
#include <memory>

namespace
{

// Shared by the inserts and the searches. fill() and refundOpensItsDetail() write the same date as
// literal text, so moving the day means changing those strings too, or the lists come up empty.
const QDate day(2026, 12, 10);

// Rows of every list on `day`, written as the roads leave them.
void fill(SaleFixture& f)
{
    // 李四 carries a time of day and 王五 a bare date, so a date range has to take in both spellings
    // of the same day. 王五 has no card number, which gives the searches by card a member with an
    // empty one. The operators 2 and 3 differ so that issuedMembers() can tell the two rows apart.
    f.home.exec(QStringLiteral(
        "insert into hy (id, mingcheng, cardno, pinyin, ye, DaiJQ, jifen, bkriqi, zyid, "
        "sfyinchang, mm) values (5, '李四', 'B0002', 'ls', 0, 0, 0, '2026-12-10 09:00:00', 2, 2, "
        "'secret'), (6, '王五', '', 'ww', 0, 0, 0, '2026-12-10', 3, 3, 'secret')"));
    // One row for each kind of entry, told apart by shuoming: a recharge, an opening balance, a
    // package, a refund and a row with no text. The expected counts in rechargeSearches_data()
    // depend on this mix, so another row here changes them.
    f.home.exec(QStringLiteral(
        "insert into hychongmoney (id, hybianhao, hycardno, riqi, sfmoney, czmoney, DaiJQ, "
        "shuoming) values (1, 1, 'A0001', '2026-12-10', 500, 500, 50, '充500送50'), "
        "(2, 1, 'A0001', '2026-12-10', 0, 150, 0, '会员期初金额'), "
        "(3, 1, 'A0001', '2026-12-10', 300, 300, 0, '套餐充值'), "
        "(4, 6, '', '2026-12-10', 0, 0, 0, '会员退卡'), (5, 6, '', '2026-12-10', 20, 20, 0, '')"));
    f.home.exec(QStringLiteral(
        "insert into xs (id, hybianhao, hycardno, buyriqi, jine, jifen) values "
        "(11, 1, 'A0001', '2026-12-10 10:00:00', 100, 10), (12, 5, 'B0002', '2026-12-10', 50, 0)"));
    // xsid ties each payment row to its sale above. Bill 21 splits the 100 of sale 11 into 80 from
    // the card and 20 in vouchers; bill 22 pays the 50 of sale 12 in cash.
    f.home.exec(QStringLiteral(
        "insert into xsjiezhang (id, hybianhao, hycardno, xsid, jzlx, chuzhika, daijinequan, "
        "xianjine) values (21, 1, 'A0001', 11, '联合结账', 80, 20, 0), "
        "(22, 5, 'B0002', 12, '现金结账', 0, 0, 50)"));
    f.home.exec(QStringLiteral(
        "insert into changehymoney (id, fkhbh, fcardno, tkhbh, tcardno, jine, DaiJQ, riqi) "
        "values (31, 1, 'A0001', 5, 'B0002', 40, 0, '2026-12-10')"));
    f.home.exec(
        QStringLiteral("insert into addjf (id, hybianhao, hycardno, jifen, bz, riqi) values "
                       "(51, 1, 'A0001', 5, '生日', '2026-12-10')"));
    f.home.exec(QStringLiteral(
        "insert into dhsp (id, hybianhao, hycardno, spbianhao, xhjifen, bz, riqi) values "
        "(52, 1, 'A0001', 2, 30, '换礼', '2026-12-10')"));
    f.home.exec(
        QStringLiteral("insert into chongspz (id, bz, riqi) values (41, '两次', '2026-12-10')"));
    // The three rows are a purchase by hand, a use and a package. The use has a negative shuliang,
    // and its pid 41 points at the chongspz row above, which holds the remark 两次; the other two
    // have pid 0.
    f.home.exec(QStringLiteral(
        "insert into chongsp (hybianhao, spbianhao, shuliang, riqi, jine, danjia, shuoming, pid) "
        "values (1, 1, 5, '2026-12-10', 100, 20, '会员充次', 0), "
        "(1, 1, -2, '2026-12-10', 40, 20, '会员消费预存商品', 41), "
        "(1, 1, 4, '2026-12-10', 100, 25, '套餐充次', 0)"));
}

int rowsOf(SaleFixture& f, const grid::Statement& statement)
{
    // The rows are stepped through because the SQLite driver does not report a result size;
    // QSqlQuery::size() would give -1.
    QSqlQuery query = core::runQuery(f.dm().database(), statement.sql, statement.binds);
    int rows = 0;
    while (query.next())
        ++rows;
    return rows;
}

// Sets both dates to the shared day, searches, and makes a row current: the row with the given id,
// or the first row when id is 0. An empty list fails even with id 0. The check macros return from
// this helper only; the failure is still recorded against the running test. Filters such as combo
// boxes must be set before the call, since the search runs inside it.
template <typename Form> void openOn(Form& form, int id = 0)
{
    form.fromDate()->setDate(day);
    form.toDate()->setDate(day);
    QVERIFY(form.search());
    for (int row = 0; row < form.grid()->model()->rowCount(); ++row) {
        form.grid()->setCurrentViewRow(row);
        if (id == 0 || form.grid()->currentValue(QStringLiteral("id")).toInt() == id)
            return;
    }
    QFAIL("row not listed");
}

} // namespace

class RecordListsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, so an operator logged in by
    // one test does not carry his level into the next.
    void cleanup() { clearCurrentOperator(); }
    void rechargeSearches_data();
    void rechargeSearches();
    void billKinds_data();
    void billKinds();
    void transfersMatchEitherMember_data();
    void transfersMatchEitherMember();
    void countLists();
    void issuedMembers();
    void refundDetailKeepsPriceGroupsApart();
    void deletionsRefusedToLevelOne();
    void noToTheBillQuestionChangesNothing();
    void refundOpensItsDetail();
    void everyListPrints();
};

void RecordListsTest::rechargeSearches_data()
{
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    // 张三 has three rows and two count here, the recharge of 500 and the opening balance of 150;
    // his package stays out. The third comes from 王五's two rows without a card. With 张 as the name
    // part only the first two are left.
    QTest::newRow("查找: recharges and opening balances") << false << QString() << 3;
    QTest::newRow("查找 with a name part") << false << QStringLiteral("张") << 2;
    // The text starts with a quote, which would end a string literal if it were pasted into the
    // statement. No seeded name or card contains it, so the right result is a statement that runs
    // and finds nothing.
    QTest::newRow("查找 with % and _ is harmless") << false << QStringLiteral("'%_") << 0;
    // The card search picks differently from the name search: for A0001 it takes the package of
    // 300 and leaves out the opening balance, which again makes two rows.
    QTest::newRow("Enter: recharges and packages of the card")
        << true << QStringLiteral("A0001") << 2;
    QTest::newRow("Enter with an empty box: rows without card") << true << QString() << 1;
}

void RecordListsTest::rechargeSearches()
{
    QFETCH(bool, enter);
    QFETCH(QString, text);
    QFETCH(int, rows);
    SaleFixture f;
    fill(f);
    QCOMPARE(rowsOf(f, enter ? records::rechargeCardQuery(day, day, text)
                             : records::rechargeRecordsQuery(day, day, text)),
             rows);
    // A from-day after the to-day lists nothing.
    QCOMPARE(rowsOf(f, records::rechargeRecordsQuery(day, day.addDays(-1), text)), 0);
}

void RecordListsTest::billKinds_data()
{
    QTest::addColumn<int>("kind"); // index in the box, -1 nothing chosen
    QTest::addColumn<int>("rows");
    // An index of -1, a box with nothing chosen, has to filter no more than 全部 does: both give
    // bills 21 and 22.
    QTest::newRow("nothing chosen") << -1 << 2;
    QTest::newRow("全部") << 0 << 2;
    QTest::newRow("现金结账") << 1 << 1;
    QTest::newRow("联合结账") << 4 << 1;
}

void RecordListsTest::billKinds()
{
    QFETCH(int, kind);
    QFETCH(int, rows);
    SaleFixture f;
    fill(f);
    Tjz_ck_frm form;
    child<QComboBox>(form, "cmbJieZFS")->setCurrentIndex(kind);
    openOn(form);
    QCOMPARE(form.grid()->model()->rowCount(), rows);
}

void RecordListsTest::transfersMatchEitherMember_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::newRow("the receiving member") << QStringLiteral("李") << 1;
    // Part of a card number is enough: A000 finds A0001, the giver, while the receiver's B0002
    // does not contain it.
    QTest::newRow("the giving member's card") << QStringLiteral("A000") << 1;
    QTest::newRow("initials") << QStringLiteral("ls") << 1;
    QTest::newRow("nobody") << QStringLiteral("赵") << 0;
}

void RecordListsTest::transfersMatchEitherMember()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    SaleFixture f;
    fill(f);
    // Gives 张三 initials of his own, so that ls can match only through 李四 on the receiving side.
    f.home.exec(QStringLiteral("update hy set pinyin = 'zs' where id = 1"));
    QCOMPARE(rowsOf(f, records::transferRecordsQuery(day, day, text)), rows);
}

void RecordListsTest::countLists()
{
    SaleFixture f;
    fill(f);
    Tchongsp_xsck_frm used;
    openOn(used);
    QCOMPARE(used.grid()->model()->rowCount(), 1);
    // The use is stored as -2 and listed as 2. The remark checked next comes from the chongspz row
    // that the use's pid names.
    QCOMPARE(used.grid()->currentValue(QStringLiteral("czsl")).toDouble(), 2.0);
    QCOMPARE(used.grid()->currentValue(QStringLiteral("bz")).toString(), QStringLiteral("两次"));
    // Bought by hand only: the package's counts are not here.
    QCOMPARE(rowsOf(f, records::countPurchaseQuery(day, day, {})), 1);
}

void RecordListsTest::issuedMembers()
{
    SaleFixture f;
    fill(f);
    // Operator 0 stands for no filter and gives both members issued on the day; operator 2 leaves
    // only 李四.
    QCOMPARE(rowsOf(f, records::issuedMembersQuery(day, day, 0)), 2);
    QCOMPARE(rowsOf(f, records::issuedMembersQuery(day, day, 2)), 1);
    const grid::Statement all = records::issuedMembersQuery(day, day, 0);
    // The password column must not reach the list. The check reads the result's column names, so
    // it does not depend on which rows are found.
    QVERIFY(!core::runQuery(f.dm().database(), all.sql, all.binds)
                 .record()
                 .contains(QStringLiteral("mm")));

    Thy_ck_frm form;
    // Chosen by the operator id stored with the entry, not by its position in the box, and before
    // openOn() runs the search.
    child<QComboBox>(form, "cbb_jbr")
        ->setCurrentIndex(child<QComboBox>(form, "cbb_jbr")->findData(3));
    openOn(form);
    QCOMPARE(form.grid()->model()->rowCount(), 1);
    QCOMPARE(form.grid()->currentValue(QStringLiteral("mingcheng")).toString(),
             QStringLiteral("王五"));
    QCOMPARE(members::forms::cardStateColour(2), QColor(255, 128, 0));
    QCOMPARE(members::forms::cardStateColour(3), QColor(Qt::red));
    // An invalid QColor is how the function says that a state has no colour of its own.
    QVERIFY(!members::forms::cardStateColour(0).isValid());
}

void RecordListsTest::refundDetailKeepsPriceGroupsApart()
{
    // 3 counts of 精洗 at 20 and 2 at 25 left when the card was refunded.
    SaleFixture f;
    // fill() is left out here because its counts for the same member and goods would be added to
    // these groups. At 20 the detail should show 3 left, worth 3 x 20 = 60, with 55 paid back; at
    // 25 it should show 2 left, with 40 paid back. Grouping by goods alone would merge them into
    // one row of 5.
    f.home.exec(QStringLiteral(
        "insert into chongsp (hybianhao, spbianhao, shuliang, riqi, jine, danjia, shuoming) values "
        "(1, 1, 3, '2026-12-01', 60, 20, '会员充次'), (1, 1, 2, '2026-12-02', 50, 25, '会员充次'), "
        "(1, 1, -3, '2026-12-10', 55, 20, '会员退卡'), (1, 1, -2, '2026-12-10', 40, 25, "
        "'会员退卡')"));
    const QList<records::RefundDetailRow> rows = records::refundDetail(f.dm().database(), 1);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].remaining, 3.0);
    QCOMPARE(rows[0].reference, 60.0);
    QCOMPARE(rows[0].refunded, 55.0);
    QCOMPARE(rows[1].unitPrice, 25.0);
    QCOMPARE(rows[1].refunded, 40.0);
}

void RecordListsTest::deletionsRefusedToLevelOne()
{
    SaleFixture f;
    fill(f);
    logInAs(QStringLiteral("1"));
    Tchongmoneyck_frm recharges;
    openOn(recharges, 1);
    Tjz_ck_frm bills;
    openOn(bills, 21);
    // Taken after both forms have searched, so that only the two clicks lie between the copies
    // compared.
    const QByteArray before = f.databaseBytes();
    click(recharges, "btnDelete");
    click(bills, "btnDelete");
    // Two identical texts, one for each form's refusal, and no question before them.
    QCOMPARE(f.messages.texts(), QStringList(2, QStringLiteral("您没有对数据进行删除的权限")));
    QCOMPARE(f.databaseBytes(), before);
}

void RecordListsTest::noToTheBillQuestionChangesNothing()
{
    SaleFixture f;
    fill(f);
    logInAs(QStringLiteral("a"));
    Tjz_ck_frm bills;
    openOn(bills, 21);
    const QByteArray before = f.databaseBytes();
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    f.messages.answerNext(kit::Answer::No);
    click(bills, "btnDelete");
    // One message means that the question was the only thing shown: answering No brings no further
    // notice.
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.shown()[0].text, QStringLiteral("您确定要删除 张三 的账单吗？"));
    QCOMPARE(f.messages.shown()[0].caption, QStringLiteral("确认"));
    QCOMPARE(f.databaseBytes(), before);
}

void RecordListsTest::refundOpensItsDetail()
{
    SaleFixture f;
    fill(f);
    records::forms::registerRecordListForms();
    // The total of 235 is the 180 paid back from the card plus the 55 for the counts. The card's
    // own balance of 200 differs from the 180, so the detail cannot show one for the other
    // unnoticed.
    f.home.exec(QStringLiteral(
        "insert into HuiYTK (HYid, KaNYE, SFKaNYE, SFCongCYE, SFZongJE, JingBR, TuiKRQ, BZ) "
        "values (1, 200, 180, 55, 235, 1, '2026-12-10 11:00:00', '搬家')"));
    f.home.exec(QStringLiteral(
        "insert into chongsp (hybianhao, spbianhao, shuliang, riqi, jine, danjia, shuoming) "
        "values (1, 1, -3, '2026-12-10', 55, 20, '会员退卡')"));
    QStringList shown;
    // Registered before the row is activated, as the handler reads the boxes while the detail is
    // open. It fills shown by reference, in the order of the expected list below: five boxes, then
    // the cells of the table's first row.
    f.runner.answer(QStringLiteral("THyTKInfo_Frm"), [&](QDialog& detail) {
        for (const char* box : {"edtName", "edtDate", "edtTuiKNJE", "edtZongJE", "edtBZ"})
            shown << child(detail, box)->text();
        auto* counts = child<QTableWidget>(detail, "strgCSP");
        for (int column = 0; column < counts->columnCount(); ++column)
            shown << counts->item(0, column)->text();
        return 0;
    });
    Thytk_frm refunds;
    openOn(refunds);
    // Emitting the grid's signal stands in for the operator activating the row. It passes the
    // source row, whereas openOn() selects by view row, and the two can differ in a sorted grid.
    emit refunds.grid()->rowActivated(refunds.grid()->currentSourceRow());
    QCOMPARE(f.runner.opened(), QStringList{QStringLiteral("THyTKInfo_Frm")});
    // 3 counts of 精洗 at 20 were left (5 bought, 2 used) and 55 paid for them.
    QCOMPARE(shown,
             (QStringList{QStringLiteral("张三"), QStringLiteral("2026-12-10 11:00:00"),
                          QStringLiteral("180.00"), QStringLiteral("235.00"),
                          QStringLiteral("搬家"), QStringLiteral("精洗"), QStringLiteral("20.00"),
                          QStringLiteral("3"), QStringLiteral("60.00"), QStringLiteral("55")}));
}

void RecordListsTest::everyListPrints()
{
    SaleFixture f;
    fill(f);
    QVERIFY(report::installDefaultTemplates(f.home.file(QStringLiteral("report"))));
    // Owns its form, so a Case can be moved but not copied. The vector is declared after the
    // fixture and is therefore destroyed first, while the fixture's database still exists.
    struct Case {
        std::unique_ptr<grid::LookupForm> form;
        grid::ListReport printout;
        QString first; // 列1
    };
    std::vector<Case> cases;
    // Takes ownership of the form passed in. The template name and the dataset name are separate
    // arguments because they are not always equal: the list of given points uses 2_赠送积分详情 with
    // 2_赠送积分查询.
    const auto add = [&](grid::LookupForm* form, const char* name, const char* dataset,
                         const QString& first,
                         grid::TitleLevels titles = grid::TitleLevels::Whole) {
        cases.push_back(
            {std::unique_ptr<grid::LookupForm>(form),
             {QStringLiteral("report\\") + QString::fromUtf8(name) + QStringLiteral(".fr3"),
              QString::fromUtf8(dataset), titles},
             first});
    };
    add(new Tchongmoneyck_frm, "7_会员充值查询", "7_会员充值查询", QStringLiteral("会员姓名"));
    add(new Tjz_ck_frm, "5_会员消费查看", "5_会员消费查看", QStringLiteral("会员姓名"));
    // The one list here whose column titles are taken after the bar; its first title must still
    // come out as plain 会员姓名.
    add(new Tck_cardoperate_frm, "9_会员转账查看", "9_会员转账查看", QStringLiteral("会员姓名"),
        grid::TitleLevels::AfterBar);
    add(new Tdhsp_ck_frm, "4_兑换积分查看", "4_兑换积分查看", QStringLiteral("会员姓名"));
    add(new Taddjf_ck_frm, "2_赠送积分详情", "2_赠送积分查询", QStringLiteral("会员姓名"));
    add(new Tchongsp_xsck_frm, "11_会员计次消费查看", "11_会员计次消费查看",
        QStringLiteral("会员姓名"));
    add(new Tchongsp_xxck_frm, "10_会员充次查看", "10_会员充次查看", QStringLiteral("会员姓名"));
    add(new Thy_ck_frm, "12_会员办卡日期查询信息", "12_会员办卡日期查询信息",
        QStringLiteral("会员卡号"));
    for (Case& c : cases) {
        // Needs at least one row on the day, so a list added above also needs a row in fill().
        openOn(*c.form);
        report::Report printout;
        QVERIFY2(grid::prepareListReport(printout, *c.form->grid(), c.printout),
                 qPrintable(c.printout.templateName));
        // The first column's title is handed to the template with a line break at its end, which
        // is why the expected text has one appended.
        QCOMPARE(printout.variables().value(QStringLiteral("列1")).toString(),
                 c.first + QStringLiteral("\r\n"));
        QVERIFY(printout.exportPdf(f.home.file(QStringLiteral("list.pdf"))));
    }
    // The lists must also print without showing the operator a message.
    QVERIFY(f.messages.texts().isEmpty());
}

// Creates the application object that the forms need as widgets. The .moc file is included after
// it because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(RecordListsTest)
#include "test_record_lists.moc"
