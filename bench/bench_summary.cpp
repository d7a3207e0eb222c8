// The business summary and the per-member statement on a shop of 200,000
// members with 600,000 sales, 300,000 recharges and 500,000 count rows over
// one year: the summary of a month and of the year, the statement of a day
// and of a month, each beside the same sums as bare SQL stepped on SQLite
// directly. Goal: the year's summary and the month's statement below 1 s.
// HYPOS_BENCH_SMOKE=1 runs a small shop once.

#include "BareSql.h"
#include "BenchHome.h"
#include "RatioReporter.h"
#include "Smoke.h"
#include "core/SqlError.h"
#include "core/Transaction.h"
#include "grid/ListGrid.h"
#include "summary/BusinessSummary.h"
#include "summary/MemberStatement.h"
#include "summary/forms/Tfrm_hyxf.h"

#include <QApplication>
#include <QDateEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

// Row counts per table; members is also the divisor that shares the other rows out among the
// members.
struct Size {
    int members, sales, recharges, counts;
};

Size size()
{
    // Both sizes keep the same proportions: three sales, one and a half recharges and two and a
    // half count rows per member.
    return {bench::sized(200000, 2000), bench::sized(600000, 6000), bench::sized(300000, 3000),
            bench::sized(500000, 5000)};
}

// Both ends of a period belong to it; bareSummaryOf turns the last day into an exclusive bound
// itself.
const QDate kYearFrom(2026, 1, 1);
const QDate kYearTo(2026, 12, 31);
const QDate kMonthFrom(2026, 6, 1);
const QDate kMonthTo(2026, 6, 30);

std::unique_ptr<BenchHome> g_home;

void run(QSqlDatabase db, const QString& sql, int rows)
{
    // The recursive n yields 1 to rows, and the sql passed in selects from it, one row per i. The
    // row count is filled in before the two texts are joined, so the caller must have filled the
    // placeholders of its own sql. Even with rows at 0, n still holds the row 1.
    core::runQuery(db,
                   QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                  "where i < %1) ")
                           .arg(rows) +
                       sql);
}

// Every table's rows spread over the year's days in the order a shop writes
// them (dates rise with the ids); a sale's payment mixes cash with change,
// stored value and vouchers; recharges cycle through the payment texts;
// counts are bought and used in turn.
void fillShop(QSqlDatabase db, const Size& s)
{
    // Integer division maps row i to a day offset from 0 to 364. With 600,000 rows, row 1 gets
    // offset 0, 2026-01-01, and row 600,000 gets 599,999 * 365 / 600,000 = 364, 2026-12-31.
    const auto day = [](int rows) {
        return QStringLiteral("date('2026-01-01', '+' || ((i - 1) * 365 / %1) || ' days')")
            .arg(rows);
    };
    core::Transaction tx(db);
    run(db,
        QStringLiteral("insert into hy (id, mingcheng, cardno, bkriqi) select i, '会员' || i, "
                       "cast(100000 + i as text), '2025-01-01' from n"),
        s.members);
    run(db,
        QStringLiteral("insert into xs (id, hybianhao, buyriqi, jine) select i, i % %1 + 1, "
                       "%2 || ' 15:00:00', 88.8 from n")
            .arg(s.members)
            .arg(day(s.sales)),
        s.sales);
    // Reads the sales just inserted, so it must come after them, and writes one payment per sale.
    // The parts add up to the sale: 50 cash less 1.2 change, plus 30 stored value and 10 vouchers,
    // is 88.8.
    core::runQuery(db, QStringLiteral("insert into xsjiezhang (xsid, hybianhao, xfjine, xianjine, "
                                      "zhaoling, chuzhika, daijinequan, xinyongka) select id, "
                                      "hybianhao, 88.8, 50, 1.2, 30, 10, 0 from xs"));
    // Rows 1, 2 and 3 get the bank card, the opening balance and the cash text, then the cycle
    // starts again.
    run(db,
        QStringLiteral("insert into hychongmoney (hybianhao, riqi, sfmoney, czmoney, DaiJQ, "
                       "shuoming, fkfangshi) select i % %1 + 1, %2 || ' 10:00:00', 100, 110, 5, "
                       "'会员充值', case i % 3 when 0 then '现金付款' when 1 then '银行卡结账' "
                       "else '会员期初金额' end from n")
            .arg(s.members)
            .arg(day(s.recharges)),
        s.recharges);
    // Even rows add 10 at 20 each for 200; odd rows take 1 off and carry its price, 20, as a
    // positive amount. A sum of purchases therefore has to filter on shuliang, as the bare one
    // does.
    run(db,
        QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, riqi, jine, danjia, "
                       "shuoming) select i % %1 + 1, 1, case i % 2 when 0 then 10 else -1 end, "
                       "%2 || ' 11:00:00', case i % 2 when 0 then 200 else 20 end, 20, "
                       "case i % 2 when 0 then '会员充次' else '会员消费预存商品' end from n")
            .arg(s.members)
            .arg(day(s.counts)),
        s.counts);
    tx.commit();
    // Gives SQLite's planner statistics about the filled tables, so it has to follow the inserts.
    core::runQuery(db, QStringLiteral("analyze"));
}

sqlite3* handle()
{
    // The bare statements run on the very connection the measured code uses, so both sides work
    // with the same page cache and settings.
    return bench::sqliteHandle(g_home->dm->database());
}

void summaryOf(benchmark::State& state, QDate from, QDate to)
{
    for (auto _ : state) {
        // Fresh figures for each turn, so no turn adds to the sums of the one before.
        summary::SummaryFigures figures;
        summary::computeSummary(g_home->dm->database(), from, to, figures);
        benchmark::DoNotOptimize(figures.cashSales);
    }
}

// The sums written by hand, as plain REAL sums over the same rows.
void bareSummaryOf(benchmark::State& state, QDate from, QDate to)
{
    // Each statement takes the first day as ?1 and the day after the last as ?2, which lets one
    // loop bind them all. A statement added here has to keep to these two parameters.
    const char* const sqls[] = {
        "select sum(j.xianjine) - sum(j.zhaoling), sum(j.daijinequan), sum(j.chuzhika), "
        "sum(j.xinyongka), sum(j.zdingyi1), sum(j.zdingyi2), sum(j.zdingyi3), sum(j.YuFJinE) "
        "from xsjiezhang j join xs on j.xsid = xs.id where xs.buyriqi >= ?1 and xs.buyriqi < ?2",
        "select fkfangshi, sum(sfmoney) from hychongmoney where riqi >= ?1 and riqi < ?2 and "
        "coalesce(shuoming, '') not in ('会员退卡', '套餐充值') and coalesce(CZID, 0) = 0 "
        "group by fkfangshi",
        "select sum(JiaG) from TaoC_CZJL where riqi >= ?1 and riqi < ?2",
        "select sum(jine) from chongsp where riqi >= ?1 and riqi < ?2 and shuliang >= 0 and "
        "coalesce(CZID, 0) = 0 and coalesce(shuoming, '') <> '套餐充次'",
        "select sum(jine) from gsqtsr where rq >= ?1 and rq < ?2",
        "select sum(jine) from gsqtzc where rq >= ?1 and rq < ?2",
        "select sum(SFKaNYE), sum(SFCongCYE), sum(SFZongJE) from HuiYTK where TuiKRQ >= ?1 and "
        "TuiKRQ < ?2",
    };
    // Prepared before the timed loop, so the bare time holds only binding and stepping.
    std::vector<sqlite3_stmt*> statements;
    for (const char* sql : sqls)
        statements.push_back(bench::prepareBare(handle(), sql));
    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so start and end must outlive
    // the last step.
    const QByteArray start = from.toString(Qt::ISODate).toUtf8();
    // The stored values carry a time and compare as text. For a period up to 2026-06-30 the bound
    // is 2026-07-01, which still takes in '2026-06-30 15:00:00'; comparing with <= '2026-06-30'
    // would lose that whole day.
    const QByteArray end = to.addDays(1).toString(Qt::ISODate).toUtf8();
    for (auto _ : state) {
        for (sqlite3_stmt* statement : statements) {
            sqlite3_bind_text(statement, 1, start.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 2, end.constData(), -1, SQLITE_STATIC);
            benchmark::DoNotOptimize(bench::stepAll(statement));
        }
    }
    for (sqlite3_stmt* statement : statements)
        sqlite3_finalize(statement);
}

void statementOf(benchmark::State& state, QDate from, QDate to)
{
    // The form is built and its dates are set outside the loop, so a turn measures the search
    // alone, including the load into the grid's model.
    Tfrm_hyxf form;
    form.fromDate()->setDate(from);
    form.toDate()->setDate(to);
    for (auto _ : state) {
        if (!form.search())
            state.SkipWithError("search failed");
        benchmark::DoNotOptimize(form.grid()->model()->rowCount());
    }
    state.counters["rows"] = form.grid()->model()->rowCount();
}

void bareStatementOf(benchmark::State& state, QDate from, QDate to)
{
    const grid::Statement q = summary::memberStatement(from, to);
    sqlite3_stmt* statement = bench::prepareBare(handle(), q.sql.toUtf8().constData());
    // The period is the same in every turn, so the values are encoded once. The list has to stay
    // alive and unchanged while the statement holds pointers into it.
    QList<QByteArray> binds;
    for (const QVariant& bind : q.binds)
        binds << bind.toString().toUtf8();
    for (auto _ : state) {
        // SQLite numbers its parameters from 1, the list from 0.
        for (int i = 0; i < binds.size(); ++i)
            sqlite3_bind_text(statement, i + 1, binds[i].constData(), -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(bench::stepAll(statement));
    }
    sqlite3_finalize(statement);
}

void registerAll()
{
    const auto add = [](const char* name, auto function, QDate from, QDate to) {
        // The lambda copies the function and the dates, because it runs long after add has
        // returned.
        benchmark::RegisterBenchmark(name,
                                     [=](benchmark::State& state) { function(state, from, to); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench::runs(5))
            ->UseRealTime();
    };
    // Each name needs a partner with Bare after BM_, since main builds the partner's name from it.
    add("BM_SummaryMonth", summaryOf, kMonthFrom, kMonthTo);
    add("BM_BareSummaryMonth", bareSummaryOf, kMonthFrom, kMonthTo);
    add("BM_SummaryYear", summaryOf, kYearFrom, kYearTo);
    add("BM_BareSummaryYear", bareSummaryOf, kYearFrom, kYearTo);
    // A single day is a period whose two ends are equal.
    add("BM_StatementDay", statementOf, kMonthFrom, kMonthFrom);
    add("BM_BareStatementDay", bareStatementOf, kMonthFrom, kMonthFrom);
    add("BM_StatementMonth", statementOf, kMonthFrom, kMonthTo);
    add("BM_BareStatementMonth", bareStatementOf, kMonthFrom, kMonthTo);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set
    // before. Offscreen lets the form run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(argc, argv);
    const Size shop = size();
    g_home = openBenchHome();
    fillShop(g_home->dm->database(), shop);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto line = [&](const char* what, const std::string& name) {
        // substr(3) drops "BM_", so BM_SummaryMonth is paired with BM_BareSummaryMonth.
        std::printf("%-22s %8.1f ms, bare sums %8.1f ms\n", what, reporter.timeOf(name),
                    reporter.timeOf("BM_Bare" + name.substr(3)));
    };
    line("summary, a month:", "BM_SummaryMonth");
    line("summary, the year:", "BM_SummaryYear");
    line("statement, a day:", "BM_StatementDay");
    line("statement, a month:", "BM_StatementMonth");
    std::printf("goal: the year's summary and the month's statement below 1000 ms\n");
    // Closes the home while the application object still exists; left to the global's destructor,
    // this would happen after main had destroyed it.
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
