#pragma once

#include "core/Outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

class Tdm;

// Card kinds (table hycard): how a member earns points and what discount he
// gets. Adding, changing and deleting them with their checks.
namespace members
{

// The remainder rules of the points, by jifencz.
const QStringList& remainderRuleCaptions();
// The discount modes, by spdzoption.
enum DiscountMode { byDiscountRate = 0, byMemberPrice = 1 };

// "消费" + the rate as typed + "元积一分".
QString pointsRuleText(const QString& rateText);

// A card kind as stored.
struct CardKind {
    int id = 0;
    QString name;                      // kaleixing
    double rate = 0;                   // jifen: money of spending per point
    int remainderRule = 1;             // jifencz
    int discountMode = byDiscountRate; // spdzoption
    double serviceDiscount = 1;        // spdz
    double stockDiscount = 1;          // spdz_jkc
    double lower = 0;                  // JFXX
    double upper = 0;                  // JFSX; -1 = none
};

// The editor's boxes as the operator left them.
struct CardKindInput {
    QString name;
    QString rate = QStringLiteral("100");
    int remainderRule = 1;
    int discountMode = byDiscountRate;
    QString serviceDiscount = QStringLiteral("1");
    QString stockDiscount = QStringLiteral("1");
    QString lower;
    QString upper;
};

// Throws core::SqlError.
std::optional<CardKind> loadCardKind(Tdm& dm, int id);

// The editor's checks in their order; `stored` is the kind being changed
// (nullopt when adding). An empty text when the input may be saved.
QString checkCardKind(Tdm& dm, const CardKindInput& input, const std::optional<CardKind>& stored);

// Checks and adds a kind with the log line "新增了会员卡类型：", together;
// the new kind's key ("添加失败" on a database error).
core::Result<int> addCardKind(Tdm& dm, const CardKindInput& input);
// Checks and changes a kind; its members' copy of the name follows, and the
// log line "修改了会员卡类型：" is written, all or nothing ("修改信息失败").
// The kind's key.
core::Result<int> changeCardKind(Tdm& dm, const CardKind& stored, const CardKindInput& input);
// Deletes a kind no member carries, with the log line "删除了会员卡类型："
// ("删除失败"); a kind already gone is nothing to do. The delete check of
// the operator's level is the caller's (checkDelete()).
core::Outcome deleteCardKind(Tdm& dm, int id);

} // namespace members
