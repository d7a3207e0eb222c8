#pragma once

#include "cards/MemberRecharge.h"

#include <QString>

class Tdm;

namespace report
{
class Report;
}

// What a saved recharge tells afterwards: the receipt "report\会员充值.fr3"
// and the recharge message.
namespace cards
{

inline const QString rechargeReceipt = QStringLiteral("report\\会员充值.fr3");

// What the form shows beside the stored figures.
struct RechargeSlip {
    QString consultantName; // "会籍顾问"
    bool print = false;     // "是否直接打印"
};

// The receipt's variables, the balances as they stand after the recharge.
void fillRechargeReceipt(report::Report& receipt, const RechargeMember& member,
                         const RechargeRecord& record, const SavedRecharge& saved,
                         const QString& consultantName);

// The steps after the commit, each on its own: the message (when [SMSInfo]
// cz is on and the member has a phone) and the receipt, once on [option]
// pos_setting when ticked. The warning to show when a step failed, or an
// empty text; the recharge stays saved either way.
QString finishRecharge(Tdm& dm, const RechargeMember& member, const RechargeRecord& record,
                       const SavedRecharge& saved, const RechargeSlip& slip);

} // namespace cards
