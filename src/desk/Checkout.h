#pragma once

#include "core/Outcome.h"
#include "sales/Customer.h"
#include "sales/SaleLine.h"
#include "sales/SaleMember.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class Tdm;

// "结账" of an open front-desk bill: what the checkout dialog shows of the
// bill and the figures it derives from them. The save is CheckoutSave.h.
namespace desk
{

inline const QString nothingToCheckOut = QStringLiteral("该客户没有未结账的消费单");
inline const QString badPrepaid = QStringLiteral("预付金额不正确，不能结账");
inline const QString badDiscount = QStringLiteral("请输入正确的优惠金额");
inline const QString discountAboveDue = QStringLiteral("优惠金额不能大于应收金额");
inline const QString badCheckoutPoints = QStringLiteral("请输入正确的积分");
inline const QString goodsGone = QStringLiteral("账单中的商品已被删除，不能结账");
inline const QString emptyBill = QStringLiteral("该消费单没有消费项目，请使用取消结账");

// One open bill as the checkout finds it.
struct OpenBill {
    int billNumber = 0;         // hy.temppid, tempxsc.pid, TempXS.PID
    sales::SaleMember customer; // a temporary customer has no card number
    sales::CardKindTerms terms; // a customer without card kind has rate -1
    double prepaid = 0;         // TempXS.YuFJinE in whole cents; 0 without a row
    // In bill order; zytcBase and zytc2Base are the commissions the bill
    // keeps (unreduced), zytc and zytc2 equal to them until a payment kind
    // reduces them.
    QList<sales::SaleLine> lines;
    QList<int> lineIds;        // tempxsc.id of each line, in the same order
    double categoryPoints = 0; // the lines' points by goods category

    // 应收: the lines' amounts as they will be stored.
    double due() const;
};

// What bill `billNumber` of customer `memberId` holds, read on the
// connection given (inside the save's transaction too): its prepaid amount,
// its lines with their goods and the lines' category points. Refused with
// nothingToCheckOut when the customer does not hold that bill (or is gone),
// when the prepaid amount is negative or no number, when goods of a line
// were deleted, or with emptyBill when the bill has no lines. Throws
// core::SqlError.
struct BillContents {
    double prepaid = 0;
    QList<sales::SaleLine> lines;
    QList<int> lineIds; // tempxsc.id of each line
    double categoryPoints = 0;
};
core::Result<BillContents> readBillContents(const QSqlDatabase& db, int memberId, int billNumber);

// The open bill `billNumber` of customer `memberId` with his card-kind
// terms. Refused as readBillContents() refuses; nothing when there is no
// such customer.
// Throws core::SqlError.
core::Result<std::optional<OpenBill>> loadOpenBill(Tdm& dm, int memberId, int billNumber);

// 实收: what the customer still pays, 应收 less 优惠 less 预付. Below zero
// only when the prepayment exceeds the rest; that surplus goes back as cash
// change.
double amountToCollect(double due, double discount, double prepaid);

// The 优惠 box: a plain number of at least 0 and at most 应收, in whole
// cents. Empty counts as 0.
core::Result<double> checkoutDiscount(const QString& text, double due);

// The 积分 box at "确定": empty counts as 0; anything but a finite number of
// at least 0 is refused.
core::Result<double> checkoutPoints(const QString& text);

// The points the checkout earns. Points mode 1: the bill's category points.
// Mode 0: 实收 by the card kind's rate and remainder rule; a customer without
// card kind, a rate of 0 and an amount of 0 or less give 0. Nothing when the
// card kind's rule is unknown, and the box keeps what it shows.
std::optional<double> earnedPoints(int pointsMode, const OpenBill& bill, double toCollect);

} // namespace desk
