/*
 * Fills an opened database with front-desk data: one card kind, two goods, many members and a few
 * open bills. fillDesk does the writing and takes names, initials and bill holders from the small
 * functions above it. A bill's number ties its rows together: it goes into hy.temppid, tempxsc.pid
 * and, for temporary customers, TempXS.PID. Members are inserted before bills, because seating one
 * updates a row that must already exist.
 */
#pragma once

#include "Smoke.h"
#include "core/SqlError.h"
#include "core/Transaction.h"
#include "members/MemberEditorChecks.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// The front desk of a large shop: 200,000 members with Chinese names, car
// types and phones (2,000 in a smoke run), 30 of them at the desk with three lines each (five
// temporary customers with their prepaid rows among them).
namespace bench
{

inline const int kDeskMembers = sized(200000, 2000);
inline constexpr int kOpenBills = 30;
inline constexpr int kLinesPerBill = 3;
inline constexpr int kFirstBillNumber = 900001;

// Twenty surnames and forty given-name characters, with their initials:
// 32,000 names, each held by six members or so. A surname and the first
// given character ("张伟") are held by about 250 members.
inline const QString kSurnames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗");
// Same order as kSurnames, position by position; a change to one string must be mirrored in the
// other.
inline const QString kSurnameInitials = QStringLiteral("WLZLCYHZWZXSMZHGHGLL");
inline const QString kGiven = QStringLiteral(
    "伟芳娜敏静丽强磊军洋勇艳杰涛明超秀霞平刚桂英华玉兰萍红鹏飞斌宇浩凯婷雪琳晨阳欣怡");
inline const QString kGivenInitials = QStringLiteral("WFNMJLQLJYYYJTMCXXPGGYHYLPHPFBYHKTXLCYXY");

inline QString deskName(int i)
{
    // The index is split like digits: i = 21 gives positions 1, 1 and 0, so 李芳伟, and deskInitials
    // gives LFW.
    return kSurnames.mid(i % 20, 1) + kGiven.mid((i / 20) % 40, 1) + kGiven.mid((i / 800) % 40, 1);
}
inline QString deskInitials(int i)
{
    return kSurnameInitials.mid(i % 20, 1) + kGivenInitials.mid((i / 20) % 40, 1) +
           kGivenInitials.mid((i / 800) % 40, 1);
}
// The member of open bill k (0-based), spread over the members.
inline int billHolder(int k)
{
    // k = 1 gives member 6662, or 662 in a smoke run. 6661 shares no factor with either size, so
    // the thirty holders are all different.
    return k * 6661 % kDeskMembers + 1;
}
inline bool isTemporary(int k)
{
    // True for k = 5, 11, 17, 23 and 29.
    return k % 6 == 5;
}

inline void execDesk(QSqlQuery& query)
{
    if (!query.exec())
        throw core::SqlError(query.lastError().text());
}

inline void fillDesk(QSqlDatabase db)
{
    core::Transaction tx(db);
    core::runQuery(db, QStringLiteral("insert into hycard (id, kaleixing, jifen, jifencz, "
                                      "spdzoption, spdz, spdz_jkc) values "
                                      "(1, '普通卡', 10, 1, 0, 0.9, 0.95)"));
    core::runQuery(db, QStringLiteral("insert into sp (id, mingcheng, danjia, hyjia, xsjia, splx, "
                                      "spfl) values (1, '精洗', 30, 80, 100, '服务项目', ''), "
                                      "(2, '蜡', 25, 45, 50, '计库存商品', '')"));
    QSqlQuery member(db);
    // No id is given, yet billHolder's numbers are matched against id below, so the rows must be
    // numbered from 1 in insertion order.
    member.prepare(QStringLiteral(
        "insert into hy (mingcheng, pinyin, cardno, cardkind, cardkindno, jifen, ye, dianhua, "
        "personsex, bkriqi, yxriqi, sfyinchang, state, temppid) values (?, ?, ?, '普通卡', 1, 0, "
        "500, ?, ?, '2024-03-01', ?, ?, 0, 0)"));
    for (int i = 1; i <= kDeskMembers; ++i) {
        member.addBindValue(deskName(i));
        member.addBindValue(deskInitials(i));
        member.addBindValue(QString::number(100000 + i));
        member.addBindValue(QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')));
        member.addBindValue(members::carTypes.at(i % members::carTypes.size()));
        // Every third member gets a null string here instead of a date.
        member.addBindValue(i % 3 ? QStringLiteral("2030-12-31") : QString());
        member.addBindValue(i % 97 == 0 ? 3 : 0);
        execDesk(member);
    }
    QSqlQuery seat(db);
    seat.prepare(QStringLiteral("update hy set state = ?, temppid = ?, sfyinchang = 0, "
                                "cardno = case when ? = 2 then '' else cardno end where id = ?"));
    QSqlQuery prepaid(db);
    prepaid.prepare(
        QStringLiteral("insert into TempXS (PID, YuFJinE, XiaFRQ) values (?, 50, '2026-12-18')"));
    QSqlQuery line(db);
    line.prepare(QStringLiteral("insert into tempxsc (pid, spbianhao, danjia, shuliang, zhekou, "
                                "Flzhekou, DoubleZK, jine, avgjia, zyid, zytc, zyid2, zytc2, "
                                "zyid3, zytc3) values (?, ?, 100, 1, 0.9, 1, 0, 90, 30, 0, 0, 0, "
                                "0, 0, 0)"));
    for (int k = 0; k < kOpenBills; ++k) {
        // State 2 also blanks the card number in the update, which is why the state is bound
        // twice, as first and third value.
        const int state = isTemporary(k) ? 2 : 1;
        seat.addBindValue(state);
        seat.addBindValue(kFirstBillNumber + k);
        seat.addBindValue(state);
        seat.addBindValue(billHolder(k));
        execDesk(seat);
        if (isTemporary(k)) {
            prepaid.addBindValue(kFirstBillNumber + k);
            execDesk(prepaid);
        }
        for (int l = 0; l < kLinesPerBill; ++l) {
            line.addBindValue(kFirstBillNumber + k);
            // Goods 1, 2, 1 for the three lines, each 100 x 1 x 0.9 = 90.
            line.addBindValue(l % 2 + 1);
            execDesk(line);
        }
    }
    tx.commit();
}

} // namespace bench
