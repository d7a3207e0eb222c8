// Saving a five-line member-consumption sale on a shop's database after years
// of trading (200,000 members, 2,000,000 sale lines), against the same reads,
// inserts and updates made on SQLite directly in one transaction. The save's
// own work (its checks, the bound statements, the row-count checks) must
// cost little beside what the database has to do anyway. Also: finding a
// member by his card number, as a card read does.

#include "BenchHome.h"
#include "RatioReporter.h"
#include "ShopData.h"
#include "Smoke.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "sales/MemberSaleSave.h"
#include "sales/Payment.h"
#include "sales/WriteContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <unistd.h>

namespace
{

// Saves the same kind of sale in two ways, through sales::saveMemberSale and through DirectSale's
// hand-bound statements, and separately looks members up by card number. fiveLineSale builds the
// input for both saves inside their timed loops, so its cost falls on both sides of the ratio.
// Both loops advance the shared g_nextMember, the second going on where the first stopped.
// prepareHome must run before the benchmarks, since they reach the database through g_dm.
std::unique_ptr<BenchHome> g_home;
// Borrowed from g_home and not owned; it dangles once main resets g_home.
Tdm* g_dm = nullptr;

using namespace bench;

void prepareHome()
{
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    fillShop(g_dm->database());
}

// Five lines: three services and two stock goods, paid from stored value.
sales::MemberSaleRecord fiveLineSale(int memberId)
{
    sales::MemberSaleRecord sale;
    sale.member.id = memberId;
    sale.member.cardno = QString::number(100000 + memberId);
    sale.member.mingcheng = QStringLiteral("会员%1").arg(memberId);
    sale.pointsRule = QStringLiteral("消费10元积一分不满消费金额不积分");
    sale.bought = kit::clock().now();
    sale.installed = sale.bought;
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        sales::SaleLine line;
        // Picks five neighbouring goods, wrapping at kGoods, with ids from 1 to kGoods. With
        // kGoods above 14, member 1 gets 6 to 10 and member 2 gets 11 to 15. Odd ids are sold as
        // services below, so the number of stock lines is three for member 1 and two for member 2.
        line.spbianhao = (memberId * 5 + i) % kGoods + 1;
        line.danjia = 18;
        line.shuliang = 1 + i;
        line.zhekou = 0.9;
        // 16.2 is the price 18 at the 0.9 discount. The quantities 1 to 5 add up to 15, so the
        // sale comes to 243.
        line.jine = 16.2 * (1 + i);
        line.avgjia = 10;
        line.zyid = 1;
        line.zytc = 1.5;
        line.splx = line.spbianhao % 2 ? QStringLiteral("服务项目") : QStringLiteral("计库存商品");
        total += line.jine;
        sale.lines << line;
    }
    sale.amount = total;
    // One point for each full 10 of the 243, written as a constant. It has to follow if the prices
    // or quantities above change.
    sale.points = 24;
    sale.payment = sales::memberCardBreakdown(total, total);
    return sale;
}

// Runs from 1 to kMembers and then back to 1, so the amounts taken from stored value are spread
// over the members instead of draining one.
int g_nextMember = 1;

void BM_SaveMemberSale(benchmark::State& state)
{
    // A road builds its context once, as the sale form does per save.
    const sales::WriteContext context = sales::writeContext(*g_dm);
    for (auto _ : state) {
        const auto saved = sales::saveMemberSale(context, fiveLineSale(g_nextMember));
        if (!saved)
            state.SkipWithError("the sale was not saved");
        g_nextMember = g_nextMember % kMembers + 1;
        benchmark::DoNotOptimize(saved.isOk());
    }
}
// No fixed iteration count, so the library picks one and the two save benchmarks may write
// different numbers of sales. main relies on the microsecond unit when it converts the lookup
// time.
BENCHMARK(BM_SaveMemberSale)->Unit(benchmark::kMicrosecond);

sqlite3* handle()
{
    // The driver's QVariant holds an sqlite3*, and constData() points at that stored pointer,
    // hence the pointer to a pointer. The connection belongs to Qt and must not be closed here.
    // Using it means both saves work through one connection with the same settings and cache.
    const QVariant value = g_dm->database().driver()->handle();
    return *static_cast<sqlite3* const*>(value.constData());
}

// The same work with statements prepared once and values bound by hand.
class DirectSale
{
public:
    DirectSale()
    {
        // The texts stand in the order of the enum below, since sql[i] is prepared into
        // m_statements[i].
        const char* sql[] = {
            "select jifen, LeiJJF, ye, DaiJQ, cardkind, cardkindno from hy where id = ?",
            "insert into xs (hycardno, hymingcheng, hybianhao, state, cpbianhao, cpguige, "
            "cpxinghao, other1, other2, other3, other4, jine, jifen, buyriqi, instalriqi, yhjine, "
            "zytc, KeHZDH, zyid, FaXPhoto, KeHPJ) values (?, ?, ?, ?, '', '', '', '', '', '', '', "
            "?, ?, ?, ?, 0, 0, '', 0, null, 0)",
            "update hy set jifen = ?, LeiJJF = ?, ye = ?, DaiJQ = ?, cardkind = ?, cardkindno = ? "
            "where id = ?",
            "insert into xsjiezhang (hybianhao, hycardno, xsid, yhkkh, jzlx, xfjine, gkzhifu, "
            "zhaoling, chuzhika, xianjine, daijinequan, xinyongka, zdingyi1, zdingyi2, zdingyi3) "
            "values (?, ?, ?, '', '会员卡结账', ?, ?, 0, ?, 0, 0, 0, 0, 0, 0)",
            "insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, flzhekou, jine, avgjia, "
            "zyid, zytc, zyid2, zytc2, zyid3, zytc3) values (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 0, 0, "
            "0, 0)",
            "update sp set shuliang = coalesce(shuliang, 0) - ? where id = ?",
            "begin",
            "commit"};
        for (int i = 0; i < count; ++i)
            sqlite3_prepare_v2(handle(), sql[i], -1, &m_statements[i], nullptr);
    }
    ~DirectSale()
    {
        for (sqlite3_stmt* s : m_statements)
            sqlite3_finalize(s);
    }

    void save(const sales::MemberSaleRecord& sale)
    {
        // Everything up to the commit is one transaction. The header goes in before the payment
        // and the lines because both store its new id.
        run(begin);
        sqlite3_stmt* read = m_statements[readMember];
        sqlite3_bind_int(read, 1, sale.member.id);
        sqlite3_step(read);
        const double jifen = sqlite3_column_double(read, 0);
        const sqlite3_int64 accumulated = sqlite3_column_int64(read, 1);
        const double ye = sqlite3_column_double(read, 2);
        const double vouchers = sqlite3_column_double(read, 3);
        // Copied into a string because the pointer from sqlite3_column_text is no longer valid
        // after the reset below.
        const std::string kind(reinterpret_cast<const char*>(sqlite3_column_text(read, 4)));
        const int kindId = sqlite3_column_int(read, 5);
        // The select was stepped only once and not to its end, so it must be reset before the next
        // save can bind to it.
        sqlite3_reset(read);

        // These buffers are bound with SQLITE_STATIC, which makes SQLite keep the pointer and not
        // copy the text. They must therefore live until the statements using them have been
        // stepped.
        const QByteArray card = sale.member.cardno.toUtf8();
        const QByteArray name = sale.member.mingcheng.toUtf8();
        const QByteArray rule = sale.pointsRule.toUtf8();
        const QByteArray when =
            sale.bought.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_stmt* header = m_statements[insertHeader];
        sqlite3_bind_text(header, 1, card.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 2, name.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int(header, 3, sale.member.id);
        sqlite3_bind_text(header, 4, rule.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_double(header, 5, sale.amount);
        sqlite3_bind_double(header, 6, sale.points);
        sqlite3_bind_text(header, 7, when.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 8, when.constData(), -1, SQLITE_STATIC);
        step(header);
        // Read straight after the header insert, because the payment and line inserts each replace
        // the connection's last row id.
        const sqlite3_int64 saleId = sqlite3_last_insert_rowid(handle());

        sqlite3_stmt* member = m_statements[updateMember];
        // The new totals are computed here from the values read above and written as absolute
        // numbers: 100 points become 124, and a balance of 1000 becomes 757. Vouchers and card
        // kind are written back unchanged.
        sqlite3_bind_double(member, 1, jifen + sale.points);
        sqlite3_bind_int64(member, 2, accumulated + sqlite3_int64(sale.points));
        sqlite3_bind_double(member, 3, ye - sale.amount);
        sqlite3_bind_double(member, 4, vouchers);
        sqlite3_bind_text(member, 5, kind.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(member, 6, kindId);
        sqlite3_bind_int(member, 7, sale.member.id);
        step(member);

        sqlite3_stmt* payment = m_statements[insertPayment];
        sqlite3_bind_int(payment, 1, sale.member.id);
        sqlite3_bind_text(payment, 2, card.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(payment, 3, saleId);
        // Parameters 4 to 6 are xfjine, gkzhifu and chuzhika: the whole amount is due, paid, and
        // taken from stored value.
        for (int i = 4; i <= 6; ++i)
            sqlite3_bind_double(payment, i, sale.amount);
        step(payment);

        for (const sales::SaleLine& l : sale.lines) {
            sqlite3_stmt* line = m_statements[insertLine];
            sqlite3_bind_int64(line, 1, saleId);
            sqlite3_bind_int(line, 2, l.spbianhao);
            sqlite3_bind_double(line, 3, l.danjia);
            sqlite3_bind_double(line, 4, l.shuliang);
            sqlite3_bind_double(line, 5, l.zhekou);
            sqlite3_bind_double(line, 6, l.jine);
            sqlite3_bind_double(line, 7, l.avgjia);
            sqlite3_bind_int(line, 8, l.zyid);
            sqlite3_bind_double(line, 9, l.zytc);
            step(line);
            // Services hold no stock, so only the other lines lower it.
            if (l.splx != QStringLiteral("服务项目")) {
                sqlite3_stmt* stock = m_statements[lowerStock];
                sqlite3_bind_double(stock, 1, l.shuliang);
                sqlite3_bind_int(stock, 2, l.spbianhao);
                step(stock);
            }
        }
        run(commit);
    }

private:
    // A new statement needs its name here and its text in the constructor at the same position.
    // count must stay last, as it sizes the array and ends the prepare loop.
    enum {
        readMember,
        insertHeader,
        updateMember,
        insertPayment,
        insertLine,
        lowerStock,
        begin,
        commit,
        count
    };

    void step(sqlite3_stmt* statement)
    {
        // Accepts only statements that finish without a row, so the member select is stepped
        // directly in save(). Any other result ends the program. The reset makes the statement
        // ready for new values.
        if (sqlite3_step(statement) != SQLITE_DONE)
            qFatal("direct sale: %s", sqlite3_errmsg(handle()));
        sqlite3_reset(statement);
    }
    void run(int which) { step(m_statements[which]); }

    sqlite3_stmt* m_statements[count] = {};
};

void BM_DirectSqlite(benchmark::State& state)
{
    // Preparing happens here, before timing starts, and the destructor finalizes the statements
    // when the benchmark returns, while the connection is still open.
    DirectSale direct;
    for (auto _ : state) {
        direct.save(fiveLineSale(g_nextMember));
        g_nextMember = g_nextMember % kMembers + 1;
    }
}
BENCHMARK(BM_DirectSqlite)->Unit(benchmark::kMicrosecond);

// A card read gives the whole card number.
void BM_FindMemberByCardNo(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        // The stride of 7919 jumps around the table so that neighbouring rows are not read in
        // turn: the first cards are 100001, 107920 and 115839. Each pass goes through runQuery
        // anew, so the time covers more than stepping the statement.
        QSqlQuery found =
            core::runQuery(g_dm->database(), QStringLiteral("select * from hy where cardno = ?"),
                           {QString::number(100000 + (i++ * 7919) % kMembers + 1)});
        if (!found.next())
            state.SkipWithError("member not found");
        benchmark::DoNotOptimize(found.value(0));
    }
}
BENCHMARK(BM_FindMemberByCardNo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The save is a rule: it needs no widgets, and links none.
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    prepareHome();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double save = reporter.timeOf("BM_SaveMemberSale");
    const double direct = reporter.timeOf("BM_DirectSqlite");
    const double find = reporter.timeOf("BM_FindMemberByCardNo");
    // Guards the division when no time was recorded for the direct save.
    if (direct > 0)
        std::printf("member sale save / direct SQLite = %.2f (goal: below 1.5)\n", save / direct);
    // The time is in microseconds, so 250 prints as 0.250 ms.
    if (find > 0)
        std::printf("member by card number: %.3f ms (goal: below 1 ms)\n", find / 1000);
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
