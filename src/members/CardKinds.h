#pragma once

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

struct CardKindResult {
    bool ok = false;
    QString message; // the refusal or the failure to show
    int id = 0;      // the kind's key
};

// Checks and adds a kind with the log line "新增了会员卡类型：", together.
CardKindResult addCardKind(Tdm& dm, const CardKindInput& input);
// Checks and changes a kind; its members' copy of the name follows, and the
// log line "修改了会员卡类型：" is written, all or nothing ("修改信息失败").
CardKindResult changeCardKind(Tdm& dm, const CardKind& stored, const CardKindInput& input);
// Deletes a kind no member carries, with the log line "删除了会员卡类型：".
// The delete check of the operator's level is the caller's (checkDelete()).
CardKindResult deleteCardKind(Tdm& dm, int id);

} // namespace members
