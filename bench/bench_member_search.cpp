// The member page's search on a shop with 200,000 members: its own search
// statement loaded into the rows the pick list shows, against the bare
// statement stepped on SQLite directly (and, for a part, the scan of every
// member the full-text index replaced). A whole card number (a card read)
// must come back below 1 ms; a part of a name or phone below 30 ms.

#include "BenchHome.h"
#include "RatioReporter.h"
#include "Smoke.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "grid/rules/RowSet.h"
#include "members/MemberSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace
{

const int kMembers = bench::sized(200000, 2000);

std::unique_ptr<BenchHome> g_home;
Tdm* g_dm = nullptr;

// Some cards the search must leave out.
bool refunded(int i)
{
    return i % 97 == 0;
}
bool frontDesk(int i)
{
    return i % 89 == 0;
}

void fillMembers(QSqlDatabase db)
{
    core::Transaction tx(db);
    QSqlQuery member(db);
    member.prepare(QStringLiteral(
        "insert into hy (mingcheng, pinyin, cardno, cardkind, cardkindno, jifen, LeiJJF, ye, "
        "DaiJQ, dianhua, dizhi, area, bkriqi, sfyinchang, state) values (?, ?, ?, '普通卡', 1, "
        "?, ?, 1000, 0, ?, '某市某区某路1号', '本地', '2024-03-01', ?, ?)"));
    for (int i = 1; i <= kMembers; ++i) {
        member.addBindValue(QStringLiteral("会员%1").arg(i));
        member.addBindValue(QStringLiteral("HY%1").arg(i));
        member.addBindValue(QStringLiteral("%1").arg(100000 + i));
        member.addBindValue(i % 500 + 0.5);
        member.addBindValue(i % 500 + 1);
        member.addBindValue(QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')));
        member.addBindValue(refunded(i) ? 3 : 0);
        member.addBindValue(frontDesk(i) ? 2 : 0);
        if (!member.exec())
            throw core::SqlError(member.lastError().text());
    }
    tx.commit();
}

void prepareHome()
{
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    fillMembers(g_dm->database());
}

// Whole card numbers spread over the members; name and phone parts that
// match no card number, drawn from the members there are (10,000 to
// 19,000 and 10,000 to 99,999 on the large shop).
QString wholeCard(int i)
{
    int member = (i * 7919) % kMembers + 1;
    while (refunded(member) || frontDesk(member))
        member = member % kMembers + 1;
    return QString::number(100000 + member);
}
QString namePart(int i)
{
    return QStringLiteral("员%1").arg(kMembers / 20 + (i * 7919) % (kMembers * 9 / 200));
}
// Above 20,000 a phone part is held by one member alone, who must be
// findable: the index answers so fast that the run meets every number.
QString phonePart(int i)
{
    int member = kMembers / 20 + (i * 7919) % (kMembers * 9 / 20);
    while (refunded(member) || frontDesk(member))
        ++member;
    return QStringLiteral("00%1").arg(member);
}

// What the page does: its search statement, every row loaded into the pick
// list's rows (the labels read the other fields of the same rows).
void pageSearch(benchmark::State& state, QString (*text)(int))
{
    grid::RowSet rows;
    rows.setColumns({grid::text("cardno", QStringLiteral("会员卡号")),
                     grid::text("mingcheng", QStringLiteral("会员姓名")),
                     grid::text("pinyin", QStringLiteral("首拼"))});
    int i = 0;
    for (auto _ : state) {
        const grid::Statement q = members::memberSearch(g_dm->database(), text(i++));
        rows.load(g_dm->database(), q.sql, q.binds);
        if (rows.rowCount() == 0)
            state.SkipWithError("nobody found");
        benchmark::DoNotOptimize(rows.rowCount());
    }
}

sqlite3* handle()
{
    const QVariant value = g_dm->database().driver()->handle();
    return *static_cast<sqlite3* const*>(value.constData());
}

// The bare statement, prepared once, every column of every row read. With
// `phrase`, the text is also bound, quoted, to the parameter after the
// patterns (the index's look-up).
void bareSearch(benchmark::State& state, const char* sql, int patterns, QString (*text)(int),
                bool phrase = false)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle(), sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("bare search: %s", sqlite3_errmsg(handle()));
    int i = 0;
    for (auto _ : state) {
        const QString t = text(i++);
        const QByteArray bound = (patterns ? QLatin1Char('%') + t + QLatin1Char('%') : t).toUtf8();
        for (int p = 1; p <= std::max(patterns, 1); ++p)
            sqlite3_bind_text(statement, p, bound.constData(), -1, SQLITE_STATIC);
        const QByteArray quoted = (QLatin1Char('"') + t + QLatin1Char('"')).toUtf8();
        if (phrase)
            sqlite3_bind_text(statement, patterns + 1, quoted.constData(), -1, SQLITE_STATIC);
        int found = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++found;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        }
        sqlite3_reset(statement);
        if (found == 0)
            state.SkipWithError("nobody found");
    }
    sqlite3_finalize(statement);
}

constexpr const char* kBareCard =
    "select * from hy where cardno = ? and coalesce(state,0) <> 2 and "
    "coalesce(sfyinchang,0) <> 3";
// The page's statement for a part of three characters or more: the
// full-text index names the members, the LIKE decides.
constexpr const char* kBarePart =
    "select * from hy where (mingcheng like ? or cardno like ? or pinyin like ? or dianhua like "
    "?) and id in (select rowid from hy_search where hy_search match ?) and coalesce(state,0) <> "
    "2 and coalesce(sfyinchang,0) <> 3";
// The same search reading every member, as it did before the index.
constexpr const char* kScanPart =
    "select * from hy where (mingcheng like ? or cardno like ? or pinyin like ? or dianhua like "
    "?) and coalesce(state,0) <> 2 and coalesce(sfyinchang,0) <> 3";

void BM_PageWholeCard(benchmark::State& state)
{
    pageSearch(state, wholeCard);
}
void BM_BareWholeCard(benchmark::State& state)
{
    bareSearch(state, kBareCard, 0, wholeCard);
}
void BM_PageNamePart(benchmark::State& state)
{
    pageSearch(state, namePart);
}
void BM_BareNamePart(benchmark::State& state)
{
    bareSearch(state, kBarePart, 4, namePart, true);
}
void BM_ScanNamePart(benchmark::State& state)
{
    bareSearch(state, kScanPart, 4, namePart);
}
void BM_PagePhonePart(benchmark::State& state)
{
    pageSearch(state, phonePart);
}
void BM_BarePhonePart(benchmark::State& state)
{
    bareSearch(state, kBarePart, 4, phonePart, true);
}
void BM_ScanPhonePart(benchmark::State& state)
{
    bareSearch(state, kScanPart, 4, phonePart);
}
BENCHMARK(BM_PageWholeCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWholeCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageNamePart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareNamePart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanNamePart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagePhonePart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePhonePart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanPhonePart)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The search is a rule: it needs no widgets, and links none.
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    prepareHome();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // With --benchmark_repetitions only the aggregates carry a time.
    auto ms = [&](const std::string& name) { return reporter.timeOf(name) / 1000; };
    std::printf("whole card number: %.3f ms, bare %.3f ms (goal: below 1 ms)\n",
                ms("BM_PageWholeCard"), ms("BM_BareWholeCard"));
    std::printf("part of a name:    %.3f ms, bare %.3f ms, scan %.3f ms (goal: below 30 ms)\n",
                ms("BM_PageNamePart"), ms("BM_BareNamePart"), ms("BM_ScanNamePart"));
    std::printf("part of a phone:   %.3f ms, bare %.3f ms, scan %.3f ms (goal: below 30 ms)\n",
                ms("BM_PagePhonePart"), ms("BM_BarePhonePart"), ms("BM_ScanPhonePart"));
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
