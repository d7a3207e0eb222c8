// The package editor's checks and save: what a package keeps of its recharge
// item, its items' ids across edits, its name among the others, and nothing
// half-written when the database refuses.

#include "PackageFixture.h"
#include "core/SqlError.h"
#include "kit/Money.h"
#include "packages/PackageEditor.h"
#include "support/WildFigures.h"

#include <QSqlQuery>
#include <QtTest>
#include <map>

using packages::PackageEntry;

namespace
{
// The other boxes stay as PackageEntry leaves them, so a test sets only those it is about.
PackageEntry entryOf(const QString& name, const QString& price)
{
    PackageEntry e;
    e.name = name;
    e.price = price;
    return e;
}
} // namespace

// Most slots go the editor's way, texts through checkPackage() and the result to savePackage();
// wildFiguresAtTheSave() skips the check to show that the save guards itself. Each slot that
// touches the database makes its own PackageFixture, so row counts start from nothing.
class TestPackageEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rechargeItem_data();
    void rechargeItem();
    void storedRechargeItemSetToZeroStays();
    void packageChecks_data();
    void packageChecks();
    void itemChecks_data();
    void itemChecks();
    void editKeepsItemIds();
    void namesAmongTheOthers_data();
    void namesAmongTheOthers();
    void wildFiguresAtTheSave_data();
    void wildFiguresAtTheSave();
    void failedSaveLeavesNoPartialPackage();
    void pickerListsEverySavedPackage();
};

void TestPackageEditor::rechargeItem_data()
{
    QTest::addColumn<QString>("recharge");
    QTest::addColumn<QString>("vouchers");
    // How many 充值 rows the save must leave, 0 or 1; danj (stored value) and shul (vouchers) are
    // compared only when it is 1.
    QTest::addColumn<int>("items");
    QTest::addColumn<double>("danj");
    QTest::addColumn<double>("shul");

    QTest::newRow("nothing credited") << "0"
                                      << "0" << 0 << 0.0 << 0.0;
    QTest::newRow("empty boxes") << ""
                                 << "" << 0 << 0.0 << 0.0;
    QTest::newRow("100.5 stored value") << "100.5"
                                        << "0" << 1 << 100.5 << 0.0;
    // 0.5 with no vouchers is too little to make an item, so no row is written at all.
    QTest::newRow("under 1 is dropped") << "0.5"
                                        << "0" << 0 << 0.0 << 0.0;
    // Either figure is enough by itself: one voucher keeps the item although its stored value is
    // 0.
    QTest::newRow("vouchers alone") << "0"
                                    << "1" << 1 << 0.0 << 1.0;
    // What a sale credits and its message tells is what the item keeps.
    QTest::newRow("kept to the cent") << "100.555"
                                      << "20.004" << 1 << 100.56 << 20.0;
}

void TestPackageEditor::rechargeItem()
{
    QFETCH(QString, recharge);
    QFETCH(QString, vouchers);
    QFETCH(int, items);
    QFETCH(double, danj);
    QFETCH(double, shul);
    PackageFixture f;
    const int id = f.addPackage(QStringLiteral("洗车套餐"), recharge, vouchers);
    QCOMPARE(f.countOf("select count(*) from TaoC_CB where TCID = ? and LeiX = '充值'", {id}),
             items);
    if (items == 1) {
        const std::optional<packages::Package> p = packages::loadPackage(f.dm().database(), id);
        QVERIFY(p && p->recharge);
        // Reads back what was stored, not what was typed: 100.555 has to come back as 100.56 and
        // 20.004 vouchers as 20.
        QVERIFY(money::equal(p->recharge->danj, danj));
        QVERIFY(money::equal(p->recharge->shul, shul));
    }
    // Holds for each row of the table, with or without a recharge item.
    QCOMPARE(f.value("select IsChangJ from TaoC_ZB where id = ?", {id}).toInt(), 1);
}

// Zero in both boxes writes no item for a new package, but an item that already exists is kept and
// set to 0. The entry's rechargeItemId makes the difference.
void TestPackageEditor::storedRechargeItemSetToZeroStays()
{
    PackageFixture f;
    const int id = f.addPackage(QStringLiteral("洗车套餐"), "500", "50");
    // The package was added without counts or gifts, so its recharge item is its only row and the
    // query needs no kind.
    const int itemId = f.value("select id from TaoC_CB where TCID = ?", {id}).toInt();
    PackageEntry e = entryOf(QStringLiteral("洗车套餐"), "998");
    e.id = id;
    e.rechargeItemId = itemId;
    e.recharge = "0";
    e.vouchers = "0";
    const core::Result<int> saved =
        packages::savePackage(f.dm().database(), packages::checkPackage(e).value());
    QVERIFY(saved);
    QCOMPARE(f.countOf("select count(*) from TaoC_CB where TCID = ?", {id}), 1);
    // Looked up by the old id, so this also shows that the row was updated and not replaced by a
    // new one.
    QCOMPARE(f.value("select DanJ from TaoC_CB where id = ?", {itemId}).toDouble(), 0.0);
}

// Each refused row has one bad box among acceptable ones, so the message can come from that box
// alone. An empty message marks the row that must pass.
void TestPackageEditor::packageChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("commission");
    QTest::addColumn<QString>("recharge");
    QTest::addColumn<QString>("message");

    const QString priceRefused = packages::priceRefused;
    QTest::newRow("blank name") << "  "
                                << "100"
                                << ""
                                << "" << packages::nameMissing;
    QTest::newRow("price 0") << "A"
                             << "0"
                             << ""
                             << "" << priceRefused;
    QTest::newRow("price negative") << "A"
                                    << "-5"
                                    << ""
                                    << "" << priceRefused;
    QTest::newRow("price text") << "A"
                                << "abc"
                                << ""
                                << "" << priceRefused;
    // An empty price is refused, whereas an empty commission or recharge box passes, as the
    // accepted row shows.
    QTest::newRow("price empty") << "A"
                                 << ""
                                 << ""
                                 << "" << priceRefused;
    // Commission has separate messages for a negative figure and for text that is no number; price
    // gives one message for both.
    QTest::newRow("commission negative") << "A"
                                         << "100"
                                         << "-1"
                                         << "" << QStringLiteral("职员提成不能为负数");
    QTest::newRow("commission text") << "A"
                                     << "100"
                                     << "x"
                                     << "" << QStringLiteral("请输入正确的职员提成");
    QTest::newRow("recharge negative") << "A"
                                       << "100"
                                       << ""
                                       << "-5" << QStringLiteral("充值金额不能为负数");
    QTest::newRow("accepted") << " A "
                              << "100"
                              << ""
                              << "" << QString();
}

void TestPackageEditor::packageChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(QString, commission);
    QFETCH(QString, recharge);
    QFETCH(QString, message);
    PackageEntry e = entryOf(name, price);
    e.commission = commission;
    e.recharge = recharge;
    const core::Result<packages::Package> checked = packages::checkPackage(e);
    if (message.isEmpty()) {
        QVERIFY(checked);
        // The name goes in as " A ", so the check hands on the trimmed name.
        QCOMPARE(checked->name, QStringLiteral("A"));
    } else {
        // Refused means the input broke a rule; a database error counts as failed instead, as
        // failedSaveLeavesNoPartialPackage() expects.
        QVERIFY(checked.outcome().isRefused());
        QCOMPARE(checked.message(), message);
    }
}

void TestPackageEditor::itemChecks_data()
{
    QTest::addColumn<int>("spid");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");

    const QString refused = packages::quantityRefused;
    // Goods id 0 stands for nothing chosen; price and quantity are valid here, so only the goods
    // can be at fault.
    QTest::newRow("no goods") << 0 << "20"
                              << "2" << packages::goodsMissing;
    QTest::newRow("quantity 0") << 1 << "20"
                                << "0" << refused;
    QTest::newRow("quantity -1") << 1 << "20"
                                 << "-1" << refused;
    // A quantity must be a whole number above 0, so 1.5 gets the same message as 0, -1 and plain
    // text.
    QTest::newRow("quantity 1.5") << 1 << "20"
                                  << "1.5" << refused;
    QTest::newRow("quantity text") << 1 << "20"
                                   << "abc" << refused;
    QTest::newRow("price negative") << 1 << "-1"
                                    << "2" << QStringLiteral("单价不能为负数");
    QTest::newRow("price text") << 1 << "x"
                                << "2" << QStringLiteral("请输入正确的单价");
    QTest::newRow("quantity 2") << 1 << "20"
                                << "2" << QString();
}

void TestPackageEditor::itemChecks()
{
    QFETCH(int, spid);
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    const core::Result<packages::PackageItem> item = packages::checkItem(
        {.spid = spid, .name = "精洗", .price = price, .quantity = quantity, .gift = true});
    if (message.isEmpty()) {
        QVERIFY(item);
        QCOMPARE(item->shul, 2.0);
        // The entry is always sent with gift set, so giftKind is the only kind an accepted row can
        // have.
        QCOMPARE(item->leix, packages::giftKind);
    } else {
        QCOMPARE(item.message(), message);
    }
}

// Starts from three items (recharge, count, gift), changes the first two, adds a gift and saves
// under the same package id. Stored items must keep their ids, and only the added gift may become
// a new row.
void TestPackageEditor::editKeepsItemIds()
{
    PackageFixture f;
    const int id = f.addPackage(QStringLiteral("洗车套餐"), "100", "0",
                                {PackageFixture::item(1, 20, 10, false)},
                                {PackageFixture::item(3, 5, 2, true)});
    std::optional<packages::Package> p = packages::loadPackage(f.dm().database(), id);
    // Must stay ahead of the [0] and -> below: QVERIFY leaves the slot when it fails, so an empty
    // list or a missing recharge item is never read.
    QVERIFY(p && p->counts.size() == 1 && p->gifts.size() == 1 && p->recharge);
    const int countId = p->counts[0].id;
    const int giftId = p->gifts[0].id;

    PackageEntry e = entryOf(QStringLiteral("洗车套餐"), "998");
    e.id = id;
    e.rechargeItemId = p->recharge->id;
    e.recharge = "200";
    // The loaded items carry their ids into the entry, which lets the save match them to stored
    // rows.
    e.counts = p->counts;
    e.counts[0].shul = 12;
    e.gifts = p->gifts;
    e.gifts.append(PackageFixture::item(2, 50, 1, true));
    QVERIFY(packages::savePackage(f.dm().database(), packages::checkPackage(e).value()));

    p = packages::loadPackage(f.dm().database(), id);
    // Three old items and one new one make 4; inserting all of them afresh beside the old rows
    // would give 7.
    QCOMPARE(f.countOf("select count(*) from TaoC_CB where TCID = ?", {id}), 4);
    QCOMPARE(p->counts[0].id, countId);
    QCOMPARE(p->counts[0].shul, 12.0);
    // The old gift must also stay in front of the added one, since it is read at position 0.
    QCOMPARE(p->gifts[0].id, giftId);
    QCOMPARE(p->gifts.size(), 2);
    QCOMPARE(p->recharge->danj, 200.0);
}

void TestPackageEditor::namesAmongTheOthers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ownPackage");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("another's name") << "VIP套餐" << false << false;
    // Names are compared without regard to case or outer blanks, so " vip套餐 " clashes with
    // "VIP套餐".
    QTest::newRow("another's, other case and blanks") << " vip套餐 " << false << false;
    // The package being edited must be left out of the comparison, or no edit could keep its name.
    QTest::newRow("its own name kept") << "洗车套餐" << true << true;
    QTest::newRow("a new name") << "新套餐" << true << true;
    QTest::newRow("another's name on an edit") << "vip套餐" << true << false;
}

void TestPackageEditor::namesAmongTheOthers()
{
    QFETCH(QString, name);
    QFETCH(bool, ownPackage);
    QFETCH(bool, accepted);
    PackageFixture f;
    const int own = f.addPackage(QStringLiteral("洗车套餐"), "0", "0");
    f.addPackage(QStringLiteral("VIP套餐"), "0", "0");
    PackageEntry e = entryOf(name, "500");
    // Id 0 saves a new package; any other id edits the package that has it.
    e.id = ownPackage ? own : 0;
    const core::Result<int> saved =
        packages::savePackage(f.dm().database(), packages::checkPackage(e).value());
    QCOMPARE(bool(saved), accepted);
    if (!accepted)
        QCOMPARE(saved.message(), packages::nameTaken);
    // Two packages exist before the save. A refusal adds none, and an edit, even one that changes
    // the name, rewrites its own row.
    QCOMPARE(f.countOf("select count(*) from TaoC_ZB"), accepted && !ownPackage ? 3 : 2);
}

void TestPackageEditor::wildFiguresAtTheSave_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<double>("value");
    // Of the wild values only 12.34567 can be kept, after rounding, and not as a quantity, which
    // has to be whole.
    QTest::addColumn<bool>("held");
    for (const char* figure :
         {"price", "commission", "recharge", "vouchers", "itemPrice", "quantity"})
        for (const WildFigure& wild : wildFigures)
            QTest::addRow("%s %s", figure, wild.name)
                << QString::fromLatin1(figure) << wild.value
                << (wild.value == 12.34567 && qstrcmp(figure, "quantity") != 0);
}

// Straight to the save, past every form: the save keeps nothing it cannot mean.
void TestPackageEditor::wildFiguresAtTheSave()
{
    QFETCH(QString, figure);
    QFETCH(double, value);
    QFETCH(bool, held);
    PackageFixture f;
    // Everything set here is valid, so a refusal can only come from the one figure overwritten
    // below.
    packages::Package p;
    p.name = QStringLiteral("套餐");
    p.price = 100;
    p.recharge = packages::PackageItem{.leix = packages::rechargeKind, .danj = 10, .shul = 1};
    p.counts = {PackageFixture::item(1, 20, 2, false)};
    // These pointers lead into p, so p.recharge and p.counts must be filled before this and not be
    // reassigned or resized until the figure is written.
    const std::map<QString, double*> figures{{"price", &p.price},
                                             {"commission", &p.commission},
                                             {"recharge", &p.recharge->danj},
                                             {"vouchers", &p.recharge->shul},
                                             {"itemPrice", &p.counts[0].danj},
                                             {"quantity", &p.counts[0].shul}};
    *figures.at(figure) = value;
    const core::Result<int> saved = packages::savePackage(f.dm().database(), p);
    QCOMPARE(bool(saved), held);
    if (!held) {
        QVERIFY(saved.outcome().isRefused());
        // A refusal may leave neither the package row nor any item row behind.
        QCOMPARE(f.count("TaoC_ZB"), 0);
        QCOMPARE(f.count("TaoC_CB"), 0);
        // Nothing was saved, so there is no id to load; the checks below are for kept figures.
        return;
    }
    const std::optional<packages::Package> stored =
        packages::loadPackage(f.dm().database(), saved.value());
    // Price is kept to four decimals and the other figures to two: 12.34567 becomes 12.3457 as a
    // price and 12.35 elsewhere.
    const double expected = figure == "price" ? 12.3457 : 12.35;
    const double kept = figure == "price"        ? stored->price
                        : figure == "commission" ? stored->commission
                        : figure == "recharge"   ? stored->recharge->danj
                        : figure == "vouchers"   ? stored->recharge->shul
                                                 : stored->counts[0].danj;
    QCOMPARE(kept, expected);
}

// The trigger lets the package row through and aborts the insert of its item, so the save breaks
// halfway and has to undo what it wrote.
void TestPackageEditor::failedSaveLeavesNoPartialPackage()
{
    PackageFixture f;
    // A temp trigger exists only on the connection that made it, so this must run on the one
    // savePackage() uses.
    f.home.exec("create temp trigger no_items before insert on TaoC_CB "
                "begin select raise(abort, 'x'); end");
    PackageEntry e = entryOf(QStringLiteral("洗车套餐"), "998");
    // Without an amount there would be no item to insert, the trigger would not fire and the save
    // would succeed.
    e.recharge = "100";
    const core::Result<int> saved =
        packages::savePackage(f.dm().database(), packages::checkPackage(e).value());
    QVERIFY(saved.outcome().isFailed());
    // The user gets the save's own message, not the 'x' raised by the trigger.
    QCOMPARE(saved.message(), packages::packageNotSaved);
    QCOMPARE(f.countOf("select count(*) from TaoC_ZB"), 0);
}

void TestPackageEditor::pickerListsEverySavedPackage()
{
    PackageFixture f;
    f.addPackage(QStringLiteral("甲"), "0", "0");
    // 甲 has no items and 乙 has one, so a picker that joined the item table strictly would lose 甲.
    f.addPackage(QStringLiteral("乙"), "100", "0");
    QSqlQuery rows = core::runQuery(f.dm().database(), packages::pickerSql());
    // Names are read by position, so they must remain the second column of pickerSql().
    QStringList names;
    while (rows.next())
        names << rows.value(1).toString();
    QCOMPARE(names, (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
}

QTEST_MAIN(TestPackageEditor)
#include "test_package_editor.moc"
