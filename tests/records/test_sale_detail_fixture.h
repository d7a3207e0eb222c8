#pragma once

#include "support/TestHome.h"

#include <QDate>
#include <QStringList>

// A shop with one sale of every kind the detail forms and the sales detail
// read. Today is 2026-12-18, so the sales detail opens on 2026-11-18 to
// 2026-12-18.
//   sale 1: 12.50 × 3 at 0.9 with category discount 0.8, charged 30.00, at
//           23:59:59 of today, handled by 乙, served by 甲 and 丙, rated "一般";
//   sale 2: a return of 2 × 8.00 of goods 1 (-16.00, -2 points);
//   sale 3: at midnight after today, outside every range;
//   sale 4: on the first day of the range, two identical lines of a service;
//   count rows: 10 counts of goods 3 bought for 200.00, a package recharge, a
//           card refund, a consumption and a purchase of 0 counts;
//   a package gift of 2 × goods 1 (cost 8.00).
struct SaleDetailShop {
    TestHome home;
    const QDate from{2026, 11, 18};
    const QDate to{2026, 12, 18};

    SaleDetailShop()
    {
        home.createDatabase();
        home.open();
        const QStringList rows = {
            "insert into zy (id, mingcheng) values (1, '甲'), (2, '乙'), (3, '丙')",
            "insert into sp (id, mingcheng, danwei, guige, danjia, splx) values "
            "(1, '洗发水', '瓶', '500ml', 8, '计库存商品'), (2, '剪发', '次', '', 5, '服务项目'), "
            "(3, '护理卡', '张', '10次', 6, '服务项目')",
            "insert into hy (id, mingcheng, cardno, ye, jifen, dianhua, dizhi, area, bkriqi) "
            "values "
            "(1, '张三', '1001', 500.5, 120, '13900000001', '北街1号', 'A区', '2025-06-01'), "
            "(2, '李四', '1002', 0, 0, '', '', '', '2025-07-01')",
            "insert into xs (id, hybianhao, hycardno, buyriqi, jine, jifen, zyid, KeHZDH, "
            "cpbianhao, KeHPJ, other1) values "
            "(1, 1, '1001', '2026-12-18 23:59:59', 30, 3, 2, '20261218001', '洗护', 1, ''), "
            "(2, 1, '1001', '2026-12-10 09:00:00', -16, -2, 2, '', '退回', null, '退货'), "
            "(3, 2, '1002', '2026-12-19 00:00:00', 5, 0, 0, '', '', null, ''), "
            "(4, 2, '1002', '2026-11-18 00:00:00', 80, 8, 1, 'KH4', '', 7, '')",
            "insert into xsc (id, pid, spbianhao, danjia, shuliang, zhekou, Flzhekou, jine, zyid, "
            "zytc, zyid2, zytc2, zyid3, zytc3) values "
            "(1, 1, 1, 12.5, 3, 0.9, 0.8, 30, 1, 2, 3, 1, 0, 0), "
            "(2, 2, 1, 8, -2, 1, 1, -16, 0, 0, 0, 0, 0, 0), "
            "(3, 3, 2, 5, 1, 1, 1, 5, 0, 0, 0, 0, 0, 0), "
            "(4, 4, 2, 40, 1, 1, 1, 40, 1, 4, 0, 0, 0, 0), "
            "(5, 4, 2, 40, 1, 1, 1, 40, 1, 4, 0, 0, 0, 0)",
            "insert into chongsp (hybianhao, spbianhao, shuliang, danjia, jine, riqi, shuoming, "
            "zyid, zytc, zyid2, zytc2, zyid3, zytc3) values "
            "(1, 3, 10, 20, 200, '2026-12-05 10:00:00', '会员充次', 1, 5, 0, 0, 0, 0), "
            "(1, 3, 10, 20, 200, '2026-12-05 10:00:00', '套餐充次', 0, 0, 0, 0, 0, 0), "
            "(1, 3, -4, 20, -80, '2026-12-06 10:00:00', '会员退卡', 0, 0, 0, 0, 0, 0), "
            "(1, 3, -1, 20, 20, '2026-12-07 10:00:00', '会员消费预存商品', 0, 0, 0, 0, 0, 0), "
            "(2, 3, 0, 0, 0, '2026-12-08 10:00:00', '会员充次', 0, 0, 0, 0, 0, 0)",
            "insert into TaoC_ZPJL (hybianhao, riqi, SPID, ShuL, shuoming) values "
            "(2, '2026-12-06', 1, 2, '套餐赠送')",
        };
        for (const QString& row : rows)
            home.exec(row);
    }
};
