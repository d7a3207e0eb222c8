#pragma once

#include "sales/Payment.h"
#include "sales/SaleLine.h"
#include "sales/SaleMember.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

class Tdm;

// Saving a member-consumption sale: the sale header xs, the member's points,
// balance, vouchers and (with [HyCark] autoUdp) card kind in hy, the payment
// row xsjiezhang, every line in xsc and the stock in sp, all in one
// transaction.
namespace sales
{

struct MemberSaleRecord {
    SaleMember member;             // as the form was opened for him
    QString pointsRule;            // xs.state
    QString description;           // xs.cpbianhao, "消费描述"
    QString spec;                  // xs.cpguige
    QString model;                 // xs.cpxinghao
    std::array<QString, 4> others; // xs.other1..other4
    double amount = 0;             // the amount box: xs.jine and the amount paid
    double points = 0;             // the points box: xs.jifen
    QDateTime bought;              // xs.buyriqi
    QDateTime installed;           // xs.instalriqi
    QString billNo;                // xs.KeHZDH
    int handlerId = 0;             // xs.zyid; 0 = nobody picked
    QByteArray photoJpeg;          // xs.FaXPhoto; empty = no picture
    int rating = 0;                // xs.KeHPJ: 0 满意, 1 一般, 2 不满意
    QList<SaleLine> lines;         // in list order
    jzmx payment;                  // as the payment dialogs filled it
};

struct SavedSale {
    bool ok = false;
    // Nothing was attempted: the record was refused before the transaction.
    bool refused = false;
    QString message;

    int saleId = 0;
    double amount = 0; // xs.jine as stored (whole cents)
    jzmx payment;      // xsjiezhang as stored (whole cents)
    double pointsAfter = 0;
    double balanceBefore = 0;
    double balanceAfter = 0;
    double vouchersBefore = 0;
    double vouchersAfter = 0;
};

inline const QString saleNotSaved = QStringLiteral("添加失败");

// The amounts go in whole cents, rounded once here, so that the header, the
// payment row and the balances moved agree to the cent and a later deletion
// gives back exactly what was taken. Any failure of the transaction rolls
// everything back and answers "添加失败".
SavedSale saveMemberSale(Tdm& dm, const MemberSaleRecord& sale);

// The whole number the accumulated points column keeps of a total: halves go
// to the even number (112.5 -> 112, 113.5 -> 114).
qint64 wholePoints(double points);

} // namespace sales
