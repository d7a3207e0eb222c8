#pragma once

#include "cards/RechargeBonus.h"
#include "core/Outcome.h"
#include "core/SmsQueue.h"
#include "sales/WriteContext.h"

#include <QDate>
#include <QString>
#include <optional>

class Tdm;

// Taking money into a member's stored value (hy.ye) and a bonus in vouchers
// (hy.DaiJQ), recorded in hychongmoney with the consultant's commission.
namespace cards
{

inline const QString paidMissing = QStringLiteral("请填写交付金额");
inline const QString creditedMissing = QStringLiteral("请填写充值金额");
inline const QString handlerMissing = QStringLiteral("请选择经办人！");
inline const QString consultantMissing = QStringLiteral("请选择会籍顾问！");
inline const QString rechargeFailed = QStringLiteral("充值失败");
inline const QString rechargeSaved = QStringLiteral("充值成功");

// The member a recharge is for, as the form shows him.
struct RechargeMember {
    int id = 0;           // hy.id
    QString cardno;       // hy.cardno
    int cardkindno = 0;   // hy.cardkindno
    QString mingcheng;    // hy.mingcheng
    QString bkriqi;       // issue date, "yyyy-MM-dd"
    QString dianhua;      // phone
    QString dizhi;        // address
    QString area;         // description
    int consultantId = 0; // hy.zyid; 0 = none
    double ye = 0;        // balance before the recharge; NULL reads as 0
    QString personsex;    // car type
};

// The member's row, or nothing when there is none of that id. Throws core::SqlError.
std::optional<RechargeMember> loadRechargeMember(Tdm& dm, int memberId);

// The credited box following the paid one: the paid text as a number
// (not a number counts as 0), without trailing zeros.
QString creditedFollowing(const QString& paidText);
// The commission on `paid` at `percent` percent, in cents.
double rechargeCommission(double paid, double percent);
// As the commission box shows it: "50.00".
QString commissionText(const QString& paidText, double percent);

// The vouchers and the description the bonus rules offer on a recharge of
// `paidText` (not a number counts as 0); the vouchers in cents. Fails when
// the rules cannot be read.
struct BonusOffer {
    double vouchers = 0;
    QString description;
};
core::Result<BonusOffer> offeredBonus(const QSqlDatabase& db, BonusTable table, int cardKindId,
                                      const QString& paidText);

// What the operator typed and chose.
struct RechargeEntry {
    QString paid;
    QString credited;
    QString vouchers;   // empty = none
    int handlerId = -1; // -1 = nobody chosen
    int consultantId = -1;
    QString description; // the bonus rule's text
    QString note;
    QString paymentKind; // "现金付款" or "银行卡结账"
    QDate date;
};

// The figures a recharge stores, each in cents, so the row and the balances
// moved are the same numbers.
struct RechargeRecord {
    int memberId = 0;
    QDate date;
    double paid = 0;       // hychongmoney.sfmoney
    double credited = 0;   // czmoney, added to hy.ye
    double vouchers = 0;   // DaiJQ, added to hy.DaiJQ
    double commission = 0; // zytc
    QString description;
    QString note;
    QString paymentKind;
    int consultantId = 0;
    int handlerId = 0;
};

// The checks of "确定" in their order, then the amounts: each must be a
// plain number of zero or more, then rechargeRefusal. `commissionPercent` is
// 会员充值员工提成; without a consultant the commission is 0.
core::Result<RechargeRecord> checkRecharge(int memberId, const RechargeEntry& entry,
                                           double commissionPercent);

// What a record cannot mean, empty when it may be saved: a figure that is no
// number ("实际交付不是有效的金额" …) or below 0 ("…不能为负数"), paid or
// credited above the limit of a card ("储值卡余额输入超限！"), vouchers
// above it ("代金券余额输入超限！"), a commission above what was paid or
// without a consultant.
QString rechargeRefusal(const RechargeRecord& record);

struct SavedRecharge {
    int rowId = 0;            // hychongmoney.id
    QString cardno;           // as the row keeps it
    double balanceBefore = 0; // as read inside the transaction
    double balanceAfter = 0;
    double vouchersBefore = 0;
    double vouchersAfter = 0;
};

// Refuses what rechargeRefusal refuses, whatever the form checked; the
// figures are stored in cents. The row and the member's balances in one
// transaction, through the shared member movement, which reads the member
// inside it: the balance moves from what he holds now, whatever the form
// was opened with. The member guard
// runs again inside it: a card without kind, stopped, refunded or expired
// since the form opened is refused with the guard's text. A database
// failure (or a member gone) is "充值失败". Either way nothing is written.
core::Result<SavedRecharge> saveRecharge(const sales::WriteContext& context,
                                         const RechargeRecord& record);

// The placeholders of [SMSInfo] czinfo.
sms::Values rechargeMessageValues(const RechargeMember& member, const RechargeRecord& record,
                                  const SavedRecharge& saved);

} // namespace cards
