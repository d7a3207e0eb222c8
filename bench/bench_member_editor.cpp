// A batch of 1,000 new cards with an opening balance on a shop with 200,000
// members: the editor's save (one transaction per card, the number's
// uniqueness and the card kind read inside it) against the same statements
// stepped on SQLite directly. Goal: the save below 1.5 times the bare steps.

#include "BenchHome.h"
#include "RatioReporter.h"
#include "Smoke.h"
#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "members/MemberEditorChecks.h"
#include "members/MemberEditorSave.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace
{

// Times the adding of card batches twice on one database, through members::addMembers and through
// prepared SQLite statements, then prints the time per card and the ratio. prepareHome fills the
// database and sets the globals both benchmarks read, so it runs before them. Both take their card
// numbers from g_nextCard and move it on by kBatch. The added rows stay in the tables, so the bare
// run starts on a slightly larger shop than the editor's run did.
const int kMembers = bench::sized(200000, 2000);
const int kBatch = bench::sized(1000, 10);

// Owns the Tdm that g_dm borrows; g_dm is valid until main resets this.
std::unique_ptr<BenchHome> g_home;
Tdm* g_dm = nullptr;
Tlog g_op;
// Starts far above the fixture's numbers, which end at 100000 + 200000 = 300000 on the large shop,
// so a new card never meets a member's number.
qint64 g_nextCard = 10000000;

void prepareHome()
{
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    QSqlDatabase db = g_dm->database();
    // One transaction around the whole fill; without it SQLite would commit after every insert.
    core::Transaction tx(db);
    // Kind 1 must exist under this name: the members below, nextBatch and the bare look-up of the
    // kind all refer to it.
    core::runQuery(db, QStringLiteral("insert into hycard (id, kaleixing, jifen, JFXX, JFSX) "
                                      "values (1, '普通卡', 100, 0, -1)"));
    QSqlQuery member(db);
    member.prepare(QStringLiteral("insert into hy (mingcheng, pinyin, cardno, cardkind, "
                                  "cardkindno, ye, bkriqi) values (?, ?, ?, '普通卡', 1, 100, "
                                  "'2024-03-01')"));
    for (int i = 1; i <= kMembers; ++i) {
        // Values are bound by position, so these three calls keep the order of the question marks:
        // name, pinyin, card number.
        member.addBindValue(QStringLiteral("会员%1").arg(i));
        member.addBindValue(QStringLiteral("hy%1").arg(i));
        member.addBindValue(QString::number(100000 + i));
        if (!member.exec())
            throw core::SqlError(member.lastError().text());
    }
    tx.commit();
    // The same id and name stand as literals in the bare log insert.
    g_op.id = 1;
    g_op.name = QStringLiteral("admin");
}

// The next range of kBatch unused card numbers.
members::CheckedEntry nextBatch()
{
    members::MemberEntry e;
    e.batch = true;
    e.startNo = QString::number(g_nextCard);
    // The range includes its end: from 10000000 a batch of 1,000 runs to 10000999, and the next
    // starts at 10001000.
    e.endNo = QString::number(g_nextCard + kBatch - 1);
    g_nextCard += kBatch;
    e.name = QStringLiteral("王小明");
    e.cardKindNo = 1;
    e.cardKind = QStringLiteral("普通卡");
    e.issued = e.birthday = QDateTime(QDate(2026, 12, 18), QTime(10, 30));
    e.balance = QStringLiteral("100");
    e.vouchers = QStringLiteral("0");
    return members::checkEntry(e, members::EditorMode::Adding).value();
}

void BM_EditorBatch(benchmark::State& state)
{
    for (auto _ : state) {
        // Building and checking the entry stays out of the measured time.
        state.PauseTiming();
        const members::CheckedEntry batch = nextBatch();
        state.ResumeTiming();
        const members::EditorContext ctx{*g_dm, g_op, batch.entry.issued, 5};
        const core::Result<members::AddReport> added = members::addMembers(ctx, batch, {});
        // The result is tested before it is dereferenced; the count then catches a batch added in
        // part.
        if (!added || added->addedCards.size() != kBatch)
            state.SkipWithError("batch not added");
    }
}

sqlite3* handle()
{
    // The variant holds a sqlite3*, so its data is the address of that pointer and is dereferenced
    // once. The connection stays Qt's and must not be closed here.
    const QVariant value = g_dm->database().driver()->handle();
    return *static_cast<sqlite3* const*>(value.constData());
}

// Holds one prepared statement for its scope. The binders return the object so that calls chain
// into step(); parameters count from 1.
struct Bare {
    sqlite3_stmt* statement = nullptr;
    explicit Bare(const char* sql)
    {
        if (sqlite3_prepare_v2(handle(), sql, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("bare: %s", sqlite3_errmsg(handle()));
    }
    ~Bare() { sqlite3_finalize(statement); }
    Bare& text(int i, const QByteArray& value)
    {
        // SQLite must copy the bytes: "wxm" becomes a temporary QByteArray that is gone before the
        // next line steps the insert.
        sqlite3_bind_text(statement, i, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Bare& number(int i, double value)
    {
        sqlite3_bind_double(statement, i, value);
        return *this;
    }
    // True when a row is ready, false when the statement is done, as after an insert; any other
    // code ends the program.
    bool step()
    {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            qFatal("bare step: %s", sqlite3_errmsg(handle()));
        return rc == SQLITE_ROW;
    }
    void reset()
    {
        // A stepped statement must be reset before it takes new values. Reset keeps the old ones,
        // so they are cleared to null separately.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void exec(const char* sql)
{
    if (sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("bare exec: %s", sqlite3_errmsg(handle()));
}

void BM_BareBatch(benchmark::State& state)
{
    // The statements are prepared ahead of the loop, so the time covers binding, stepping and the
    // transactions.
    Bare taken("select 1 from hy where cardno = ? limit 1");
    Bare kind("select kaleixing from hycard where id = ?");
    Bare member("insert into hy (cardno, mingcheng, pinyin, cardkind, cardkindno, jifen, bkriqi, "
                "buyfirst, mm, dianhua, dizhi, area, ye, DaiJQ, zyid, zyxm, zytc, yxriqi, "
                "personsex, state, sfyinchang, temppid) values (?, ?, ?, ?, 1, 0, ?, ?, '', '', "
                "'', '', ?, 0, 0, '', 5, null, '', 0, 0, 0)");
    Bare log("insert into record (zybh, zymc, content, leixing, riqi, bz1, bz2) "
             "values (1, 'admin', ?, '基本操作', '2026-12-18', '', '')");
    Bare opening("insert into hychongmoney (hybianhao, hycardno, cardkindno, riqi, sfmoney, "
                 "czmoney, shuoming, bz, fkfangshi, DaiJQ) values (?, ?, 1, '2026-12-18', ?, ?, "
                 "'会员期初金额', '会员期初金额', '会员期初金额', 0)");
    const QByteArray name = QStringLiteral("王小明").toUtf8();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            const QByteArray card = QByteArray::number(g_nextCard + i);
            // Takes the write lock before the number is looked up, so no other connection can
            // insert it between the check and the insert.
            exec("begin immediate");
            if (taken.text(1, card).step())
                qFatal("card in use");
            taken.reset();
            kind.number(1, 1).step();
            // Copied before kind.reset(), which invalidates the column's pointer.
            const QByteArray kindName(
                reinterpret_cast<const char*>(sqlite3_column_text(kind.statement, 0)));
            kind.reset();
            member.text(1, card).text(2, name).text(3, "wxm").text(4, kindName);
            // Literals take no parameter number, so 5, 6 and 7 are bkriqi, buyfirst and ye.
            member.text(5, "2026-12-18 10:30:00").text(6, "2026-12-18").number(7, 100).step();
            member.reset();
            // Read before the log insert, which would replace it with its own row id.
            const sqlite3_int64 id = sqlite3_last_insert_rowid(handle());
            log.text(1, QStringLiteral("新增了会员卡：王小明").toUtf8()).step();
            log.reset();
            opening.number(1, double(id)).text(2, card).number(3, 100).number(4, 100).step();
            opening.reset();
            exec("commit");
        }
        // Without this the next run would stop at "card in use".
        g_nextCard += kBatch;
    }
}

BENCHMARK(BM_EditorBatch)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3));
BENCHMARK(BM_BareBatch)->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3));

} // namespace

int main(int argc, char** argv)
{
    // The save is a rule: it needs no widgets, and links none.
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    prepareHome();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double editor = reporter.timeOf("BM_EditorBatch");
    const double bare = reporter.timeOf("BM_BareBatch");
    // A batch of 1,000 in 1500 ms prints as 1.5 ms per card; the ratio prints as 0 when the bare
    // run has no time.
    std::printf("per card: editor %.3f ms, bare %.3f ms, ratio %.2f (goal: below 1.5)\n",
                editor / kBatch, bare / kBatch, bare > 0 ? editor / bare : 0.0);
    // Released while the application object still exists; left to the global's destructor, it
    // would go after main has returned.
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
