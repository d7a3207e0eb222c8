#pragma once

#include "ShopData.h"

#include <QVariantList>

// What the staff queries read on top of the large shop: 20 staff members
// handling the sales and earning commissions on every line, one payment row
// per sale, 500,000 count rows (purchases and consumptions) and a year of
// recharges, package recharges and introductions (a hundredth of the rows
// in a smoke run).
namespace bench
{

inline constexpr int kStaff = 20;
inline const int kCountRows = sized(500000, 5000);
inline const int kRecharges = sized(100000, 1000);
inline const int kPackages = sized(10000, 100);

// A date of 2026 spread like the sales' (every month, days 1 to 28).
inline QString dayOf2026(int i)
{
    // Index 13 gives 2026-02-14 11:00:00.
    return QStringLiteral("2026-%1-%2 11:00:00")
        .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
        .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
}

inline void fillStaffWork(QSqlDatabase db)
{
    core::Transaction tx(db);
    QSqlQuery staff(db);
    staff.prepare(QStringLiteral("insert into zy (id, mingcheng) values (?, ?)"));
    for (int i = 1; i <= kStaff; ++i) {
        staff.addBindValue(i);
        staff.addBindValue(QStringLiteral("职员%1").arg(i));
        exec(staff);
    }
    // Needs the sales in place: an update of an empty xs would succeed and change nothing.
    core::runQuery(db, QStringLiteral("update xs set zyid = id % 20 + 1, KeHZDH = 'KH' || id"));
    // Every line has a technician; every second an assistant, every third a helper.
    core::runQuery(
        db, QStringLiteral("update xsc set zyid = id % 20 + 1, zytc = 1.5, "
                           "zyid2 = case when id % 2 = 0 then (id + 7) % 20 + 1 else 0 end, "
                           "zytc2 = case when id % 2 = 0 then 0.8 else 0 end, "
                           "zyid3 = case when id % 3 = 0 then (id + 13) % 20 + 1 else 0 end, "
                           "zytc3 = case when id % 3 = 0 then 0.3 else 0 end"));
    // Copies member and amount from each sale, so payments and sales add up to the same total.
    core::runQuery(db, QStringLiteral("insert into xsjiezhang (hybianhao, xsid, jzlx, xfjine) "
                                      "select hybianhao, id, '储值卡', jine from xs"));
    QSqlQuery count(db);
    count.prepare(QStringLiteral(
        "insert into chongsp (hybianhao, spbianhao, shuliang, danjia, jine, riqi, shuoming, zyid, "
        "zytc, zyid2, zytc2, zyid3, zytc3, JingBR) values (?, ?, ?, 18, ?, ?, ?, ?, 2, ?, 1, ?, "
        "0.5, ?)"));
    for (int i = 1; i <= kCountRows; ++i) {
        // One row in five is a purchase of 10 for 180, the others use up one at 18. As kMembers is
        // a multiple of 5, a member's rows are all of one sort: members 1, 6 and 11 only purchase,
        // member 2 only consumes.
        const bool purchase = i % 5 == 0;
        count.addBindValue(i % kMembers + 1);
        count.addBindValue(i % kGoods + 1);
        count.addBindValue(purchase ? 10 : -1);
        count.addBindValue(purchase ? 180 : 18);
        count.addBindValue(dayOf2026(i));
        count.addBindValue(purchase ? QStringLiteral("会员充次")
                                    : QStringLiteral("会员消费预存商品"));
        count.addBindValue(i % kStaff + 1);
        // The offsets 0, 3, 5 and 9 keep the four staff members of a row distinct: row 5 names 6,
        // 9, 11 and 15.
        count.addBindValue((i + 3) % kStaff + 1);
        count.addBindValue((i + 5) % kStaff + 1);
        count.addBindValue((i + 9) % kStaff + 1);
        exec(count);
    }
    QSqlQuery recharge(db);
    recharge.prepare(QStringLiteral("insert into hychongmoney (hybianhao, riqi, czmoney, shuoming, "
                                    "zyid, zytc) values (?, ?, 500, '会员充值', ?, 5)"));
    for (int i = 1; i <= kRecharges; ++i) {
        // There are fewer recharges than members, so members 2 to 100001 get one each and the rest
        // none.
        recharge.addBindValue(i % kMembers + 1);
        recharge.addBindValue(dayOf2026(i));
        recharge.addBindValue(i % kStaff + 1);
        exec(recharge);
    }
    QSqlQuery package(db);
    package.prepare(QStringLiteral("insert into TaoC_CZJL (hybianhao, riqi, JiaG, ZYId, ZYTC, "
                                   "shuoming) values (?, ?, 1000, ?, 20, '套餐充值')"));
    // Members 2 to 10001 get one package recharge each.
    for (int i = 1; i <= kPackages; ++i) {
        package.addBindValue(i % kMembers + 1);
        package.addBindValue(dayOf2026(i));
        package.addBindValue(i % kStaff + 1);
        exec(package);
    }
    // Taking the last two characters after a leading '0' pads the number: 7 becomes 07 and 12
    // stays 12. Member 30 gets 2026-07-03, without a time of day.
    core::runQuery(db, QStringLiteral("update hy set zyid = id % 20 + 1, zytc = 3, "
                                      "bkriqi = '2026-' || substr('0' || (id % 12 + 1), -2) || "
                                      "'-' || substr('0' || (id % 28 + 1), -2)"));
    // One commit for all the rows; committed singly, each insert would pay for a transaction of
    // its own.
    tx.commit();
}

} // namespace bench
