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
// A stock document (a purchase, a return to the supplier) moves the stock of
// every line it booked (StockOf::EveryLine), even of goods made a service
// since, so its deletion takes back exactly what it brought.
enum class StockMove { Down, Up };
enum class StockOf { KeptGoods, EveryLine };
void moveStock(core::Transaction& transaction, const WriteContext& context,
               const QList<SaleLine>& lines, StockMove move, StockOf which = StockOf::KeptGoods);

// What a road changes of the member.
struct MemberMovement {
    int memberId = 0;
    double points = 0;        // added to hy.jifen (negative takes points back)
    qint64 accumulated = 0;   // added to hy.LeiJJF, which stops at 0 on the way down
    bool choosesKind = false; // with the context's autoUpgrade, a member who has a card
                              // kind is given the kind of his new accumulated points
    double storedValue = 0;   // taken from hy.ye (negative gives back)
    double vouchers = 0;      // taken from hy.DaiJQ (negative gives back)
    // An undo's card kind: a member still of kind id `given` is put back to
    // kind id `taken` (while that kind exists); any other kind stays.
    struct KindBack {
        int given = 0;
        int taken = 0;
    };
    std::optional<KindBack> kindBack{};
    // The undo of a credit takes back what it gave even when the member has
    // spent some of it since: the balance may go below zero instead of the
    // taking being refused.
    bool mayGoBelowZero = false;
};

// The one rule of the accumulated points, for every sale road: a sale's
// whole points (core::wholePoints) go to LeiJJF for every customer, and the
// card kind is chosen again for one who has a kind; a return takes its whole
// points back (not below 0) and leaves the kind. What a road really moved is
// kept on its xs row (recordMemberMove), so its undo moves exactly that back.
MemberMovement saleMovement(int memberId, double points, double storedValue, double vouchers);
MemberMovement returnMovement(int memberId, double points);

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

// Keeps on sale `saleId` what `moved` changed of the member that an undo
// must put back and no other column holds: how far the accumulated points
// moved (xs.LeiJJF) and, when the card kind changed, the kind ids before and
// after (xs.YuanKLBH, xs.XinKLBH). Throws core::SqlError unless exactly that
// row changed.
void recordMemberMove(core::Transaction& transaction, const WriteContext& context, int saleId,
                      const MemberMoved& moved);

} // namespace sales
