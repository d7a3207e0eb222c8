#pragma once

#include "core/Outcome.h"
#include "core/SmsQueue.h"
#include "grid/rules/LookupQuery.h"
#include "sales/WriteContext.h"

#include <QDate>
#include <QString>
#include <optional>

class Tdm;

// Moving stored value (hy.ye) and vouchers (hy.DaiJQ) from one member's card
// to another's, recorded in changehymoney. The row keeps both members, the
// figures moved and each member's balances as they were read inside the
// transaction, so undoing it moves exactly `jine` and `DaiJQ` back from
// `tkhbh` to `fkhbh`.
namespace cards
{

inline const QString transferBalanceShort = QStringLiteral("会员卡内金额不足，不能进行相应的转入");
// The warning on leaving the vouchers box words it differently from "确定".
inline const QString transferVouchersWarning =
    QStringLiteral("会员卡内代金券不足，不能进行相应的转入");
inline const QString transferVouchersShort = QStringLiteral("会员代金券不足，不能进行相应的转入");
inline const QString sameCardTransfer = QStringLiteral("不能进行同卡转账");
inline const QString noTransferTarget = QStringLiteral("请输入正确的会员卡编号");
inline const QString badTransferAmount = QStringLiteral("请输入正确的转账金额");
inline const QString badTransferVouchers = QStringLiteral("请输入正确的代金券");
inline const QString transferFailed = QStringLiteral("转账失败");
inline const QString transferSaved = QStringLiteral("转账成功");

// One member of a transfer, as the form shows him.
struct TransferMember {
    int id = 0;
    QString cardno;
    QString mingcheng;
    QString dianhua;
    double ye = 0;    // NULL reads as 0
    double DaiJQ = 0; // NULL reads as 0
};

// The member's row, or nothing when there is none of that id. Throws core::SqlError.
std::optional<TransferMember> loadTransferMember(const QSqlDatabase& db, int memberId);

// What the operator typed.
struct TransferEntry {
    QString amount;   // empty = 0
    QString vouchers; // empty = 0
    QString note;
    QDate date;
};

// The figures a transfer moves, each rounded once to four decimals: that
// one value is checked, recorded and moved on both members.
struct TransferRecord {
    TransferMember source;
    TransferMember target;
    double amount = 0;
    double vouchers = 0;
    QString note;
    QDate date;
};

// The warnings on leaving the amount and the vouchers box: the text when it
// asks more than the source shows, else empty (text that is no number warns of nothing).
QString amountWarning(const QString& amountText, const TransferMember& source);
QString vouchersWarning(const QString& vouchersText, const TransferMember& source);

// The checks of "确定" in their order: each figure a plain number of zero or
// more ("请输入正确的转账金额", "请输入正确的代金券"), something to move,
// the amount within the source's balance and the vouchers within his
// vouchers as shown, another member than the source, a target chosen.
core::Result<TransferRecord> checkTransfer(const TransferMember& source,
                                           const std::optional<TransferMember>& target,
                                           const TransferEntry& entry);

struct SavedTransfer {
    int rowId = 0;               // changehymoney.id
    TransferMember sourceBefore; // card number and balances as read inside the transaction
    TransferMember targetBefore;
    double sourceAfter = 0; // ye read back after the update
    double targetAfter = 0;
};

// One transaction: both members pass the full guard as they stand now, the
// source holds the amount and the vouchers now (else the refusals of
// "确定"), the changehymoney row, the target up, the source down, both
// read back. A database failure is "转账失败". Either way nothing else is
// written when it does not go through.
core::Result<SavedTransfer> saveTransfer(const sales::WriteContext& context,
                                         const TransferRecord& record);

// The placeholders of [SMSInfo] zzinfo.
sms::Values transferMessageValues(const TransferRecord& record, const SavedTransfer& saved);

// After the commit: the transfer message to the source's phone and, when
// that one went out and the target's phone has 11 characters or more, the
// same text to the target. How many were queued. Throws core::SqlError.
int queueTransferMessages(Tdm& dm, const TransferRecord& record, const SavedTransfer& saved);

// The members a transfer may go to: those with a card kind (no front-desk
// customer), by id, whose name, card number or pinyin initials contain
// `typed` (all of them when it is empty). The text is bound and matched as
// it stands ("%", "_" and quotes are only characters). Named columns; never
// the password.
grid::Statement transferTargets(const QString& typed);

} // namespace cards
