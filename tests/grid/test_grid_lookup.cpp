// The look-up form base: the day range, "查找" with its text condition, the
// exact card match on Enter, sizing and the embedded mode.
#include "core/SqlError.h"
#include "grid/ListGrid.h"
#include "grid/LookupForm.h"
#include "support/FakeMessenger.h"
#include "support/TestHome.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace grid;

namespace
{

// SQL wants the conditions between the select and the order by, so the two are given as separate
// parts. The searched fields name the joined columns, such as hy.mingcheng, and not the alias
// czhymc. The left join keeps a sale even when no member matches it.
const LookupSpec kSales{"select xs.*, hy.mingcheng as czhymc, hy.pinyin as czpinyin"
                        " from xs left join hy on xs.hybianhao = hy.id",
                        "buyriqi",
                        {"hy.mingcheng", "hycardno", "hy.pinyin"},
                        "hycardno",
                        {},
                        " order by xs.id"};

class SalesLookup : public LookupForm
{
public:
    // The object name is also what the grid later reports as its layout section. With exactCard
    // set, Enter compares the whole card number; otherwise it runs the search by part.
    explicit SalesLookup(bool exactCard) : LookupForm(nullptr)
    {
        setObjectName("xs_ck_frm");
        setLookup(kSales);
        setEnterMatchesCard(exactCard);
        grid()->setColumns({integer("id", "编号"), text("czhymc", "会员姓名"),
                            text("hycardno", "会员卡号"), dateTime("buyriqi", "购买日期")});
    }
    using LookupForm::setLookup;
};

} // namespace

class TestGridLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void statements_data();
    void statements();
    void formStartsTodayAndSearchesOnShow();
    void enterMatchesTheCardExactly();
    void embeddedFillsItsTab();
    void sqlErrorLeavesTheListClosed();

private:
    QList<qint64> ids(const Statement& statement);
    // One database serves the whole class. The tests only read it, so the rows put in by
    // initTestCase hold throughout.
    TestHome m_home;
};

void TestGridLookup::initTestCase()
{
    m_home.createDatabase();
    m_home.open();
    m_home.exec("insert into hy (id, mingcheng, pinyin, cardno) values"
                " (1, '王小明', 'wxm', 'A001'), (2, 'O''Neil', 'on', 'A002')");
    // The sales sit on the edges of 2026-12-18: sale 1 falls one second before the day, sale 2 on
    // its first second and sale 5 on the first second of the next day. Sale 4 has no time; as text
    // it sorts before '2026-12-18 00:00:00', so a lower bound written that way would lose it.
    const char* sales[] = {
        "(1, 1, 'A001', '2026-12-17 23:59:59')", "(2, 1, 'A001', '2026-12-18 00:00:00')",
        "(3, 2, 'A002', '2026-12-18 10:30:00')", "(4, 2, 'A002', '2026-12-18')",
        "(5, 1, 'A001', '2026-12-19 00:00:00')",
    };
    for (const char* sale : sales)
        m_home.exec(QStringLiteral("insert into xs (id, hybianhao, hycardno, buyriqi) values %1")
                        .arg(QLatin1String(sale)));
}

// Keeps the ids in the order the query returns them, so the expected lists rely on the order by
// xs.id in kSales. The name id is unambiguous because hy contributes only aliased columns.
QList<qint64> TestGridLookup::ids(const Statement& statement)
{
    QList<qint64> found;
    QSqlQuery q = core::runQuery(m_home.dm().database(), statement.sql, statement.binds);
    while (q.next())
        found << q.value("id").toLongLong();
    return found;
}

void TestGridLookup::statements_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("card");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("expected");
    const QDate day(2026, 12, 18);
    using Ids = QList<qint64>;
    QTest::newRow("one day, any time of day") << day << day << false << "" << Ids{2, 3, 4};
    // A reversed range is taken literally and gives an empty list; the two days are not swapped.
    QTest::newRow("from after to: no rows") << day << day.addDays(-1) << false << "" << Ids{};
    // The single space adds no text condition, and the earlier start brings in sale 1.
    QTest::newRow("two days") << day.addDays(-1) << day << false << " " << Ids{1, 2, 3, 4};
    // Member 1 also owns sales 1 and 5, but they lie outside the day: the text narrows the date
    // range and does not replace it.
    QTest::newRow("name part") << day << day << false << "小明" << Ids{2};
    QTest::newRow("a quote in the text") << day << day << false << " O'Neil " << Ids{3, 4};
    QTest::newRow("pinyin part") << day << day << false << "XM" << Ids{2};
    QTest::newRow("card part with 查找") << day << day << false << "002" << Ids{3, 4};
    QTest::newRow("exact card") << day << day << true << "A002" << Ids{3, 4};
    QTest::newRow("partial card matches nothing") << day << day << true << "A00" << Ids{};
    // The card is compared as typed, so the trailing space prevents the match, while the search by
    // part trims " O'Neil " first.
    QTest::newRow("card taken untrimmed") << day << day << true << "A002 " << Ids{};
    QTest::newRow("blank card: the days only") << day << day << true << "  " << Ids{2, 3, 4};
}

void TestGridLookup::statements()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, card);
    QFETCH(QString, text);
    const Statement statement =
        card ? cardStatement(kSales, from, to, text) : searchStatement(kSales, from, to, text);
    // The typed text must travel as a bound value and not appear in the SQL. Blank text is exempt
    // because every string contains the empty string.
    QVERIFY(!statement.sql.contains(text.trimmed()) || text.trimmed().isEmpty());
    QTEST(ids(statement), "expected");
}

void TestGridLookup::formStartsTodayAndSearchesOnShow()
{
    SalesLookup form(false);
    QCOMPARE(form.findChild<QDateEdit*>("DateTimePicker1")->date(), QDate(2026, 12, 18));
    QCOMPARE(form.findChild<QDateEdit*>("DateTimePicker2")->date(), QDate(2026, 12, 18));
    QCOMPARE(form.findChild<QPushButton*>("sbtbtnsearch")->text(), QStringLiteral("查找"));
    // The count is read straight after this call, so the search has to finish inside show(). It
    // finds sales 2, 3 and 4.
    form.show();
    QCOMPARE(form.grid()->model()->rowCount(), 3);
    QCOMPARE(form.grid()->layoutSection(), QStringLiteral("xs_ck_frm"));
    const QRect area = form.screen()->availableGeometry();
    // The product comes before the division because 90 / 100 is 0 in integers. On a free area of
    // 1920 by 1080 the form becomes 1728 by 918 and sits 96 and 81 pixels in from the left and
    // top.
    QCOMPARE(form.width(), area.width() * 90 / 100);
    QCOMPARE(form.height(), area.height() * 85 / 100);
    QCOMPARE(form.pos(), QPoint(area.x() + (area.width() - form.width()) / 2,
                                area.y() + (area.height() - form.height()) / 2));

    // Without exact matching, Enter runs "查找".
    auto* box = form.findChild<QLineEdit*>("sEdit2");
    // "A00" is part of both A001 and A002, hence three rows; an exact match would leave none.
    box->setText("A00");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(form.grid()->model()->rowCount(), 3);
}

// Shows that the exact mode changes Enter only. "A00" equals no card, and "A001" leaves just sale
// 2 within the day.
void TestGridLookup::enterMatchesTheCardExactly()
{
    SalesLookup form(true);
    form.show();
    auto* box = form.findChild<QLineEdit*>("sEdit2");
    box->setText("A00");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(form.grid()->model()->rowCount(), 0);
    box->setText("A001");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(form.grid()->model()->rowCount(), 1);
    // "查找" itself still searches by part.
    box->setText("A00");
    QTest::mouseClick(form.searchButton(), Qt::LeftButton);
    QCOMPARE(form.grid()->model()->rowCount(), 3);
}

void TestGridLookup::embeddedFillsItsTab()
{
    QWidget tab;
    tab.resize(640, 480);
    // Declared after the tab so that it is destroyed first and leaves its parent; otherwise the
    // tab would try to delete an object on the stack.
    SalesLookup form(false);
    // Set before show(), where a free-standing form would take its share of the screen instead of
    // the tab's 640 by 480.
    form.setEmbedded(true);
    form.setParent(&tab);
    form.setGeometry(tab.rect());
    tab.show();
    // The form needs its own show() because setParent() hides a widget.
    form.show();
    QVERIFY(!form.isWindow());
    QCOMPARE(form.size(), QSize(640, 480));
    QCOMPARE(form.grid()->model()->rowCount(), 3);
}

void TestGridLookup::sqlErrorLeavesTheListClosed()
{
    FakeMessenger messages;
    SalesLookup form(false);
    // Replaces the look-up set in the constructor before the first search runs, so the failure
    // comes from show(). It must end in one message and a closed list, not in an exception that
    // leaves show().
    form.setLookup({"select * from no_such_table", "buyriqi", {}, "hycardno", {}, {}});
    form.show();
    QVERIFY(!form.grid()->isOpen());
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.last().contains("no_such_table"));
}

QTEST_MAIN(TestGridLookup)
#include "test_grid_lookup.moc"
