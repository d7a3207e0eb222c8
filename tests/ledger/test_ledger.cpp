// The other income and expenses, both books worked alike through their
// entry and list forms: the checks in their order, what is stored, what the
// list shows, the deletion and the voucher.

#include "core/Tdm.h"
#include "grid/ListGrid.h"
#include "kit/NumberParse.h"
#include "ledger/Ledger.h"
#include "ledger/forms/LedgerEntryForm.h"
#include "ledger/forms/LedgerListForm.h"
#include "ledger/forms/Voucher.h"
#include "report/DefaultTemplates.h"
#include "report/Report.h"
#include "support/FakeMessenger.h"
#include "support/FakeModalRunner.h"
#include "support/FormControls.h"
#include "support/LogIn.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace ledger;

namespace
{
// One shop per test: a fresh database, a fixed clock, two staff members and a logged-in operator.
// The messenger and the modal runner stand in for the user, so answers have to be queued before
// the call that asks.
struct Shop {
    FakeMessenger messages;
    FakeModalRunner runner;
    TestHome home;
    Shop()
    {
        // The clock is set before anything else runs, so that dates taken from it are the same on
        // each run. entry() relies on this when it expects 2026-12-18 without filling in a day.
        kit::setClock(&home.clock);
        home.createDatabase();
        home.open();
        home.exec(QStringLiteral("insert into zy (id, mingcheng) values (1, '阿明'), (2, '小红')"));
        logInAs(QStringLiteral("a"));
    }
    ~Shop()
    {
        clearCurrentOperator();
        // The clock is a member of home, which is destroyed after this body; the global pointer
        // must be reset first or it would dangle.
        kit::setClock(nullptr);
    }
    int count(const Book& b)
    {
        // A table name cannot be bound as a parameter, so it is joined into the text; it comes
        // from the book, not from input.
        return home.value(QStringLiteral("select count(*) from ") + b.table).toInt();
    }
};

// Four entries around the range 1 to 18 December. Entry 1 ends one second before it and entry 4
// starts the day after. Entry 2 has a bare date on the first day, and entry 3 a time of 18:00 on
// the last, so the search must take in the whole last day. Entry 3 also names staff member 9, who
// does not exist.
void insertEntries(Shop& shop, const Book& b)
{
    shop.home.exec(QStringLiteral("insert into %1 (id, %2, jine, ywybh, rq, bz) values "
                                  "(1, '早', 10, 1, '2026-11-30 23:59:59', ''), "
                                  "(2, '房租', 20, 1, '2026-12-01', 'a'), "
                                  "(3, '杂项', 30.5, 9, '2026-12-18 18:00:00', 'b'), "
                                  "(4, '晚', 40, 2, '2026-12-19', '')")
                       .arg(b.table, b.itemColumn));
}
} // namespace

class LedgerTest : public QObject
{
    Q_OBJECT
private slots:
    void entry_data();
    void entry();
    void refusedAmounts_data();
    void refusedAmounts();
    void list_data() { entry_data(); }
    void list();
    void voucher_data() { entry_data(); }
    void voucher();
};

void LedgerTest::entry_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("income") << int(Kind::Income);
    QTest::newRow("expense") << int(Kind::Expense);
}

void LedgerTest::entry()
{
    QFETCH(int, kind);
    Shop shop;
    const Book& b = book(Kind(kind));
    // The other book gets an entry of its own, to show that neither the item choices nor the
    // saving mix the two books.
    const Book& twin = book(kind == int(Kind::Income) ? Kind::Expense : Kind::Income);
    shop.home.exec(
        QStringLiteral("insert into %1 (%2, jine) values ('房租', 1)").arg(b.table, b.itemColumn));
    shop.home.exec(QStringLiteral("insert into %1 (%2, jine) values ('工资', 1)")
                       .arg(twin.table, twin.itemColumn));
    LedgerEntryForm form(shop.home.dm(), Kind(kind));
    QCOMPARE(form.windowTitle(), b.entryCaption);
    auto* item = child<QComboBox>(form, "cmbxm");
    // Only the item already used in this book is offered; 工资 from the twin must not appear.
    QCOMPARE(item->count(), 1);
    QCOMPARE(item->itemText(0), QStringLiteral("房租"));

    // With nothing filled in only the first check speaks, then the next.
    form.btnConfirmClick();
    // Index 1 is 小红 with id 2, the ywybh expected in the stored row below.
    child<QComboBox>(form, "cmbzy")->setCurrentIndex(1);
    form.btnConfirmClick();
    item->setEditText(QStringLiteral("水电"));
    form.btnConfirmClick();
    // Three clicks, three messages: each click stops at the first check that fails, in the order
    // staff, item, amount. The count stays at the one entry put in by hand.
    QCOMPARE(shop.messages.texts(), (QStringList{noStaff, noItem, noAmount}));
    QCOMPARE(shop.count(b), 1);

    // Text that is no number stores 0; the operator declines the voucher.
    shop.messages.clear();
    // The amount check refuses blank text, not unreadable text, so "abc" gets past it and counts
    // as 0.
    child<QLineEdit>(form, "edtjine")->setText(QStringLiteral("abc"));
    child<QLineEdit>(form, "edtgsmc")->setText(QStringLiteral("某公司"));
    child<QPlainTextEdit>(form, "memobz")->setPlainText(QStringLiteral("备"));
    form.showCapitals();
    QCOMPARE(child<QLineEdit>(form, "edtdx")->text(), QStringLiteral("零元零角零分"));
    // The answer must be queued before the click, because the question is asked and answered
    // inside btnConfirmClick.
    shop.messages.answerNext(kit::Answer::No);
    form.btnConfirmClick();
    QCOMPARE(shop.messages.texts(), (QStringList{QStringLiteral("是否打印单据"), added}));
    // The new entry has id 2 because the hand-made one took 1 and the refused clicks stored
    // nothing. Joining the columns into one string checks them in a single comparison; jine comes
    // back as 0.0, a real number.
    QCOMPARE(shop.home
                 .value(QStringLiteral("select %1 || '|' || jine || '|' || ywybh || '|' || rq "
                                       "|| '|' || gsmc || '|' || bz from %2 where id = 2")
                            .arg(b.itemColumn, b.table))
                 .toString(),
             QStringLiteral("水电|0.0|2|2026-12-18|某公司|备"));
    QVERIFY(child<QLineEdit>(form, "edtjine")->text().isEmpty());
    QVERIFY(child<QLineEdit>(form, "edtdx")->text().isEmpty());
    QVERIFY(child<QPlainTextEdit>(form, "memobz")->toPlainText().isEmpty());
    // Company and item stay for the next entry, while amount, capitals and note are emptied.
    QCOMPARE(child<QLineEdit>(form, "edtgsmc")->text(), QStringLiteral("某公司"));
    QCOMPARE(item->currentText(), QStringLiteral("水电"));
    QCOMPARE(shop.home.value(QStringLiteral("select count(*) from ") + twin.table).toInt(), 1);

    // Asked for the voucher while its template is missing: told so, still saved.
    shop.messages.clear();
    // Staff and item are still filled in from the last save, so a new amount is enough to pass the
    // checks.
    child<QLineEdit>(form, "edtjine")->setText(QStringLiteral("12.5"));
    shop.messages.answerNext(kit::Answer::Yes);
    form.btnConfirmClick();
    // This home has no report templates, since only voucher() installs them. The missing file is
    // reported between the question and the success message and does not stop the save.
    QCOMPARE(shop.messages.texts(), (QStringList{QStringLiteral("是否打印单据"),
                                                 QStringLiteral("表格文件不存在"), added}));
    // One entry by hand plus two saved through the form.
    QCOMPARE(shop.count(b), 3);
}

void LedgerTest::refusedAmounts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    for (const Kind kind : {Kind::Income, Kind::Expense}) {
        const char* name = kind == Kind::Income ? "income" : "expense";
        QTest::addRow("%s below zero", name) << int(kind) << "-0.01" << negativeAmount;
        // 10^12 is itself refused, so the largest amount accepted lies below it.
        QTest::addRow("%s 10^12", name) << int(kind) << "1000000000000" << kit::numberTooLarge;
        // Blanks count as no amount at all, unlike "abc" in entry(), which is stored as 0.
        QTest::addRow("%s blanks", name) << int(kind) << "  " << noAmount;
    }
}

void LedgerTest::refusedAmounts()
{
    QFETCH(int, kind);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    Shop shop;
    // All the other fields are valid, so the amount is the one reason left for a refusal. The call
    // goes straight to addEntry, which shows that the rule holds without the form's own checks.
    Entry entry;
    entry.item = QStringLiteral("项");
    entry.staffId = 1;
    entry.amountText = amount;
    entry.day = QDate(2026, 12, 18);
    const core::Result<int> refused = addEntry(shop.home.dm(), book(Kind(kind)), entry);
    QVERIFY(refused.outcome().isRefused());
    QCOMPARE(refused.message(), message);
    QCOMPARE(shop.count(book(Kind(kind))), 0);
}

void LedgerTest::list()
{
    QFETCH(int, kind);
    Shop shop;
    const Book& b = book(Kind(kind));
    insertEntries(shop, b);
    LedgerListForm form(shop.home.dm(), Kind(kind));
    form.fromDate()->setDate(QDate(2026, 12, 1));
    form.toDate()->setDate(QDate(2026, 12, 18));
    QVERIFY(form.search());
    grid::ListGrid* g = form.grid();
    // Entries 2 and 3 are in the range; 1 and 4 fall just outside it.
    QCOMPARE(g->model()->rowCount(), 2);
    g->setCurrentViewRow(1);
    QCOMPARE(g->currentValue(QStringLiteral("id")).toInt(), 3);
    // Staff member 9 is gone: the entry shows without a name.
    QCOMPARE(g->currentValue(QStringLiteral("ywymc")).toString(), QString());
    // The footer sums the rows found, not the whole table: 20 + 30.5 = 50.5.
    QCOMPARE(g->model()->footerValue(2), 50.5);

    shop.messages.answerNext(kit::Answer::No);
    form.deleteEntry();
    // Answering No must leave all four entries in place.
    QCOMPARE(shop.count(b), 4);
    shop.messages.answerNext(kit::Answer::Yes);
    form.deleteEntry();
    QCOMPARE(shop.count(b), 3);
    // The list is refreshed after the deletion and the selection moves to the row that is left,
    // entry 2, so that a current row still exists.
    QCOMPARE(g->model()->rowCount(), 1);
    QCOMPARE(g->currentSourceRow(), 0);
    QCOMPARE(shop.messages.texts(), (QStringList{deleteQuestion, deleteQuestion}));

    // Level "1" is refused before the question; a row already gone deletes nothing.
    logInAs(QStringLiteral("1"), {22, 23});
    shop.messages.clear();
    form.deleteEntry();
    QCOMPARE(shop.messages.texts(), QStringList{QStringLiteral("您没有对数据进行删除的权限")});
    logInAs(QStringLiteral("a"));
    // Entry 3 was deleted above. Calling deleteEntry directly with its id gives the failure
    // message instead of passing silently, and the count stays at 3.
    QCOMPARE(deleteEntry(shop.home.dm(), b, 3).message(), deleteFailed);
    QCOMPARE(shop.count(b), 3);
}

void LedgerTest::voucher()
{
    QFETCH(int, kind);
    Shop shop;
    const Book& b = book(Kind(kind));
    insertEntries(shop, b);
    // The templates must be in the report folder of this home before the voucher is prepared;
    // without them entry() gets the message about the missing file.
    QVERIFY(report::installDefaultTemplates(shop.home.file(QStringLiteral("report"))));
    report::Report r;
    // Entry 2 is 房租 for 20 by staff member 1, so the name expected is 阿明. The capitals are worked
    // out by the caller and passed in.
    QVERIFY(forms::prepareVoucher(shop.home.dm(), b, 2, capitalsOf(QStringLiteral("20")), r));
    const report::Dataset* entries = r.dataset(QStringLiteral("frxDBDataset1"));
    QVERIFY(entries);
    // The voucher holds its one entry, never others.
    QCOMPARE(entries->rowCount(), 1);
    QCOMPARE(entries->value(0, b.itemColumn).toString(), QStringLiteral("房租"));
    QCOMPARE(r.variables().value(QStringLiteral("ywymc")).toString(), QStringLiteral("阿明"));
    QCOMPARE(r.variables().value(QStringLiteral("dxjine")).toString(),
             QStringLiteral("贰拾零元零角零分"));
    QVERIFY(r.variables().contains(QStringLiteral("gscc")));
}

QTEST_MAIN(LedgerTest)
#include "test_ledger.moc"
