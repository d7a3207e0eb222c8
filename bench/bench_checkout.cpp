// Checking out a ten-line front-desk bill on a shop's database after years
// of trading (200,000 members, 2,000,000 sale lines, 30 other bills open),
// against the same reads, inserts, updates and deletes made on SQLite
// directly in one transaction. The checkout's own work (re-reading the bill,
// its checks, the bound statements, the row-count checks) must cost little
// beside what the database has to do anyway.

#include "BenchHome.h"
#include "RatioReporter.h"
#include "ShopData.h"
#include "Smoke.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "desk/Checkout.h"
#include "desk/CheckoutSave.h"
#include "kit/Clock.h"
#include "sales/MemberSaleDraft.h"
#include "sales/Payment.h"
#include "sales/WriteContext.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace
{

using namespace bench;

constexpr int kLines = 10;
constexpr int kOpenBills = 30;
// Price 18 x quantity 1 x discount 0.9, as openBill writes them; ten lines come to 162.
constexpr double kLineAmount = 16.2;

// g_home owns the data module and g_dm only points into it, so g_dm is valid from prepareHome
// until main resets g_home.
std::unique_ptr<BenchHome> g_home;
Tdm* g_dm = nullptr;
// Members 1 to kOpenBills keep their bills open throughout, so the measured checkouts start with
// the member after them.
int g_nextMember = kOpenBills + 1;
int g_nextBill = 1;

// Member `memberId` sits at the desk with a bill of ten lines; its number.
int openBill(int memberId)
{
    // The counter never goes back, so no bill number is used twice in a run: the standing bills
    // take 900001 to 900030, and the first measured one is 900031.
    const int bill = 900000 + g_nextBill++;
    const QSqlDatabase db = g_dm->database();
    core::Transaction transaction(db);
    core::runQuery(db, QStringLiteral("update hy set state = 1, temppid = ? where id = ?"),
                   {bill, memberId});
    QSqlQuery line(db);
    line.prepare(QStringLiteral(
        "insert into tempxsc (pid, spbianhao, danjia, shuliang, zhekou, Flzhekou, DoubleZK, jine, "
        "avgjia, zyid, zytc, zyid2, zytc2, zyid3, zytc3) values (?, ?, 18, 1, 0.9, 1, 0, ?, 10, 1, "
        "1.5, 0, 0, 0, 0)"));
    for (int i = 0; i < kLines; ++i) {
        line.addBindValue(bill);
        // Ten consecutive goods: member 31 gets 310 % 300 + 1 = 11 up to 20. The start is a
        // multiple of ten before the + 1, so a bill never wraps past the last of the 300 goods.
        // Half of the ten are stocked goods.
        line.addBindValue((memberId * kLines + i) % kGoods + 1);
        line.addBindValue(kLineAmount);
        exec(line);
    }
    transaction.commit();
    return bill;
}

void prepareHome()
{
    g_home = openBenchHome();
    g_dm = g_home->dm.get();
    // The shop comes first, since openBill updates member rows and its lines name goods that
    // fillShop inserts.
    fillShop(g_dm->database());
    for (int member = 1; member <= kOpenBills; ++member)
        openBill(member);
}

int nextMember()
{
    const int member = g_nextMember;
    // After the last member the count wraps to 1, which the next check moves on to 31, past the
    // members whose bills stay open. Both benchmarks draw from this one counter, so a member comes
    // round again only after all the others have been used.
    g_nextMember = g_nextMember % kMembers + 1;
    if (g_nextMember <= kOpenBills)
        g_nextMember = kOpenBills + 1;
    return member;
}

// The checkout as its dialog makes it: the bill loaded as the dialog shows
// it (the checkout compares it line by line inside its transaction), paid
// in full from stored value.
desk::CheckoutRecord checkout(int memberId, int bill)
{
    const core::Result<std::optional<desk::OpenBill>> open =
        desk::loadOpenBill(*g_dm, memberId, bill);
    // Two cases end the program here: the load failed, or it succeeded but found no open bill.
    if (!open || !open.value())
        qFatal("the bill to check out: %s", qPrintable(open.message()));
    const desk::OpenBill& shown = *open.value();
    desk::CheckoutRecord record;
    record.customer = shown.customer;
    record.billNumber = shown.billNumber;
    record.due = shown.due();
    record.prepaid = shown.prepaid;
    record.lineIds = shown.lineIds;
    record.lines = shown.lines;
    // A fixed number, not worked out from the amount; both benchmarks add the same points.
    record.points = 16;
    record.pointsRule = sales::pointsRuleText(shown.terms);
    record.bought = kit::clock().now();
    // The whole amount due is passed as both arguments, matching the direct version, which writes
    // the due amount to all three bound money columns of the payment row.
    record.payment = sales::memberCardBreakdown(record.due, record.due);
    return record;
}

void BM_Checkout(benchmark::State& state)
{
    // Built once, outside the loop, so its cost is not part of the measured time.
    const sales::WriteContext context = sales::writeContext(*g_dm);
    for (auto _ : state) {
        // Opening the bill and loading it into a record change the database but are not timed;
        // only saveCheckout is. Each iteration needs a new bill, because a checkout uses up the
        // one it is given.
        state.PauseTiming();
        const int member = nextMember();
        const desk::CheckoutRecord record = checkout(member, openBill(member));
        state.ResumeTiming();
        const auto saved = desk::saveCheckout(context, record);
        // The error reaches RatioReporter, which makes the program's exit code 1.
        if (!saved)
            state.SkipWithError(qPrintable(saved.message()));
        benchmark::DoNotOptimize(saved.isOk());
    }
}
BENCHMARK(BM_Checkout)->Unit(benchmark::kMicrosecond);

sqlite3* handle()
{
    // The variant holds the pointer itself, so constData gives the address of a sqlite3*. It is
    // kept in a named variable so that it is still alive when that address is read. Using the
    // connection's own handle means both benchmarks work on the same open database.
    const QVariant value = g_dm->database().driver()->handle();
    return *static_cast<sqlite3* const*>(value.constData());
}

// The same work with statements prepared once and values bound by hand.
class DirectCheckout
{
public:
    DirectCheckout()
    {
        // The order must match the enum below, which indexes the prepared statements. A statement
        // added or moved here needs the same change there, with count kept last because it sizes
        // the array and ends the loop.
        const char* sql[] = {
            "begin immediate",
            "select h.temppid, x.id, x.YuFJinE from hy h left join TempXS x on x.PID = "
            "h.temppid where h.id = ? order by x.id",
            "select t.spbianhao, t.danjia, t.shuliang, t.zhekou, t.Flzhekou, t.jine, t.avgjia, "
            "t.zyid, t.zytc, sp.splx from tempxsc t left join sp on sp.id = t.spbianhao where "
            "t.pid = ? order by t.id",
            "insert into xs (hycardno, hymingcheng, hybianhao, state, cpbianhao, cpguige, "
            "cpxinghao, other1, other2, other3, other4, jine, jifen, buyriqi, instalriqi, yhjine, "
            "zytc, KeHZDH, zyid, FaXPhoto, KeHPJ) values (?, ?, ?, ?, '', '', '', '', '', '', '', "
            "?, ?, ?, ?, 0, 0, '', 0, null, 0)",
            "insert into xsjiezhang (hybianhao, hycardno, xsid, yhkkh, jzlx, xfjine, gkzhifu, "
            "zhaoling, chuzhika, xianjine, daijinequan, xinyongka, zdingyi1, zdingyi2, zdingyi3, "
            "YuFJinE) values (?, ?, ?, '', '会员卡结账', ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0)",
            "select jifen, ye, DaiJQ from hy where id = ?",
            "update hy set jifen = ?, ye = ? where id = ?",
            "insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, flzhekou, jine, avgjia, "
            "zyid, zytc, zyid2, zytc2, zyid3, zytc3) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, "
            "0, 0)",
            "update sp set shuliang = coalesce(shuliang, 0) - ? where id = ?",
            "delete from tempxsc where pid = ?",
            "delete from TempXS where PID = ?",
            "update hy set temppid = 0, state = 0 where id = ?",
            "commit"};
        for (int i = 0; i < count; ++i)
            if (sqlite3_prepare_v2(handle(), sql[i], -1, &m_statements[i], nullptr) != SQLITE_OK)
                qFatal("direct checkout: %s", sqlite3_errmsg(handle()));
    }
    ~DirectCheckout()
    {
        // The object lives inside its benchmark function, so the statements are finalized before
        // main closes the database.
        for (sqlite3_stmt* s : m_statements)
            sqlite3_finalize(s);
    }

    // Writes one checkout in the order begin, reads, sale header, payment, member, lines, deletes,
    // release, commit. A statement that writes goes through step, which ends the program on an
    // error, so there is no rollback path.
    void save(const desk::CheckoutRecord& r)
    {
        // "begin immediate" takes the write lock at once, so the balance and points read further
        // down cannot be changed by another connection before they are written back.
        run(begin);
        sqlite3_stmt* held = m_statements[readHeld];
        sqlite3_bind_int(held, 1, r.customer.id);
        // The row is fetched and dropped: this read is here for its cost, and the record already
        // names the bill.
        sqlite3_step(held);
        sqlite3_reset(held);

        struct Line {
            int goods;
            double price, quantity, discount, category, amount, cost, commission;
            bool stock;
        } lines[kLines];
        int n = 0;
        sqlite3_stmt* read = m_statements[readLines];
        sqlite3_bind_int(read, 1, r.billNumber);
        // Ten lines fill the array; an eleventh row would be fetched but not stored. Column 7, the
        // zyid, is not read, since the insert below writes the constant 1 that openBill also uses.
        while (sqlite3_step(read) == SQLITE_ROW && n < kLines) {
            // SQLite owns this text only until the next step or reset, so it is compared right
            // away. It is null when the join finds no goods, and the line then leaves the stock
            // alone.
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(read, 9));
            lines[n++] = {sqlite3_column_int(read, 0),
                          sqlite3_column_double(read, 1),
                          sqlite3_column_double(read, 2),
                          sqlite3_column_double(read, 3),
                          sqlite3_column_double(read, 4),
                          sqlite3_column_double(read, 5),
                          sqlite3_column_double(read, 6),
                          sqlite3_column_double(read, 8),
                          type && std::string(type) != "服务项目"};
        }
        sqlite3_reset(read);

        // SQLITE_STATIC makes SQLite keep the pointers without copying the text, so these byte
        // arrays must outlive the steps that use them. Passing c.toUtf8().constData() directly
        // would leave a dangling pointer.
        const QByteArray card = r.customer.cardno.toUtf8();
        const QByteArray name = r.customer.mingcheng.toUtf8();
        const QByteArray rule = r.pointsRule.toUtf8();
        const QByteArray when = r.bought.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_stmt* header = m_statements[insertHeader];
        sqlite3_bind_text(header, 1, card.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 2, name.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int(header, 3, r.customer.id);
        sqlite3_bind_text(header, 4, rule.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_double(header, 5, r.due);
        sqlite3_bind_double(header, 6, r.points);
        sqlite3_bind_text(header, 7, when.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 8, when.constData(), -1, SQLITE_STATIC);
        step(header);
        // Read before the payment insert, which would replace the last row id with its own.
        const sqlite3_int64 saleId = sqlite3_last_insert_rowid(handle());

        sqlite3_stmt* payment = m_statements[insertPayment];
        sqlite3_bind_int(payment, 1, r.customer.id);
        sqlite3_bind_text(payment, 2, card.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(payment, 3, saleId);
        // Parameters 4 to 6 are xfjine, gkzhifu and chuzhika: the sale is paid in full from the
        // card.
        for (int i = 4; i <= 6; ++i)
            sqlite3_bind_double(payment, i, r.due);
        step(payment);

        sqlite3_stmt* member = m_statements[readMember];
        sqlite3_bind_int(member, 1, r.customer.id);
        sqlite3_step(member);
        // The columns must be read before the reset, which discards the row. Member 31 starts with
        // 31.5 and 1,000,000; 16 points and a due of 162 turn that into 47.5 and 999,838.
        const double jifen = sqlite3_column_double(member, 0);
        const double ye = sqlite3_column_double(member, 1);
        sqlite3_reset(member);
        sqlite3_stmt* update = m_statements[updateMember];
        sqlite3_bind_double(update, 1, jifen + r.points);
        sqlite3_bind_double(update, 2, ye - r.due);
        sqlite3_bind_int(update, 3, r.customer.id);
        step(update);

        for (int i = 0; i < n; ++i) {
            const Line& l = lines[i];
            sqlite3_stmt* line = m_statements[insertLine];
            sqlite3_bind_int64(line, 1, saleId);
            sqlite3_bind_int(line, 2, l.goods);
            sqlite3_bind_double(line, 3, l.price);
            sqlite3_bind_double(line, 4, l.quantity);
            sqlite3_bind_double(line, 5, l.discount);
            sqlite3_bind_double(line, 6, l.category);
            sqlite3_bind_double(line, 7, l.amount);
            sqlite3_bind_double(line, 8, l.cost);
            sqlite3_bind_int(line, 9, 1);
            sqlite3_bind_double(line, 10, l.commission);
            step(line);
            // Services have no stock to lower, so a ten-line bill runs this update five times.
            if (l.stock) {
                sqlite3_stmt* stock = m_statements[lowerStock];
                sqlite3_bind_double(stock, 1, l.quantity);
                sqlite3_bind_int(stock, 2, l.goods);
                step(stock);
            }
        }
        // Both statements take the bill number as their only parameter. These bills have no
        // prepaid row, and a delete that matches nothing still finishes normally.
        for (int which : {deleteLines, deletePrepaid}) {
            sqlite3_bind_int(m_statements[which], 1, r.billNumber);
            run(which);
        }
        sqlite3_bind_int(m_statements[release], 1, r.customer.id);
        run(release);
        run(commit);
    }

private:
    enum {
        begin,
        readHeld,
        readLines,
        insertHeader,
        insertPayment,
        readMember,
        updateMember,
        insertLine,
        lowerStock,
        deleteLines,
        deletePrepaid,
        release,
        commit,
        count
    };

    // For statements that return no rows: a row would count as a failure here just like an error.
    // The reset is what lets the statement be bound and run again next time.
    void step(sqlite3_stmt* statement)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            qFatal("direct checkout: %s", sqlite3_errmsg(handle()));
        sqlite3_reset(statement);
    }
    void run(int which) { step(m_statements[which]); }

    sqlite3_stmt* m_statements[count] = {};
};

void BM_DirectSqlite(benchmark::State& state)
{
    // Preparing the statements happens before the loop and stays out of the measured time.
    DirectCheckout direct;
    for (auto _ : state) {
        state.PauseTiming();
        const int member = nextMember();
        // The same untimed setup as in BM_Checkout, so the two timed parts start from equal bills.
        const desk::CheckoutRecord record = checkout(member, openBill(member));
        state.ResumeTiming();
        direct.save(record);
    }
}
BENCHMARK(BM_DirectSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The checkout's save is a rule: it needs no widgets, and links none.
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    prepareHome();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double save = reporter.timeOf("BM_Checkout");
    const double direct = reporter.timeOf("BM_DirectSqlite");
    // Zero means that a filter left the direct benchmark out or that it failed; there is then no
    // ratio to print.
    if (direct > 0)
        std::printf("front-desk checkout / direct SQLite = %.2f (goal: below 1.5)\n",
                    save / direct);
    // Closes the database while the application object still exists; left to static destruction,
    // it would go after app.
    g_home.reset();
    benchmark::Shutdown();
    return reporter.exitCode();
}
