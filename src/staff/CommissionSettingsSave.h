#pragma once

#include "core/Outcome.h"

#include <QString>

class Tdm;

// The shop's staff commission settings as the settings form edits them: rows
// of table xtsz, and the DM_pas values the sale, recharge and count forms read.
namespace staff
{

// The boxes as typed; an empty box counts as 0.
struct CommissionSettingsInput {
    QString intro;              // 员工介绍会员提成: amount per member introduced
    QString recharge;           // 会员充值员工提成: commission per 100 recharged
    QString count;              // 会员充次员工提成: commission per 100 of prepaid counts
    int saleMode = 0;           // 会员销售员工提成方式: 0 to 7
    bool cardPayDeduct = false; // 会员卡结帐提成: "1" when ticked
    QString helper;             // 小工提成: the helper's amount
    QString technician;         // 技师提成: percent
    QString assistant;          // 助理提成: percent
};

inline const QString negativeCommission = QStringLiteral("提成不能为负数");
inline const QString rechargeOutOfRange = QStringLiteral("会员充值员工提成必须在0到100之间");
inline const QString countOutOfRange = QStringLiteral("会员充次员工提成必须在0到100之间");
inline const QString noSaleMode = QStringLiteral("请选择会员消费员工提成方式");

// The captions of the sale commission modes, by index.
const QStringList& saleModeCaptions();

// What the form starts from: the DM_pas values, and the helper's amount read
// from its row (empty when the row is missing). Throws core::SqlError.
CommissionSettingsInput currentCommissionSettings(Tdm& dm);

// Writes the nine rows in one transaction, each updated or added by name, and
// only after the commit sets the DM_pas values, so memory never runs ahead of
// the database. Every figure is kept as typed (0.08125 stays 0.08125).
// Refuses text that is no plain number ("请输入正确的技师提成" and the like), a
// negative figure and a recharge or count commission above 100 (both are
// percentages), saving nothing; a database error rolls every row back and
// fails with "修改失败".
core::Outcome saveCommissionSettings(Tdm& dm, const CommissionSettingsInput& input);

} // namespace staff
