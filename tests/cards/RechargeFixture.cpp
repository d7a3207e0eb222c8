/*
 * Extends the shop of SaleFixture with the rows and settings that recharge tests start from. The
 * constructor inserts them, setMode switches between the two bonus rules, and balancesMatchRows
 * checks a member's stored balances against the recharge rows.
 */
#include "RechargeFixture.h"

#include "kit/Money.h"

RechargeFixture::RechargeFixture()
{
    const auto exec = [this](const char* sql) { home.exec(QString::fromUtf8(sql)); };
    // Equals member 1's balance of 200 and vouchers of 50, so balancesMatchRows holds for him
    // before the first recharge.
    exec("insert into hychongmoney (hybianhao, hycardno, cardkindno, riqi, sfmoney, czmoney, "
         "DaiJQ, shuoming, bz, fkfangshi) values (1, 'A0001', 1, '2025-03-01', 200, 200, 50, "
         "'期初', '期初', '期初')");
    // The balances are null, not 0: in SQL, adding to null gives null, so a recharge has to handle
    // that.
    exec("insert into hy (id, mingcheng, cardno, cardkind, cardkindno, jifen, LeiJJF, ye, DaiJQ, "
         "dianhua, dizhi, area, bkriqi, zyid, sfyinchang, state, mm) values "
         "(3, '李四', 'A0003', '普通卡', 1, 0, 0, null, null, '13900000003', '西街3号', '新客户', "
         "'2024-05-06', 2, 0, 0, '')");
    // For kind 1, 3000 falls in the first range, 3000.01 in the second, and anything below 1000 in
    // none. An upper bound of -1 means open.
    exec("insert into chongmoneygz (bianhao, xiaxian, shangxian, zengsong, cardkindno) values "
         "('', 1000, 3000, 400, 1), ('', 3000.01, 5000, 1000, 1), ('', 0, -1, 999, 2)");
    exec("insert into chongmoneybl (bianhao, XiaXian, ShangXian, zsbl, cardkindno) values "
         "('', 0, 499.99, 0.15, 1), ('', 500, -1, 0.1, 1)");
    kit::IniStore& settings = dm().settings();
    settings.writeBool(QStringLiteral("SMSInfo"), QStringLiteral("cz"), true);
    settings.writeString(QStringLiteral("SMSInfo"), QStringLiteral("czinfo"),
                         QStringLiteral("[会员姓名]([会员卡号])付[实际交付]充[充值金额]，"
                                        "余额[充值前余额]->[充值后余额]，[时间]"));
}

void RechargeFixture::setMode(int mode)
{
    // Deleting first leaves exactly one row, whether or not a mode was set before.
    home.exec(QStringLiteral("delete from xtsz where szname = '充值方式'"));
    home.exec(QStringLiteral("insert into xtsz (szname, szvalue) values ('充值方式', ?)"),
              {QString::number(mode)});
}

bool RechargeFixture::balancesMatchRows(int memberId)
{
    const QVariant ye =
        value(QStringLiteral("select coalesce(ye, 0) from hy where id = ?"), {memberId});
    const QVariant vouchers =
        value(QStringLiteral("select coalesce(DaiJQ, 0) from hy where id = ?"), {memberId});
    const QVariant credited =
        value(QStringLiteral("select ") + money::sumSql(QStringLiteral("czmoney")) +
                  QStringLiteral(" from hychongmoney where hybianhao = ?"),
              {memberId});
    const QVariant bonus =
        value(QStringLiteral("select ") + money::sumSql(QStringLiteral("DaiJQ")) +
                  QStringLiteral(" from hychongmoney where hybianhao = ?"),
              {memberId});
    // Null balances were read as 0, and money::equal is used because sums of doubles need not
    // match bit for bit.
    return money::equal(ye.toDouble(), credited.toDouble()) &&
           money::equal(vouchers.toDouble(), bonus.toDouble());
}
