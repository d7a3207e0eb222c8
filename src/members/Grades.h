#pragma once

#include "core/Outcome.h"

#include <QString>
#include <optional>

class Tdm;

// Member grades (table DJJF): a band of points with a spending and a
// recharge rule. Members carry a grade by name in hy.CardDJ.
namespace members
{

struct Grade {
    int id = 0;
    QString name;             // HYDJ
    double lower = 0;         // JFXX
    double upper = 0;         // JFSX; -1 = none
    double minSpending = 0;   // XFDX
    double spendDiscount = 1; // XFZK, in (0, 1]
    double minRecharge = 0;   // CZDX
    double rechargeBonus = 0; // CZZK
};

// The grade fields as the operator left them; the rule boxes start at
// "0", "1", "0", "0".
struct GradeInput {
    QString name;
    QString lower;
    QString upper;
    QString minSpending = QStringLiteral("0");
    QString spendDiscount = QStringLiteral("1");
    QString minRecharge = QStringLiteral("0");
    QString rechargeBonus = QStringLiteral("0");
};

// Throws core::SqlError.
std::optional<Grade> loadGrade(Tdm& dm, int id);

// The checks of "添加" and "修改" in their order; `stored` is the grade being
// changed (nullopt when adding). An empty text when the input may be saved.
QString checkGrade(Tdm& dm, const GradeInput& input, const std::optional<Grade>& stored);

// The new grade's key ("数据保存失败！！！" on a database error).
core::Result<int> addGrade(Tdm& dm, const GradeInput& input);
// A changed name reaches the members' copies in hy.CardDJ together with the
// grade; any failure leaves both ("数据保存失败！！！"). The grade's key.
core::Result<int> changeGrade(Tdm& dm, const Grade& stored, const GradeInput& input);
// "删除失败" on a database error. The delete check of the operator's level
// is the caller's (checkDelete()).
core::Outcome deleteGrade(Tdm& dm, int id);

} // namespace members
