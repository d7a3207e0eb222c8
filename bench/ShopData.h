/*
 * Fills an opened database with a trading history whose size depends on the smoke setting.
 * fillShop writes card kinds, goods, members, sales and sale lines in one transaction, and exec
 * turns a failed statement into an exception that leaves before the commit. Rows refer to each
 * other by computed numbers, not by ids read back, so members, sales and lines rely on ids that
 * count up from 1.
 */
#pragma once

#include "Smoke.h"
#include "core/SqlError.h"
#include "core/Transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// The large shop the benchmarks measure on: 200,000 members, 400,000 sales
// with 2,000,000 lines, 300 goods, two card kinds (a hundredth of the
// members, sales and lines in a smoke run).
namespace bench
{

inline const int kMembers = sized(200000, 2000);
inline const int kSales = sized(400000, 4000);
inline const int kSaleLines = sized(2000000, 20000);
inline constexpr int kGoods = 300;

inline void exec(QSqlQuery& query)
{
    if (!query.exec())
        throw core::SqlError(query.lastError().text());
}

inline void fillShop(QSqlDatabase db)
{
    core::Transaction tx(db);
    core::runQuery(db, QStringLiteral("insert into hycard (id, kaleixing, jifen, jifencz, "
                                      "spdzoption, spdz, spdz_jkc, JFXX, JFSX) values "
                                      "(1, '普通卡', 10, 1, 0, 0.9, 0.95, 0, 9999), "
                                      "(2, '金卡', 10, 1, 0, 0.8, 0.9, 10000, -1)"));
    QSqlQuery goods(db);
    goods.prepare(QStringLiteral("insert into sp (id, mingcheng, xinghao, danjia, shuliang, "
                                 "hyjia, xsjia, splx, spfl, isjf) values (?, ?, ?, 10, 1000000, "
                                 "18, 20, ?, '', 1)"));
    for (int i = 1; i <= kGoods; ++i) {
        goods.addBindValue(i);
        goods.addBindValue(QStringLiteral("商品%1").arg(i));
        goods.addBindValue(QStringLiteral("690%1").arg(i, 6, 10, QLatin1Char('0')));
        // Odd ids are services and even ids stocked goods, so consecutive goods alternate between
        // the two.
        goods.addBindValue(i % 2 ? QStringLiteral("服务项目") : QStringLiteral("计库存商品"));
        exec(goods);
    }
    QSqlQuery member(db);
    member.prepare(QStringLiteral(
        "insert into hy (mingcheng, pinyin, cardno, cardkind, cardkindno, jifen, LeiJJF, ye, "
        "DaiJQ, dianhua, sfyinchang, state) values (?, ?, ?, '普通卡', 1, ?, ?, 1000000, 1000, ?, "
        "0, 0)"));
    for (int i = 1; i <= kMembers; ++i) {
        member.addBindValue(QStringLiteral("会员%1").arg(i));
        member.addBindValue(QStringLiteral("HY%1").arg(i));
        member.addBindValue(QStringLiteral("%1").arg(100000 + i));
        // Member 42 gets 42.5 here and 43 in the next column.
        member.addBindValue(i % 500 + 0.5);
        member.addBindValue(i % 500 + 1);
        member.addBindValue(QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')));
        exec(member);
    }
    QSqlQuery sale(db);
    sale.prepare(QStringLiteral("insert into xs (hybianhao, buyriqi, jine) values (?, ?, ?)"));
    for (int i = 1; i <= kSales; ++i) {
        // Sales go round the members, so each has two; sale 1 belongs to member 2.
        sale.addBindValue(i % kMembers + 1);
        // Days stop at 28 to be valid in every month. Sale 1 falls on 2026-02-02, and the dates
        // repeat after 84 sales.
        sale.addBindValue(QStringLiteral("2026-%1-%2 10:00:00")
                              .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        sale.addBindValue(88.0);
        exec(sale);
    }
    QSqlQuery line(db);
    line.prepare(QStringLiteral("insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, jine) "
                                "values (?, ?, ?, ?, 1, ?)"));
    for (int i = 1; i <= kSaleLines; ++i) {
        line.addBindValue(i % kSales + 1);
        line.addBindValue(i % kGoods + 1);
        line.addBindValue(17.6);
        line.addBindValue(1.0);
        line.addBindValue(17.6);
        exec(line);
    }
    tx.commit();
}

} // namespace bench
