// The staff queries on the large shop (2,000,000 sale lines, 500,000 count
// rows): the commissions of every kind, the member consumptions with their
// staff, and the staff sales, each for a month and a year, loaded into the
// list's model, against the same statement stepped on SQLite directly with
// every column read. Goals: the list within 1.5 times the bare statement, a
// month below 1 s. (Indexes on the dates and on xsc.pid do not help: a month
// is a twelfth of the rows, and looking each up costs more than reading the
// tables through once.)

#include "BenchHome.h"
#include "RatioReporter.h"
#include "Smoke.h"
#include "StaffData.h"
#include "grid/ListModel.h"
#include "staff/CommissionQuery.h"
#include "staff/StaffSalesQuery.h"

#include <QCoreApplication>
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
const QDate kYearFrom{2026, 1, 1};
const QDate kYearTo{2026, 12, 31};

struct Query {
    grid::Statement statement;
    QList<grid::Column> columns;
};

Query totals(const QDate& from, const QDate& to)
{
    return {staff::commissionTotals({from, to, 0}), staff::commissionTotalsColumns()};
}
Query memberLines(const QDate& from, const QDate& to)
{
    return {staff::memberCommissions({from, to, 0}, staff::StaffRole::Any, {}),
            staff::memberCommissionColumns()};
}
Query sales(const QDate& from, const QDate& to)
{
    return {staff::staffSales(from, to, 0), staff::staffSalesColumns()};
}

// What the form does: every row into the list's model (typed columns, footers).
void page(benchmark::State& state, const Query& query)
{
    grid::ListModel model;
    model.setColumns(query.columns);
    for (auto _ : state) {
        model.load(g_dm->database(), query.statement.sql, query.statement.binds);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}

sqlite3* handle()
{
    const QVariant value = g_dm->database().driver()->handle();
    return *static_cast<sqlite3* const*>(value.constData());
}

// The same statement prepared once, its values bound, every column of every row read.
void bare(benchmark::State& state, const Query& query)
{
    const QByteArray sql = query.statement.sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle(), sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        qFatal("bare query: %s", sqlite3_errmsg(handle()));
    std::vector<QByteArray> texts;
    for (const QVariant& value : query.statement.binds)
        texts.push_back(value.toString().toUtf8());
    int found = 0;
    for (auto _ : state) {
        for (int p = 0; p < int(texts.size()); ++p) {
            const QVariant& value = query.statement.binds[p];
            if (value.typeId() == QMetaType::Int)
                sqlite3_bind_int(statement, p + 1, value.toInt());
            else
                sqlite3_bind_text(statement, p + 1, texts[size_t(p)].constData(), -1,
                                  SQLITE_STATIC);
        }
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

void BM_TotalsMonth(benchmark::State& s)
{
    page(s, totals(kMonthFrom, kMonthTo));
}
void BM_BareTotalsMonth(benchmark::State& s)
{
    bare(s, totals(kMonthFrom, kMonthTo));
}
void BM_TotalsYear(benchmark::State& s)
{
    page(s, totals(kYearFrom, kYearTo));
}
void BM_BareTotalsYear(benchmark::State& s)
{
    bare(s, totals(kYearFrom, kYearTo));
}
void BM_MemberLinesMonth(benchmark::State& s)
{
    page(s, memberLines(kMonthFrom, kMonthTo));
}
void BM_BareMemberLinesMonth(benchmark::State& s)
{
    bare(s, memberLines(kMonthFrom, kMonthTo));
}
void BM_MemberLinesYear(benchmark::State& s)
{
    page(s, memberLines(kYearFrom, kYearTo));
}
void BM_BareMemberLinesYear(benchmark::State& s)
{
    bare(s, memberLines(kYearFrom, kYearTo));
}
void BM_SalesMonth(benchmark::State& s)
{
    page(s, sales(kMonthFrom, kMonthTo));
}
void BM_BareSalesMonth(benchmark::State& s)
{
    bare(s, sales(kMonthFrom, kMonthTo));
}
void BM_SalesYear(benchmark::State& s)
{
    page(s, sales(kYearFrom, kYearTo));
}
void BM_BareSalesYear(benchmark::State& s)
{
    bare(s, sales(kYearFrom, kYearTo));
}

#define STAFF_BENCH(name, count)                                                                   \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(count))->UseRealTime()
STAFF_BENCH(BM_TotalsMonth, 3);
STAFF_BENCH(BM_BareTotalsMonth, 3);
STAFF_BENCH(BM_TotalsYear, 1);
STAFF_BENCH(BM_BareTotalsYear, 1);
STAFF_BENCH(BM_MemberLinesMonth, 3);
STAFF_BENCH(BM_BareMemberLinesMonth, 3);
STAFF_BENCH(BM_MemberLinesYear, 1);
STAFF_BENCH(BM_BareMemberLinesYear, 1);
STAFF_BENCH(BM_SalesMonth, 3);
STAFF_BENCH(BM_BareSalesMonth, 3);
STAFF_BENCH(BM_SalesYear, 1);
STAFF_BENCH(BM_BareSalesYear, 1);

void printSummary(const RatioReporter& reporter)
{
    auto line = [&](const char* label, const std::string& name) {
        const double list = reporter.timeOf("BM_" + name);
        const double bareTime = reporter.timeOf("BM_Bare" + name);
        if (list > 0 && bareTime > 0)
            std::printf("%-22s %8.0f ms, bare %8.0f ms, ratio %.2f\n", label, list, bareTime,
                        list / bareTime);
    };
    std::printf("(goals: ratio below 1.5, a month below 1000 ms)\n");
    line("commissions, month:", "TotalsMonth");
    line("commissions, year:", "TotalsYear");
    line("member lines, month:", "MemberLinesMonth");
    line("member lines, year:", "MemberLinesYear");
    line("staff sales, month:", "SalesMonth");
    line("staff sales, year:", "SalesYear");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    bench::fillShop(g_dm->database());
    bench::fillStaffWork(g_dm->database());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
