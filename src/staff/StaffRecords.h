#pragma once

#include "core/Outcome.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Tdm;
class Tlog;

// The staff records of table zy: the people who serve customers, earn
// commissions and handle documents.
namespace staff
{

// One staff member as the editor shows and saves it. The rates stay the text
// typed; an empty one counts as 0.
struct StaffMember {
    QString name;        // mingcheng
    QString pinyin;      // pinyin: the name's initials unless edited
    QString sex;         // xingbie: "男" or "女"
    QString department;  // bumen
    QString mobile;      // shouji
    QString phone;       // dianhua
    QDate entryDate;     // riqi
    QString goodsRate;   // ticheng, on stock goods (0.08 = 8 %)
    QString serviceRate; // zyfwtc, on services and other goods
    bool helper = false; // xiaogong "小工"
};

inline const QString helperMark = QStringLiteral("小工");
inline const QString nameRequired = QStringLiteral("职员姓名为必填项");
inline const QString negativeRate = QStringLiteral("提成比率不能为负数");
// A change or deletion of a row another program deleted meanwhile.
inline const QString recordGone = QStringLiteral("该记录已不存在");

// The list's query: every staff row.
inline const QString staffSelect = QStringLiteral("select * from zy");

// The departments already in use, for the editor's list. Throws core::SqlError.
QStringList departments(Tdm& dm);

// The row `id`; nothing when it is gone. Throws core::SqlError.
std::optional<StaffMember> loadStaffMember(Tdm& dm, int id);

// Adds a staff member (`id` empty) or changes row `id`, with the log line
// "新增了职员信息：" or "修改了职员信息：" + name in the same transaction.
// Refuses an empty name, a rate that is no plain number ("请输入正确的计库存商品
// 提成比率") or negative, and a change of a row that is gone meanwhile
// ("该记录已不存在"), saving nothing; a rate is stored as typed, unrounded.
// Answers the row's id.
core::Result<int> saveStaffMember(Tdm& dm, const Tlog& op, std::optional<int> id,
                                  const StaffMember& member);

} // namespace staff
