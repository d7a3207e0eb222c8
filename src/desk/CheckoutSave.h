#pragma once

#include "core/Outcome.h"
#include "sales/MemberSaleSave.h"
#include "sales/Payment.h"
#include "sales/SaleLine.h"
#include "sales/SaleMember.h"
#include "sales/WriteContext.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class Tdm;

// Saving the checkout of an open front-desk bill: the sale header xs, the
// payment row xsjiezhang with the prepaid amount, the bill's lines into xsc,
// the stock, the customer's points and balances, and the bill itself cleared
// (lines, prepaid row, customer released), all in one transaction composed
// of the shared write steps of sales.
namespace desk
{

inline const QString billChanged = QStringLiteral("账单已变化，请重新结账");

struct CheckoutRecord {
    sales::SaleMember customer; // as the dialog showed him
    int billNumber = 0;
    double due = 0;      // 应收 as shown
    double discount = 0; // 优惠, whole cents
    double prepaid = 0;  // 预付 as shown
    double points = 0;   // 积分: xs.jifen and added to hy.jifen
    QString pointsRule;  // xs.state
    QString description; // xs.cpbianhao
    QDateTime bought;    // xs.buyriqi
    QString billNo;      // xs.KeHZDH
    int handlerId = 0;   // xs.zyid; 0 = nobody
    QByteArray photoJpeg;
    int rating = 0;      // xs.KeHPJ
    sales::jzmx payment; // as the payment dialogs filled it, YuFJinE included
    // The bill's lines as the dialog showed them, with their tempxsc ids.
    QList<int> lineIds;
    QList<sales::SaleLine> lines;
};

struct CheckedOut {
    sales::SavedSale sale;        // amount: xs.jine, 应收 less 优惠
    QList<sales::SaleLine> lines; // the bill's lines as stored, read before they were cleared
};

// Everything the checkout relies on is read again inside the transaction:
// the customer must still hold the bill, its lines (line by line) and
// prepaid amount must still be what the dialog showed ("账单已变化，请重新结账"),
// the balances must still cover what they pay, and a card stopped, refunded
// or expired meanwhile pays nothing from stored value or vouchers (the
// guard's text). The header's card number and name are the member row's. The technician's and the
// assistant's commissions are the bill's, reduced only when the member card pays. A database
// failure is "添加失败" (logged); either way nothing is written.
core::Result<CheckedOut> saveCheckout(const sales::WriteContext& context,
                                      const CheckoutRecord& record);

} // namespace desk
