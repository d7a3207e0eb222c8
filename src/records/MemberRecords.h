#pragma once

#include "grid/rules/LookupQuery.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The members by card issue day ("会员办卡日期查询信息"), the card refunds
// ("会员退卡记录") and one refund's detail ("会员退卡信息").
namespace records
{

// The members issued in the range, of consultant `consultantId` unless it is
// 0 ("所有"). Named columns only: the password never reaches a list.
grid::Statement issuedMembersQuery(const QDate& from, const QDate& to, int consultantId);

// The refunds of the range (by TuiKRQ) with the member's name and card and
// the handler's name; a refund without a day never shows.
grid::Statement refundRecordsQuery(const QDate& from, const QDate& to);

// One row of the refund detail: a count group the member held when his card
// was refunded (item and unit price, counts left by every movement but the
// refund) and what the refund paid for that group.
struct RefundDetailRow {
    QString goodsName;
    double unitPrice = 0;
    double remaining = 0;
    double reference = 0; // unit price × remaining
    double refunded = 0;  // the refund movement's jine of the same item and price
};

// Throws core::SqlError.
QList<RefundDetailRow> refundDetail(const QSqlDatabase& db, int memberId);

} // namespace records
