// "会员消费查看" on the large shop grown to 500,000 sales with 2,000,000
// lines: one month opened into the form's list, and a sale deleted with
// everything it puts back, each beside its bare statements stepped on
// SQLite directly. Goal: each below 1 s and within 1.5 times its bare
// statements.

#include "BareSql.h"
#include "BenchHome.h"
#include "RatioReporter.h"
#include "ShopData.h"
#include "Smoke.h"
#include "core/Operator.h"
#include "grid/ListGrid.h"
#include "records/SaleDeletion.h"
#include "records/SaleRecords.h"
#include "records/forms/Txs_ck_frm.h"
#include "sales/WriteContext.h"

#include <QApplication>
#include <QDateEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

// Measures opening a month of sales in the form and deleting single sales, each against
// hand-written SQLite calls. fillSales prepares the data once, and both deletion benchmarks then
// use it up, drawing ids from the shared g_nextDeletion. The month benchmarks are registered
// first, so in the default order both read the data before any sale is gone. main prints the times
// with their ratios and closes the home last.
const int kSales = bench::sized(500000, 5000);
const QDate kFrom(2026, 6, 1);
const QDate kTo(2026, 6, 30);

std::unique_ptr<BenchHome> g_home;
// Never goes back, so no sale is deleted twice: with ten runs each, BM_DeleteSale takes sales 1 to
// 10 and BM_BareDeleteSale 11 to 20.
int g_nextDeletion = 1;

// The shop's 400,000 sales and their lines, 100,000 sales more spread over
// the year the same way, and a payment row of stored value for each sale.
void fillSales(QSqlDatabase db)
{
    bench::fillShop(db);
    core::Transaction tx(db);
    QSqlQuery sale(db);
    sale.prepare(QStringLiteral("insert into xs (hybianhao, hycardno, buyriqi, jine, jifen, "
                                "other1) values (?, ?, ?, 88, 8, '')"));
    // i = 400001 gives member 2, card 100002 and the date 2026-06-22 when there are 200,000
    // members. Days end at 28 so that every month has them.
    for (int i = bench::kSales + 1; i <= kSales; ++i) {
        const int member = i % bench::kMembers + 1;
        sale.addBindValue(member);
        sale.addBindValue(QString::number(100000 + member));
        sale.addBindValue(QStringLiteral("2026-%1-%2 15:00:00")
                              .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        bench::exec(sale);
    }
    // The rows inserted above already carry 8 points and a card number, so the null check limits
    // this to the shop's own sales.
    core::runQuery(db, QStringLiteral("update xs set jifen = 8, hycardno = "
                                      "cast(100000 + hybianhao as text) where jifen is null"));
    // Needs every sale in place first, as it adds one payment row for each row of xs. chuzhika
    // takes the full jine, which gives a deletion stored value to put back.
    core::runQuery(db, QStringLiteral("insert into xsjiezhang (xsid, hybianhao, jzlx, xfjine, "
                                      "gkzhifu, chuzhika) select id, hybianhao, '会员卡结账', "
                                      "jine, jine, jine from xs"));
    tx.commit();
}

sqlite3* handle()
{
    return bench::sqliteHandle(dm().database());
}

sqlite3_stmt* prepare(const char* sql)
{
    // The caller owns the statement and must finalize it before main closes the home, since an
    // unfinalized statement keeps an SQLite connection from closing.
    return bench::prepareBare(handle(), sql);
}

using bench::stepAll;

void BM_OpenMonth(benchmark::State& state)
{
    // Built once outside the loop, so only the search and the row count are timed, not the
    // creation of the form.
    Txs_ck_frm form;
    form.fromDate()->setDate(kFrom);
    form.toDate()->setDate(kTo);
    for (auto _ : state) {
        if (!form.search())
            state.SkipWithError("search failed");
        benchmark::DoNotOptimize(form.grid()->model()->rowCount());
    }
    state.counters["rows"] = form.grid()->model()->rowCount();
}

void BM_BareOpenMonth(benchmark::State& state)
{
    const grid::Statement q = records::saleRecordsQuery(kFrom, kTo);
    sqlite3_stmt* statement = prepare(q.sql.toUtf8().constData());
    // The query is taken to have exactly two parameters, the start and then the end of the period.
    // A further one would stay unbound, which SQLite reads as null. Both buffers are bound without
    // a copy and so must outlive the loop.
    const QByteArray from = q.binds.at(0).toString().toUtf8();
    const QByteArray to = q.binds.at(1).toString().toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(statement, 1, from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, to.constData(), -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(stepAll(statement));
    }
    sqlite3_finalize(statement);
}

void BM_DeleteSale(benchmark::State& state)
{
    // Built once, so its cost is not part of a deletion's time.
    const sales::WriteContext context = sales::writeContext(dm());
    for (auto _ : state) {
        const auto deleted = records::deleteSale(context, g_nextDeletion++);
        if (!deleted)
            state.SkipWithError(qPrintable(deleted.message()));
    }
}

// The same reads and writes by hand: the sale, its payment sums, its lines,
// the member, the stock line by line, the three deletions, in one IMMEDIATE
// transaction.
void BM_BareDeleteSale(benchmark::State& state)
{
    sqlite3_stmt* const sale =
        prepare("select coalesce(hybianhao, 0), coalesce(jifen, 0) from xs where id = ?1");
    sqlite3_stmt* const payments =
        prepare("select count(*), coalesce(sum(cast(round(chuzhika * 10000) as integer)), 0), "
                "coalesce(sum(cast(round(daijinequan * 10000) as integer)), 0) from xsjiezhang "
                "where xsid = ?1");
    sqlite3_stmt* const lines =
        prepare("select coalesce(spbianhao, 0), coalesce(shuliang, 0) from xsc where pid = ?1");
    // The two-argument max stops LeiJJF at zero: 5 less 8 points gives 0, while jifen would go to
    // -3. The 88 is the amount fillSales gives its sales; it does not come from the payment sums.
    sqlite3_stmt* const member = prepare("update hy set jifen = jifen - ?2, LeiJJF = max(0, LeiJJF "
                                         "- ?2), ye = ye + 88 where id = ?1");
    // Rounding to four places drops floating-point tails, so 0.1 + 0.2 is stored as 0.3. A service
    // matches no row here, which lets the loop below run this for every line without checking the
    // kind. Goods with a null splx count as stock.
    sqlite3_stmt* const stock =
        prepare("update sp set shuliang = round(coalesce(shuliang, 0) + ?2, 4) where id = ?1 and "
                "coalesce(splx, '') <> '服务项目'");
    // Payments and lines go before the sale row they refer to.
    sqlite3_stmt* const removals[] = {prepare("delete from xsjiezhang where xsid = ?1"),
                                      prepare("delete from xsc where pid = ?1"),
                                      prepare("delete from xs where id = ?1")};
    for (auto _ : state) {
        const int id = g_nextDeletion++;
        // IMMEDIATE takes the write lock at the start instead of at the first write.
        sqlite3_exec(handle(), "begin immediate", nullptr, nullptr, nullptr);
        sqlite3_bind_int(sale, 1, id);
        sqlite3_step(sale);
        // Both columns are copied out before the reset, after which the row can no longer be read.
        const int memberId = sqlite3_column_int(sale, 0);
        const double points = sqlite3_column_double(sale, 1);
        sqlite3_reset(sale);
        sqlite3_bind_int(payments, 1, id);
        stepAll(payments);
        sqlite3_bind_int(member, 1, memberId);
        sqlite3_bind_double(member, 2, points);
        stepAll(member);
        sqlite3_bind_int(lines, 1, id);
        // The line cursor stays open while the stock changes. That works because the update writes
        // sp and not the xsc rows being read. The lines must be read before the deletions below
        // remove them.
        while (sqlite3_step(lines) == SQLITE_ROW) {
            sqlite3_bind_int(stock, 1, sqlite3_column_int(lines, 0));
            sqlite3_bind_double(stock, 2, sqlite3_column_double(lines, 1));
            stepAll(stock);
        }
        // Lets the next pass bind a new id.
        sqlite3_reset(lines);
        for (sqlite3_stmt* removal : removals) {
            sqlite3_bind_int(removal, 1, id);
            stepAll(removal);
        }
        sqlite3_exec(handle(), "commit", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* statement : {sale, payments, lines, member, stock})
        sqlite3_finalize(statement);
    for (sqlite3_stmt* removal : removals)
        sqlite3_finalize(removal);
}

// Fixed iteration counts keep the long runs short and, for the deletions, bound how many sales are
// used up.
BENCHMARK(BM_OpenMonth)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(5))->UseRealTime();
BENCHMARK(BM_BareOpenMonth)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::runs(5))
    ->UseRealTime();
BENCHMARK(BM_DeleteSale)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(10))->UseRealTime();
BENCHMARK(BM_BareDeleteSale)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::runs(10))
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(argc, argv);
    g_home = openBenchHome();
    fillSales(g_home->dm->database());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ms = [&](const std::string& name) { return reporter.timeOf(name); };
    auto ratio = [&](const std::string& form, const std::string& bare) {
        // Without a bare time the ratio prints as 0.00 instead of dividing by zero; 300 ms against
        // 250 ms gives 1.20.
        return ms(bare) > 0 ? ms(form) / ms(bare) : 0;
    };
    std::printf("one month into the list: %.1f ms, bare %.1f ms, %.2fx (goal: below 1000 ms, "
                "within 1.5x)\n",
                ms("BM_OpenMonth"), ms("BM_BareOpenMonth"),
                ratio("BM_OpenMonth", "BM_BareOpenMonth"));
    std::printf("deleting a sale:         %.1f ms, bare %.1f ms, %.2fx (goal: below 1000 ms, "
                "within 1.5x)\n",
                ms("BM_DeleteSale"), ms("BM_BareDeleteSale"),
                ratio("BM_DeleteSale", "BM_BareDeleteSale"));
    // Done before app leaves scope, so the database closes while the application object still
    // exists.
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
