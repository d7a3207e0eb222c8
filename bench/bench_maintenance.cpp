// The maintenance roads on a large shop: the system log viewer's date tree
// and its "今天" on 1,000,000 log lines (goal: below 300 ms), the birthday
// search over 200,000 members (below 200 ms) and the clearing of the
// business data of the large shop (below 5 s), each beside the bare
// statements stepped on SQLite directly. HYPOS_BENCH_SMOKE=1 runs each once
// on a small database.

#include "BareSql.h"
#include "BenchHome.h"
#include "RatioReporter.h"
#include "ShopData.h"
#include "Smoke.h"
#include "core/DataClearing.h"
#include "core/Operator.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "grid/rules/RowSet.h"
#include "kit/Formats.h"
#include "reminders/Reminders.h"
#include "systemlog/LogQuery.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

int logLines()
{
    return bench::sized(1000000, 2000);
}
int members()
{
    return bench::sized(bench::kMembers, 500);
}

// The log lines are dated backwards from this day. The bare statements repeat it as text
// ('2024-03-10', '03-10' to '03-17'), so those literals must change along with it.
const QDate kToday(2024, 3, 10);

std::unique_ptr<BenchHome> g_home;
Tdm* g_dm = nullptr;

void fillLog(QSqlDatabase db)
{
    // One transaction for the whole fill; a commit per line would make a million of them.
    core::Transaction tx(db);
    core::Statement line(db,
                         QStringLiteral("insert into record (zybh, zymc, content, leixing, "
                                        "riqi, bz1, bz2) values (1, ?, ?, '基本操作', ?, '', '')"));
    // About three years of lines, some hundreds a day.
    const int days = 3 * 365;
    for (int i = 0; i < logLines(); ++i) {
        const QDate day = kToday.addDays(-(i % days));
        line.run({QStringLiteral("op%1").arg(i % 5), QStringLiteral("新增了商品信息：%1").arg(i),
                  formats::date(day) +
                      QStringLiteral(" %1:00:00").arg(i % 24, 2, 10, QLatin1Char('0'))});
    }
    tx.commit();
}

void fillBirthdays(QSqlDatabase db)
{
    core::Transaction tx(db);
    core::Statement member(db, QStringLiteral("insert into hy (cardno, mingcheng, buyfirst) "
                                              "values (?, ?, ?)"));
    // Every tenth member has no birthday. The others spread over 40 years and all days of the
    // year: member 1 gets 1961-01-02, one day after the first of January 1961.
    for (int i = 1; i <= members(); ++i)
        member.run(
            {QString::number(500000 + i), QStringLiteral("会员%1").arg(i),
             i % 10 == 0 ? QString() : formats::date(QDate(1960 + i % 40, 1, 1).addDays(i % 366))});
    tx.commit();
}

// The home must be open before the fills, which write through g_dm. The operator set at the end
// stays current for all benchmarks, until main clears it.
void prepareHome()
{
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    fillLog(g_dm->database());
    fillBirthdays(g_dm->database());
    Tlog admin;
    admin.id = 1;
    admin.name = QStringLiteral("admin");
    admin.qx = QStringLiteral("a");
    setCurrentOperator(admin);
}

void BM_LogTree(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(systemlog::logDays(g_dm->database()).size());
}

void BM_LogTreeBare(benchmark::State& state)
{
    // Prepared once outside the loop, so the bare time holds the stepping but not the parsing of
    // the SQL. The first ten characters of riqi are the day.
    sqlite3_stmt* s = bench::prepareBare(bench::sqliteHandle(g_dm->database()),
                                         "select substr(riqi, 1, 10) as d, count(*) from record "
                                         "group by d order by d");
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::stepAll(s));
    sqlite3_finalize(s);
}

// "今天": the day's lines loaded into the grid's rows.
void BM_LogToday(benchmark::State& state)
{
    // The same row set is loaded again in each pass, while the query is built anew inside the loop
    // and so is part of the measured time.
    grid::RowSet rows;
    for (auto _ : state) {
        const systemlog::LineQuery q = systemlog::lineQuery(
            systemlog::presetRange(systemlog::Preset::Today, kToday), systemlog::everyOperator);
        rows.load(g_dm->database(), q.sql, q.binds);
        benchmark::DoNotOptimize(rows.rowCount());
    }
}

void BM_LogTodayBare(benchmark::State& state)
{
    // The range is half open and compared as text: "2024-03-10 00:00:00" sorts after "2024-03-10"
    // and before "2024-03-11", so the whole day is found without cutting riqi apart.
    sqlite3_stmt* s = bench::prepareBare(
        bench::sqliteHandle(g_dm->database()),
        "select id, zymc, leixing, content, riqi from record where riqi >= ?1 and riqi < ?2 "
        "order by riqi, id");
    for (auto _ : state) {
        // SQLITE_STATIC fits here because string literals live as long as the program; SQLite
        // keeps the pointer and copies nothing.
        sqlite3_bind_text(s, 1, "2024-03-10", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, "2024-03-11", -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(bench::stepAll(s));
    }
    sqlite3_finalize(s);
}

void BM_Birthdays(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(reminders::birthdayMembers(g_dm->database(), kToday, 7).size());
}

void BM_BirthdaysBare(benchmark::State& state)
{
    // Characters 6 to 10 are month and day, so 1961-03-12 is compared as 03-12. Both ends count,
    // which makes eight days. A plain between is enough because this window does not cross the new
    // year; members without a birthday never match.
    sqlite3_stmt* s = bench::prepareBare(
        bench::sqliteHandle(g_dm->database()),
        "select id, buyfirst from hy where substr(buyfirst, 6, 5) between '03-10' and '03-17'");
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::stepAll(s));
    sqlite3_finalize(s);
}

void fillForClearing()
{
    // One row in xs is enough for the small run, and the members stay as they are.
    if (bench::smoke()) {
        core::runQuery(g_dm->database(), QStringLiteral("insert into xs default values"));
        return;
    }
    // The business clearing keeps the members, card kinds and goods.
    for (const char* table : {"hy", "hycard", "sp"})
        core::runQuery(g_dm->database(), QStringLiteral("delete from ") + QLatin1String(table));
    // The tables emptied above are those that outlive a clearing, so their old rows would still be
    // there when the shop is filled again. This also removes the members made by fillBirthdays().
    bench::fillShop(g_dm->database());
}

// The shop is filled again (untimed) before each run.
void BM_ClearBusinessData(benchmark::State& state)
{
    for (auto _ : state) {
        // The clock is stopped during the fill, which would otherwise be counted as part of the
        // clearing.
        state.PauseTiming();
        fillForClearing();
        state.ResumeTiming();
        if (!clearing::clearData(*g_dm, clearing::Scope::BusinessData))
            state.SkipWithError("clearing failed");
    }
}

void BM_ClearBusinessDataBare(benchmark::State& state)
{
    sqlite3* db = bench::sqliteHandle(g_dm->database());
    for (auto _ : state) {
        state.PauseTiming();
        fillForClearing();
        state.ResumeTiming();
        QString script = QStringLiteral("begin immediate;");
        // The tables come from the same list the program's own clearing has, so both empty the
        // same ones. In log the rows with qx 'a' stay; "is not" also deletes rows where qx is
        // null, which "<>" would leave behind.
        for (const QString& table : clearing::kind(clearing::Scope::BusinessData).tables)
            script += table == QLatin1String("log")
                          ? QStringLiteral("delete from log where qx is not 'a';")
                          : QStringLiteral("delete from \"%1\";").arg(table);
        // The log line is written after the deletes, so none of them can take it away again, and
        // before the commit, so it is stored together with them.
        script += QStringLiteral("insert into record (zybh, zymc, content, leixing, riqi) values "
                                 "(1, 'admin', '清除消费数据', '基本操作', '2024-03-10');commit;");
        if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    // The clearings run once each (the shop is filled again before each).
    const std::pair<const char*, void (*)(benchmark::State&)> all[]{
        {"BM_LogTree", BM_LogTree},
        {"BM_LogTreeBare", BM_LogTreeBare},
        {"BM_LogToday", BM_LogToday},
        {"BM_LogTodayBare", BM_LogTodayBare},
        {"BM_Birthdays", BM_Birthdays},
        {"BM_BirthdaysBare", BM_BirthdaysBare},
        {"BM_ClearBusinessData", BM_ClearBusinessData},
        {"BM_ClearBusinessDataBare", BM_ClearBusinessDataBare},
    };
    // Benchmarks run in the order they are registered. The clearings must stay last, because they
    // remove the data that the log and birthday benchmarks read.
    for (const auto& [name, function] : all) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, function);
        b->Unit(benchmark::kMillisecond);
        // rfind() with position 0 tests for a prefix: both BM_Clear names match and get a single
        // iteration, the rest leave the count to the library. Without the limit the shop would be
        // filled again for each further iteration.
        if (std::string(name).rfind("BM_Clear", 0) == 0)
            b->Iterations(1);
    }
    prepareHome();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These lookups go by the registered names and print milliseconds, the unit set for all
    // benchmarks above.
    std::printf("log tree: %.1f ms (goal: below 300 ms); today: %.1f ms\n",
                reporter.timeOf("BM_LogTree"), reporter.timeOf("BM_LogToday"));
    std::printf("birthdays: %.1f ms (goal: below 200 ms)\n", reporter.timeOf("BM_Birthdays"));
    std::printf("clearing the business data: %.0f ms (goal: below 5000 ms)\n",
                reporter.timeOf("BM_ClearBusinessData"));
    // The operator is cleared and the home released while the QCoreApplication still exists; left
    // to itself, the global home would go only after main.
    clearCurrentOperator();
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
