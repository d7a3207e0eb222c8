/*
 * Inserts a shop's rows for 2024-05-01, with some of 2024-05-02, into a test database so that the
 * summary tests share figures that can be checked by hand. The next day's 999 sale and 1000
 * recharge are large enough to show at once if the day's end is drawn wrongly. Expected texts in
 * the tests are worked out from these rows, so changing an amount here means recalculating them.
 */
#pragma once

#include "support/TestHome.h"

#include <QStringList>

// One day of every kind of row the summary reads, with rows of the next
// day that must not count.
inline void fillSummaryDay(TestHome& home)
{
    // Dates come with and without a time, and the sales at 23:59:30 and at the next midnight lie
    // on either side of the day's end. Settlements point to their sale through xsid. The package's
    // recharge and counts both carry CZID 1, the id of the TaoC_CZJL row.
    const QStringList rows = {
        "insert into hy (id, mingcheng, cardno) values (1, '张三', '1001')",
        "insert into xs (id, hybianhao, buyriqi, jine) values "
        "(1, 1, '2024-05-01 09:00:00', 100), (2, 1, '2024-05-01 10:00:00', -30), "
        "(3, 1, '2024-05-01 23:59:30', 158), (4, 1, '2024-05-02 00:00:00', 999)",
        // A cash sale of 100 paid with 150; a return of -30 with no change
        // recorded; a mixed sale with every part; a sale of the next day.
        "insert into xsjiezhang (xsid, hybianhao, xianjine, zhaoling, daijinequan, chuzhika, "
        "xinyongka, zdingyi1, zdingyi2, zdingyi3, YuFJinE) values "
        "(1, 1, 150, 50, 0, 0, 0, 0, 0, 0, 0), (2, 1, -30, null, 0, 0, 0, 0, 0, 0, 0), "
        "(3, 1, 0, 0, 5, 40, 30, 1, 2, 3, 7), (4, 1, 999, 0, 0, 0, 0, 0, 0, 0, 0)",
        "insert into hychongmoney (hybianhao, riqi, sfmoney, czmoney, shuoming, fkfangshi, "
        "DaiJQ, CZID) values "
        "(1, '2024-05-01 11:00:00', 200, 220, '会员充值', '现金付款', 0, null), "
        "(1, '2024-05-01', 25, 25, null, '现金付款', 0, null), "
        "(1, '2024-05-01 12:00:00', 300, 300, '会员充值', '银行卡结账', 0, 0), "
        "(1, '2024-05-01 12:30:00', 50, 50, '会员期初金额', '会员期初金额', 0, null), "
        "(1, '2024-05-01 13:00:00', 80, 80, '会员充值', '微信', 0, null), "
        "(1, '2024-05-01 14:00:00', 60, 0, '会员退卡', '现金付款', 0, null), "
        "(1, '2024-05-01', null, 500, '套餐充值', null, 10, 1), "
        "(1, '2024-05-02', 1000, 1000, '会员充值', '现金付款', 0, null)",
        "insert into TaoC_CZJL (id, TaoCID, hybianhao, riqi, JiaG, shuoming) values "
        "(1, 1, 1, '2024-05-01', 450, '套餐充值')",
        "insert into chongsp (hybianhao, spbianhao, shuliang, riqi, jine, danjia, shuoming, "
        "CZID) values "
        "(1, 3, 10, '2024-05-01 09:30:00', 200, 20, '会员充次', null), "
        "(1, 3, 5, '2024-05-01', 100, 20, '套餐充次', 1), "
        "(1, 3, -1, '2024-05-01 16:00:00', 20, 20, '会员消费预存商品', null), "
        "(1, 3, -4, '2024-05-01 14:00:00', -80, 20, '会员退卡', null)",
        "insert into gsqtsr (srxm, jine, rq) values ('房租', 120.5, '2024-05-01')",
        "insert into gsqtzc (zcxm, jine, rq) values ('水电', 20.25, '2024-05-01 08:00:00')",
        "insert into HuiYTK (HYid, SFKaNYE, SFCongCYE, SFZongJE, TuiKRQ) values "
        "(1, 60, 80, 140, '2024-05-01 14:00:00')",
    };
    // The caller must have created and opened the database first.
    for (const QString& row : rows)
        home.exec(row);
}
