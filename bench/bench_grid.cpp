// Opening the largest list a shop will have (100,000 rows of 12 columns:
// load, footer sums, the look and the first paint offscreen) and exporting
// it to a workbook. Goals: open below 1 s, export below 3 s. The memory the
// loaded rows take is reported per row.

#include "RatioReporter.h"
#include "Smoke.h"
#include "core/SqlError.h"
#include "core/Transaction.h"
#include "grid/Export.h"
#include "grid/ListExport.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/HomeFolder.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace
{

// This count sizes the fill and is also the divisor of bytes_per_row, so a smoke run's smaller
// table still gives a figure per row.
const int kRows = bench::sized(100000, 1000);
const QString kSql = QStringLiteral("select * from xs order by id");

// Points at a local of main, so it is valid only while main runs; the export takes its file path
// from it.
QTemporaryDir* g_home = nullptr;

void fillSales(QSqlDatabase db)
{
    QSqlQuery ddl(db);
    if (!ddl.exec("create table xs (id integer primary key, czhymc text, hycardno text,"
                  " buyriqi text, KeHZDH text, area text, dianhua text, dizhi text,"
                  " cpbianhao text, jine money, jifen real, bkriqi text)"))
        throw core::SqlError(ddl.lastError().text());
    // One transaction holds all the inserts; without it SQLite would commit after each row, and
    // the fill would take far longer than the measurements.
    core::Transaction tx(db);
    QSqlQuery row(db);
    row.prepare("insert into xs values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The values repeat by remainder. Row 5001 is member 1 again, with card 100001 and the time
    // 2026-10-18 10:21:00. Days stop at 28, so each date exists in its month.
    for (int i = 1; i <= kRows; ++i) {
        // Values are bound by position, so their order must follow the twelve columns of the
        // table; after exec() the next addBindValue() starts at the first placeholder again.
        row.addBindValue(i);
        row.addBindValue(QStringLiteral("会员%1号王").arg(i % 5000));
        row.addBindValue(QStringLiteral("%1").arg(100000 + i % 5000));
        row.addBindValue(QStringLiteral("2026-%1-%2 10:%3:00")
                             .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                             .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0')));
        row.addBindValue(QStringLiteral("KH%1").arg(i, 8, 10, QLatin1Char('0')));
        row.addBindValue(QStringLiteral("老客户"));
        row.addBindValue(QStringLiteral("1380000%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        row.addBindValue(QStringLiteral("某市某区某路%1号").arg(i % 300));
        row.addBindValue(QStringLiteral("洗剪吹"));
        row.addBindValue((i % 1000) * 1.25 + 0.01);
        row.addBindValue(i % 97);
        row.addBindValue(QStringLiteral("2020-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        if (!row.exec())
            throw core::SqlError(row.lastError().text());
    }
    tx.commit();
}

// Looks the connection up by name at each call instead of keeping a handle in a global, because
// removeDatabase() at the end of main needs the handles gone.
QSqlDatabase database()
{
    return QSqlDatabase::database(QStringLiteral("bench"));
}

QList<grid::Column> salesColumns()
{
    using namespace grid;
    // The order here is the grid's, not the table's: id comes first in the select but last here.
    // Code that addresses a column by index, as BM_LoadRows does, counts in this list from 0.
    return {text("czhymc", "会员姓名").footerLabel("合计"),
            text("hycardno", "会员卡号").count(),
            date("buyriqi", "购买日期"),
            text("KeHZDH", "客户账单"),
            text("area", "描述"),
            text("dianhua", "电话"),
            text("dizhi", "地址"),
            text("cpbianhao", "消费描述"),
            money("jine", "金额").sum(),
            number("jifen", "积分").sum(),
            date("bkriqi", "办卡日期"),
            integer("id", "编号")};
}

std::unique_ptr<grid::ListGrid> openSales()
{
    auto list = std::make_unique<grid::ListGrid>();
    list->setColumns(salesColumns());
    // A fixed size keeps the painted area, and so the cost of the first paint, the same from run
    // to run.
    list->resize(1280, 800);
    list->open(database(), kSql);
    DM_pas::SetupGrid(list.get(), QStringLiteral("xs_ck_frm"));
    return list;
}

// The rows alone, without the widget: what the model costs per list.
void BM_LoadRows(benchmark::State& state)
{
    for (auto _ : state) {
        grid::ListModel model;
        model.setColumns(salesColumns());
        model.load(database(), kSql);
        // Column 8 is jine, which carries a sum; reading its footer brings the total into the
        // measured time.
        benchmark::DoNotOptimize(model.footerValue(8));
        // close() runs with the clock stopped. The model's destructor runs only at the end of the
        // loop body, when the clock is going again.
        state.PauseTiming();
        model.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadRows)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3))->UseRealTime();

void BM_OpenList(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        // uordblks counts the bytes in allocated heap blocks. The second reading must come while
        // the list is alive; the widget and its paint are in the difference too, spread over
        // kRows.
        const size_t before = mallinfo2().uordblks;
        auto list = openSales();
        benchmark::DoNotOptimize(list->footerText(QStringLiteral("jine")));
        list->show();
        benchmark::DoNotOptimize(list->grab()); // the first paint
        bytes = mallinfo2().uordblks - before;
        state.PauseTiming();
        // The list is destroyed untimed, and before the next pass takes its own starting figure.
        // The counter shows the last pass, as bytes is overwritten each time.
        list.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["bytes_per_row"] = double(bytes) / kRows;
}
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3))->UseRealTime();

void BM_ExportWorkbook(benchmark::State& state)
{
    // The list is opened and turned into a table once, outside the loop, so only the writing of
    // the workbook is timed.
    auto list = openSales();
    const grid::ExportTable table = grid::exportTableOf(*list);
    const QString path = g_home->filePath(QStringLiteral("sales.xlsx"));
    for (auto _ : state) {
        QString error;
        if (!grid::writeWorkbook(table, path, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            // Leaving the loop early is allowed only after SkipWithError().
            break;
        }
    }
    state.counters["rows"] = kRows;
    state.counters["file_kb"] = double(QFileInfo(path).size()) / 1024;
}
BENCHMARK(BM_ExportWorkbook)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::runs(3))
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor chooses the platform plugin; with offscreen
    // no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    g_home = &home;
    // SQLite creates a missing database file but not its folder.
    QDir(home.path()).mkpath(QStringLiteral("data"));
    kit::setHomeFolder(home.path());
    {
        // The handle lives only in this block, so it is gone before removeDatabase(), which
        // otherwise warns that the connection is still in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(home.filePath(QStringLiteral("data/bench.db")));
        if (!db.open())
            return 1;
        fillSales(db);
    }
    bench::initialize(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return reporter.exitCode();
}
