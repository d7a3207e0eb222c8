#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

class Tdm;

namespace kit
{
class Clock;
}

// What the shared write steps of every money road need besides the open
// transaction. It is built once per road, from the data module, by
// writeContext(); the steps read nothing global, so a test or a road may
// hand them any connection, clock or setting.
namespace sales
{

struct CardKindChoice {
    QString name; // hy.cardkind
    int id = 0;   // hy.cardkindno
};

// The card kind a member now carrying `currentKind` should carry with
// `accumulatedPoints`; nothing when the look-up fails or names no kind, and
// the member then keeps his.
using CardKindByPoints = std::function<std::optional<CardKindChoice>(qint64 accumulatedPoints,
                                                                     const QString& currentKind)>;

// The commission settings of table xtsz as a road finds them.
struct CommissionSettings {
    bool cardPayReduces = false; // 会员卡结帐提成 is "1"
    double rechargePercent = 0;  // 会员充值员工提成
    double countPercent = 0;     // 会员充次员工提成
    int saleMode = 0;            // 会员销售员工提成方式
};

struct WriteContext {
    QSqlDatabase db;                   // the transaction's connection
    const kit::Clock* clock = nullptr; // today and now
    bool autoUpgrade = false;          // [HyCark] autoUdp
    CardKindByPoints cardKindByPoints; // used only with autoUpgrade
    int operatorId = 0;                // log.id; 0 = nobody logged in
    QString operatorName;
    CommissionSettings commission;
};

// The context of the running program: the data module's connection, the
// program's clock, the switches as loaded at start, the logged-in operator.
WriteContext writeContext(Tdm& dm);

} // namespace sales
