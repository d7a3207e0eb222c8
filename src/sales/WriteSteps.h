#pragma once

#include "core/Outcome.h"
#include "sales/Payment.h"
#include "sales/SaleLine.h"
#include "sales/WriteContext.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace core
{
class Transaction;
}

// The rows every money road writes, one step each: the sale header xs, the
// payment row xsjiezhang, the lines xsc, the stock in sp and the member's
// points and balances in hy. A road opens one core::Transaction, composes
// the steps it needs and commits; each step takes the open transaction as
// proof that it runs inside one.
//
// A step refuses (nothing of it written; the road returns the refusal and
// the transaction rolls back) when what it is given, or what it reads inside
// the transaction, does not allow the write. A database failure throws
// core::SqlError; the road turns it into its failed outcome.
namespace sales
{

// A sale writes positive figures; a customer return writes the negative
// twin of a sale (its header, payment and lines negative, its stock raised).
enum class SaleKind { Sale, Return };

inline const QString badNumber = QStringLiteral("金额、积分或数量不是有效的数字，不能结帐");
inline const QString negativeLine = QStringLiteral("商品的单价和金额不能为负数，不能结帐");
inline const QString noQuantity = QStringLiteral("商品的数量必须大于0，不能结帐");

struct SaleHeader {
    int memberId = 0;              // xs.hybianhao
    QString cardNo;                // xs.hycardno
    QString memberName;            // xs.hymingcheng
    QString pointsRule;            // xs.state
    QString description;           // xs.cpbianhao
    QString spec;                  // xs.cpguige
    QString model;                 // xs.cpxinghao
    std::array<QString, 4> others; // xs.other1..other4 ("退货" in other1 for a return)
    double amount = 0;             // xs.jine, stored in whole cents
    double points = 0;             // xs.jifen
    double discount = 0;           // xs.yhjine
    QDateTime bought;              // xs.buyriqi
    QDateTime installed;           // xs.instalriqi
    std::optional<QString> billNo; // xs.KeHZDH; a return has none (NULL)
    int handlerId = 0;             // xs.zyid; 0 = nobody
    QByteArray photoJpeg;          // xs.FaXPhoto; empty = no picture
    std::optional<int> rating;     // xs.KeHPJ; a return has none (NULL), 0 would read 满意
};

// Appends the xs row and gives its id. Refused when an amount or the points
// are no number or too large to be held exactly.
[[nodiscard]] core::Result<int> insertSaleHeader(core::Transaction& transaction,
                                                 const WriteContext& context,
                                                 const SaleHeader& header);

// Appends the payment row of sale `saleId` (member and card number from
// `header`), its amounts in whole cents. Refused when a part is no number or
// below zero (above zero for a return), when the parts less the change (plus
// a front-desk prepayment) differ from the header's amount, or when more
// than the amount to pay comes from parts that give no change.
[[nodiscard]] core::Outcome insertSalePayment(core::Transaction& transaction,
                                              const WriteContext& context, int saleId,
                                              const SaleHeader& header, const jzmx& payment,
                                              SaleKind kind);

// What no stored line may hold: a figure that is no number or reaches the
// limit of typed numbers, a price or amount below zero, a quantity that is
// not above zero as storedLine() keeps it. The front desk refuses the same
// of a bill line, so a bill never holds one its checkout cannot take.
enum class LineFault { None, NotANumber, Negative, NoQuantity };
LineFault lineFault(const SaleLine& line);

// Appends the lines of sale `saleId` in their order, as storedLine() keeps
// them; a return stores each quantity negative and neither amount nor
// category discount. Refused when lineFault() finds a fault in a line
// (badNumber, negativeLine, noQuantity).
[[nodiscard]] core::Outcome insertSaleLines(core::Transaction& transaction,
                                            const WriteContext& context, int saleId,
                                            const QList<SaleLine>& lines, SaleKind kind);

// Down for a sale, up for a return or a deletion. Each line of goods that
// keep stock, as sp says inside the transaction (not as the line was
// made), moves sp.shuliang by its quantity as stored (storedLine()), so
// what goes out comes back exactly. Stock may fall below zero; goods deleted
// since keep no stock and are passed over. Throws core::SqlError.
enum class StockMove { Down, Up };
void moveStock(core::Transaction& transaction, const WriteContext& context,
               const QList<SaleLine>& lines, StockMove move);

// What a road changes of the member.
struct MemberMovement {
    int memberId = 0;
    double points = 0;        // added to hy.jifen (negative takes points back)
    bool accumulates = false; // also added to hy.LeiJJF, and the card kind chosen
                              // again when the context's autoUpgrade is on
    double storedValue = 0;   // taken from hy.ye (negative gives back)
    double vouchers = 0;      // taken from hy.DaiJQ (negative gives back)
};

struct MemberFigures {
    double jifen = 0;
    qint64 LeiJJF = 0;
    double ye = 0;
    double DaiJQ = 0;
    QString cardkind;
    int cardkindno = 0;
};

struct MemberMoved {
    MemberFigures before; // as read inside the transaction
    MemberFigures after;  // as written
};

// Moves the member's points and balances, reading them inside the
// transaction: whatever a form showed earlier, stored value or vouchers
// above what the member holds now are refused ("卡内剩余金额不足，请选择联合结账",
// "卡内代金券金额不足，请选择联合结账"). A member that is gone throws core::SqlError.
[[nodiscard]] core::Result<MemberMoved> moveMember(core::Transaction& transaction,
                                                   const WriteContext& context,
                                                   const MemberMovement& movement);

// The whole number the accumulated points column keeps of a total: the one
// rule of core::wholePoints (halves go to the even number).
qint64 wholePoints(double points);

// Takes `points` back from the accumulated points `before` a member holds
// (as moveMember read them inside the transaction), by the rule that raised
// them and never below 0; the card kind stays as it is, so taking points back
// never moves a member down a kind he was given. Returns the points kept.
// Throws core::SqlError unless exactly the member's row changed.
qint64 lowerAccumulatedPoints(core::Transaction& transaction, const WriteContext& context,
                              int memberId, qint64 before, double points);

} // namespace sales
