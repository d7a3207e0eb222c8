/*
 * Fills the SaleFixture shop with members in differing states and switches on the zz message
 * setting, so transfers can be tested against known balances. The constructor writes straight to
 * the database and the settings; sum and figure then read single numbers back, before and after a
 * transfer.
 */
#include "TransferFixture.h"

#include "kit/IniStore.h"
#include "kit/Money.h"

TransferFixture::TransferFixture()
{
    const auto exec = [this](const char* sql) { home.exec(QString::fromUtf8(sql)); };
    exec("update hy set ye = 89.9062 where id = 1");
    // Members 5 and 6 differ by sfyinchang 2 and 3, member 7 by a yxriqi in the past.
    exec("insert into hy (id, mingcheng, cardno, cardkind, cardkindno, jifen, ye, DaiJQ, dianhua, "
         "pinyin, bkriqi, yxriqi, sfyinchang, state, mm) values "
         "(3, '李四', 'A0003', '普通卡', 1, 0, null, null, '1390000000', 'ls', '2024-05-06', '', "
         "0, 0, ''), "
         "(4, '王五', 'A0004', '普通卡', 1, 0, 10, 5, '13900000004', 'ww', '2024-05-06', "
         "'2030-01-01', 0, 0, ''), "
         "(5, '停卡', 'A0005', '普通卡', 1, 0, 0, 0, '', 'tk', '2024-05-06', '', 2, 0, ''), "
         "(6, '退卡', 'A0006', '普通卡', 1, 0, 0, 0, '', 'tk', '2024-05-06', '', 3, 0, ''), "
         "(7, '过期', 'A0007', '普通卡', 1, 0, 0, 0, '', 'gq', '2024-05-06', '2026-12-17', 0, 0, "
         "'')");
    kit::IniStore& settings = dm().settings();
    settings.writeBool(QStringLiteral("SMSInfo"), QStringLiteral("zz"), true);
    settings.writeString(
        QStringLiteral("SMSInfo"), QStringLiteral("zzinfo"),
        QStringLiteral("[转出会员姓名]/[转出会员卡号]:[转出前会员余额]->"
                       "[转出后会员余额],转出[转出金额];[转入会员姓名]/"
                       "[转入会员卡号]:[转入前会员余额]->[转入后会员余额] [时间]"));
}

// Totals over all members, so money moved between two of them leaves the result unchanged.
double TransferFixture::sum(const char* column)
{
    return value(QStringLiteral("select ") + money::sumSql(QString::fromLatin1(column)) +
                 QStringLiteral(" from hy"))
        .toDouble();
}

// The column name is pasted in because SQL cannot bind identifiers; NULL reads as 0.
double TransferFixture::figure(const char* column, int memberId)
{
    return value(QStringLiteral("select coalesce(%1, 0) from hy where id = ?")
                     .arg(QString::fromLatin1(column)),
                 {memberId})
        .toDouble();
}
