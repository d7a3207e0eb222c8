#pragma once

#include "core/Outcome.h"
#include "members/CountStore.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class Tdm;

// A card refund: the member is paid back, his remaining prepaid counts are
// cancelled (their stock goes back), the refund is recorded in HuiYTK,
// chongsp and hychongmoney and the card is marked refunded. The balance and
// the vouchers stay on the member row: the business figures take refunds
// from HuiYTK and rely on that.
namespace cards
{

inline const QString refundHandlerMissing = QStringLiteral("请选择经办人！");
inline const QString refundFailed = QStringLiteral("退卡失败");
inline const QString refundNegative =
    QStringLiteral("实退金额、退还卡内余额和总退还余额不能为负数");
inline const QString refundBadFigure =
    QStringLiteral("实退金额、退还卡内余额和总退还余额必须是有效的金额（精确到分，小于1万亿）");
inline const QString refundAboveBalance = QStringLiteral("退还卡内余额不能超过卡内余额");
inline const QString refundAboveReference = QStringLiteral("实退金额不能超过该商品的参考金额");
inline const QString refundTotalAboveSum =
    QStringLiteral("总退还余额不能超过实退金额与退还卡内余额之和");
inline const QString countsChanged = QStringLiteral("该会员的充次商品已经变动，请重新打开退卡窗口");
inline const QString refundOpenBill = QStringLiteral("该会员有未结账单，不能退卡");
using counts::refundKind;

// What the refund form shows of the member.
struct RefundMember {
    int id = 0;
    QString name;
    QString cardNo;
    int cardKindId = 0;
    QString cardKind;    // hy.CardKind
    QDate issued;        // hy.bkriqi
    double balance = 0;  // hy.ye, missing = 0
    double vouchers = 0; // hy.DaiJQ, missing = 0
};

// Nothing when there is no member with that id. Throws core::SqlError.
std::optional<RefundMember> loadRefundMember(const QSqlDatabase& db, int memberId);

using counts::CountGroup;

// The member's groups with more than 0 left, by item and price, over his
// movements other than refunds. Throws core::SqlError.
QList<CountGroup> countGroups(const QSqlDatabase& db, int memberId);

// The sum of the typed "实退金额" cells: a text that is not a number counts 0.
double typedCountRefund(const QStringList& cells);

struct Refund {
    int memberId = 0;
    int handlerId = 0; // zy.id; 0 = none chosen
    QString handlerName;
    QList<CountGroup> groups;   // as the form showed them
    QList<double> groupRefund;  // "实退金额" of each shown group
    double balanceRefunded = 0; // "退还卡内余额"
    double total = 0;           // "总退还余额", stored as typed
    QDateTime at;
    QString note;
};

// Checks the handler and the amounts (each a number of whole cents, not
// below 0 and below 10^12), then writes the whole refund in one transaction,
// re-reading the member and his counts inside it: a member refunded or
// stopped meanwhile, a member with an open front-desk bill, or counts that
// moved since the form read them, refuse it, and so does money the card does
// not hold: "退还卡内余额" above the balance as read there, a "实退金额" above
// its group's "参考金额", or "总退还余额" above their sum (it may be lower).
// Failed with "退卡失败" (nothing kept) on a database error.
core::Outcome refundCard(Tdm& dm, const Refund& refund);

} // namespace cards
