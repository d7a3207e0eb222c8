// The recharge's figures, checks and save on a small shop: the row and the
// member's balances move together, exactly once, or not at all.

#include "RechargeFixture.h"
#include "cards/MemberRecharge.h"
#include "core/SmsQueue.h"
#include "kit/Money.h"
#include "sales/WriteContext.h"
#include "support/WildFigures.h"

#include <QtTest>

using cards::BonusTable;

namespace
{
// Builds an entry that passes the checks as long as the amounts do, so a test spoils just what it
// is about. Amounts stay text, as typed, because checkRecharge() does the parsing. The description
// is fixed and not derived from the amount: it is stored as given, even for a recharge of 300.
cards::RechargeEntry entryOf(const QString& paid, const QString& credited,
                             const QString& vouchers = {})
{
    cards::RechargeEntry e;
    e.paid = paid;
    e.credited = credited;
    e.vouchers = vouchers;
    e.handlerId = 1;
    e.consultantId = 2;
    e.description = QStringLiteral("充值在1000到3000之间赠送400");
    e.note = QStringLiteral("备注");
    e.paymentKind = QStringLiteral("现金付款");
    e.date = QDate(2026, 12, 18);
    return e;
}

// Takes the context the fixture's data module yields and replaces the commission percentage, so a
// test does not depend on a configured one. The default of 0 gives no commission.
sales::WriteContext contextOf(RechargeFixture& fixture, double percent = 0)
{
    sales::WriteContext context = sales::writeContext(fixture.dm());
    context.commission.rechargePercent = percent;
    return context;
}
} // namespace

class TestMemberRecharge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void figures_data();
    void figures();
    void bonusOffered_data();
    void bonusOffered();
    void checks_data();
    void checks();
    void saves_data();
    void saves();
    void limitOfACard_data();
    void limitOfACard();
    void wildFiguresAtTheSave_data();
    void wildFiguresAtTheSave();
    void failedUpdateWritesNothing();
    void balanceMovesFromWhatTheMemberHoldsNow();
    void vanishedMemberIsNotCredited();
    void cardChangedSinceOpeningIsNotCredited_data();
    void cardChangedSinceOpeningIsNotCredited();
    void message();
};

// The credited text drops trailing zeros, while the commission text keeps two decimals even for
// nothing: an empty box gives "0" and "0.00".
void TestMemberRecharge::figures_data()
{
    QTest::addColumn<QString>("paid");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("credited");
    QTest::addColumn<QString>("commission");

    QTest::newRow("whole amount, 5%") << "1000" << 5.0 << "1000"
                                      << "50.00";
    QTest::newRow("trailing zeros dropped") << "1000.50" << 0.0 << "1000.5"
                                            << "0.00";
    // 5% of 0.3 is 0.015, a tie that no double holds exactly. The result must still be 0.02, so
    // the rounding may not depend on which side of the tie the binary value falls.
    QTest::newRow("commission rounds half up to the cent") << "0.3" << 5.0 << "0.3"
                                                           << "0.02";
    // 3% of 333.33 is 9.9999, which rounds up across the whole number to 10.00.
    QTest::newRow("commission on cents") << "333.33" << 3.0 << "333.33"
                                         << "10.00";
    // Unreadable text is no error at this stage, because the figures are shown while the operator
    // is still typing; checkRecharge() is what refuses it.
    QTest::newRow("not a number counts as 0") << "abc" << 5.0 << "0"
                                              << "0.00";
    QTest::newRow("empty") << "" << 5.0 << "0"
                           << "0.00";
}

// The credited amount depends on the paid text alone; the percentage enters only into the
// commission.
void TestMemberRecharge::figures()
{
    QFETCH(QString, paid);
    QFETCH(double, percent);
    QFETCH(QString, credited);
    QFETCH(QString, commission);
    QCOMPARE(cards::creditedFollowing(paid), credited);
    QCOMPARE(cards::commissionText(paid, percent), commission);
}

// The table is carried as an int column and cast back to BonusTable in bonusOffered().
void TestMemberRecharge::bonusOffered_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<double>("vouchers");
    QTest::addColumn<QString>("description");

    const int fixed = int(BonusTable::Fixed);
    const int ratio = int(BonusTable::Ratio);
    const QString first = QStringLiteral("充值在1000到3000之间赠送400");
    // 1000 is the lower edge of the band from 1000 to 3000, so the bounds belong to the band.
    QTest::newRow("fixed: the band's amount") << fixed << 1 << "1000" << 400.0 << first;
    // No matching band is a valid answer, not an error: the offer holds 0 vouchers and a text that
    // says so.
    QTest::newRow("fixed: below every band")
        << fixed << 1 << "100" << 0.0 << QStringLiteral("不再赠送区间内，无优惠充值");
    // The same 100 that gets nothing under kind 1 gets 999 under kind 2, so rules are looked up
    // per card kind. The band runs from 0 to -1 and still takes in 100: an upper bound of -1 sets
    // no limit.
    QTest::newRow("fixed: another kind's rules")
        << fixed << 2 << "100" << 999.0 << QStringLiteral("充值在0到-1之间赠送999");
    // In the ratio table the rule's value is a share of the amount paid: 10% of 1000 is 100.
    QTest::newRow("ratio: value times paid")
        << ratio << 1 << "1000" << 100.0 << QStringLiteral("充值在500到-1之间赠送10%");
    // 15% of 333.33 is 49.9995, which becomes 50.00 in cents.
    QTest::newRow("ratio: rounded to cents once")
        << ratio << 1 << "333.33" << 50.0 << QStringLiteral("充值在0到499.99之间赠送15%");
}

void TestMemberRecharge::bonusOffered()
{
    QFETCH(int, table);
    QFETCH(int, kind);
    QFETCH(QString, paid);
    QFETCH(double, vouchers);
    QFETCH(QString, description);
    RechargeFixture fixture;
    const core::Result<cards::BonusOffer> offer =
        cards::offeredBonus(fixture.dm().database(), BonusTable(table), kind, paid);
    // The offer may be dereferenced below only because this line ends the test when there is none.
    QVERIFY2(offer.isOk(), qPrintable(offer.message()));
    // QCOMPARE allows doubles a small relative difference, so an expected 0 is matched by an exact
    // 0 alone.
    QCOMPARE(offer->vouchers, vouchers);
    QCOMPARE(offer->description, description);
}

void TestMemberRecharge::checks_data()
{
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("credited");
    QTest::addColumn<QString>("vouchers");
    QTest::addColumn<int>("handler");
    QTest::addColumn<int>("consultant");
    QTest::addColumn<QString>("refusal");

    // Each check stops before the next, so a form missing everything hears the first.
    QTest::newRow("nothing at all") << " "
                                    << ""
                                    << "" << -1 << -1 << "请填写交付金额";
    // Blanks count as missing, for the credited amount as for the amount paid in the row above.
    QTest::newRow("no credited amount") << "100"
                                        << "  "
                                        << "" << -1 << -1 << "请填写充值金额";
    QTest::newRow("no handler") << "100"
                                << "100"
                                << "" << -1 << -1 << "请选择经办人！";
    // From here on the rows fill in what the earlier checks ask for: first the handler, then the
    // consultant, so that the amounts themselves are reached.
    QTest::newRow("no consultant") << "100"
                                   << "100"
                                   << "" << 1 << -1 << "请选择会籍顾问！";
    QTest::newRow("paid not a number") << "12a"
                                       << "100"
                                       << "" << 1 << 2 << "实际交付不是有效的金额";
    QTest::newRow("paid in exponent form") << "1e3"
                                           << "100"
                                           << "" << 1 << 2 << "实际交付不是有效的金额";
    QTest::newRow("paid infinite") << "inf"
                                   << "100"
                                   << "" << 1 << 2 << "实际交付不是有效的金额";
    // The limit itself is already too large: an amount has to be below 1000000000000.
    QTest::newRow("paid too large") << "1000000000000"
                                    << "100"
                                    << "" << 1 << 2 << "数值过大，请输入小于1000000000000的数";
    QTest::newRow("credited negative") << "100"
                                       << "-1"
                                       << "" << 1 << 2 << "充值金额不能为负数";
    QTest::newRow("vouchers not a number") << "100"
                                           << "100"
                                           << "x" << 1 << 2 << "代金券充入不是有效的金额";
    QTest::newRow("vouchers negative") << "100"
                                       << "100"
                                       << "-5" << 1 << 2 << "代金券充入不能为负数";
    // An empty refusal stands for success. Vouchers may be left empty, unlike the two amounts.
    QTest::newRow("all there, no vouchers") << "100"
                                            << "100"
                                            << "" << 1 << 2 << "";
}

void TestMemberRecharge::checks()
{
    QFETCH(QString, paid);
    QFETCH(QString, credited);
    QFETCH(QString, vouchers);
    QFETCH(int, handler);
    QFETCH(int, consultant);
    QFETCH(QString, refusal);
    // The staff ids from entryOf() are replaced by those of the row, where -1 means that nothing
    // was picked.
    cards::RechargeEntry e = entryOf(paid, credited, vouchers);
    e.handlerId = handler;
    e.consultantId = consultant;
    const core::Result<cards::RechargeRecord> record = cards::checkRecharge(1, e, 0);
    QCOMPARE(record.message(), refusal);
    // An accepted entry has an empty message, so one column decides both the expected text and the
    // expected success.
    QCOMPARE(record.isOk(), refusal.isEmpty());
    // Reached by the last row alone, where the empty voucher box must have become 0.
    if (record)
        QCOMPARE(record->vouchers, 0.0);
}

void TestMemberRecharge::saves_data()
{
    QTest::addColumn<int>("memberId");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("credited");
    QTest::addColumn<QString>("vouchers");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QVariantList>("row");    // sfmoney, czmoney, DaiJQ, zytc
    QTest::addColumn<QVariantList>("member"); // ye, DaiJQ after

    QTest::newRow("credited as paid, with vouchers")
        << 1 << "1000"
        << "1000"
        << "400" << 0.0 << QVariantList{1000, 1000, 400, 0} << QVariantList{1200, 450};
    QTest::newRow("credited typed apart from paid")
        << 1 << "1000"
        << "1100"
        << "" << 0.0 << QVariantList{1000, 1100, 0, 0} << QVariantList{1300, 50};
    QTest::newRow("5% commission on 1000")
        << 1 << "1000"
        << "1000"
        << "" << 5.0 << QVariantList{1000, 1000, 0, 50} << QVariantList{1200, 50};
    QTest::newRow("5% commission on what was paid, not on what was credited")
        << 1 << "1000"
        << "1100"
        << "" << 5.0 << QVariantList{1000, 1100, 0, 50} << QVariantList{1300, 50};
    QTest::newRow("NULL balance and vouchers")
        << 3 << "300"
        << "300"
        << "45" << 0.0 << QVariantList{300, 300, 45, 0} << QVariantList{300, 45};
    QTest::newRow("amounts in cents, row and balance alike")
        << 3 << "333.333"
        << "333.335"
        << "49.9995" << 0.0 << QVariantList{333.33, 333.34, 50, 0} << QVariantList{333.34, 50};
}

void TestMemberRecharge::saves()
{
    QFETCH(int, memberId);
    QFETCH(QString, paid);
    QFETCH(QString, credited);
    QFETCH(QString, vouchers);
    QFETCH(double, percent);
    QFETCH(QVariantList, row);
    QFETCH(QVariantList, member);
    RechargeFixture fixture;
    // The same percentage goes into the check and into the context for saving, so the two steps
    // agree about the commission.
    const core::Result<cards::RechargeRecord> record =
        cards::checkRecharge(memberId, entryOf(paid, credited, vouchers), percent);
    QVERIFY2(record.isOk(), qPrintable(record.message()));
    const core::Result<cards::SavedRecharge> saved =
        cards::saveRecharge(contextOf(fixture, percent), record.value());
    QVERIFY2(saved.isOk(), qPrintable(saved.message()));

    // A column name cannot be bound as a parameter, so it is put into the text; the row id is
    // bound. Reading by rowId also proves that the id returned belongs to the row written.
    const auto stored = [&](const char* column) {
        return fixture
            .value(QStringLiteral("select %1 from hychongmoney where id = ?")
                       .arg(QLatin1String(column)),
                   {saved->rowId})
            .toDouble();
    };
    QCOMPARE(stored("sfmoney"), row[0].toDouble());
    QCOMPARE(stored("czmoney"), row[1].toDouble());
    QCOMPARE(stored("DaiJQ"), row[2].toDouble());
    QCOMPARE(stored("zytc"), row[3].toDouble());
    // arg() replaces both places of %1, so member 3 is expected as 3 with card A0003. The entry
    // holds neither card number nor card kind, so these come from the member. The last two values
    // are the consultant, 2, and the handler, 1.
    QCOMPARE(fixture
                 .value(QStringLiteral("select hybianhao || '|' || hycardno || '|' || "
                                       "cardkindno || '|' || riqi || '|' || shuoming || '|' || "
                                       "bz || '|' || fkfangshi || '|' || zyid || '|' || JingBR "
                                       "from hychongmoney where id = ?"),
                        {saved->rowId})
                 .toString(),
             QStringLiteral("%1|A000%1|1|2026-12-18|充值在1000到3000之间赠送400|备注|现金付款|2|1")
                 .arg(memberId));
    QCOMPARE(fixture.value(QStringLiteral("select ye from hy where id = ?"), {memberId}).toDouble(),
             member[0].toDouble());
    QCOMPARE(
        fixture.value(QStringLiteral("select DaiJQ from hy where id = ?"), {memberId}).toDouble(),
        member[1].toDouble());
    // The balances handed back to the caller must be the ones now in the database, since the
    // message is filled from this result.
    QCOMPARE(saved->balanceAfter, member[0].toDouble());
    QCOMPARE(saved->vouchersAfter, member[1].toDouble());
    QVERIFY(fixture.balancesMatchRows(memberId));
}

// A recharge puts at most what a new card may start with onto the card.
void TestMemberRecharge::limitOfACard_data()
{
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("credited");
    QTest::addColumn<QString>("vouchers");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("at the limit") << "999999"
                                  << "999999"
                                  << "999999"
                                  << "";
    QTest::newRow("paid above it") << "999999.01"
                                   << "100"
                                   << ""
                                   << "储值卡余额输入超限！";
    QTest::newRow("credited above it") << "100"
                                       << "999999999999"
                                       << ""
                                       << "储值卡余额输入超限！";
    QTest::newRow("vouchers above it") << "100"
                                       << "100"
                                       << "1000000"
                                       << "代金券余额输入超限！";
}

void TestMemberRecharge::limitOfACard()
{
    QFETCH(QString, paid);
    QFETCH(QString, credited);
    QFETCH(QString, vouchers);
    QFETCH(QString, refusal);
    const core::Result<cards::RechargeRecord> record =
        cards::checkRecharge(1, entryOf(paid, credited, vouchers), 2);
    QCOMPARE(record.message(), refusal);
    QCOMPARE(record.isOk(), refusal.isEmpty());
}

// The save checks the record it is handed, whatever built it: a wild figure
// is refused with nothing written, 12.34567 is stored as 12.35 in the row
// and in the balance alike; a commission without a consultant is refused.
void TestMemberRecharge::wildFiguresAtTheSave_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("consultant");
    QTest::addColumn<QString>("refusal");
    struct Field {
        const char* name;
        const char* caption;
        const char* overLimit;
    };
    const Field fields[] = {
        {"paid", "实际交付", "储值卡余额输入超限！"},
        {"credited", "充值金额", "储值卡余额输入超限！"},
        {"vouchers", "代金券充入", "代金券余额输入超限！"},
        {"commission", "职员提成", "职员提成不能大于实际交付"},
    };
    for (const Field& field : fields) {
        const QString caption = QString::fromUtf8(field.caption);
        const QString refusals[] = {
            caption + QStringLiteral("不是有效的金额"), caption + QStringLiteral("不是有效的金额"),
            caption + QStringLiteral("不能为负数"), QString::fromUtf8(field.overLimit), QString()};
        for (size_t i = 0; i < wildFigures.size(); ++i)
            QTest::addRow("%s %s", field.name, wildFigures[i].name)
                << QString::fromLatin1(field.name) << wildFigures[i].value << 2 << refusals[i];
    }
    QTest::newRow("commission without a consultant")
        << "commission" << 5.0 << 0 << QStringLiteral("请选择会籍顾问！");
}

void TestMemberRecharge::wildFiguresAtTheSave()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(int, consultant);
    QFETCH(QString, refusal);
    RechargeFixture fixture;
    cards::RechargeRecord r =
        cards::checkRecharge(1, entryOf(QStringLiteral("100"), QStringLiteral("100")), 0).value();
    r.consultantId = consultant;
    double* figure = field == QLatin1String("paid")       ? &r.paid
                     : field == QLatin1String("credited") ? &r.credited
                     : field == QLatin1String("vouchers") ? &r.vouchers
                                                          : &r.commission;
    *figure = value;
    const QByteArray before = fixture.databaseBytes();
    const core::Result<cards::SavedRecharge> saved = cards::saveRecharge(contextOf(fixture), r);
    QCOMPARE(saved.message(), refusal);
    if (!refusal.isEmpty()) {
        QVERIFY(saved.outcome().isRefused());
        QCOMPARE(fixture.databaseBytes(), before);
        return;
    }
    QVERIFY(saved.isOk());
    const QString column = field == QLatin1String("paid")       ? QStringLiteral("sfmoney")
                           : field == QLatin1String("credited") ? QStringLiteral("czmoney")
                           : field == QLatin1String("vouchers") ? QStringLiteral("DaiJQ")
                                                                : QStringLiteral("zytc");
    QCOMPARE(fixture
                 .value(QStringLiteral("select %1 from hychongmoney where id = ?").arg(column),
                        {saved->rowId})
                 .toDouble(),
             12.35);
    QVERIFY(fixture.balancesMatchRows(1));
}

void TestMemberRecharge::failedUpdateWritesNothing()
{
    RechargeFixture fixture;
    // Makes the update of the member fail while an insert into hychongmoney would still succeed,
    // so a save that wrote its row on its own would be caught.
    fixture.home.exec(QStringLiteral("create trigger hy_fails before update on hy "
                                     "begin select raise(abort, 'injected'); end"));
    // Taken after the trigger is created, because the trigger is itself a change to the database.
    const QByteArray before = fixture.databaseBytes();
    const core::Result<cards::RechargeRecord> record =
        cards::checkRecharge(1, entryOf(QStringLiteral("100"), QStringLiteral("100")), 0);
    QVERIFY(record.isOk());
    // Has to be announced before the call that logs it. The test also fails if the warning does
    // not come, so this checks the logging as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not saved: .*injected")));
    const core::Result<cards::SavedRecharge> saved =
        cards::saveRecharge(contextOf(fixture), record.value());
    QVERIFY(saved.outcome().isFailed());
    QCOMPARE(saved.message(), QStringLiteral("充值失败"));
    // Comparing the whole database covers more than the recharge row: nothing else may have been
    // left behind either.
    QCOMPARE(fixture.databaseBytes(), before);
}

void TestMemberRecharge::balanceMovesFromWhatTheMemberHoldsNow()
{
    RechargeFixture fixture;
    // Two recharges prepared on the same snapshot (balance 200): each adds
    // its own amount to what the member holds when it is saved.
    const auto record = [](const char* amount) {
        return cards::checkRecharge(
                   1, entryOf(QString::fromLatin1(amount), QString::fromLatin1(amount)), 0)
            .value();
    };
    // Both records pass the check before either is saved, as with two forms open on the same
    // member.
    const cards::RechargeRecord first = record("100");
    const cards::RechargeRecord second = record("50");
    QVERIFY(cards::saveRecharge(contextOf(fixture), first).isOk());
    const core::Result<cards::SavedRecharge> saved =
        cards::saveRecharge(contextOf(fixture), second);
    QVERIFY(saved.isOk());
    // The balance before the second save is 300, not the 200 of the time it was prepared. Writing
    // back a total worked out earlier would give 250 and lose the first recharge.
    QCOMPARE(saved->balanceBefore, 300.0);
    QCOMPARE(saved->balanceAfter, 350.0);
    QCOMPARE(fixture.value(QStringLiteral("select ye from hy where id = 1")).toDouble(), 350.0);
    QVERIFY(fixture.balancesMatchRows(1));
}

void TestMemberRecharge::vanishedMemberIsNotCredited()
{
    RechargeFixture fixture;
    const cards::RechargeRecord record =
        cards::checkRecharge(3, entryOf(QStringLiteral("100"), QStringLiteral("100")), 0).value();
    fixture.home.exec(QStringLiteral("delete from hy where id = 3"));
    const core::Result<cards::SavedRecharge> saved =
        cards::saveRecharge(contextOf(fixture), record);
    // Refused in the guard's words, as every road that re-reads its member.
    QVERIFY(saved.outcome().isRefused());
    QCOMPARE(saved.message(), QStringLiteral("没有找到该会员，不能进行操作"));
    QCOMPARE(fixture.value(QStringLiteral("select count(*) from hychongmoney where hybianhao = 3"))
                 .toInt(),
             0);
}

// The change column is the assignment put into an UPDATE of member 1. The expiry row uses the day
// before the recharge's date.
void TestMemberRecharge::cardChangedSinceOpeningIsNotCredited_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("refunded") << "sfyinchang = 3" << QStringLiteral("该会员已退卡，不能进行操作");
    QTest::newRow("stopped") << "sfyinchang = 2"
                             << QStringLiteral("该会员卡暂停使用，不能进行操作");
    QTest::newRow("expired") << "yxriqi = '2026-12-17'"
                             << QStringLiteral("该会员卡已过有效期，不能进行操作");
    QTest::newRow("card kind taken away")
        << "cardkindno = 0" << QStringLiteral("无卡会员不能进行该操作");
}

void TestMemberRecharge::cardChangedSinceOpeningIsNotCredited()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    RechargeFixture fixture;
    // The record is made while the card is still good, so the refusal below can only come from the
    // save looking at the card again.
    const cards::RechargeRecord record =
        cards::checkRecharge(1, entryOf(QStringLiteral("100"), QStringLiteral("100")), 0).value();
    fixture.home.exec(QStringLiteral("update hy set %1 where id = 1").arg(change));
    const QByteArray before = fixture.databaseBytes();
    const core::Result<cards::SavedRecharge> saved =
        cards::saveRecharge(contextOf(fixture), record);
    // A card that may not be used is a refusal with its own reason, unlike the general failure
    // text of a database error; here too the database must stay unchanged.
    QVERIFY(saved.outcome().isRefused());
    QCOMPARE(saved.message(), refusal);
    QCOMPARE(fixture.databaseBytes(), before);
}

void TestMemberRecharge::message()
{
    RechargeFixture fixture;
    // Loaded before saving, as a form would hold it, while the result of the save is handed over
    // separately.
    const cards::RechargeMember member = *cards::loadRechargeMember(fixture.dm(), 1);
    const cards::RechargeRecord record =
        cards::checkRecharge(1, entryOf(QStringLiteral("1000"), QStringLiteral("1100")), 0).value();
    const core::Result<cards::SavedRecharge> saved =
        cards::saveRecharge(contextOf(fixture), record);
    QVERIFY(saved.isOk());
    const QString text = sms::fillTemplate(
        fixture.dm().settings().readString(QStringLiteral("SMSInfo"), QStringLiteral("czinfo")),
        cards::rechargeMessageValues(member, record, saved.value()));
    // Paid and credited differ on purpose, so a mix-up in the template would show: the balance
    // goes from 200 to 1300, up by the 1100 credited.
    QCOMPARE(text, QStringLiteral("张三(A0001)付1000充1100，余额200->1300，2026-12-18 10:30:00"));
}

// Supplies main() for the class above; the generated moc code has to be included here because the
// class lives in a .cpp file.
QTEST_MAIN(TestMemberRecharge)
#include "test_member_recharge.moc"
