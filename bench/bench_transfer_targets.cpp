// The transfer picker's search on a shop with 200,000 members: its own
// statement loaded into the rows the grid shows, against the same statement
// stepped on SQLite directly. A part of a name or of a card number must come
// back below 30 ms. With HYPOS_BENCH_SMOKE=1 a small shop and one iteration.

#include "BareSql.h"
#include "BenchHome.h"
#include "RatioReporter.h"
#include "Smoke.h"
#include "cards/MemberTransfer.h"
#include "core/SqlError.h"
#include "core/Transaction.h"
#include "grid/rules/RowSet.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

// main sets the real size before anything reads it. It must stay above 10,000, because spread
// divides by g_members / 10 - 1000, which is 0 at that size.
int g_members = 200000;
std::unique_ptr<BenchHome> g_home;

void fillMembers(QSqlDatabase db)
{
    // A single transaction, so SQLite does not commit every member separately.
    core::Transaction tx(db);
    QSqlQuery member(db);
    member.prepare(QStringLiteral(
        "insert into hy (mingcheng, pinyin, cardno, cardkind, cardkindno, ye, DaiJQ, dianhua, "
        "dizhi, bkriqi, sfyinchang, state, mm) values (?, ?, ?, '普通卡', ?, 1000, 0, ?, "
        "'某市某区某路1号', '2024-03-01', 0, 0, 'secret')"));
    for (int i = 1; i <= g_members; ++i) {
        member.addBindValue(QStringLiteral("会员%1").arg(i));
        member.addBindValue(QStringLiteral("HY%1").arg(i));
        // Card numbers are 100000 plus the row's number, which is what cardPart counts on.
        member.addBindValue(QStringLiteral("%1").arg(100000 + i));
        member.addBindValue(i % 50 == 0 ? 0 : 1); // some customers without a card kind
        // Padded to eight digits, so every number has eleven: member 42 gets 13900000042.
        member.addBindValue(QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')));
        if (!member.exec())
            throw core::SqlError(member.lastError().text());
    }
    tx.commit();
}

// A member with a card kind, each time another.
int spread(int i)
{
    // With 200,000 members the remainder runs over 0 to 18,999, giving members 1000 to 19,999. As
    // 7919 shares no factor with 19,000, successive turns jump about: turn 0 gives 1000, turn 1
    // gives 8919.
    const int member = 1000 + (i * 7919) % (g_members / 10 - 1000);
    // Every fiftieth member was filled without a card kind, so 1000 becomes 1001.
    return member % 50 == 0 ? member + 1 : member;
}
QString namePart(int i)
{
    // Leaves out the first character, so the text sits inside the name: 员8919 is part of 会员8919
    // and of 会员89190 too.
    return QStringLiteral("员%1").arg(spread(i));
}
QString cardPart(int i)
{
    // Drops the leading 1: member 8919 has card 108919 and is searched as 08919, which also occurs
    // in 208919.
    return QString::number(100000 + spread(i)).mid(1);
}

void pickerSearch(benchmark::State& state, QString (*text)(int))
{
    grid::RowSet rows;
    rows.setColumns({grid::text("cardno", QStringLiteral("会员卡号")),
                     grid::text("mingcheng", QStringLiteral("姓名")),
                     grid::text("cardkind", QStringLiteral("会员类别")),
                     grid::text("dianhua", QStringLiteral("电话")),
                     grid::text("dizhi", QStringLiteral("地址"))});
    int i = 0;
    for (auto _ : state) {
        // Building the statement is part of the timed turn, and each turn asks for another text.
        const grid::Statement q = cards::transferTargets(text(i++));
        rows.load(g_home->dm->database(), q.sql, q.binds);
        // Every text is taken from an existing member, so an empty result means the search did not
        // do its work and its time would say nothing.
        if (rows.rowCount() == 0)
            state.SkipWithError("nobody found");
        benchmark::DoNotOptimize(rows.rowCount());
    }
}

// The picker's own statement, prepared once, its binds set as it sets them.
void bareSearch(benchmark::State& state, QString (*text)(int))
{
    sqlite3* db = bench::sqliteHandle(g_home->dm->database());
    // Only the SQL of this first statement is prepared. That works as long as transferTargets
    // gives the same SQL for every text and puts the differences into the binds.
    const grid::Statement shape = cards::transferTargets(text(0));
    sqlite3_stmt* statement = bench::prepareBare(db, shape.sql.toUtf8().constData());
    int i = 0;
    for (auto _ : state) {
        const grid::Statement q = cards::transferTargets(text(i++));
        // Holds the encoded values until the end of the turn, past stepAll, because SQLITE_STATIC
        // binds them without a copy.
        QList<QByteArray> bound;
        for (const QVariant& value : q.binds)
            bound << value.toString().toUtf8();
        // SQLite takes new values only on a statement that has been reset, so each turn relies on
        // stepAll leaving it that way.
        for (int p = 0; p < bound.size(); ++p)
            sqlite3_bind_text(statement, p + 1, bound[p].constData(), -1, SQLITE_STATIC);
        if (bench::stepAll(statement) == 0)
            state.SkipWithError("nobody found");
    }
    sqlite3_finalize(statement);
}

void BM_PickerNamePart(benchmark::State& state)
{
    pickerSearch(state, namePart);
}
void BM_BareNamePart(benchmark::State& state)
{
    bareSearch(state, namePart);
}
void BM_PickerCardPart(benchmark::State& state)
{
    pickerSearch(state, cardPart);
}
void BM_BareCardPart(benchmark::State& state)
{
    bareSearch(state, cardPart);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    g_members = bench::sized(200000, 20000);
    g_home = openBenchHome();
    fillMembers(g_home->dm->database());
    for (auto* bm : {benchmark::RegisterBenchmark("BM_PickerNamePart", BM_PickerNamePart),
                     benchmark::RegisterBenchmark("BM_BareNamePart", BM_BareNamePart),
                     benchmark::RegisterBenchmark("BM_PickerCardPart", BM_PickerCardPart),
                     benchmark::RegisterBenchmark("BM_BareCardPart", BM_BareCardPart)})
        bm->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The benchmarks report in microseconds, as registered above, and the goal is in milliseconds:
    // 4200 becomes 4.200.
    auto ms = [&](const std::string& name) { return reporter.timeOf(name) / 1000; };
    std::printf("part of a name:        %.3f ms, bare %.3f ms (goal: below 30 ms)\n",
                ms("BM_PickerNamePart"), ms("BM_BareNamePart"));
    std::printf("part of a card number: %.3f ms, bare %.3f ms (goal: below 30 ms)\n",
                ms("BM_PickerCardPart"), ms("BM_BareCardPart"));
    // The home goes before the application object does, instead of after main with the other
    // globals.
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
