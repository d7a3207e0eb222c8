// The sales detail on the large shop (2,000,000 sale lines, 500,000 count
// rows, 20,000 package gifts): one month opened into the list's grid (rows,
// calculated amounts and margins, footers, the look), against the same
// statement stepped on SQLite directly with every column read. Goals: the
// month below 1 s and within 1.5 times the bare statement. (Indexes on
// xs.buyriqi and xsc.pid do not help: a month is a twelfth of the lines, and
// looking each up costs as much as reading the lines through once.)

#include "BenchHome.h"
#include "RatioReporter.h"
#include "Smoke.h"
#include "StaffData.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "records/SalesDetailQuery.h"

#include <QApplication>
#include <QSqlDriver>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace
{

std::unique_ptr<BenchHome> g_home;
Tdm* g_dm = nullptr;

const QDate kMonthFrom{2026, 3, 1};
const QDate kMonthTo{2026, 3, 31};
const int kGifts = bench::sized(20000, 200);

void fillGifts(QSqlDatabase db)
{
    core::Transaction tx(db);
    QSqlQuery gift(db);
    gift.prepare(QStringLiteral("insert into TaoC_ZPJL (hybianhao, riqi, SPID, ShuL, shuoming) "
                                "values (?, ?, ?, 1, '套餐赠送')"));
    for (int i = 1; i <= kGifts; ++i) {
        gift.addBindValue(i % bench::kMembers + 1);
        gift.addBindValue(bench::dayOf2026(i).left(10));
        gift.addBindValue(i % bench::kGoods + 1);
        bench::exec(gift);
    }
    tx.commit();
}

// What the form does on "查找": every row into the grid, sized as on screen.
void BM_SalesDetailMonth(benchmark::State& state)
{
    const grid::Statement detail = records::salesDetail(kMonthFrom, kMonthTo);
    grid::ListGrid list;
    list.setColumns(records::salesDetailColumns());
    list.resize(1280, 800);
    for (auto _ : state) {
        list.open(g_dm->database(), detail.sql, detail.binds);
        DM_pas::SetupGrid(&list, QStringLiteral("xs_xiangqing_frm"));
        benchmark::DoNotOptimize(list.footerValue(QStringLiteral("spml")));
    }
    state.counters["rows"] = list.model()->rowCount();
}

sqlite3* handle()
{
    const QVariant value = g_dm->database().driver()->handle();
    return *static_cast<sqlite3* const*>(value.constData());
}

// The same statement prepared once, its values bound, every column of every row read.
void BM_BareSalesDetailMonth(benchmark::State& state)
{
    const grid::Statement detail = records::salesDetail(kMonthFrom, kMonthTo);
    const QByteArray sql = detail.sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle(), sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        qFatal("bare query: %s", sqlite3_errmsg(handle()));
    std::vector<QByteArray> texts;
    for (const QVariant& value : detail.binds)
        texts.push_back(value.toString().toUtf8());
    int found = 0;
    for (auto _ : state) {
        for (int p = 0; p < int(texts.size()); ++p)
            sqlite3_bind_text(statement, p + 1, texts[size_t(p)].constData(), -1, SQLITE_STATIC);
        found = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++found;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    state.counters["rows"] = found;
}

#define DETAIL_BENCH(name)                                                                         \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3))->UseRealTime()
DETAIL_BENCH(BM_SalesDetailMonth);
DETAIL_BENCH(BM_BareSalesDetailMonth);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(argc, argv);
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    bench::fillShop(g_dm->database());
    bench::fillStaffWork(g_dm->database());
    fillGifts(g_dm->database());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("(goals: ratio below 1.5, a month below 1000 ms)\n");
    const double list = reporter.timeOf("BM_SalesDetailMonth");
    const double bare = reporter.timeOf("BM_BareSalesDetailMonth");
    if (list > 0 && bare > 0)
        std::printf("sales detail, month: %8.0f ms, bare %8.0f ms, ratio %.2f\n", list, bare,
                    list / bare);
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
