// One member's prepaid counts in a large shop: 2,000,000 chongsp rows over
// 200,000 members and 300 items. Measured: the stored-goods list of the
// consumption form (per count group) and of the member page (per use-by
// date), the remaining count of one item and of one group, and one item's
// groups, as the purchase asks them. Goal: each below 5 ms, which the index
// on member and item gives.
//
// HYPOS_BENCH_SMOKE=1: a small database (20,000 rows over 2,000 members)
// and one iteration, to see that the programs still run.

#include "BenchHome.h"
#include "RatioReporter.h"
#include "Smoke.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "members/CountStore.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

int members()
{
    return bench::sized(200000, 2000);
}
constexpr int kGoods = 300;
constexpr int kRowsPerMember = 10;

std::unique_ptr<BenchHome> g_home;
Tdm* g_dm = nullptr;

// Each member bought two items, one of them at two prices, and used some
// of each: ten rows in three groups.
void fill()
{
    core::Transaction tx(g_dm->database());
    core::Statement goods(tx.database(),
                          QStringLiteral("insert into sp (id, mingcheng) values (?, ?)"));
    for (int i = 1; i <= kGoods; ++i)
        goods.run({i, QStringLiteral("商品%1").arg(i)});
    core::Statement row(tx.database(),
                        QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, "
                                       "riqi, jine, danjia, shuoming, pid) values "
                                       "(?, ?, ?, '2026-03-01', ?, ?, ?, 0)"));
    for (int m = 1; m <= members(); ++m) {
        const int first = m % kGoods + 1;
        const int second = (m + 7) % kGoods + 1;
        for (int r = 0; r < kRowsPerMember; ++r) {
            const int item = r < 6 ? first : second;
            const double price = r < 3 ? 20 : r < 6 ? 30 : 50;
            const bool bought = r % 3 == 0;
            const double count = bought ? 10 : -1;
            row.run({m, item, count, bought ? price * count : -price, price,
                     bought ? counts::purchaseKind : counts::consumptionKind});
        }
    }
    tx.commit();
    QSqlQuery(g_dm->database()).exec(QStringLiteral("analyze"));
}

int memberOf(int i)
{
    return int(qint64(i) * 7919 % members()) + 1;
}

int readAll(const grid::Statement& statement)
{
    QSqlQuery rows = g_dm->OpenTempQuery(statement.sql, statement.binds);
    int found = 0;
    while (rows.next()) {
        ++found;
        benchmark::DoNotOptimize(rows.value(0));
    }
    return found;
}

void BM_StoredGoodsByPrice(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        if (readAll(counts::storedGoodsByPrice(memberOf(i++))) == 0)
            state.SkipWithError("no stored goods");
}
BENCHMARK(BM_StoredGoodsByPrice)->Unit(benchmark::kMicrosecond);

void BM_StoredGoodsByUseBy(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        if (readAll(counts::storedGoodsByUseBy(memberOf(i++))) == 0)
            state.SkipWithError("no stored goods");
}
BENCHMARK(BM_StoredGoodsByUseBy)->Unit(benchmark::kMicrosecond);

void BM_GroupRemaining(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const int m = memberOf(i++);
        benchmark::DoNotOptimize(counts::groupRemaining(g_dm->database(), m, m % kGoods + 1, 30));
    }
}
BENCHMARK(BM_GroupRemaining)->Unit(benchmark::kMicrosecond);

void BM_ItemRemaining(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const int m = memberOf(i++);
        benchmark::DoNotOptimize(counts::remaining(g_dm->database(), m, m % kGoods + 1));
    }
}
BENCHMARK(BM_ItemRemaining)->Unit(benchmark::kMicrosecond);

void BM_ItemGroups(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const int m = memberOf(i++);
        if (counts::groups(g_dm->database(), m, {.goodsId = m % kGoods + 1}).size() != 2)
            state.SkipWithError("the item's two groups were not found");
    }
}
BENCHMARK(BM_ItemGroups)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    fill();
    bench::initialize(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_dm = nullptr;
    g_home.reset();
    return reporter.exitCode();
}
