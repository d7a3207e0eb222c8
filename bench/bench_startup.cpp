// The start sequence on a shop's database after years of trading, against the
// cheapest possible start (open the file, read one row). The silent upgrade
// runs at every start, so on an up-to-date database it must cost next to
// nothing however large the tables are.

#include "RatioReporter.h"
#include "Smoke.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "core/schema/InitialDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

// In both sizes the counts stand as 1 to 2 to 10, so every member gets two sales and every sale
// five lines. Change one of them and the amounts below no longer add up.
const int kMembers = bench::sized(200000, 2000);
const int kSales = bench::sized(400000, 4000);
const int kSaleLines = bench::sized(2000000, 20000);

// Made by prepareHome and deleted at the end of main; the benchmarks take the home's path from it
// in between.
QTemporaryDir* g_home = nullptr;

void fillShop(QSqlDatabase db)
{
    // One transaction spans all three tables, since SQLite would otherwise commit each of the 2.6
    // million rows on its own.
    core::Transaction tx(db);
    QSqlQuery member(db);
    member.prepare(QStringLiteral(
        "insert into hy (mingcheng, cardno, cardkindno, jifen, LeiJJF, ye, sfyinchang, state) "
        "values (?, ?, 1, ?, ?, ?, 0, 0)"));
    for (int i = 1; i <= kMembers; ++i) {
        // The values bind by position, in the order mingcheng, cardno, jifen, LeiJJF, ye; the
        // other columns are fixed in the statement.
        member.addBindValue(QStringLiteral("会员%1").arg(i));
        member.addBindValue(QStringLiteral("%1").arg(100000 + i));
        member.addBindValue(i % 500 + 0.5);
        member.addBindValue(i % 500 + 1);
        member.addBindValue((i % 1000) * 1.25);
        if (!member.exec())
            throw core::SqlError(member.lastError().text());
    }
    QSqlQuery sale(db);
    sale.prepare(QStringLiteral("insert into xs (hybianhao, buyriqi, jine) values (?, ?, ?)"));
    for (int i = 1; i <= kSales; ++i) {
        // The remainder plus one stays within 1 to kMembers: of 200,000 members, sale 199,999 goes
        // to the last and sale 200,000 to the first.
        sale.addBindValue(i % kMembers + 1);
        // Days stop at 28 so that each month has them, and the zero padding keeps the text in date
        // order: sale 27 gets 2026-04-28 10:00:00.
        sale.addBindValue(QStringLiteral("2026-%1-%2 10:00:00")
                              .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        sale.addBindValue(88.0);
        if (!sale.exec())
            throw core::SqlError(sale.lastError().text());
    }
    QSqlQuery line(db);
    line.prepare(QStringLiteral("insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, jine) "
                                "values (?, ?, ?, ?, 1, ?)"));
    for (int i = 1; i <= kSaleLines; ++i) {
        // A sale's five lines of 17.6 add up to the 88.0 written as its jine.
        line.addBindValue(i % kSales + 1);
        line.addBindValue(i % 300 + 1);
        line.addBindValue(17.6);
        line.addBindValue(1.0);
        line.addBindValue(17.6);
        if (!line.exec())
            throw core::SqlError(line.lastError().text());
    }
    tx.commit();
}

// A home whose database has been through the upgrade once and then filled.
void prepareHome()
{
    g_home = new QTemporaryDir;
    QDir(g_home->path()).mkpath(QStringLiteral("data"));
    QString error;
    const QString file = g_home->filePath(QStringLiteral("data/dravolenhydb.db"));
    if (!schema::createInitialDatabase(file, {}, &error))
        qFatal("cannot create the database: %s", qPrintable(error));
    // This Tdm is gone when the function returns, so each measured start opens the database anew.
    Tdm dm(g_home->path());
    const Tdm::StartReport report = dm.create();
    if (!report.database || !report.upgrade)
        qFatal("cannot start on the database: %s",
               qPrintable(report.database.message() + report.upgrade.message()));
    fillShop(dm.database());
}

void BM_StartSequence(benchmark::State& state)
{
    for (auto _ : state) {
        // Construction, create and destruction all fall inside the timed turn.
        Tdm dm(g_home->path());
        dm.create();
        benchmark::DoNotOptimize(dm.ShopMarker);
    }
}
BENCHMARK(BM_StartSequence)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadOneRow(benchmark::State& state)
{
    const QString file = g_home->filePath(QStringLiteral("data/dravolenhydb.db"));
    for (auto _ : state) {
        {
            // The connection and its query must be gone before removeDatabase, which warns about a
            // connection still in use; hence the inner block. The name is free again for the next
            // turn.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-plain"));
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(QStringLiteral("select id from hy limit 1"), db);
            q.next();
            benchmark::DoNotOptimize(q.value(0));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-plain"));
    }
}
BENCHMARK(BM_OpenAndReadOneRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    prepareHome();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double start = reporter.timeOf("BM_StartSequence");
    const double plain = reporter.timeOf("BM_OpenAndReadOneRow");
    if (plain > 0)
        std::printf("start sequence / plain open = %.2f (goal: below 3)\n", start / plain);
    // Deleting the QTemporaryDir removes the folder with the filled database, so it waits until
    // the benchmarks have run.
    delete g_home;
    benchmark::Shutdown();
    return reporter.exitCode();
}
