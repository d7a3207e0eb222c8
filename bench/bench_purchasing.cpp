// "进货查看" listing a year of 500,000 stock document lines (125,000
// documents of four lines), beside its statement stepped on SQLite directly
// (goal: within 1.5 times); and the consumption hub opened on the large shop
// (400,000 sales), beside its forms' first queries run alone (goal: below
// 1 s). With HYPOS_BENCH_SMOKE=1 the data is small and each runs once.

#include "BareSql.h"
#include "BenchHome.h"
#include "RatioReporter.h"
#include "ShopData.h"
#include "Smoke.h"
#include "core/Operator.h"
#include "core/Transaction.h"
#include "grid/ListGrid.h"
#include "hubs/HubTable.h"
#include "hubs/forms/ReportHub.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "purchasing/DocumentList.h"
#include "purchasing/forms/Tjh_ck_frm.h"
#include "records/SaleRecords.h"
#include "records/forms/SaleRecordForms.h"
#include "records/forms/Txs_ck_frm.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

// Measures two screens against the queries beneath them: the stock document list beside its own
// statement, and the consumption hub beside its sales form run alone. main fixes the clock, opens
// the database, fills documents and sales, sets the operator and registers the forms before any
// benchmark runs. The benchmarks share that database and only read from it through searches, so
// their order does not change the row counts. The times end up in the reporter, from which main
// prints the comparison.
int lineCount()
{
    return bench::sized(500000, 4000);
}

const QDate kFrom(2026, 1, 1);
// A busy day of the large shop: the look-ups open on today's sales.
kit::FixedClock g_today{QDateTime(QDate(2026, 6, 14), QTime(10, 0))};
// 364 days after kFrom, the largest offset fillDocuments adds, so the range covers every line.
const QDate kTo(2026, 12, 31);

std::unique_ptr<BenchHome> g_home;

// Writes the lines in one transaction, since a commit for each would dominate the fill.
void fillDocuments(QSqlDatabase db)
{
    core::Transaction tx(db);
    QSqlQuery line(db);
    line.prepare(QStringLiteral(
        "insert into jh (bianhao, spmingcheng, guige, danwei, spbianhao, danjia, shuliang, jine, "
        "zyid, zyxm, jth, riqi) values (?, '商品', '', '个', ?, 2.5, ?, ?, 1, '阿明', ?, ?)"));
    for (int i = 0; i < lineCount(); ++i) {
        const int document = i / 4;
        const bool isReturn = document % 5 == 0;
        const QDate day = kFrom.addDays(document % 365);
        // The document's index keeps numbers unique where days repeat: document 366 falls on 2
        // January and becomes JH260102000366.
        line.addBindValue(QStringLiteral("JH%1%2")
                              .arg(day.toString(QStringLiteral("yyMMdd")))
                              .arg(document, 6, 10, QLatin1Char('0')));
        line.addBindValue(i % 300 + 1);
        // Returns carry negative quantity and amount, in step with the price: -2 at 2.5 is -5.
        line.addBindValue(isReturn ? -2.0 : 2.0);
        line.addBindValue(isReturn ? -5.0 : 5.0);
        line.addBindValue(isReturn ? QStringLiteral("退货") : QStringLiteral("进货"));
        line.addBindValue(day.toString(Qt::ISODate));
        bench::exec(line);
    }
    tx.commit();
}

// The large shop, or in smoke mode a few sales of today.
void fillSales(QSqlDatabase db)
{
    if (!bench::smoke()) {
        bench::fillShop(db);
        return;
    }
    // Dated by the fixed clock rather than the machine's, so that a search of today's sales finds
    // a row.
    core::runQuery(db,
                   QStringLiteral("insert into xs (hybianhao, hycardno, buyriqi, jine) "
                                  "values (1, '100001', ?, 88)"),
                   {formats::dateTime(g_today.now())});
}

void BM_DocumentList(benchmark::State& state)
{
    // Built and set up outside the loop, so the time is that of search() alone.
    Tjh_ck_frm form(dm());
    form.fromDate()->setDate(kFrom);
    form.toDate()->setDate(kTo);
    form.kind()->setCurrentText(QStringLiteral("全部"));
    for (auto _ : state) {
        form.search();
        benchmark::DoNotOptimize(form.documents()->model()->rowCount());
    }
    state.counters["rows"] = form.documents()->model()->rowCount();
}

void BM_BareDocumentList(benchmark::State& state)
{
    // The same dates and kind as on the form, so both sides list the same documents.
    const grid::Statement q = purchasing::documentList(kFrom, kTo, QStringLiteral("全部"));
    sqlite3_stmt* statement =
        bench::prepareBare(bench::sqliteHandle(dm().database()), q.sql.toUtf8().constData());
    // These must outlive the loop: SQLITE_STATIC makes SQLite keep the pointer and copy nothing.
    const QByteArray from = q.binds.at(0).toString().toUtf8();
    const QByteArray to = q.binds.at(1).toString().toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(statement, 1, from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, to.constData(), -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(bench::stepAll(statement));
    }
    // Finalized before main closes the database, as SQLite does not close a connection that still
    // has open statements.
    sqlite3_finalize(statement);
}

// Builds, prepares and destroys the hub in every iteration, so nothing loaded by one opening
// serves the next.
void BM_OpenConsumptionHub(benchmark::State& state)
{
    const hubs::HubDefinition* hub = hubs::hubDefinition(QStringLiteral("TFrmXiaoFeiTJ"));
    int rows = 0;
    for (auto _ : state) {
        hubs::forms::ReportHub form(*hub);
        form.prepare();
        // The cast gives null if form 1 is no look-up form; the "rows" counter then stays 0.
        if (auto* sales = qobject_cast<grid::LookupForm*>(form.formOf(1)))
            rows = sales->grid()->model()->rowCount();
    }
    state.counters["rows"] = rows;
}

// The hub's one built form with a query, alone.
void BM_HubFormsAlone(benchmark::State& state)
{
    // The form is built inside the loop as in the hub's benchmark, so construction counts on both
    // sides.
    for (auto _ : state) {
        Txs_ck_frm sales;
        sales.setEmbedded(true);
        benchmark::DoNotOptimize(sales.firstSearch());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(argc, argv);
    // Set before any form exists, so that forms asking the clock for today get 14 June 2026.
    kit::setClock(&g_today);
    g_home = openBenchHome();
    fillDocuments(g_home->dm->database());
    fillSales(g_home->dm->database());
    Tlog admin;
    admin.id = 1;
    admin.name = QStringLiteral("admin");
    admin.qx = QStringLiteral("a");
    setCurrentOperator(admin);
    records::forms::registerSaleRecordForms();

    // Registered here rather than at file scope; this has to come before RunSpecifiedBenchmarks.
    // Real time counts waiting as well as processor time.
    BENCHMARK(BM_DocumentList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(bench::runs(5))
        ->UseRealTime();
    BENCHMARK(BM_BareDocumentList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(bench::runs(5))
        ->UseRealTime();
    BENCHMARK(BM_OpenConsumptionHub)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(bench::runs(5))
        ->UseRealTime();
    BENCHMARK(BM_HubFormsAlone)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(bench::runs(5))
        ->UseRealTime();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ms = [&](const std::string& name) { return reporter.timeOf(name); };
    const double bare = ms("BM_BareDocumentList");
    // The ratio prints as 0 when the bare run has no time, for instance when a filter left it out.
    std::printf("a year of documents: %.1f ms, bare %.1f ms, %.2fx (goal: within 1.5x)\n",
                ms("BM_DocumentList"), bare, bare > 0 ? ms("BM_DocumentList") / bare : 0);
    std::printf("consumption hub:     %.1f ms, its forms alone %.1f ms (goal: below 1000 ms)\n",
                ms("BM_OpenConsumptionHub"), ms("BM_HubFormsAlone"));
    // Closes the database while the application object is still alive.
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
