// Backup and restore of the large shop against a plain copy of its file.
#include "BenchHome.h"
#include "RatioReporter.h"
#include "ShopData.h"
#include "Smoke.h"
#include "core/Backup.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

std::unique_ptr<BenchHome> g_home;
Tdm* g_dm = nullptr;

QString inHome(const char* name)
{
    return g_home->dir.filePath(QString::fromLatin1(name));
}

// What the backup is measured against: the bytes of the file, copied.
void BM_PlainCopy(benchmark::State& state)
{
    const QString target = inHome("plain.dat");
    for (auto _ : state) {
        QFile::remove(target);
        if (!QFile::copy(g_dm->databasePath(), target))
            state.SkipWithError("copy failed");
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3));

// SQLite's online copy of the open connection.
void BM_Backup(benchmark::State& state)
{
    const QString target = inHome("korvex.dat");
    for (auto _ : state)
        if (!core::backup::copyDatabase(*g_dm, target))
            state.SkipWithError("backup failed");
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3));

// The read-only check of the chosen file, the swap and the reopening with
// the silent upgrade and the commission settings, as the form runs it.
void BM_Restore(benchmark::State& state)
{
    const QString source = inHome("korvex.dat");
    for (auto _ : state)
        if (!core::backup::restoreDatabase(*g_dm, source))
            state.SkipWithError("restore failed");
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3));

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    bench::fillShop(g_dm->database());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double copy = reporter.timeOf("BM_PlainCopy");
    if (copy > 0) {
        std::printf("backup / plain copy = %.2f (goal: below 3)\n",
                    reporter.timeOf("BM_Backup") / copy);
        std::printf("restore with its check / plain copy = %.2f (goal: below 5)\n",
                    reporter.timeOf("BM_Restore") / copy);
    }
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
