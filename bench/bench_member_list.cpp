// The member list on the large shop (200,000 members, 500,000 count rows):
// opening the list "会员信息" (load, footer, first paint offscreen) and its
// "查找条件" search for a part of a name, each against the bare list
// statement stepped on SQLite directly; and one member's count groups for a
// card refund against the bare grouping statement (and the scan of every
// count row the index on chongsp.hybianhao replaced). Goals: open below 2 s,
// search below 200 ms, count groups below 5 ms.

#include "BenchHome.h"
#include "CountData.h"
#include "RatioReporter.h"
#include "ShopData.h"
#include "Smoke.h"
#include "cards/CardRefund.h"
#include "core/Tdm.h"
#include "grid/ListGrid.h"
#include "kit/Money.h"
#include "members/MemberList.h"
#include "members/forms/Thy_frm.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace
{

std::unique_ptr<BenchHome> g_home;
Tdm* g_dm = nullptr;

sqlite3* handle()
{
    const QVariant value = g_dm->database().driver()->handle();
    return *static_cast<sqlite3* const*>(value.constData());
}

// The fixture must have gone through the upgrade the program runs, or the
// count groups would be measured without the index it creates.
void requireIndex(const QString& name)
{
    QSqlQuery found(g_dm->database());
    found.prepare(QStringLiteral("select 1 from sqlite_master where type = 'index' and name = ?"));
    found.addBindValue(name);
    if (!found.exec() || !found.next())
        qFatal("the upgrade left out the index %s", qPrintable(name));
}

void prepareHome()
{
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    requireIndex(QStringLiteral("chongsp_hybianhao"));
    bench::fillShop(g_dm->database());
    bench::fillCounts(g_dm->database());
    // The planner's statistics, as a shop's database has them after a while.
    QSqlQuery(g_dm->database()).exec(QStringLiteral("analyze"));
}

// A part of a name held by a dozen to a hundred members ("员1234" is in
// 会员1234, 会员12340 … and 会员123400 …), and by no card number or phone;
// four digits on the large shop, two in a smoke run.
QString namePart(int i)
{
    const int from = bench::kMembers / 200;
    return QStringLiteral("员%1").arg(from + qint64(i) * 7919 % (9 * from));
}

int memberOf(int i)
{
    return int(qint64(i) * 7919 % bench::kMembers) + 1;
}

// The bare statement prepared once, every column of every row read, with
// `bind` binding each run's parameters; an empty answer skips the benchmark.
template <typename Bind> void stepBare(benchmark::State& state, const QString& sql, Bind bind)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle(), text.constData(), -1, &statement, nullptr) != SQLITE_OK)
        qFatal("bare statement: %s", sqlite3_errmsg(handle()));
    int i = 0;
    for (auto _ : state) {
        bind(statement, i++);
        int found = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++found;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        }
        sqlite3_reset(statement);
        if (found == 0)
            state.SkipWithError("nothing found");
    }
    sqlite3_finalize(statement);
}

void noBinds(sqlite3_stmt*, int) {}

// The list as the operator opens it: the real form built, shown and painted.
std::unique_ptr<Thy_frm> openList()
{
    auto form = std::make_unique<Thy_frm>();
    form->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(form->list()->footerText(QStringLiteral("ye")));
    benchmark::DoNotOptimize(form->grab()); // the first paint
    return form;
}

void BM_OpenList(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<Thy_frm> form = openList();
        if (form->list()->model()->rowCount() != bench::kMembers)
            state.SkipWithError("the list does not show every member");
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3))->UseRealTime();

void BM_BareOpen(benchmark::State& state)
{
    const grid::Statement query =
        members::memberListQuery(members::StateFilter::All, QDate::currentDate());
    stepBare(state, query.sql, noBinds);
}
BENCHMARK(BM_BareOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// "查找条件" on the open list: the text typed, "查找", the list painted again.
void BM_SearchList(benchmark::State& state)
{
    std::unique_ptr<Thy_frm> form = openList();
    int i = 0;
    for (auto _ : state) {
        form->searchBox()->setText(namePart(i++));
        form->btnFindClick();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form->list()->grab());
        const int shown = form->list()->model()->rowCount();
        if (shown == 0 || shown == bench::kMembers)
            state.SkipWithError("the search found nobody");
    }
}
BENCHMARK(BM_SearchList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list statement narrowed in SQL to the rows holding the text in one of
// the list's text columns.
void BM_BareSearch(benchmark::State& state)
{
    const grid::Statement list =
        members::memberListQuery(members::StateFilter::All, QDate::currentDate());
    QString sql = list.sql;
    sql.replace(QStringLiteral(" order by id"),
                QStringLiteral(" and (cardno like ?1 or mingcheng like ?1 or cardkind like ?1 or "
                               "dianhua like ?1 or dizhi like ?1 or area like ?1) order by id"));
    QByteArray pattern;
    stepBare(state, sql, [&](sqlite3_stmt* statement, int i) {
        pattern = (QLatin1Char('%') + namePart(i) + QLatin1Char('%')).toUtf8();
        sqlite3_bind_text(statement, 1, pattern.constData(), -1, SQLITE_STATIC);
    });
}
BENCHMARK(BM_BareSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CountGroups(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const QList<cards::CountGroup> groups = cards::countGroups(g_dm->database(), memberOf(i++));
        if (groups.isEmpty())
            state.SkipWithError("no count groups");
        benchmark::DoNotOptimize(groups.size());
    }
}
BENCHMARK(BM_CountGroups)->Unit(benchmark::kMicrosecond);

// The refund's grouping statement; `from` names where the rows are read.
QString groupingSql(const QString& from)
{
    return QStringLiteral("select g.spbianhao, sp.mingcheng, g.danjia, g.remaining from "
                          "(select spbianhao, coalesce(danjia, 0) as danjia, "
                          "%2 as remaining from %1 where hybianhao = ?1 and "
                          "coalesce(shuoming, '') <> ?2 group by spbianhao, coalesce(danjia, 0)) g "
                          "left join sp on sp.id = g.spbianhao where g.remaining > 0 "
                          "order by g.spbianhao, g.danjia")
        .arg(from, money::sumSql(QStringLiteral("shuliang")));
}

void bindMember(sqlite3_stmt* statement, int i)
{
    static const QByteArray refund = cards::refundKind.toUtf8();
    sqlite3_bind_int(statement, 1, memberOf(i));
    sqlite3_bind_text(statement, 2, refund.constData(), -1, SQLITE_STATIC);
}

void BM_BareCountGroups(benchmark::State& state)
{
    stepBare(state, groupingSql(QStringLiteral("chongsp")), bindMember);
}
BENCHMARK(BM_BareCountGroups)->Unit(benchmark::kMicrosecond);

// The same grouping reading every count row of the shop, as without the index.
void BM_ScanCountGroups(benchmark::State& state)
{
    stepBare(state, groupingSql(QStringLiteral("chongsp not indexed")), bindMember);
}
BENCHMARK(BM_ScanCountGroups)->Unit(benchmark::kMicrosecond)->Iterations(bench::runs(20));

void printPlan(const QString& sql)
{
    QSqlQuery plan(g_dm->database());
    plan.prepare(QStringLiteral("explain query plan ") + sql);
    plan.addBindValue(1);
    plan.addBindValue(cards::refundKind);
    if (!plan.exec())
        return;
    std::printf("count groups plan:\n");
    while (plan.next())
        std::printf("  %s\n", qPrintable(plan.value(3).toString()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::initialize(argc, argv);
    prepareHome();
    printPlan(groupingSql(QStringLiteral("chongsp")));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each time is in its benchmark's unit: milliseconds for the list,
    // microseconds for the count groups. With --benchmark_repetitions only
    // the aggregates carry a time.
    auto ms = [&](const std::string& name) { return reporter.timeOf(name); };
    auto us = ms;
    auto ratio = [&](const std::string& page, const std::string& bare) {
        const double b = reporter.timeOf(bare);
        return b > 0 ? reporter.timeOf(page) / b : 0;
    };
    std::printf("open the list:  %.1f ms, bare %.1f ms, %.1fx (goal: below 2000 ms)\n",
                ms("BM_OpenList"), ms("BM_BareOpen"), ratio("BM_OpenList", "BM_BareOpen"));
    std::printf("search a name:  %.1f ms, bare %.1f ms, %.1fx (goal: below 200 ms)\n",
                ms("BM_SearchList"), ms("BM_BareSearch"), ratio("BM_SearchList", "BM_BareSearch"));
    std::printf(
        "count groups:   %.1f us, bare %.1f us, %.1fx, scan %.1f us (goal: below 5000 us)\n",
        us("BM_CountGroups"), us("BM_BareCountGroups"),
        ratio("BM_CountGroups", "BM_BareCountGroups"), us("BM_ScanCountGroups"));
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
