#pragma once

#include "core/Outcome.h"
#include "core/SmsQueue.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class Tdm;
namespace kit
{
class IniStore;
}

// A member uses counts he holds: the operator collects lines from his count
// groups, then one header in chongspz and one negative movement per line are
// stored together.
namespace counts
{

inline const QString countShort = QStringLiteral("会员剩余该商品数量不足，不能进行消费");
inline const QString lowCountSuffix = QStringLiteral("请及时充值");

// One row of the stored-goods list: a count group with the item's names.
struct HeldGroup {
    int goodsId = 0;
    double unitPrice = 0;
    double remaining = 0;
    QString name{}, unit{}, spec{}, barcode{}; // mingcheng, danwei, guige, xinghao
};

// What the sale-line dialog gave back.
struct Taken {
    double count = 0;
    std::array<int, 3> staff{};
    std::array<double, 3> commission{};
};

struct ConsumptionLine {
    HeldGroup group;
    double count = 0;
    double left = 0; // sysl: the group's remaining after this consumption
    double amount() const;
    std::array<int, 3> staff{};
    std::array<double, 3> commission{};
};

// The line list: one line per count group (item and unit price), each
// checked against its own group, so nobody uses more than he holds.
class ConsumptionList
{
public:
    // A count below 0 or no number: badCount; beyond what the group holds
    // (with what the line already takes): countShort. A count of 0 is taken.
    core::Outcome add(const HeldGroup& group, const Taken& taken);
    void remove(int index);
    const QList<ConsumptionLine>& lines() const { return m_lines; }
    double totalCount() const;

private:
    QList<ConsumptionLine> m_lines;
};

struct Consumption {
    int memberId = 0;
    QDate day;
    QString note{};
    int handlerId = -1; // jingBR; -1 when nobody is chosen
    QList<ConsumptionLine> lines{};
};

struct ConsumptionSaved {
    qint64 headerId = 0;
    // Per line: the member's count of the item over all its groups, after.
    QList<double> itemRemaining;
};

// One transaction: the header, then the lines in order, each group read
// again first (countShort when it no longer holds the line). A database
// error: failed with addFailed; nothing is written either way.
core::Result<ConsumptionSaved> saveConsumption(Tdm& dm, const Consumption& consumption);

// The messages of one stored consumption, queued by their switches: one per
// line with [SMSInfo] chongcxf, a reminder per line at or below
// chongcSPZDinfo with chongcSPZD. Gives how many were queued. Throws
// core::SqlError.
int queueConsumptionMessages(Tdm& dm, const QString& phone, const QString& memberName,
                             const QString& cardNo, const QList<ConsumptionLine>& lines,
                             const QList<double>& itemRemaining);

// [打印] 打印份数: the copies box as a whole number, 1 when it is none.
int copiesOf(const QString& text);

} // namespace counts
