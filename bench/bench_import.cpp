// The imports of a shop moving over: 50,000 goods from an .xlsx and 50,000
// members from an .xls (read, mapped, converted and stored in one
// transaction, the member search index's triggers included), against the
// same rows inserted through SQLite directly in one transaction. Prints the
// reader's share. Goal: each import below 2 times the bare inserts and
// below 5 s. HYPOS_BENCH_SMOKE=1 imports 300 rows of each, once.

#include "BareSql.h"
#include "BenchHome.h"
#include "RatioReporter.h"
#include "Smoke.h"
#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Transaction.h"
#include "goods/Categories.h"
#include "goods/GoodsImport.h"
#include "members/MemberImport.h"
#include "workbook/WorkbookReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <xlsxwriter.h>

namespace
{

// Also the number of rows each import must report as added, so the packed members workbook chosen
// for the run has to hold just as many.
const int kRows = bench::sized(50000, 300);

std::unique_ptr<BenchHome> g_home;
QString g_goodsFile;
QString g_membersFile;
QString g_category;

// One field per sheet column, in the order of the titles in writeGoodsWorkbook(): column 3, the
// barcode, goes to xinghao, and column 6, the retail price, to xsjia. Moving a column there means
// moving its field here.
const QStringList goodsMapping{"mingcheng", "danwei", "guige", "xinghao", "danjia",
                               "shuliang",  "xsjia",  "hyjia", "splx"};
const QStringList memberMapping{"mingcheng", "cardno", "jifen", "bkriqi",
                                "dianhua",   "dizhi",  "area",  "ye"};

void writeGoodsWorkbook(const QString& path)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "商品");
    const char* titles[] = {"商品名称", "单位",   "规格",   "条码", "进价",
                            "库存",     "零售价", "会员价", "类型"};
    for (int c = 0; c < 9; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), titles[c], nullptr);
    // Row 0 holds the titles, so item i stands in sheet row i and no offset is needed.
    for (int i = 1; i <= kRows; ++i) {
        worksheet_write_string(sheet, i, 0, QStringLiteral("商品%1").arg(i).toUtf8().constData(),
                               nullptr);
        worksheet_write_string(sheet, i, 1, "瓶", nullptr);
        worksheet_write_string(sheet, i, 2, "500ml", nullptr);
        // The barcode is a number cell: item 1 gets 6901234500001. A double holds integers of this
        // size exactly, and BM_BareGoods writes the same digits as text.
        worksheet_write_number(sheet, i, 3, 6901234500000.0 + i, nullptr);
        worksheet_write_number(sheet, i, 4, 8 + i % 7, nullptr);
        worksheet_write_number(sheet, i, 5, i % 100, nullptr);
        worksheet_write_number(sheet, i, 6, 25.5, nullptr);
        // Every third item has the member price 0. BM_BareGoods stores the retail price 25.5 for
        // these same items, so item 3 is 0 in the sheet and 25.5 in the bare row.
        worksheet_write_number(sheet, i, 7, i % 3 == 0 ? 0 : 20, nullptr);
        worksheet_write_string(sheet, i, 8, i % 5 == 0 ? "服务项目" : "计库存商品", nullptr);
    }
    // Closing is what writes the file and frees the book, so errors in writing it show only here.
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("cannot write the goods workbook");
}

void unpackMembersWorkbook(const QString& path)
{
    // HYPOS_BENCH_DATA must be a string literal, since it is joined to the file name at compile
    // time.
    QFile packed(QStringLiteral(HYPOS_BENCH_DATA "/members_%1.xls.qz")
                     .arg(bench::smoke() ? QStringLiteral("300") : QStringLiteral("50k")));
    QFile out(path);
    // qUncompress() returns an empty array for damaged data; the write then returns 0, which is
    // why 0 counts as a failure along with -1. The file is flushed and closed when out goes out of
    // scope, before the workbook is read.
    if (!packed.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
        out.write(qUncompress(packed.readAll())) <= 0)
        qFatal("cannot unpack the members workbook");
}

// A workbook that cannot be read ends the program, so the readers and imports that call this never
// time a failed read.
workbook::Sheet readSheet(const QString& path)
{
    core::Result<workbook::Sheet> sheet = workbook::readFirstSheet(path);
    if (!sheet)
        qFatal("%s: %s", qPrintable(path), qPrintable(sheet.message()));
    return sheet.value();
}

void prepare()
{
    g_home = openBenchHome();
    g_goodsFile = g_home->dir.filePath(QStringLiteral("goods.xlsx"));
    g_membersFile = g_home->dir.filePath(QStringLiteral("members.xls"));
    writeGoodsWorkbook(g_goodsFile);
    unpackMembersWorkbook(g_membersFile);
    Tdm& dm = *g_home->dm;
    // Card kind 1 is the number handed to the member import, and the one BM_BareMembers writes as
    // cardkindno with the same name.
    core::runQuery(dm.database(), QStringLiteral("insert into hycard (id, kaleixing, jifen) "
                                                 "values (1, '普通卡', 100)"));
    Tlog op;
    op.id = 1;
    op.name = QStringLiteral("admin");
    goods::CategoryInput input;
    input.name = QStringLiteral("日用");
    // The key is kept because the goods import and the bare insert both file their goods under
    // this one category.
    g_category = goods::addCategory(dm, op, {}, input, goods::CategoryVariant::GoodsList, 0)->key;
}

// Times one whole import per iteration. Nothing here removes the rows between iterations, so each
// pass finds those of the earlier ones still in the database.
template <typename Run> void runImport(benchmark::State& state, Run run)
{
    // The result is tested before value() is read. An import that adds fewer than kRows counts as
    // failed too, since its time would look too good beside the bare inserts.
    for (auto _ : state)
        if (const core::Result<int> added = run(); !added || added.value() != kRows)
            state.SkipWithError("import failed");
}

void BM_GoodsImport(benchmark::State& state)
{
    Tdm& dm = *g_home->dm;
    // The field list is fetched once, outside the timing; reading the sheet, checking the mapping
    // and storing the rows all happen inside the lambda and are timed.
    const auto fields = workbook::importFields(dm.settings(), "sp", goods::goodsImportKeys);
    runImport(state, [&] {
        const workbook::Sheet sheet = readSheet(g_goodsFile);
        const auto mapping = workbook::checkMapping(fields, goodsMapping, {"mingcheng"}).value();
        return goods::importGoods(dm, {sheet, mapping, fields, g_category});
    });
}

void BM_MemberImport(benchmark::State& state)
{
    Tdm& dm = *g_home->dm;
    const auto fields = workbook::importFields(dm.settings(), "hy", members::memberImportKeys);
    runImport(state, [&] {
        const workbook::Sheet sheet = readSheet(g_membersFile);
        const auto mapping =
            workbook::checkMapping(fields, memberMapping, members::memberImportRequired).value();
        // The day is fixed rather than taken from the clock, and is the same one that stands as a
        // constant in the bare insert.
        return members::importMembers(dm, {sheet, mapping, fields, 1, QDate(2026, 12, 18)});
    });
}

// Reads the same file as the import but stores nothing; main sets this time against the import's
// to get the reader's share.
void BM_GoodsReader(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readSheet(g_goodsFile).rowCount());
}

void BM_MembersReader(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readSheet(g_membersFile).rowCount());
}

void bind(sqlite3_stmt* s, int i, const QByteArray& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once. Callers pass temporaries that are gone
    // before sqlite3_step() runs, so SQLITE_STATIC would leave it reading freed memory.
    sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("bare: %s", sqlite3_errmsg(db));
}

// The same goods rows, already as values, in one transaction.
void BM_BareGoods(benchmark::State& state)
{
    // This is the connection Tdm itself uses, so the bare rows go into the same database under the
    // same settings.
    sqlite3* db = bench::sqliteHandle(g_home->dm->database());
    // Fields that are equal in all rows are constants in the SQL; only the seven that vary are
    // bound, numbered from 1 in the order of the question marks.
    sqlite3_stmt* insert = bench::prepareBare(
        db, "insert into sp (spfl, leixing, mingcheng, danwei, guige, xinghao, pinyin, danjia, "
            "shuliang, xhjifen, hyjia, xsjia, splx) values (?, '日用', ?, '瓶', '500ml', ?, 'sp', "
            "?, ?, 0, ?, 25.5, ?)");
    const QByteArray category = g_category.toUtf8();
    for (auto _ : state) {
        // "immediate" takes the write lock at the start instead of at the first insert.
        exec(db, "begin immediate");
        for (int i = 1; i <= kRows; ++i) {
            bind(insert, 1, category);
            bind(insert, 2, QStringLiteral("商品%1").arg(i).toUtf8());
            bind(insert, 3, QByteArray::number(6901234500000LL + i));
            sqlite3_bind_double(insert, 4, 8 + i % 7);
            sqlite3_bind_double(insert, 5, i % 100);
            sqlite3_bind_double(insert, 6, i % 3 == 0 ? 25.5 : 20);
            bind(insert, 7,
                 (i % 5 == 0 ? QStringLiteral("服务项目") : QStringLiteral("计库存商品")).toUtf8());
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("bare goods: %s", sqlite3_errmsg(db));
            // The statement must be reset before the next round: SQLite refuses new bindings on
            // one that has been stepped and not reset.
            sqlite3_reset(insert);
        }
        exec(db, "commit");
    }
    // A statement has to be finalized before its connection closes, which happens when main
    // releases the home.
    sqlite3_finalize(insert);
}

// The same members, already as values, in one transaction: the search
// index's triggers fire here too.
void BM_BareMembers(benchmark::State& state)
{
    sqlite3* db = bench::sqliteHandle(g_home->dm->database());
    // Six values vary per row here. Name, card number, phone and address are bound as text, the
    // points and the balance as doubles.
    sqlite3_stmt* insert = bench::prepareBare(
        db, "insert into hy (mingcheng, pinyin, cardno, jifen, dianhua, dizhi, area, bkriqi, "
            "buyfirst, ye, cardkind, cardkindno, state) values (?, 'hy', ?, ?, ?, ?, '东区', "
            "'1990-01-01', '2026-12-18', ?, '普通卡', 1, 0)");
    for (auto _ : state) {
        exec(db, "begin immediate");
        for (int i = 1; i <= kRows; ++i) {
            bind(insert, 1, QStringLiteral("会员%1").arg(i).toUtf8());
            bind(insert, 2, QByteArray::number(100000 + i));
            sqlite3_bind_double(insert, 3, i % 500);
            // The number is padded to eight digits: member 42 gets 13800000042, eleven digits like
            // the others.
            bind(insert, 4, "138" + QByteArray::number(i).rightJustified(8, '0'));
            bind(insert, 5, QStringLiteral("某市某路%1号").arg(i).toUtf8());
            // Quarters from 0 to 249.75, which a double holds exactly.
            sqlite3_bind_double(insert, 6, (i % 1000) / 4.0);
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("bare members: %s", sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        exec(db, "commit");
    }
    sqlite3_finalize(insert);
}

} // namespace

int main(int argc, char** argv)
{
    // The imports are rules: they need no widgets, and link none.
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    prepare();
    // Registered here rather than by macro, so that one loop gives all six the same unit and
    // iteration count. They run in this order. The names are looked up again in the report below
    // and must match.
    for (auto* bm : {benchmark::RegisterBenchmark("BM_GoodsImport", BM_GoodsImport),
                     benchmark::RegisterBenchmark("BM_BareGoods", BM_BareGoods),
                     benchmark::RegisterBenchmark("BM_GoodsReader", BM_GoodsReader),
                     benchmark::RegisterBenchmark("BM_MemberImport", BM_MemberImport),
                     benchmark::RegisterBenchmark("BM_BareMembers", BM_BareMembers),
                     benchmark::RegisterBenchmark("BM_MembersReader", BM_MembersReader)})
        bm->Unit(benchmark::kMillisecond)->Iterations(bench::runs(3));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Expects times in milliseconds, as registered above. With an import of 1200, bare inserts of
    // 800 and a reader of 300 it prints a ratio of 1.50 and a share of 25%. A time of 0 as divisor
    // prints 0 instead of dividing by it.
    const auto report = [&](const char* what, const char* import, const char* bare,
                            const char* reader) {
        const double i = reporter.timeOf(import);
        const double b = reporter.timeOf(bare);
        const double r = reporter.timeOf(reader);
        std::printf("%s, %d rows: import %.0f ms, bare %.0f ms, ratio %.2f (goal: below 2, "
                    "import below 5 s); the reader %.0f ms, %.0f%% of the import\n",
                    what, kRows, i, b, b > 0 ? i / b : 0.0, r, i > 0 ? 100 * r / i : 0.0);
    };
    report("goods from .xlsx", "BM_GoodsImport", "BM_BareGoods", "BM_GoodsReader");
    report("members from .xls", "BM_MemberImport", "BM_BareMembers", "BM_MembersReader");
    // Released by hand because a global would otherwise be destroyed after main, when the
    // QCoreApplication is already gone.
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
