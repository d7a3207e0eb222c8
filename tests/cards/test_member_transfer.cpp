// Moving stored value and vouchers between members: the checks, the one
// transaction with its record, the re-checks inside it, the message after
// it and the members a transfer may go to.
#include "TransferFixture.h"
#include "cards/MemberTransfer.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/IniStore.h"
#include "kit/Money.h"
#include "sales/WriteContext.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{
cards::TransferMember member(TransferFixture& f, int id)
{
    // The result is dereferenced directly, so `id` must be a member the fixture holds. It is a
    // snapshot: later changes to the row do not reach it, and the re-check test builds on that.
    return *cards::loadTransferMember(f.dm().database(), id);
}

cards::TransferEntry entry(const QString& amount, const QString& vouchers)
{
    // The note and the date are fixed, and transfers() expects both again in the saved row.
    return {amount, vouchers, u"转给朋友"_s, QDate(2026, 12, 18)};
}

core::Result<cards::TransferRecord> check(TransferFixture& f, const QString& amount,
                                          const QString& vouchers, int targetId)
{
    // The source is always member 1. A `targetId` of 0 leaves the target empty, as when the
    // operator has picked nobody. The call only checks and returns a record; saveTransfer() does
    // the writing.
    std::optional<cards::TransferMember> target;
    if (targetId != 0)
        target = member(f, targetId);
    return cards::checkTransfer(member(f, 1), target, entry(amount, vouchers));
}
} // namespace

class TestMemberTransfer : public QObject
{
    Q_OBJECT
private slots:
    void transfers_data();
    void transfers();
    void guardsAndBalancesAreCheckedAgainInside();
    void failedUpdateLeavesEverything();
    void messages_data();
    void messages();
    void targets();
    void exitWarnings();
};

void TestMemberTransfer::transfers_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("vouchers");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("moved");
    QTest::addColumn<double>("vouchersMoved");
    // 张三 holds 89.9062 and 50 vouchers.
    QTest::newRow("all, to NULL balances")
        << u"89.9062"_s << u"50"_s << 3 << QString() << 89.9062 << 50.0;
    QTest::newRow("part") << u"30.5"_s << u"1.25"_s << 4 << QString() << 30.5 << 1.25;
    // An empty box counts as 0, and a 0 on one side is accepted as long as the other side moves
    // something.
    QTest::newRow("vouchers alone") << u""_s << u"20"_s << 4 << QString() << 0.0 << 20.0;
    QTest::newRow("amount alone") << u"10"_s << u""_s << 4 << QString() << 10.0 << 0.0;
    // This is 0.0001 above the balance, the smallest step at four decimals, while the first row
    // shows that the exact balance still passes.
    QTest::newRow("over the balance")
        << u"89.9063"_s << u"0"_s << 4 << cards::transferBalanceShort << 0.0 << 0.0;
    QTest::newRow("over the vouchers")
        << u"1"_s << u"50.01"_s << 4 << cards::transferVouchersShort << 0.0 << 0.0;
    QTest::newRow("same member") << u"1"_s << u"0"_s << 1 << cards::sameCardTransfer << 0.0 << 0.0;
    QTest::newRow("no target") << u"1"_s << u"0"_s << 0 << cards::noTransferTarget << 0.0 << 0.0;
    QTest::newRow("negative") << u"-100"_s << u"0"_s << 4 << cards::badTransferAmount << 0.0 << 0.0;
    QTest::newRow("negative vouchers")
        << u"1"_s << u"-1"_s << 4 << cards::badTransferVouchers << 0.0 << 0.0;
    // Two zeros are refused with the message for the amount, not with one of their own.
    QTest::newRow("nothing") << u"0"_s << u"0"_s << 4 << cards::badTransferAmount << 0.0 << 0.0;
    QTest::newRow("text") << u"abc"_s << u"0"_s << 4 << cards::badTransferAmount << 0.0 << 0.0;
    // Number parsers commonly accept "inf" and "1e1", so both are refused on purpose: only plain
    // decimal figures pass, even though 1e1 would be a harmless 10.
    QTest::newRow("inf") << u"inf"_s << u"0"_s << 4 << cards::badTransferAmount << 0.0 << 0.0;
    QTest::newRow("exponent") << u"1e1"_s << u"0"_s << 4 << cards::badTransferAmount << 0.0 << 0.0;
    // A nan that got through would pass limit checks, because every ordering comparison with it is
    // false.
    QTest::newRow("vouchers text")
        << u"1"_s << u"nan"_s << 4 << cards::badTransferVouchers << 0.0 << 0.0;
}

void TestMemberTransfer::transfers()
{
    QFETCH(QString, amount);
    QFETCH(QString, vouchers);
    QFETCH(int, target);
    QFETCH(QString, refusal);
    QFETCH(double, moved);
    QFETCH(double, vouchersMoved);
    TransferFixture f;
    // Sums and target figures are taken before anything is saved, as the comparisons at the end
    // measure against them.
    const double yeSum = f.sum("ye");
    const double vouchersSum = f.sum("DaiJQ");
    // The row without a target still needs an existing member for the two figures below. They are
    // not used there, because refused rows return early.
    const int other = target == 0 ? 4 : target;
    const double targetYe = f.figure("ye", other);
    const double targetVouchers = f.figure("DaiJQ", other);

    const core::Result<cards::TransferRecord> record = check(f, amount, vouchers, target);
    if (!refusal.isEmpty()) {
        QVERIFY(record.outcome().isRefused());
        QCOMPARE(record.message(), refusal);
        QCOMPARE(f.count(u"changehymoney"_s), 0);
        return;
    }
    QVERIFY2(record.isOk(), qPrintable(record.message()));
    const core::Result<cards::SavedTransfer> saved =
        cards::saveTransfer(sales::writeContext(f.dm()), record.value());
    QVERIFY2(saved.isOk(), qPrintable(saved.message()));

    // The f columns hold the source and the t columns the target. Their balances are those from
    // before the move, so the record shows 89.9062 and 50 even when everything was transferred.
    QSqlQuery row = core::runQuery(
        f.dm().database(), u"select fkhbh, fcardno, fjine, fDaiJQ, tkhbh, tcardno, tjine, tDaiJQ, "
                           "jine, DaiJQ, bz, riqi from changehymoney"_s);
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toInt(), 1);
    QCOMPARE(row.value(1).toString(), u"A0001"_s);
    QCOMPARE(row.value(2).toDouble(), 89.9062);
    QCOMPARE(row.value(3).toDouble(), 50.0);
    QCOMPARE(row.value(4).toInt(), target);
    QCOMPARE(row.value(6).toDouble(), targetYe);
    QCOMPARE(row.value(7).toDouble(), targetVouchers);
    QCOMPARE(row.value(8).toDouble(), moved);
    QCOMPARE(row.value(9).toDouble(), vouchersMoved);
    QCOMPARE(row.value(10).toString(), u"转给朋友"_s);
    QCOMPARE(row.value(11).toString(), u"2026-12-18"_s);
    // A second row would mean that one transfer was recorded twice.
    QVERIFY(!row.next());

    // Each balance moved by exactly the amount; nothing made or lost overall.
    QVERIFY(money::equal(f.figure("ye", 1), 89.9062 - moved));
    QVERIFY(money::equal(f.figure("DaiJQ", 1), 50 - vouchersMoved));
    QVERIFY(money::equal(f.figure("ye", target), targetYe + moved));
    QVERIFY(money::equal(f.figure("DaiJQ", target), targetVouchers + vouchersMoved));
    QVERIFY(money::equal(f.sum("ye"), yeSum));
    QVERIFY(money::equal(f.sum("DaiJQ"), vouchersSum));
    QCOMPARE(saved->sourceAfter, f.figure("ye", 1));
    QCOMPARE(saved->targetAfter, f.figure("ye", target));
    // A fuzzy comparison with 0.0 accepts nothing but an exact zero, so a rest such as 1e-15 left
    // by subtracting doubles would fail here.
    if (amount == u"89.9062"_s)
        QCOMPARE(f.value(u"select ye from hy where id = 1"_s).toDouble(), 0.0);
    // Neither points, accumulated points nor card kind move.
    QCOMPARE(f.figure("jifen", 1), 100.0);
    QCOMPARE(f.figure("LeiJJF", 1), 990.0);
    QCOMPARE(f.value(u"select cardkindno from hy where id = ?"_s, {target}).toInt(), 1);
}

void TestMemberTransfer::guardsAndBalancesAreCheckedAgainInside()
{
    // Each case passes checkTransfer() with the members as first loaded, and only then is `change`
    // made. "select 1" changes nothing: targets 5, 6 and 7 are barred from the start, and it is
    // saveTransfer() that turns them down.
    struct Case {
        const char* name;
        const char* change; // made after the form showed the members
        int target;
        QString refusal;
    };
    const QList<Case> cases{
        {"balance spent since", "update hy set ye = 10 where id = 1", 4,
         cards::transferBalanceShort},
        {"vouchers spent since", "update hy set DaiJQ = 1 where id = 1", 4,
         cards::transferVouchersShort},
        {"target stopped", "select 1", 5, u"该会员卡暂停使用，不能进行操作"_s},
        {"target refunded", "select 1", 6, u"该会员已退卡，不能进行操作"_s},
        {"target expired", "select 1", 7, u"该会员卡已过有效期，不能进行操作"_s},
        {"source stopped since", "update hy set sfyinchang = 2 where id = 1", 4,
         u"该会员卡暂停使用，不能进行操作"_s},
    };
    for (const Case& c : cases) {
        TransferFixture f;
        const core::Result<cards::TransferRecord> record = check(f, u"20"_s, u"5"_s, c.target);
        // The cases run in a plain loop without data rows, so the case name is passed along to
        // tell which one failed.
        QVERIFY2(record.isOk(), c.name);
        f.home.exec(QString::fromLatin1(c.change));
        // The bytes are copied after the change, so the comparison below covers the refused save
        // alone.
        const QByteArray before = f.databaseBytes();
        const core::Result<cards::SavedTransfer> saved =
            cards::saveTransfer(sales::writeContext(f.dm()), record.value());
        // Refused, not failed: the database works, but the balance of 10 no longer covers 20, or
        // the 1 voucher left no longer covers 5.
        QVERIFY2(saved.outcome().isRefused(), c.name);
        QCOMPARE(saved.message(), c.refusal);
        QVERIFY2(f.databaseBytes() == before, c.name);
    }
}

void TestMemberTransfer::failedUpdateLeavesEverything()
{
    TransferFixture f;
    // Only the update of the source fails. If the target had been credited or the record written
    // first, the unchanged bytes below prove that this was undone too.
    f.home.exec(u"create trigger source_fails before update on hy when old.id = 1 "
                "begin select raise(abort, 'injected'); end"_s);
    const QByteArray before = f.databaseBytes();
    const core::Result<cards::TransferRecord> record = check(f, u"20"_s, u"5"_s, 4);
    QVERIFY(record.isOk());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not saved: .*injected"_s));
    const core::Result<cards::SavedTransfer> saved =
        cards::saveTransfer(sales::writeContext(f.dm()), record.value());
    // An error from the database counts as failed and gives one general message, so the injected
    // text reaches the log but not the operator.
    QVERIFY(saved.outcome().isFailed());
    QCOMPARE(saved.message(), cards::transferFailed);
    QVERIFY(f.databaseBytes() == before);
}

void TestMemberTransfer::messages_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("sourcePhone");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("phones");
    // A number of 10 characters gets no message, one of 11 does. The source is told in both cases.
    QTest::newRow("target of 10 characters")
        << true << u"13800000001"_s << 3 << QStringList{u"13800000001"_s};
    QTest::newRow("target of 11") << true << u"13800000001"_s << 4
                                  << QStringList{u"13800000001"_s, u"13900000004"_s};
    QTest::newRow("switch off") << false << u"13800000001"_s << 4 << QStringList{};
    // Without a source number nobody is told, not even target 4, whose own number would do.
    QTest::newRow("no source phone") << true << u""_s << 4 << QStringList{};
}

void TestMemberTransfer::messages()
{
    QFETCH(bool, on);
    QFETCH(QString, sourcePhone);
    QFETCH(int, target);
    QFETCH(QStringList, phones);
    TransferFixture f;
    f.dm().settings().writeBool(u"SMSInfo"_s, u"zz"_s, on);
    // The number is changed before check() loads the member, so the record is built from the new
    // one.
    f.home.exec(u"update hy set dianhua = ? where id = 1"_s, {sourcePhone});
    const core::Result<cards::TransferRecord> record = check(f, u"20"_s, u"0"_s, target);
    QVERIFY(record.isOk());
    const core::Result<cards::SavedTransfer> saved =
        cards::saveTransfer(sales::writeContext(f.dm()), record.value());
    QVERIFY(saved.isOk());
    // The returned count must agree with the rows actually queued, which are read back below.
    QCOMPARE(cards::queueTransferMessages(f.dm(), record.value(), saved.value()), phones.size());

    QSqlQuery rows =
        core::runQuery(f.dm().database(), u"select shouji, info from sendSMS order by id"_s);
    QStringList queued;
    // Both sides get the same text with both balances: the source goes from 89.9062 to 69.9062 and
    // the target gains the same 20. The NULL balance of member 3 is written as 0.
    const QString targetText = target == 3 ? u"李四/A0003:0->20"_s : u"王五/A0004:10->30"_s;
    while (rows.next()) {
        queued << rows.value(0).toString();
        QCOMPARE(rows.value(1).toString(),
                 u"张三/A0001:89.9062->69.9062,转出20;"_s + targetText + u" 2026-12-18 10:30:00"_s);
    }
    QCOMPARE(queued, phones);
}

void TestMemberTransfer::targets()
{
    TransferFixture f;
    // Members 8 and 10 differ only after "100". If % or _ worked as wildcards, a search for "100%"
    // would find both. Member 9 differs from them in having state 2, which keeps it out of the
    // list.
    f.home.exec(u"insert into hy (id, mingcheng, cardno, cardkind, cardkindno, pinyin, state) "
                "values (8, 'O''Neil 100%_x', 'B8', '普通卡', 1, 'on', 0), "
                "(9, '前台客', 'B9', '普通卡', 1, 'qt', 2), "
                "(10, 'O''Neil 100ab', 'B10', '普通卡', 1, 'on', 0)"_s);
    const auto found = [&](const QString& text) {
        const grid::Statement q = cards::transferTargets(text);
        // Named columns, never the password.
        if (q.sql.contains(u" mm"_s) || q.sql.contains(u"*"_s))
            return QList<int>{-1};
        QSqlQuery rows = core::runQuery(f.dm().database(), q.sql, q.binds);
        QList<int> ids;
        while (rows.next())
            ids << rows.value(u"id"_s).toInt();
        return ids;
    };
    const QList<int> allCards{1, 3, 4, 5, 6, 7, 8, 10}; // neither 散客 nor the desk's customer
    QCOMPARE(found(u""_s), allCards);
    QCOMPARE(found(u"王"_s), QList<int>{4});
    QCOMPARE(found(u"A000"_s), (QList<int>{1, 3, 4, 5, 6, 7}));
    // The search also covers the pinyin column, which is how two Latin letters find 王五.
    QCOMPARE(found(u"ww"_s), QList<int>{4});
    QCOMPARE(found(u"O'Neil"_s), (QList<int>{8, 10}));
    QCOMPARE(found(u"100%"_s), QList<int>{8});
    QCOMPARE(found(u"0%_"_s), QList<int>{8});
    QCOMPARE(found(u"'; drop table hy; --"_s), QList<int>{});
    // The seven members of the fixture and the three added make 10. The quote in the search before
    // it was plain text, so the table is still there and complete.
    QCOMPARE(f.count(u"hy"_s), 10);
}

void TestMemberTransfer::exitWarnings()
{
    TransferFixture f;
    const cards::TransferMember source = member(f, 1);
    QCOMPARE(cards::amountWarning(u"89.9062"_s, source), QString());
    // Amounts are kept with four decimals, so 89.90621 becomes 89.9062 and is not over the
    // balance, while 89.9063 stays above it.
    QCOMPARE(cards::amountWarning(u"89.90621"_s, source), QString()); // as it is kept
    QCOMPARE(cards::amountWarning(u"89.9063"_s, source), cards::transferBalanceShort);
    // Text that is no number gives no warning on leaving the box. checkTransfer() refuses it later
    // with its own message.
    QCOMPARE(cards::amountWarning(u"abc"_s, source), QString());
    QCOMPARE(cards::vouchersWarning(u"51"_s, source), cards::transferVouchersWarning);
    QCOMPARE(cards::vouchersWarning(u"50"_s, source), QString());
}

// No widgets are used here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestMemberTransfer)
#include "test_member_transfer.moc"
