#pragma once

#include "ShopData.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The prepaid counts of the large shop: 500,000 chongsp rows (5,000 in a
// smoke run), two and a half per member. Every member bought ten of one item at 20 and used one;
// the first half of them also hold five of a second item at 30, where every tenth row is a refund
// instead, which the sums leave out. So a member has two or three movements in one or two groups.
namespace bench
{

inline const int kCountRows = sized(500000, 5000);

inline void fillCounts(QSqlDatabase db)
{
    core::Transaction tx(db);
    QSqlQuery row(db);
    row.prepare(
        QStringLiteral("insert into chongsp (hybianhao, spbianhao, shuliang, riqi, jine, "
                       "danjia, shuoming, pid) values (?, ?, ?, '2026-03-01', ?, ?, ?, 0)"));
    for (int i = 0; i < kCountRows; ++i) {
        const int member = i % kMembers + 1;
        const int round = i / kMembers; // 0 the purchase, 1 a use, 2 the second item
        const int goods = (member + (round == 2 ? 1 : 0)) % kGoods + 1;
        const double price = round == 2 ? 30 : 20;
        const double count = round == 0 ? 10 : round == 1 ? -1 : 5;
        const bool refundRow = round == 2 && member % 10 == 0;
        row.addBindValue(member);
        row.addBindValue(goods);
        row.addBindValue(refundRow ? -count : count);
        row.addBindValue(price * count);
        row.addBindValue(price);
        row.addBindValue(refundRow    ? QStringLiteral("会员退卡")
                         : round == 1 ? QStringLiteral("消费")
                                      : QStringLiteral("充次"));
        exec(row);
    }
    tx.commit();
}

} // namespace bench
