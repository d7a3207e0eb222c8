// The front desk on a shop with 200,000 members, 30 of them at the desk: the
// bill list as the screen loads it (all car types and one tab), and the
// search for a free member by two characters of a name or of a number,
// each against its bare statement stepped on SQLite directly. The list must
// come back below 10 ms, a search below 200 ms.

#include "BenchHome.h"
#include "DeskData.h"
#include "RatioReporter.h"
#include "Smoke.h"
#include "core/Tdm.h"
#include "desk/BillList.h"
#include "members/MemberEditorChecks.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace
{

std::unique_ptr<BenchHome> g_home;
Tdm* g_dm = nullptr;
const QDate kToday(2026, 12, 18);

void prepareHome()
{
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    bench::fillDesk(g_dm->database());
}

// Two characters as the operator types them: a surname and the first given
// character (about 250 members each), or two digits of a card or phone
// number (tens of thousands).
QString namePart(int i)
{
    return bench::kSurnames.mid(i % 20, 1) + bench::kGiven.mid((i * 7) % 40, 1);
}
QString digitsPart(int i)
{
    return QStringLiteral("%1").arg(10 + (i * 37) % 90);
}

sqlite3* handle()
{
    const QVariant value = g_dm->database().driver()->handle();
    return *static_cast<sqlite3* const*>(value.constData());
}

sqlite3_stmt* prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle(), sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("bare statement: %s", sqlite3_errmsg(handle()));
    return statement;
}

// Steps a bound statement through, reading every column of every row.
int stepAll(sqlite3_stmt* statement)
{
    int found = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++found;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
    }
    sqlite3_reset(statement);
    return found;
}

constexpr const char* kBareList =
    "select id, mingcheng, cardno, cardkindno, ye, state, temppid, personsex, sfyinchang, yxriqi "
    "from hy where temppid <> 0 and ifnull(state, 0) <> 0 order by temppid";
constexpr const char* kBareTabList =
    "select id, mingcheng, cardno, cardkindno, ye, state, temppid, personsex, sfyinchang, yxriqi "
    "from hy where temppid <> 0 and ifnull(state, 0) <> 0 and personsex = ? "
    "order by temppid";
constexpr const char* kBareSearch =
    "select id, cardno, mingcheng, pinyin from hy where ifnull(state, 0) = 0 and (mingcheng like "
    "? escape '\\' or cardno like ? escape '\\' or pinyin like ? escape '\\' or dianhua like ? "
    "escape '\\') order by id";

void BM_DeskBillList(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<desk::Bill> bills = desk::listBills(g_dm->database(), QString(), kToday);
        if (bills.size() != bench::kOpenBills)
            state.SkipWithError("open bills missing");
        benchmark::DoNotOptimize(bills.size());
    }
}
void BM_BareBillList(benchmark::State& state)
{
    sqlite3_stmt* statement = prepare(kBareList);
    for (auto _ : state)
        if (stepAll(statement) != bench::kOpenBills)
            state.SkipWithError("open bills missing");
    sqlite3_finalize(statement);
}

void BM_DeskTabList(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const QString carType = members::carTypes.at(i++ % members::carTypes.size());
        benchmark::DoNotOptimize(desk::listBills(g_dm->database(), carType, kToday).size());
    }
}
void BM_BareTabList(benchmark::State& state)
{
    sqlite3_stmt* statement = prepare(kBareTabList);
    int i = 0;
    for (auto _ : state) {
        const QByteArray carType = members::carTypes.at(i++ % members::carTypes.size()).toUtf8();
        sqlite3_bind_text(statement, 1, carType.constData(), -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(stepAll(statement));
    }
    sqlite3_finalize(statement);
}

void deskSearch(benchmark::State& state, QString (*text)(int))
{
    int i = 0;
    for (auto _ : state) {
        const QList<desk::FoundMember> found = desk::searchFreeMembers(g_dm->database(), text(i++));
        if (found.isEmpty())
            state.SkipWithError("nobody found");
        benchmark::DoNotOptimize(found.size());
    }
}
void bareSearch(benchmark::State& state, QString (*text)(int))
{
    sqlite3_stmt* statement = prepare(kBareSearch);
    int i = 0;
    for (auto _ : state) {
        const QByteArray pattern = (QLatin1Char('%') + text(i++) + QLatin1Char('%')).toUtf8();
        for (int p = 1; p <= 4; ++p)
            sqlite3_bind_text(statement, p, pattern.constData(), -1, SQLITE_STATIC);
        if (stepAll(statement) == 0)
            state.SkipWithError("nobody found");
    }
    sqlite3_finalize(statement);
}

void BM_DeskSearchName(benchmark::State& state)
{
    deskSearch(state, namePart);
}
void BM_BareSearchName(benchmark::State& state)
{
    bareSearch(state, namePart);
}
void BM_DeskSearchDigits(benchmark::State& state)
{
    deskSearch(state, digitsPart);
}
void BM_BareSearchDigits(benchmark::State& state)
{
    bareSearch(state, digitsPart);
}

BENCHMARK(BM_DeskBillList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBillList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeskTabList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTabList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeskSearchName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSearchName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeskSearchDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSearchDigits)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The desk's list and search are rules: no widgets are linked.
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    prepareHome();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Every benchmark here reports in milliseconds.
    auto ms = [&](const std::string& name) { return reporter.timeOf(name); };
    std::printf("bill list:         %.3f ms, bare %.3f ms (goal: below 10 ms)\n",
                ms("BM_DeskBillList"), ms("BM_BareBillList"));
    std::printf("one car type:      %.3f ms, bare %.3f ms (goal: below 10 ms)\n",
                ms("BM_DeskTabList"), ms("BM_BareTabList"));
    std::printf("two name chars:    %.3f ms, bare %.3f ms (goal: below 200 ms)\n",
                ms("BM_DeskSearchName"), ms("BM_BareSearchName"));
    std::printf("two digits:        %.3f ms, bare %.3f ms (goal: below 200 ms)\n",
                ms("BM_DeskSearchDigits"), ms("BM_BareSearchDigits"));
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
