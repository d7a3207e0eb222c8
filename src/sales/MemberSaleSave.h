#pragma once

#include "core/Outcome.h"
#include "sales/Payment.h"
#include "sales/SaleLine.h"
#include "sales/SaleMember.h"
#include "sales/WriteContext.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

// Saving a member-consumption sale: the sale header xs, the member's points,
// balance, vouchers and (with [HyCark] autoUdp) card kind in hy, the payment
// row xsjiezhang, every line in xsc and the stock in sp, all in one
// transaction, composed of the shared write steps (WriteSteps.h).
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
    int saleId = 0;
    double amount = 0; // xs.jine as stored (whole cents)
    jzmx payment;      // xsjiezhang as stored (whole cents)
    double pointsAfter = 0;
    double balanceBefore = 0; // as read inside the transaction
    double balanceAfter = 0;
    double vouchersBefore = 0;
    double vouchersAfter = 0;
};

inline const QString saleNotSaved = QStringLiteral("添加失败");
inline const QString emptySaleRefused =
    QStringLiteral("没有消费商品，消费金额为0，本次消费不能保存");

// A sale must sell something or take something: one without lines for an
// amount of 0 (in whole cents) would store a row of zeros and tell the
// member of a consumption of 0. The form asks before the payment; the save
// asks again, so no road stores one.
core::Outcome checkSaleHasContent(const QList<SaleLine>& lines, double amount);

// The amounts go in whole cents, rounded once here, so that the header, the
// payment row and the balances moved agree to the cent and a later deletion
// gives back exactly what was taken. Everything the sale relies on is
// checked inside the transaction, against what it reads there: a record the
// steps refuse is refused with their message; a database failure is
// "添加失败" (or the busy message when another program held the lock past
// the wait) with the engine's text as detail, logged. Either way nothing is
// written.
core::Result<SavedSale> saveMemberSale(const WriteContext& context, const MemberSaleRecord& sale);

} // namespace sales
