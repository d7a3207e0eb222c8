/*
 * Exercises the member editor's logic without any window: checking an entry, adding one card or a
 * range, changing a stored member, and keeping his photo file. Most cases build an EditorHome,
 * which opens a fresh database, sets the current operator and stores card kind 1. An entry then
 * goes through checkEntry, and its checked form through addMembers or changeMember. For a change,
 * the entry read by loadMemberEntry is passed along as well, so that the save can tell what the
 * operator altered. Results are read back from the tables by plain SQL, and triggers inject
 * database errors. The photo tests need a folder but no database.
 */
#include "core/Operator.h"
#include "core/PasswordHash.h"
#include "members/MemberEditorChecks.h"
#include "members/MemberEditorSave.h"
#include "members/MemberPassword.h"
#include "members/MemberPhoto.h"
#include "support/TestHome.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

using namespace members;

// Lets a MemberEntry travel through QVariant, which the "entry" column of checksComeInOrder needs.
// The macro specialises a Qt template, so it stands at global scope and ahead of the first
// addColumn<MemberEntry>.
Q_DECLARE_METATYPE(members::MemberEntry)

namespace
{

// Fixed, so that expected texts can be written out: openingRow expects its day as 2026-12-18, and
// the valid-until rows lie on that day or the day after.
const QDateTime issuedAt(QDate(2026, 12, 18), QTime(10, 30));

Tlog admin()
{
    Tlog op;
    op.id = 1;
    op.name = QStringLiteral("admin");
    op.qx = QStringLiteral("a");
    return op;
}

// An entry that passes every check: a card kind chosen, passwords equal.
MemberEntry validEntry()
{
    MemberEntry e;
    e.cardNo = QStringLiteral("8001");
    e.name = QStringLiteral("王小明");
    e.cardKindNo = 1;
    e.cardKind = QStringLiteral("普通卡");
    // Amounts and points are text, as typed, so a test can hand the checks something like "abc" or
    // "1e3".
    e.points = QStringLiteral("0");
    e.issued = issuedAt;
    e.birthday = issuedAt;
    e.balance = QStringLiteral("0");
    e.vouchers = QStringLiteral("0");
    return e;
}

// The bounds stay text because their width counts: "0098" to "0102" gives four-digit card numbers.
// The single card number is cleared, so the cards of a batch can come from the range alone.
MemberEntry batchEntry(const QString& start, const QString& end)
{
    MemberEntry e = validEntry();
    e.batch = true;
    e.cardNo.clear();
    e.startNo = start;
    e.endNo = end;
    return e;
}

// Database, operator and context for one test. A new one per test or data row means that row
// counts start from known contents, whatever ran before.
struct EditorHome {
    TestHome home;
    Tlog op = admin();
    EditorHome()
    {
        home.createDatabase();
        home.open();
        // The current operator is process-wide state that outlives this object; cleanup() of the
        // test class clears it again.
        setCurrentOperator(op);
        // The kind that validEntry() names. Kind 0, the walk-in customer, gets no row here; tests
        // that need kinds 2 and 3 insert them on their own.
        home.exec(QStringLiteral("insert into hycard (id, kaleixing, jifen, JFXX, JFSX) "
                                 "values (1, '普通卡', 100, 0, -1)"));
    }
    Tdm& dm() { return home.dm(); }
    // The 5 is the commission for a card with a consultant: introCommissionOnlyWithAConsultant
    // finds it as 5.0 in zytc. The date is the same one that validEntry() carries as its issue
    // date.
    EditorContext context() { return {home.dm(), op, issuedAt, 5}; }
    // Table and condition are pasted into the SQL as text, so they have to be literals of the
    // test. The default condition 1 holds for any row and counts the whole table.
    int count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return home.value(QStringLiteral("select count(*) from %1 where %2").arg(table, where))
            .toInt();
    }
    // Sets the switch and the text for the new-card message. The two bracketed names are filled
    // per card: 王小明 with card 8001 gives "王小明您好，卡号8001".
    void switchSms(bool on)
    {
        QVERIFY(dm().settings().writeBool(QStringLiteral("SMSInfo"), QStringLiteral("bk"), on));
        QVERIFY(dm().settings().writeString(QStringLiteral("SMSInfo"), QStringLiteral("bkinfo"),
                                            QStringLiteral("[会员姓名]您好，卡号[会员卡号]")));
    }
    // Takes an entry the way the editor does, through the checks and then the save. QVERIFY
    // returns without a value and can't be used here, so a refusal ends the run with qFatal. Cards
    // that fail inside a batch are no such refusal: they come back in the report's failures.
    AddReport add(const MemberEntry& entry, const PhotoEdit& photo = {})
    {
        const core::Result<CheckedEntry> checked = checkEntry(entry, EditorMode::Adding);
        if (!checked)
            qFatal("entry refused: %s", qPrintable(checked.message()));
        const core::Result<AddReport> added = addMembers(context(), checked.value(), photo);
        if (!added)
            qFatal("add failed: %s", qPrintable(added.message()));
        return added.value();
    }
    int addOne(MemberEntry entry)
    {
        const AddReport report = add(entry);
        // value(0) gives 0 for an empty list where at(0) would assert, so a missing card shows up
        // in the test's own comparison.
        return report.memberIds.value(0);
    }
};

// Encodes a small picture in memory. The photo tests need genuine image data, since readPhoto
// refuses a file whose content is no picture.
QByteArray imageBytes(const char* format)
{
    QImage image(4, 4, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; filling it makes the bytes the same on each call.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the type from, so the format is named.
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row of its _data
// partner. No test builds on what another one stored.
class TestMemberEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and each data row, also after a failed one, so no operator
    // leaks into the next test.
    void cleanup() { clearCurrentOperator(); }

    void checksComeInOrder_data();
    void checksComeInOrder();
    void batchAddsTheRangeAndNamesTheExisting();
    void batchTakesSixteenDigits();
    void singleNumberInUseIsRefused();
    void openingRow_data();
    void openingRow();
    void failedCardLeavesNothingWhileTheBatchGoesOn();
    void newCardMessage_data();
    void newCardMessage();
    void introCommissionOnlyWithAConsultant_data();
    void introCommissionOnlyWithAConsultant();
    void changeKeepsWhatItMust();
    void changeBesideACounterSale_data();
    void changeBesideACounterSale();
    void changePassword_data();
    void changePassword();
    void photos();
    void failedPhotoWriteKeepsTheOldFile();
    void skippedMessageBreaksLines();
};

// Many rows carry two faults and expect the message of the one checked first. Together they fix
// the order: batch range, name, card number, kind, password, valid-until, vouchers, balance. An
// empty message means that the entry passes.
void TestMemberEditor::checksComeInOrder_data()
{
    QTest::addColumn<MemberEntry>("entry");
    QTest::addColumn<QString>("message");
    // Takes the entry by value, so e can be altered for the next row without touching the rows
    // already added.
    auto row = [](const char* name, MemberEntry e, const QString& message) {
        QTest::newRow(name) << e << message;
    };
    // Qt's own number parsing would accept the sign. The bounds also differ in length, three
    // characters against four, so the digit check has to come before the length check.
    MemberEntry e = batchEntry(QStringLiteral("+98"), QStringLiteral("0102"));
    e.name.clear(); // the batch checks come first
    row("signed start", e, startNotInteger);
    row("blank in start", batchEntry(QStringLiteral("00 1"), QStringLiteral("0002")),
        startNotInteger);
    // Twenty nines exceed the largest signed 64-bit number, 9223372036854775807, and count as no
    // integer. Both bounds are bad, and the start is the one reported.
    row("start beyond 64 bits",
        batchEntry(QStringLiteral("99999999999999999999"), QStringLiteral("99999999999999999999")),
        startNotInteger);
    row("empty end", batchEntry(QStringLiteral("0098"), QString()), endNotInteger);
    // As numbers this is a good range of five cards. It is refused because the widths, two and
    // three digits, leave open how the cards between would be written.
    row("98 to 102: lengths differ", batchEntry(QStringLiteral("98"), QStringLiteral("102")),
        lengthsDiffer);
    // The widths agree here, so the comparison by value decides: 98 is below 102.
    row("0102 to 0098: end below start", batchEntry(QStringLiteral("0102"), QStringLiteral("0098")),
        endBelowStart);
    // 999999 numbers of equal width in the right order, refused for their count alone. The row
    // doesn't pin down where the limit lies.
    row("a range of a million cards",
        batchEntry(QStringLiteral("000001"), QStringLiteral("999999")), batchTooLarge);
    e = validEntry();
    // A name made of blanks counts as no name.
    e.name = QStringLiteral("  ");
    e.cardNo.clear();
    row("name before card number", e, nameRequired);
    e = validEntry();
    e.cardNo.clear();
    // An unset kind means none was chosen. That differs from 0, which is a real choice, the
    // walk-in customer.
    e.cardKindNo.reset();
    row("card number before kind", e, cardNoRequired);
    e = validEntry();
    e.cardKindNo.reset();
    // The confirmation stays as it was, so the two passwords differ.
    e.password = QStringLiteral("1");
    row("kind before password", e, kindRequired);
    e = validEntry();
    e.password = QStringLiteral("1");
    e.validUntil = QStringLiteral("2026-12-18");
    row("password before valid-until", e, passwordsDiffer);
    e = validEntry();
    // The issue day itself is too early; "all passes" below takes the following day, 2026-12-19,
    // and goes through.
    e.validUntil = QStringLiteral("2026-12-18");
    e.vouchers = QStringLiteral("-1");
    row("valid-until on the issue day", e, validUntilNotAfterIssue);
    // e still has vouchers of -1 from the row before, so this row too shows valid-until being
    // checked ahead of the vouchers.
    e.validUntil = QStringLiteral("明年");
    row("valid-until not a date", e, validUntilNotADate);
    e = validEntry();
    // One above 999999, the figure that "all passes" enters as its balance.
    e.vouchers = QStringLiteral("1000000");
    e.balance = QStringLiteral("-1");
    row("vouchers before balance", e, vouchersOutOfRange);
    e = validEntry();
    e.balance = QStringLiteral("-0.01");
    row("negative balance", e, balanceOutOfRange);
    e.balance = QStringLiteral("1e3");
    row("balance in exponent form", e, balanceOutOfRange);
    e.balance = QStringLiteral("abc");
    row("balance not a number", e, balanceOutOfRange);
    e = validEntry();
    e.points = QStringLiteral("十");
    row("points not a number", e, pointsNotANumber);
    e = validEntry();
    // The accepted edge: the balance at 999999 and valid-until one day after the issue date.
    e.balance = QStringLiteral("999999");
    e.validUntil = QStringLiteral("2026-12-19");
    row("all passes", e, QString());
}

void TestMemberEditor::checksComeInOrder()
{
    QFETCH(MemberEntry, entry);
    QFETCH(QString, message);
    const core::Result<CheckedEntry> checked = checkEntry(entry, EditorMode::Adding);
    // message() is read on a success too and has to be empty then; the next line ties that to
    // isOk().
    QCOMPARE(checked.message(), message);
    QCOMPARE(checked.isOk(), message.isEmpty());
}

// In a batch, a number already in use is passed over and reported, while the other cards are still
// made. Compare singleNumberInUseIsRefused, where it ends the whole call.
void TestMemberEditor::batchAddsTheRangeAndNamesTheExisting()
{
    EditorHome f;
    f.home.exec(QStringLiteral("insert into hy (cardno, mingcheng) values ('0100', '老会员')"));
    const AddReport report = f.add(batchEntry(QStringLiteral("0098"), QStringLiteral("0102")));
    QCOMPARE(report.addedCards, (QStringList{QStringLiteral("0098"), QStringLiteral("0099"),
                                             QStringLiteral("0101"), QStringLiteral("0102")}));
    QCOMPARE(report.skipped, QStringList{QStringLiteral("0100")});
    // Four new cards and the one that was there before.
    QCOMPARE(f.count(QStringLiteral("hy")), 5);
    // One log line per card added, none for the skipped 0100. The line names the member, not the
    // card, so the four are alike.
    QCOMPARE(f.count(QStringLiteral("record"), QStringLiteral("content = '新增了会员卡：王小明'")),
             4);
    QCOMPARE(skippedCardsMessage(report.skipped),
             QStringLiteral("会员卡号：\n0100 \n已存在，不能重复创建"));
    // The pinyin column holds the initials of the name, 王小明 giving wxm. The commission is 0.0
    // although the context offers 5, because no consultant was named.
    QCOMPARE(f.home
                 .value(QStringLiteral("select pinyin || '|' || zytc || '|' || state from hy "
                                       "where cardno = '0098'"))
                 .toString(),
             QStringLiteral("wxm|0.0|0"));
}

void TestMemberEditor::batchTakesSixteenDigits()
{
    EditorHome f;
    // Counting from 9 to 11 crosses from one digit to two; the numbers must come back padded to
    // sixteen.
    const AddReport report =
        f.add(batchEntry(QStringLiteral("0000000000000009"), QStringLiteral("0000000000000011")));
    QCOMPARE(report.addedCards.size(), 3);
    QCOMPARE(report.addedCards.last(), QStringLiteral("0000000000000011"));
    // The end is the largest signed 64-bit number. A loop that steps past the end before it stops
    // would overflow here; two cards show that it ends in time.
    QCOMPARE(f.add(batchEntry(QStringLiteral("9223372036854775806"),
                              QStringLiteral("9223372036854775807")))
                 .addedCards.size(),
             2);
}

void TestMemberEditor::singleNumberInUseIsRefused()
{
    EditorHome f;
    f.addOne(validEntry());
    // checkEntry sees just the entry and the mode, not the database, so it passes the same entry
    // again. The number in use is found by addMembers.
    const core::Result<CheckedEntry> checked = checkEntry(validEntry(), EditorMode::Adding);
    const core::Result<AddReport> again = addMembers(f.context(), checked.value(), {});
    // Refused stands for a rule that was broken; a database error gives isFailed() instead, as at
    // the end of changeKeepsWhatItMust.
    QVERIFY(again.outcome().isRefused());
    QCOMPARE(again.message(), cardNoTaken);
    QCOMPARE(f.count(QStringLiteral("hy")), 1);
}

// An opening row in hychongmoney is written when at least one of balance and vouchers is not 0
// once the kind has had its say.
void TestMemberEditor::openingRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("vouchers");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("storedBalance");
    QTest::addColumn<double>("storedVouchers");
    // Qt Test turns a plain literal into a QString for these columns, so the two amounts arrive as
    // typed text.
    QTest::newRow("0 and 0: none") << 1 << "0"
                                   << "0" << 0 << 0.0 << 0.0;
    QTest::newRow("0 and 50: one of amounts 0") << 1 << "0"
                                                << "50" << 1 << 0.0 << 50.0;
    // Rounding to cents comes before storing: 12.345 becomes 12.35 and 0.005 becomes 0.01, and the
    // member's row and the opening row carry the same rounded figures.
    QTest::newRow("cents once on both rows") << 1 << "12.345"
                                             << "0.005" << 1 << 12.35 << 0.01;
    // The 100 is dropped for kind 0. With vouchers of 0 too, nothing is left to record and no
    // opening row appears.
    QTest::newRow("walk-in forces the balance to 0") << 0 << "100"
                                                     << "0" << 0 << 0.0 << 0.0;
}

void TestMemberEditor::openingRow()
{
    QFETCH(int, kind);
    QFETCH(QString, balance);
    QFETCH(QString, vouchers);
    QFETCH(int, rows);
    QFETCH(double, storedBalance);
    QFETCH(double, storedVouchers);
    EditorHome f;
    MemberEntry e = validEntry();
    // The kind's name stays 普通卡 in the walk-in row as well, so forcing the balance to 0 has to
    // rest on the number.
    e.cardKindNo = kind;
    e.balance = balance;
    e.vouchers = vouchers;
    const int id = f.addOne(e);
    // QCOMPARE allows doubles a relative tolerance, which is nil when 0 is expected: there the
    // stored value must be exactly 0.
    QCOMPARE(f.home.value(QStringLiteral("select ye from hy where id = ?"), {id}).toDouble(),
             storedBalance);
    QCOMPARE(f.home.value(QStringLiteral("select DaiJQ from hy where id = ?"), {id}).toDouble(),
             storedVouchers);
    QCOMPARE(f.count(QStringLiteral("hychongmoney")), rows);
    if (rows) {
        // The date column takes the day of issue without its time, 10:30 being dropped, and three
        // text columns repeat the same wording.
        QCOMPARE(
            f.home
                .value(QStringLiteral("select hybianhao || '|' || hycardno || '|' || riqi "
                                      "|| '|' || shuoming || '|' || bz || '|' || fkfangshi "
                                      "from hychongmoney"))
                .toString(),
            QStringLiteral("%1|8001|2026-12-18|会员期初金额|会员期初金额|会员期初金额").arg(id));
        // The balance goes into both money columns, sfmoney and czmoney; vouchers have their own.
        QCOMPARE(f.home.value(QStringLiteral("select sfmoney from hychongmoney")).toDouble(),
                 storedBalance);
        QCOMPARE(f.home.value(QStringLiteral("select czmoney from hychongmoney")).toDouble(),
                 storedBalance);
        QCOMPARE(f.home.value(QStringLiteral("select DaiJQ from hychongmoney")).toDouble(),
                 storedVouchers);
    }
}

// Each card of a batch stands or falls by itself: an error at 0002 takes back all that belongs to
// that card, and 0003 is still made.
void TestMemberEditor::failedCardLeavesNothingWhileTheBatchGoesOn()
{
    EditorHome f;
    f.switchSms(true);
    f.home.exec(QStringLiteral("create trigger opening_fails before insert on hychongmoney "
                               "when new.hycardno = '0002' "
                               "begin select raise(abort, 'injected'); end"));
    MemberEntry e = batchEntry(QStringLiteral("0001"), QStringLiteral("0003"));
    // Needed for the trigger: with balance and vouchers both 0 no opening row would be inserted,
    // and nothing would fail.
    e.balance = QStringLiteral("10");
    // Without a phone number no message is queued, and the sendSMS counts below would show
    // nothing.
    e.phone = QStringLiteral("13800000000");
    const AddReport report = f.add(e);
    QCOMPARE(report.addedCards, (QStringList{QStringLiteral("0001"), QStringLiteral("0003")}));
    QCOMPARE(report.failures.size(), 1);
    // An add reports the general text, not the trigger's "injected"; a failed change passes the
    // database's text on.
    QCOMPARE(report.failures.first().message(), addFailed);
    QCOMPARE(f.count(QStringLiteral("hy"), QStringLiteral("cardno = '0002'")), 0);
    QCOMPARE(f.count(QStringLiteral("hychongmoney")), 2);
    QCOMPARE(f.count(QStringLiteral("record")), 2);
    QCOMPARE(f.count(QStringLiteral("sendSMS")), 2);
    // Checks the queued texts as well as their number, since two messages could still include the
    // one for the lost card.
    QCOMPARE(f.count(QStringLiteral("sendSMS"), QStringLiteral("info like '%0002%'")), 0);
}

// A message needs both the switch and a phone number. It is queued per card, so the range 01 to 03
// gives three.
void TestMemberEditor::newCardMessage_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<int>("queued");
    QTest::newRow("one per card of a batch") << true << "13800000000" << true << 3;
    QTest::newRow("single card") << true << "13800000000" << false << 1;
    QTest::newRow("no phone") << true << "" << true << 0;
    QTest::newRow("switch off") << false << "13800000000" << true << 0;
}

void TestMemberEditor::newCardMessage()
{
    QFETCH(bool, switchOn);
    QFETCH(QString, phone);
    QFETCH(bool, batch);
    QFETCH(int, queued);
    EditorHome f;
    f.switchSms(switchOn);
    MemberEntry e = batch ? batchEntry(QStringLiteral("01"), QStringLiteral("03")) : validEntry();
    e.phone = phone;
    f.add(e);
    // When messages are due, the oldest one is read next; for the batch that is the one for card
    // 01.
    QCOMPARE(f.count(QStringLiteral("sendSMS")), queued);
    if (queued)
        QCOMPARE(f.home.value(QStringLiteral("select info from sendSMS order by id")).toString(),
                 batch ? QStringLiteral("王小明您好，卡号01")
                       : QStringLiteral("王小明您好，卡号8001"));
}

// A card range without a consultant earns nobody a commission; with one,
// each card earns him the rate of the day.
void TestMemberEditor::introCommissionOnlyWithAConsultant_data()
{
    QTest::addColumn<int>("consultant");
    // The commissions of the three cards in one text, so a missing card would show as well as a
    // wrong amount.
    QTest::addColumn<QString>("commissions");
    QTest::newRow("nobody") << 0 << "0.0 0.0 0.0";
    QTest::newRow("staff 3") << 3 << "5.0 5.0 5.0";
}

void TestMemberEditor::introCommissionOnlyWithAConsultant()
{
    QFETCH(int, consultant);
    QFETCH(QString, commissions);
    EditorHome f;
    MemberEntry e = batchEntry(QStringLiteral("01"), QStringLiteral("03"));
    e.consultantId = consultant;
    e.consultantName = consultant ? QStringLiteral("小李") : QString();
    f.add(e);
    QCOMPARE(f.home
                 .value(QStringLiteral("select group_concat(zytc, ' ') from (select zytc from hy "
                                       "order by id)"))
                 .toString(),
             commissions);
}

void TestMemberEditor::changeKeepsWhatItMust()
{
    EditorHome f;
    MemberEntry e = validEntry();
    // Balance and vouchers that are not 0 produce one opening row. The count further down must
    // still be 1, for a change writes no second.
    e.balance = QStringLiteral("30");
    e.vouchers = QStringLiteral("20");
    e.validUntil = QStringLiteral("2027-12-31");
    const int id = f.addOne(e);
    // A second member with the same card number (an older database allowed
    // it) must not be touched: the change goes by id.
    f.home.exec(QStringLiteral("insert into hy (cardno, mingcheng) values ('8001', '别人')"));

    const core::Result<MemberEntry> loaded = loadMemberEntry(f.dm(), id);
    QVERIFY(loaded.isOk());
    QCOMPARE(loaded->validUntil, QStringLiteral("2027-12-31"));
    // A copy: loaded has to stay as it was read, because changeMember gets it next to the altered
    // entry to compare the two.
    MemberEntry changed = loaded.value();
    changed.name = QStringLiteral("李四");
    // Card number, balance and vouchers can't be changed through the editor. The values set here
    // pass the checks, yet the row keeps 8001, 30 and 20.
    changed.cardNo = QStringLiteral("9999");
    changed.balance = QStringLiteral("500");
    changed.vouchers = QStringLiteral("500");
    // An emptied valid-until leaves the stored date standing, so 2027-12-31 is expected below.
    changed.validUntil.clear();
    changed.consultantId = 3;
    changed.consultantName = QStringLiteral("小李");
    const core::Result<CheckedEntry> checked = checkEntry(changed, EditorMode::Changing);
    QVERIFY(checked.isOk());
    EditorContext ctx = f.context();
    // Unlike the 5 in force when the card was added. The consultant is first named now, so the
    // commission must be the 8 of this change.
    ctx.introCommission = 8;
    QVERIFY(changeMember(ctx, id, checked.value(), loaded.value(), {}).isOk());
    QCOMPARE(f.home
                 .value(QStringLiteral("select mingcheng || '|' || pinyin || '|' || cardno || "
                                       "'|' || ye || '|' || DaiJQ || '|' || yxriqi || '|' || "
                                       "zytc from hy where id = ?"),
                        {id})
                 .toString(),
             QStringLiteral("李四|ls|8001|30.0|20.0|2027-12-31|8.0"));
    // The namesake by card number kept his own name, so the update did not go by card number.
    QCOMPARE(f.count(QStringLiteral("hy"), QStringLiteral("mingcheng = '别人'")), 1);
    QCOMPARE(f.count(QStringLiteral("record"), QStringLiteral("content = '修改会员卡：李四'")), 1);
    QCOMPARE(f.count(QStringLiteral("hychongmoney")), 1);

    // A failing log line rolls the row back and tells the database's text.
    f.home.exec(QStringLiteral("create trigger log_fails before insert on record "
                               "begin select raise(abort, 'log refused'); end"));
    // loaded still holds the state before the first change, while the database already says 李四.
    // The failed save must leave that name, not bring back 王小明.
    changed.name = QStringLiteral("王五");
    const core::Outcome failed = changeMember(
        ctx, id, checkEntry(changed, EditorMode::Changing).value(), loaded.value(), {});
    QVERIFY(failed.isFailed());
    QVERIFY(failed.message().contains(QStringLiteral("log refused")));
    QCOMPARE(f.home.value(QStringLiteral("select mingcheng from hy where id = ?"), {id}).toString(),
             QStringLiteral("李四"));
}

// The counter sells to the member while his editor stands open: 50 points,
// 30 from stored value and, by his accumulated points, the kind 金卡. The
// change then writes only what the operator changed in the editor.
void TestMemberEditor::changeBesideACounterSale_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // jifen|cardkind|cardkindno|ye|dianhua|zyid|zytc
    // The starting point for all rows: 100 points plus 50 make 150, a balance of 100 less 30 makes
    // 70, and the kind has gone from 1 to 2.
    QTest::newRow("phone only") << "phone"
                                << "13900000000"
                                << "150.0|金卡|2|70.0|13900000000|0|0.0";
    QTest::newRow("nothing") << ""
                             << ""
                             << "150.0|金卡|2|70.0|13800000000|0|0.0";
    // The editor was opened at 100 and closed at 120. The difference of 20 is added to the 150 now
    // stored, giving 170; writing 120 would lose the sale's points.
    QTest::newRow("points raised by 20 move the stored ones by 20")
        << "points"
        << "120"
        << "170.0|金卡|2|70.0|13800000000|0|0.0";
    // Points are compared as numbers: 100.00 equals the 100 loaded, the difference is 0, and 150
    // stays.
    QTest::newRow("the same points written otherwise") << "points"
                                                       << "100.00"
                                                       << "150.0|金卡|2|70.0|13800000000|0|0.0";
    // A kind picked by the operator wins over the one the sale assigned, 3 over 2.
    QTest::newRow("a kind the operator chose") << "kind"
                                               << "3"
                                               << "150.0|银卡|3|70.0|13800000000|0|0.0";
    QTest::newRow("a consultant the operator chose") << "consultant"
                                                     << "4"
                                                     << "150.0|金卡|2|70.0|13800000000|4|5.0";
}

void TestMemberEditor::changeBesideACounterSale()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    EditorHome f;
    f.home.exec(QStringLiteral("insert into hycard (id, kaleixing, jifen, JFXX, JFSX) values "
                               "(2, '金卡', 100, 0, -1), (3, '银卡', 100, 0, -1)"));
    MemberEntry e = validEntry();
    e.points = QStringLiteral("100");
    e.balance = QStringLiteral("100");
    e.phone = QStringLiteral("13800000000");
    const int id = f.addOne(e);
    // A new card starts its accumulated points from its points: no later
    // start fills them.
    QCOMPARE(f.home.value(QStringLiteral("select LeiJJF from hy where id = ?"), {id}).toLongLong(),
             100);
    // Has to be read before the update below, as it plays the editor opened ahead of the sale.
    const MemberEntry loaded = loadMemberEntry(f.dm(), id).value();
    const QString bkriqiBefore =
        f.home.value(QStringLiteral("select bkriqi from hy where id = ?"), {id}).toString();

    // The sale, written straight to the row behind the editor's back.
    f.home.exec(QStringLiteral("update hy set jifen = jifen + 50, LeiJJF = 150, ye = ye - 30, "
                               "cardkind = '金卡', cardkindno = 2 where id = ?"),
                {id});

    MemberEntry changed = loaded;
    // One field is altered per row. For the row "nothing" no branch applies and the entry is saved
    // as loaded.
    if (field == QLatin1String("phone"))
        changed.phone = typed;
    else if (field == QLatin1String("points"))
        changed.points = typed;
    else if (field == QLatin1String("kind")) {
        changed.cardKindNo = typed.toInt();
        changed.cardKind = QStringLiteral("银卡");
    } else if (field == QLatin1String("consultant")) {
        changed.consultantId = typed.toInt();
        changed.consultantName = QStringLiteral("小李");
    }
    const core::Result<CheckedEntry> checked = checkEntry(changed, EditorMode::Changing);
    QVERIFY(checked.isOk());
    QVERIFY(changeMember(f.context(), id, checked.value(), loaded, {}).isOk());
    QCOMPARE(f.home
                 .value(QStringLiteral("select jifen || '|' || cardkind || '|' || cardkindno || "
                                       "'|' || ye || '|' || dianhua || '|' || zyid || '|' || "
                                       "zytc from hy where id = ?"),
                        {id})
                 .toString(),
             expected);
    // Accumulated points stay at 150 in all rows, also where the operator raises the points by 20.
    QCOMPARE(f.home.value(QStringLiteral("select LeiJJF from hy where id = ?"), {id}).toInt(), 150);
    QCOMPARE(f.home.value(QStringLiteral("select bkriqi from hy where id = ?"), {id}).toString(),
             bkriqiBefore);
    // The log line is written even when nothing was altered.
    QCOMPARE(f.count(QStringLiteral("record"), QStringLiteral("content = '修改会员卡：王小明'")),
             1);
}

void TestMemberEditor::changePassword_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectStored"); // "" = removed, "same", "hash of typed"
    // passwordStandIn is what the editor shows in place of a stored password. When it comes back
    // unaltered, the stored value must stay as it is, hashed or not.
    QTest::newRow("stand-in keeps a hash")
        << hashMemberPassword(QStringLiteral("1234")) << passwordStandIn << "same";
    QTest::newRow("stand-in keeps a legacy clear value") << "abc" << passwordStandIn << "same";
    QTest::newRow("a new password is hashed") << "abc"
                                              << "5678"
                                              << "hash";
    QTest::newRow("both emptied removes it") << "abc"
                                             << ""
                                             << "";
}

void TestMemberEditor::changePassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, expectStored);
    EditorHome f;
    const int id = f.addOne(validEntry());
    // Written straight to the row, since a clear-text value from an older database could not be
    // made through the editor, which hashes what is typed.
    f.home.exec(QStringLiteral("update hy set mm = ? where id = ?"), {stored, id});
    const core::Result<MemberEntry> loaded = loadMemberEntry(f.dm(), id);
    QCOMPARE(loaded->password, passwordStandIn);
    MemberEntry changed = loaded.value();
    // Both fields are set, or checkEntry would refuse the entry for differing passwords.
    changed.password = changed.confirmation = typed;
    QVERIFY(changeMember(f.context(), id, checkEntry(changed, EditorMode::Changing).value(),
                         loaded.value(), {})
                .isOk());
    const QString mm =
        f.home.value(QStringLiteral("select mm from hy where id = ?"), {id}).toString();
    if (expectStored == QLatin1String("same"))
        QCOMPARE(mm, stored);
    else if (expectStored == QLatin1String("hash")) {
        // The typed text itself would be a clear value, so the stored one has to differ from it
        // and still match.
        QVERIFY(mm != typed);
        QVERIFY(memberPasswordMatches(mm, typed));
    } else
        QCOMPARE(mm, QString());
}

void TestMemberEditor::photos()
{
    // Used for its folder alone; the photo functions take a path and a member id and no database.
    TestHome home;
    QDir(home.path()).mkpath(QStringLiteral("HyPhoto"));
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(home.file(QStringLiteral("HyPhoto/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("7.jpg"), imageBytes("JPEG"));
    write(QStringLiteral("7.bmp"), imageBytes("BMP"));
    // With both files present the JPEG is preferred.
    QCOMPARE(existingPhotoPath(home.path(), 7), home.file(QStringLiteral("HyPhoto/7.jpg")));

    // A chosen bitmap is stored as it is, and the JPEG goes.
    const QString chosen = home.file(QStringLiteral("chosen.bmp"));
    {
        // The inner block closes the file, which flushes the bytes before readPhoto opens it.
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(imageBytes("BMP"));
    }
    const core::Result<Photo> photo = readPhoto(chosen);
    QVERIFY(photo.isOk());
    QCOMPARE(photo->extension, QStringLiteral("bmp"));
    QVERIFY(storePhoto(home.path(), 7, {PhotoEdit::Action::Replace, photo.value()}).isOk());
    // Had the JPEG stayed, existingPhotoPath would go on finding it ahead of the new bitmap.
    QVERIFY(!QFile::exists(home.file(QStringLiteral("HyPhoto/7.jpg"))));
    QFile stored(home.file(QStringLiteral("HyPhoto/7.bmp")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), photo->bytes);

    // A default PhotoEdit means no change, so the file just stored stays.
    QVERIFY(storePhoto(home.path(), 7, {}).isOk());
    QVERIFY(QFile::exists(home.file(QStringLiteral("HyPhoto/7.bmp"))));
    QVERIFY(storePhoto(home.path(), 7, {PhotoEdit::Action::Remove, {}}).isOk());
    QVERIFY(!existingPhotoPath(home.path(), 7));

    // The extension promises a picture and the content is none: readPhoto has to judge by the
    // content.
    write(QStringLiteral("not-a-picture.jpg"), "hello");
    QCOMPARE(readPhoto(home.file(QStringLiteral("HyPhoto/not-a-picture.jpg"))).message(),
             photoUnreadable);
}

void TestMemberEditor::failedPhotoWriteKeepsTheOldFile()
{
    TestHome home;
    QDir(home.path()).mkpath(QStringLiteral("HyPhoto/3.jpg")); // a folder where the file should go
    QFile old(home.file(QStringLiteral("HyPhoto/3.bmp")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(imageBytes("BMP"));
    // Closed so that its bytes are on disk before storePhoto works on the same folder.
    old.close();
    const core::Outcome stored =
        storePhoto(home.path(), 3, {PhotoEdit::Action::Replace, {imageBytes("JPEG"), "jpg"}});
    QVERIFY(stored.isFailed());
    // The old photo may go only once the new one is written; otherwise a failed write would leave
    // the member with none.
    QVERIFY(QFile::exists(home.file(QStringLiteral("HyPhoto/3.bmp"))));
}

void TestMemberEditor::skippedMessageBreaksLines()
{
    // Each number with its blank is five characters: the text reaches 20
    // after the fourth, and a break follows it.
    const QStringList skipped = {"0001", "0002", "0003", "0004", "0005"};
    QCOMPARE(skippedCardsMessage(skipped),
             QStringLiteral("会员卡号：\n0001 0002 0003 0004 \n0005 \n已存在，不能重复创建"));
}

// A QCoreApplication is enough, as QImage needs no display. The moc include after it belongs to
// the class with Q_OBJECT, which is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestMemberEditor)
#include "test_member_editor.moc"
