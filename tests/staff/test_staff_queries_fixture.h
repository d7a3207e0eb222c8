#pragma once

#include "support/TestHome.h"

#include <QDate>
#include <QStringList>

// One shop with a row of every kind the staff queries read, each kind once
// inside the range 2026-12-01 .. 2026-12-18 and once just outside it.
// Staff: 1 甲, 2 乙, 3 丙; 9 was deleted; 0 and -1 are "nobody".
struct StaffQueryShop {
    TestHome home;
    const QDate from{2026, 12, 1};
    const QDate to{2026, 12, 18};

    StaffQueryShop()
    {
        home.createDatabase();
        home.open();
        const QStringList rows = {
            "insert into zy (id, mingcheng) values (1, '甲'), (2, '乙'), (3, '丙')",
            "insert into sp (id, mingcheng, danwei, guige, danjia) values "
            "(1, '洗发水', '瓶', '500ml', 20), (2, '剪发', '次', '', 0)",
            // Introductions: in range, out of range, and one without commission.
            "insert into hy (id, mingcheng, cardno, zyid, zytc, bkriqi) values "
            "(1, '张三', '1001', 1, 5, '2026-12-05'), (2, 'O''Neil', '1002', 2, 7, '2026-11-30'), "
            "(3, '李四', '1003', 3, 0, '2026-12-05')",
            // Sale 1 handled by 丙, sale 2 a day early, sale 3 a return without handler.
            "insert into xs (id, hybianhao, buyriqi, zyid, KeHZDH) values "
            "(1, 1, '2026-12-18 23:59:59', 3, 'KH1'), (2, 2, '2026-11-30 23:59:59', 1, 'KH2'), "
            "(3, 1, '2026-12-01 00:00:00', 0, 'KH3')",
            "insert into xsc (id, pid, spbianhao, danjia, shuliang, zhekou, jine, zyid, zytc, "
            "zyid2, zytc2, zyid3, zytc3) values "
            "(1, 1, 1, 50, 2, 0.9, 90, 1, 10, 0, null, 3, 4), "
            "(2, 1, 2, 30, 1, 1, 30, 2, 6, 1, 3, 0, 0), "
            "(3, 2, 1, 50, 1, 1, 50, 1, 99, 0, 0, 0, 0), "
            "(4, 3, 1, 50, -1, 1, -50, 9, -2, 0, 0, 0, 0)",
            "insert into xsjiezhang (xsid, jzlx) values (1, '储值卡'), (3, '现金')",
            "insert into chongsp (id, hybianhao, spbianhao, shuliang, danjia, jine, riqi, "
            "shuoming, zyid, zytc, zyid2, zytc2, zyid3, zytc3, JingBR) values "
            "(1, 1, 1, 5, 50, 250, '2026-12-02 09:00:00', '会员充次', 2, 8, 3, 2, 0, 0, 1), "
            "(2, 1, 1, 5, 50, 250, '2026-11-02 09:00:00', '会员充次', 2, 50, 0, 0, 0, 0, 1), "
            "(3, 1, 1, -2, 50, 100, '2026-12-10 15:00:00', '会员消费预存商品', 1, 3, 2, 1.5, 3, "
            "0.5, 2), "
            "(4, 1, 1, -1, 50, 50, '2026-12-19 00:00:00', '会员消费预存商品', 1, 9, 0, 0, 0, 0, "
            "1), "
            "(5, 2, 2, -1, 30, 30, '2026-12-11 15:00:00', '会员消费预存商品', 0, 0, 0, null, 0, "
            "0, -1)",
            // A plain recharge, a refund, a package recharge, one without a
            // description (kept, for nobody), and one out of range.
            "insert into hychongmoney (id, hybianhao, riqi, shuoming, zyid, zytc) values "
            "(1, 1, '2026-12-03', '会员充值', 3, 12), (2, 1, '2026-12-03', '会员退卡', 3, -5), "
            "(3, 1, '2026-12-03', '套餐充值', 1, 20), (4, 2, '2026-12-04', null, 0, 1), "
            "(5, 1, '2026-11-03', '会员充值', 3, 40)",
            "insert into TaoC_CZJL (id, hybianhao, riqi, ZYId, ZYTC, shuoming) values "
            "(1, 1, '2026-12-03', 1, 20, '套餐充值'), (2, 1, '2026-12-31', 1, 30, '套餐充值')",
        };
        for (const QString& sql : rows)
            home.exec(sql);
    }
};
