// The record lists on a large shop (200,000 members, 600,000 sales with a
// payment row each, 300,000 recharges, 500,000 count rows): a month of bills
// searched by a name part and a month of recharges opened into their forms'
// lists, and one member's refund detail, each beside its bare statements
// stepped on SQLite directly. Goal: a month below 500 ms, a refund detail
// below 10 ms.

#include "BareSql.h"
#include "BenchHome.h"
#include "CountData.h"
#include "RatioReporter.h"
#include "ShopData.h"
#include "Smoke.h"
#include "grid/ListGrid.h"
#include "records/BillRecords.h"
#include "records/MemberRecords.h"
#include "records/RechargeRecords.h"
#include "records/forms/Tchongmoneyck_frm.h"
#include "records/forms/Tjz_ck_frm.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

// Times the bill and recharge forms and one member's refund detail, each next to plain SQL for the
// same request. main opens a home, fill grows its database before anything is timed, and the
// registered functions then run in the order of their BENCHMARK lines. openMonth drives a form
// through its date and search fields, while bare steps the statement that a records function
// builds. Sizes and iteration counts are worked out before main starts, so bench::sized and
// bench::runs cannot depend on what bench::initialize reads from the arguments.
const int kSales = bench::sized(600000, 6000);
const int kRecharges = bench::sized(300000, 3000);
const QDate kFrom(2026, 6, 1);
const QDate kTo(2026, 6, 30);
const QString kNamePart = QStringLiteral("会员12");
const int kRefundMember = 10; // holds a refund row among his counts

std::unique_ptr<BenchHome> g_home;

void fill(QSqlDatabase db)
{
    bench::fillShop(db);
    bench::fillCounts(db);
    core::Transaction tx(db);
    QSqlQuery sale(db);
    sale.prepare(QStringLiteral("insert into xs (hybianhao, buyriqi, jine) values (?, ?, 88)"));
    // Starts after the bench::kSales sales of the shop and goes up to this file's own, larger
    // kSales. With 200,000 members, i = 400001 gives member 2 and the date 2026-06-22. Days stop
    // at 28, so the date exists in every month, February included, and each month gets a twelfth
    // of the rows.
    for (int i = bench::kSales + 1; i <= kSales; ++i) {
        sale.addBindValue(i % bench::kMembers + 1);
        sale.addBindValue(QStringLiteral("2026-%1-%2 15:00:00")
                              .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        bench::exec(sale);
    }
    // Without a where clause this reaches the shop's own sales too. It must run before the insert
    // below, which copies hycardno from xs into the payment rows.
    core::runQuery(db, QStringLiteral("update xs set jifen = 8, hycardno = "
                                      "cast(100000 + hybianhao as text)"));
    core::runQuery(db, QStringLiteral("insert into xsjiezhang (xsid, hybianhao, hycardno, jzlx, "
                                      "xfjine, gkzhifu, chuzhika) select id, hybianhao, hycardno, "
                                      "'会员卡结账', jine, jine, jine from xs"));
    QSqlQuery recharge(db);
    recharge.prepare(QStringLiteral(
        "insert into hychongmoney (hybianhao, hycardno, cardkindno, riqi, sfmoney, czmoney, "
        "DaiJQ, shuoming, JingBR) values (?, ?, 1, ?, 500, 500, 50, '充500送50', 1)"));
    // 300,000 recharges spread over twelve months put 25,000 into June. The card number follows
    // the same 100000 + member rule as the sales above.
    for (int i = 1; i <= kRecharges; ++i) {
        const int member = i % bench::kMembers + 1;
        recharge.addBindValue(member);
        recharge.addBindValue(QString::number(100000 + member));
        recharge.addBindValue(QStringLiteral("2026-%1-%2")
                                  .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        bench::exec(recharge);
    }
    tx.commit();
    // Runs after the commit, so the planner's statistics describe the filled tables.
    core::runQuery(db, QStringLiteral("analyze"));
}

// The bare statement stepped to its end with its values bound as text or integers.
int stepBound(sqlite3_stmt* statement, const QVariantList& binds)
{
    // SQLite numbers parameters from 1, hence i + 1 below. Integers stay integers because SQLite
    // does not treat the text '10' and the number 10 as equal where no column affinity converts
    // them. Every other type goes in as UTF-8 text, and a null QVariant becomes an empty text, not
    // an SQL null. Binding needs a statement that is not in the middle of a run, so stepAll has to
    // leave it reset.
    QList<QByteArray> texts;
    for (int i = 0; i < binds.size(); ++i) {
        if (binds[i].typeId() == QMetaType::Int) {
            sqlite3_bind_int(statement, i + 1, binds[i].toInt());
            continue;
        }
        texts << binds[i].toString().toUtf8();
        sqlite3_bind_text(statement, i + 1, texts.last().constData(), -1, SQLITE_TRANSIENT);
    }
    return bench::stepAll(statement);
}

void bare(benchmark::State& state, const grid::Statement& q)
{
    // Preparing stays outside the timed loop, binding and stepping are inside it. The UTF-8 copy
    // of the SQL lives only until this call returns.
    sqlite3_stmt* statement =
        bench::prepareBare(bench::sqliteHandle(dm().database()), q.sql.toUtf8().constData());
    int rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = stepBound(statement, q.binds));
    state.counters["rows"] = rows;
    sqlite3_finalize(statement);
}

template <typename Form> void openMonth(benchmark::State& state, const QString& text)
{
    // Building the form and setting its fields are not timed, only search() and the row count are.
    // Any Form with these accessors fits the template.
    Form form;
    form.fromDate()->setDate(kFrom);
    form.toDate()->setDate(kTo);
    form.searchBox()->setText(text);
    for (auto _ : state) {
        if (!form.search())
            state.SkipWithError("search failed");
        benchmark::DoNotOptimize(form.grid()->model()->rowCount());
    }
    state.counters["rows"] = form.grid()->model()->rowCount();
}

void BM_BillsMonth(benchmark::State& state)
{
    openMonth<Tjz_ck_frm>(state, kNamePart);
}

void BM_BareBillsMonth(benchmark::State& state)
{
    // Takes the same dates and name part as BM_BillsMonth; the two must change together or their
    // times no longer compare.
    bare(state, records::billRecordsQuery(kFrom, kTo, {}, kNamePart));
}

void BM_RechargesMonth(benchmark::State& state)
{
    openMonth<Tchongmoneyck_frm>(state, {});
}

void BM_BareRechargesMonth(benchmark::State& state)
{
    bare(state, records::rechargeRecordsQuery(kFrom, kTo, {}));
}

void BM_RefundDetail(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(records::refundDetail(dm().database(), kRefundMember).size());
}

// The two aggregates of the detail over one member's count rows.
void BM_BareRefundDetail(benchmark::State& state)
{
    sqlite3* db = bench::sqliteHandle(dm().database());
    // Amounts are scaled by 10000 and summed as integers, so no floating-point error builds up:
    // 0.1 and 0.2 become 1000 + 2000 = 3000. A null danjia falls into the same group as a price of
    // 0.
    sqlite3_stmt* const refunds = bench::prepareBare(
        db, "select spbianhao, coalesce(danjia, 0), sum(cast(round(jine * 10000) as integer)) "
            "from chongsp where hybianhao = ?1 and shuoming = '会员退卡' "
            "group by spbianhao, coalesce(danjia, 0)");
    // The coalesce on shuoming keeps rows where it is null, which a plain <> would drop.
    // Quantities of 3 and -1 leave 30000 - 10000 = 20000, and groups at zero or below fall out.
    // The left join keeps a group whose goods row is gone, with a null name.
    sqlite3_stmt* const groups = bench::prepareBare(
        db, "select g.spbianhao, sp.mingcheng, g.danjia, g.remaining from (select spbianhao, "
            "coalesce(danjia, 0) as danjia, sum(cast(round(shuliang * 10000) as integer)) as "
            "remaining from chongsp where hybianhao = ?1 and coalesce(shuoming, '') <> '会员退卡' "
            "group by spbianhao, coalesce(danjia, 0)) g left join sp on sp.id = g.spbianhao "
            "where g.remaining > 0 order by g.spbianhao, g.danjia");
    for (auto _ : state) {
        for (sqlite3_stmt* statement : {refunds, groups}) {
            sqlite3_bind_int(statement, 1, kRefundMember);
            benchmark::DoNotOptimize(bench::stepAll(statement));
        }
    }
    sqlite3_finalize(refunds);
    sqlite3_finalize(groups);
}

// main looks the times up by function name, so a renamed benchmark needs its new name there too.
BENCHMARK(BM_BillsMonth)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(5))->UseRealTime();
BENCHMARK(BM_BareBillsMonth)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::runs(5))
    ->UseRealTime();
BENCHMARK(BM_RechargesMonth)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::runs(5))
    ->UseRealTime();
BENCHMARK(BM_BareRechargesMonth)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::runs(5))
    ->UseRealTime();
BENCHMARK(BM_RefundDetail)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::runs(50))
    ->UseRealTime();
BENCHMARK(BM_BareRefundDetail)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::runs(50))
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, which is when Qt picks its platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(argc, argv);
    g_home = openBenchHome();
    fill(g_home->dm->database());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ms = [&](const std::string& name) { return reporter.timeOf(name); };
    std::printf("a month of bills by a name part: %.1f ms, bare %.1f ms (goal: below 500 ms)\n",
                ms("BM_BillsMonth"), ms("BM_BareBillsMonth"));
    std::printf("a month of recharges:            %.1f ms, bare %.1f ms (goal: below 500 ms)\n",
                ms("BM_RechargesMonth"), ms("BM_BareRechargesMonth"));
    std::printf("one member's refund detail:      %.2f ms, bare %.2f ms (goal: below 10 ms)\n",
                ms("BM_RefundDetail"), ms("BM_BareRefundDetail"));
    // Closes the home while the application object still exists; left to the static destructor, it
    // would go after app.
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
