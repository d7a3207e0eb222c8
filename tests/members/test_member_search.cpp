/*
 * Runs the member search, the card-state texts and the member history against real tables, which
 * each case that needs them builds in a TestHome of its own. Two sets of rows feed the search: one
 * decides which members may be found at all, the other holds texts that are hard to match. found()
 * sorts by id, so its cases compare membership alone, while rowsOf() keeps the statement's own
 * order, so the comparison with the full scan covers order too. Two more cases read SQLite's query
 * plan to see which index answers. In each of these homes createDatabase() comes first, then
 * open(), then the rows.
 */
#include "members/MemberSearch.h"
#include "support/TestHome.h"

#include <QSqlQuery>
#include <QtTest>

namespace
{
// Members as the counter meets them: ordinary ones, NULLs where an older
// database left them, a temporary front-desk customer, a refunded card, a
// name with a quote and a stopped card.
void addMembers(TestHome& home)
{
    const QString insert =
        QStringLiteral("insert into hy (id, mingcheng, pinyin, cardno, dianhua, state, sfyinchang) "
                       "values (?, ?, ?, ?, ?, ?, ?)");
    // A default QVariant binds as SQL NULL, so the one name serves text and number columns alike.
    const QVariant null;
    home.exec(insert, {1, "张三", "zs", "A1001", "13800001111", 0, 0});
    // With both states NULL, a bare "state <> 2" would give NULL and drop this member; coalesce to
    // 0 is what keeps such a row in the scan.
    home.exec(insert, {2, "李四", "ls", "B2002", "13900002222", null, null});
    home.exec(insert, {3, "王五", "ww", "C3003", "13700003333", 2, 0});
    home.exec(insert, {4, "王六", "wl", "C3004", "13700004444", 0, 3});
    home.exec(insert, {5, "O'Brien", "ob", "D4005", null, 0, 0});
    // Only 3 in sfyinchang hides a member; 2 must still be found, which tells this row from
    // members 4 and 8.
    home.exec(insert, {6, "赵七", "zq", "E5006", "13600006666", 0, 2});
    // A card number that is also part of member 1's phone, and one a
    // refunded card holds that is also part of member 2's phone.
    home.exec(insert, {7, "孙八", "sb", "0000111", null, 0, 0});
    home.exec(insert, {8, "周九", "zj", "0002222", null, 0, 3});
}

// Texts the index's own query language would read as syntax, wildcards
// of the scan, case beyond ASCII and characters outside the 16-bit range.
void addAwkwardMembers(TestHome& home)
{
    const QString insert =
        QStringLiteral("insert into hy (id, mingcheng, pinyin, cardno, dianhua, state, sfyinchang) "
                       "values (?, ?, ?, ?, ?, 0, 0)");
    const QVariant null;
    home.exec(insert, {1, "张三丰", "ZSF", "VIP*001", "138-0013-8000"});
    home.exec(insert, {2, "Zhang San-Feng", "zsf", "A-002", "13900139000"});
    home.exec(insert, {3, "Rock AND Roll", "rar", "B:003", null});
    home.exec(insert, {4, "say \"hi\"", "sh", "C\"004", "13700000000"});
    home.exec(insert, {5, "Éclair", "ec", "D005", null});
    // Holds "and" in the middle of a word, so a search for AND must match parts of words and not
    // whole words alone.
    home.exec(insert, {6, "Band", "bd", "E^006", null});
    // Each of the first two characters takes two UTF-16 units, so this name has three characters
    // but a QString size of five.
    home.exec(insert, {7, QStringLiteral("𠀀𠀀字"), "xx", "F007", null});
    home.exec(insert, {8, "100% Cotton", "mh", "G_008", null});
    // Shares its name with member 1 but has state 2: the index may name it, yet the search has to
    // leave it out.
    home.exec(QStringLiteral("insert into hy (id, mingcheng, cardno, state) values "
                             "(9, '张三丰', 'H009', 2)"));
}

// The rows a statement gives, in the order it gives them.
QList<int> rowsOf(Tdm& dm, const grid::Statement& q)
{
    QSqlQuery rows = dm.OpenTempQuery(q.sql, q.binds);
    QList<int> ids;
    while (rows.next())
        ids << rows.value(QStringLiteral("id")).toInt();
    return ids;
}

// The search as it was before the index: every member read.
grid::Statement scan(const QString& text)
{
    // The text goes in unescaped, so its own % and _ stay wildcards: "0% C" becomes "%0% C%",
    // which "100% Cotton" matches.
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    return {QStringLiteral("select * from hy where (mingcheng like ? or cardno like ? or pinyin "
                           "like ? or dianhua like ?) and coalesce(state,0) <> 2 and "
                           "coalesce(sfyinchang,0) <> 3"),
            {pattern, pattern, pattern, pattern}};
}

// Adds its own "order by id", so expected lists are written in ascending ids. This works only
// while the statement from memberSearch() does not itself end in an order by or a limit.
QList<int> found(Tdm& dm, const QString& text)
{
    const grid::Statement q = members::memberSearch(dm.database(), text);
    QSqlQuery rows = dm.OpenTempQuery(q.sql + QStringLiteral(" order by id"), q.binds);
    QList<int> ids;
    while (rows.next())
        ids << rows.value(QStringLiteral("id")).toInt();
    return ids;
}
} // namespace

// QtTest runs a slot once for each row that the slot of the same name plus _data adds. The
// database is a local of each slot, so no row leaks from one case to the next and a slot can be
// run alone.
class TestMemberSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("card number exact") << "A1001" << QList<int>{1};
        QTest::newRow("whole card number, in another case") << "a1001" << QList<int>{1};
        // "0000111" also sits inside 13800001111, but a text that is somebody's whole card number
        // stops there and does not go on to partial matches.
        QTest::newRow("whole card number that is part of another's phone")
            << "0000111" << QList<int>{7};
        QTest::newRow("part of that card number: both, for the pick list")
            << "000111" << QList<int>{1, 7};
        QTest::newRow("part of a card number") << "2002" << QList<int>{2};
        QTest::newRow("part of a name") << "三" << QList<int>{1};
        QTest::newRow("pinyin typed in capitals") << "ZS" << QList<int>{1};
        QTest::newRow("NULL state and card state count as normal") << "ls" << QList<int>{2};
        QTest::newRow("part of a phone") << "2222" << QList<int>{2};
        QTest::newRow("temporary customer left out") << "C3003" << QList<int>{};
        QTest::newRow("refunded card left out") << "C3004" << QList<int>{};
        // The card match is settled before hidden members are dropped: 0002222 is member 8's card,
        // so the answer is nobody, although member 2's phone 13900002222 contains the same digits.
        QTest::newRow("a refunded card's number finds nobody, not the phone holding it")
            << "0002222" << QList<int>{};
        QTest::newRow("stopped card still found") << "E5006" << QList<int>{6};
        QTest::newRow("a quote is only text") << "O'B" << QList<int>{5};
        QTest::newRow("quoted SQL finds nothing") << "' or 1=1 --" << QList<int>{};
        QTest::newRow("start of a phone") << "138" << QList<int>{1};
        // Member 1 matches by card and phone, 2 and 6 by phone, 7 by card. Member 5 has no 1 in
        // any field, and 3, 4 and 8 are hidden whatever they contain.
        QTest::newRow("several matches") << "1" << QList<int>{1, 2, 6, 7};
        QTest::newRow("empty text lists every findable member") << "" << QList<int>{1, 2, 5, 6, 7};
        QTest::newRow("no match") << "无此人" << QList<int>{};
        // The NUL is dropped, which leaves A1001. It is joined as QChar(0) because "\0" followed
        // by "01" inside one literal would be read as the octal escape \001.
        QTest::newRow("a NUL inside a whole card number")
            << QStringLiteral("A10") + QChar(0) + QStringLiteral("01") << QList<int>{1};
        QTest::newRow("a NUL in a text for the index")
            << QStringLiteral("22") + QChar(0) + QStringLiteral("22") << QList<int>{2};
        QTest::newRow("tab and line break around a phone part") << "\t2222\r\n" << QList<int>{2};
        // U+0001, U+007F and U+0085 all go, so the list has to equal that of the empty text above.
        QTest::newRow("control characters alone are an empty text")
            << QStringLiteral("\x01\x7f") + QChar(0x85) << QList<int>{1, 2, 5, 6, 7};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, ids);
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        addMembers(home);
        QCOMPARE(found(dm, text), ids);
    }

    // Through the index or not, the search gives the rows the scan of every
    // member gives, in the same order.
    void indexGivesTheScansRows_data()
    {
        QTest::addColumn<QString>("text");
        // The route expected: in these rows a text of three or more characters goes to hy_search,
        // while a shorter one, or one holding % or _, is scanned.
        QTest::addColumn<bool>("throughIndex");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("part of a Chinese name") << "张三丰" << true << QList<int>{1};
        QTest::newRow("two characters are scanned") << "三丰" << false << QList<int>{1};
        QTest::newRow("part of a phone, over its dashes too") << "0013" << true << QList<int>{1, 2};
        QTest::newRow("pinyin in either case") << "zsf" << true << QList<int>{1, 2};
        QTest::newRow("mixed case with a hyphen") << "sAN-fENG" << true << QList<int>{2};
        QTest::newRow("part of a card with a star") << "vip*0" << true << QList<int>{1};
        QTest::newRow("AND is a word") << "AND" << true << QList<int>{3, 6};
        QTest::newRow("a colon") << "b:0" << true << QList<int>{3};
        QTest::newRow("a quoted word") << "\"hi\"" << true << QList<int>{4};
        QTest::newRow("a lone quote") << "c\"0" << true << QList<int>{4};
        QTest::newRow("a caret") << "^006" << true << QList<int>{6};
        QTest::newRow("syntax alone finds nobody") << "NEAR(-*:" << true << QList<int>{};
        // SQLite's LIKE folds only A to Z, so the scan does not match É with é. An index that
        // folded more would find member 5 here and differ from the scan.
        QTest::newRow("case beyond ASCII is not folded") << "éclair" << true << QList<int>{};
        QTest::newRow("the same case is found") << "Éclair" << true << QList<int>{5};
        QTest::newRow("a \"%\" still matches anything") << "0% C" << false << QList<int>{8};
        // As a wildcard "_" stands for one character of any kind; an index look-up would take it
        // literally, hence the scan.
        QTest::newRow("a \"_\" still matches one character") << "G_0" << false << QList<int>{8};
        // Four UTF-16 units but two characters: the limit of three counts characters, so
        // QString::size() alone would pick the wrong route.
        QTest::newRow("two characters beyond 16 bits are scanned")
            << QStringLiteral("𠀀𠀀") << false << QList<int>{7};
        QTest::newRow("three characters beyond 16 bits")
            << QStringLiteral("𠀀𠀀字") << true << QList<int>{7};
    }
    void indexGivesTheScansRows()
    {
        QFETCH(QString, text);
        QFETCH(bool, throughIndex);
        QFETCH(QList<int>, ids);
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        addAwkwardMembers(home);
        const grid::Statement q = members::memberSearch(dm.database(), text);
        // Tells the route by the table name in the SQL text, so renaming hy_search means changing
        // this line too.
        QCOMPARE(q.sql.contains(QStringLiteral("hy_search")), throughIndex);
        // Equal lists could still both be wrong or both be empty, which is why the fixed ids are
        // checked next.
        QCOMPARE(rowsOf(dm, q), rowsOf(dm, scan(text)));
        QCOMPARE(rowsOf(dm, q), ids);
    }

    // The index answers the look-up, and only the members it names are read.
    void partSearchReadsTheIndex()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        addAwkwardMembers(home);
        const grid::Statement q = members::memberSearch(dm.database(), QStringLiteral("张三丰"));
        // Prefixing the very statement and passing the same binds gives the plan of what the
        // search really runs.
        QSqlQuery plan = dm.OpenTempQuery(QStringLiteral("explain query plan ") + q.sql, q.binds);
        QStringList steps;
        while (plan.next())
            steps << plan.value(QStringLiteral("detail")).toString();
        // The size is tested first, so first() and last() are not reached on an empty list. "SCAN
        // ... VIRTUAL TABLE INDEX" is how SQLite words a look-up inside a virtual table, not a
        // read of every member. These wordings are SQLite's own and may change with its release.
        QVERIFY2(
            steps.size() == 3 &&
                steps.first().startsWith(QStringLiteral("SEARCH hy USING INTEGER PRIMARY KEY")) &&
                steps.last().startsWith(QStringLiteral("SCAN hy_search VIRTUAL TABLE INDEX")),
            qPrintable(steps.join(QLatin1String(" / "))));
    }

    // Whatever writes hy (here plain SQL, as any rule would), the search
    // follows: a new member, a rename, a new phone, a deleted member.
    void indexFollowsEveryWrite()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        addAwkwardMembers(home);
        home.exec(QStringLiteral("insert into hy (id, mingcheng, dianhua) values "
                                 "(20, '欧阳锋', '15100001234')"));
        QCOMPARE(found(dm, QStringLiteral("欧阳锋")), QList<int>{20});
        QCOMPARE(found(dm, QStringLiteral("0001234")), QList<int>{20});

        // A rename must take the old name out of the index as well as put the new one in, so both
        // are searched.
        home.exec(QStringLiteral("update hy set mingcheng = '欧阳克' where id = 20"));
        QCOMPARE(found(dm, QStringLiteral("欧阳锋")), QList<int>{});
        QCOMPARE(found(dm, QStringLiteral("欧阳克")), QList<int>{20});

        // Only the phone changes among the searched fields, yet the name must still be found
        // afterwards: rewriting the index entry may not lose the other texts.
        home.exec(QStringLiteral("update hy set dianhua = '18699998888', ye = 10 where id = 20"));
        QCOMPARE(found(dm, QStringLiteral("0001234")), QList<int>{});
        QCOMPARE(found(dm, QStringLiteral("9999888")), QList<int>{20});
        QCOMPARE(found(dm, QStringLiteral("欧阳克")), QList<int>{20});

        // Balance and points alone, as every sale writes them, change nothing
        // the search sees.
        home.exec(QStringLiteral("update hy set ye = 99, jifen = 12 where id = 20"));
        QCOMPARE(found(dm, QStringLiteral("欧阳克")), QList<int>{20});

        home.exec(QStringLiteral("delete from hy where id = 20"));
        QCOMPARE(found(dm, QStringLiteral("欧阳克")), QList<int>{});
        QCOMPARE(found(dm, QStringLiteral("9999888")), QList<int>{});
        // Member 1 is still there, so the delete removed one entry and not more.
        QCOMPARE(found(dm, QStringLiteral("张三丰")), QList<int>{1});
    }

    // The flag makes a difference for 3 alone: without it 3 reads like 0, with it as 停用, while 2
    // reads 暂停 either way.
    void cardStateTexts()
    {
        QCOMPARE(members::cardStateText(0, false), QStringLiteral("正常"));
        QCOMPARE(members::cardStateText(2, false), QStringLiteral("暂停"));
        QCOMPARE(members::cardStateText(3, false), QStringLiteral("正常"));
        QCOMPARE(members::cardStateText(2, true), QStringLiteral("暂停"));
        QCOMPARE(members::cardStateText(3, true), QStringLiteral("停用"));
    }

    // A whole card number is found through the card-number index, not by
    // reading every member.
    void wholeCardNumberReadsTheIndex()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        addMembers(home);
        const grid::Statement q = members::memberSearch(dm.database(), QStringLiteral("A1001"));
        QSqlQuery plan = dm.OpenTempQuery(QStringLiteral("explain query plan ") + q.sql, q.binds);
        QStringList steps;
        while (plan.next())
            steps << plan.value(QStringLiteral("detail")).toString();
        // The whole plan is compared, so any second step, such as a scan for partial matches,
        // fails the case.
        QCOMPARE(steps, QStringList{QStringLiteral("SEARCH hy USING INDEX hy_cardno (cardno=?)")});
    }

    // The history of one member: a sale, a return, count purchases and a
    // count consumption; another member's rows stay out.
    void history()
    {
        TestHome home;
        home.createDatabase();
        Tdm& dm = home.open();
        addMembers(home);
        home.exec(QStringLiteral("insert into sp (id, mingcheng) values (1, '洗车'), (2, '打蜡')"));
        home.exec(QStringLiteral("insert into xs (id, hybianhao, jine, buyriqi) values "
                                 "(1, 1, 100.1, '2026-12-01'), (2, 1, -20.2, '2026-12-02'), "
                                 "(3, 2, 999, '2026-12-03')"));
        const QString count = QStringLiteral(
            "insert into chongsp (hybianhao, spbianhao, shuoming, shuliang, danjia, jine, spyxq, "
            "pid) values (?, ?, ?, ?, ?, ?, ?, ?)");
        const QString bought = QStringLiteral("会员充次");
        const QString used = QStringLiteral("会员消费预存商品");
        home.exec(count, {1, 1, bought, 10, 3, 30.2, "2027-06-30", 0});
        // Use is stored as a negative quantity: 10 bought and 4 used leave 6 in stock.
        home.exec(count, {1, 1, used, -4, 0, 0, "2027-06-30", 7});
        // Its amount of 5 still counts as spending below, although its quantity gives no stock.
        home.exec(count, {1, 2, bought, 2, -1, 5, "2027-06-30", 0}); // negative price: no stock
        home.exec(count, {2, 1, bought, 5, 3, 15, "2027-06-30", 0});

        QSqlQuery sales =
            dm.OpenTempQuery(members::memberSales(1).sql, members::memberSales(1).binds);
        QStringList states;
        while (sales.next())
            states << sales.value(QStringLiteral("xsState")).toString();
        // The sign of jine picks the text: -20.2 is a return, 100.1 a sale. The later row comes
        // first, and member 2's sale of 999 is absent.
        QCOMPARE(states, (QStringList{QStringLiteral("客户退货"), QStringLiteral("客户消费")}));

        const grid::Statement stored = members::storedGoods(1);
        QSqlQuery stock = dm.OpenTempQuery(stored.sql, stored.binds);
        QVERIFY(stock.next());
        QCOMPARE(stock.value(QStringLiteral("mingcheng")).toString(), QStringLiteral("洗车"));
        QCOMPARE(stock.value(QStringLiteral("tempsl")).toDouble(), 6.0);
        // A second line here would mean that the negative-price purchase of goods 2 was counted as
        // stock.
        QVERIFY(!stock.next());

        const grid::Statement usedRows = members::countConsumption(1);
        QSqlQuery consumption = dm.OpenTempQuery(usedRows.sql, usedRows.binds);
        QVERIFY(consumption.next());
        // Stored as -4 but reported as 4, so the statement turns the sign.
        QCOMPARE(consumption.value(QStringLiteral("czsl")).toDouble(), 4.0);

        // 100.1 - 20.2 + 30.2 + 5 with no float residue.
        QCOMPARE(members::memberSpending(dm, 1), 115.1);
        // The two parts are added and rounded before printing: 79.9 + 35.2 must read 115.1, with
        // no trailing binary digits.
        QCOMPARE(members::spendingTotalText(80.0 - 0.1, 35.2), QStringLiteral("合计金额：115.1"));
        // No row belongs to member 0, and an SQL sum over no rows is NULL; it has to arrive as 0.
        QCOMPARE(members::memberSpending(dm, 0), 0.0);
    }
};

// Needs no display, as it runs on a QCoreApplication. The .moc include below is required because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMemberSearch)
#include "test_member_search.moc"
