/*
 * These steps write a sale, or the return of one, to the database, and each throws unless it is
 * handed an open transaction on the context's own connection. The header goes first, because the
 * payment, the lines and the record of the member's move all need the id it returns. Input is
 * checked before a step's first write, so a refusal comes back as an outcome, while a missing row
 * or a failed statement throws. Money, quantities and points are rounded on their way in, and the
 * checks look at the rounded figures, so what was tested is what gets stored. The member's move
 * reads the row, works out the new figures and writes them back, and its before and after figures
 * feed the record kept on the sale.
 */
#include "sales/WriteSteps.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "core/WholePoints.h"
#include "goods/GoodsRow.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "sales/LinePricing.h"
#include "sales/PaymentChecks.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace sales
{

namespace
{
double cents(double amount)
{
    return money::roundTo(amount, 2);
}

// A number a road may store: finite and below the limit every typed number
// keeps, so that no sum or product of them leaves money's exact range.
bool holdable(std::initializer_list<double> values)
{
    // One bad value fails the whole list. Callers test the raw figures, before any rounding or
    // adding touches them.
    return std::all_of(values.begin(), values.end(), kit::isHoldable);
}

QVariant textOrEmpty(const QString& text)
{
    // A null QString would be bound as SQL NULL, so it is swapped for an empty text. Columns that
    // are meant to hold NULL get an explicitly typed null QVariant instead of passing through
    // here.
    return text.isNull() ? QStringLiteral("") : text;
}

// A return's breakdown turned into the sale it undoes.
jzmx negated(jzmx p)
{
    // Works on the by-value copy, so the caller's payment keeps its signs. The list has to name
    // every amount the checks read: one left out would stay negative for a return and be judged as
    // a sale's negative part.
    for (double* part :
         {&p.xfjine, &p.gkzhifu, &p.zhaoling, &p.chuzhika, &p.xianjine, &p.daijinequan,
          &p.xinyongka, &p.zdingyi1, &p.zdingyi2, &p.zdingyi3, &p.YuFJinE})
        *part = -*part;
    return p;
}

// The checks of a payment, on a sale's figures (a return's turned positive).
QString paymentRefusal(const jzmx& p, double headerAmount)
{
    if (const QString refusal = checkSalePayment(p); !refusal.isEmpty())
        return refusal;
    // What was paid plus the prepayment must cover the header: 80 paid and 20 prepaid match 100.
    // The sum is rounded first, so binary noise as in 0.1 + 0.2 does not count as a difference.
    if (!money::equal(money::round4(p.gkzhifu + p.YuFJinE), headerAmount))
        return doesNotAddUp;
    return {};
}

QString lineRefusal(const SaleLine& line)
{
    switch (lineFault(line)) {
    case LineFault::NotANumber:
        return badNumber;
    case LineFault::Negative:
        return negativeLine;
    case LineFault::NoQuantity:
        return noQuantity;
    case LineFault::None:
        break;
    }
    return {};
}

// An update that should change exactly one row and did not.
void expectOneRow(int affected, const QString& what)
{
    // Zero rows means the id matched nothing. Throwing here keeps the road from carrying on as if
    // the change had been made.
    if (affected != 1)
        throw core::SqlError(QStringLiteral("%1：更新了 %2 行").arg(what).arg(affected));
}

// The proof a step is given must be an open transaction on the connection
// the step writes to.
void requireOpen(const core::Transaction& transaction, const WriteContext& context)
{
    // Writing through another connection would fall outside this transaction and survive its
    // rollback, so the connection names are compared as well as the active state.
    if (!transaction.active() ||
        transaction.database().connectionName() != context.db.connectionName())
        throw core::SqlError(QStringLiteral("写入步骤不在本连接的事务中"));
}

// Reads the figures that moveMember() calculates from. NULL numbers read as 0, so a member without
// any points yet can be added to like any other.
MemberFigures readMember(const QSqlDatabase& db, int memberId)
{
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral(
            "select coalesce(jifen, 0), coalesce(LeiJJF, 0), coalesce(ye, 0), "
            "coalesce(DaiJQ, 0), cardkind, coalesce(cardkindno, 0) from hy where id = ?"),
        {memberId});
    if (!row.next())
        throw core::SqlError(QStringLiteral("会员 %1 不存在").arg(memberId));
    MemberFigures member{row.value(0).toDouble(), row.value(1).toLongLong(),
                         row.value(2).toDouble(), row.value(3).toDouble(),
                         row.value(4).toString(), row.value(5).toInt()};
    // Releases the finished select before the caller goes on to update the same row.
    row.finish();
    return member;
}
// Nothing means the kind no longer exists; a kind whose name is NULL still counts as found and
// gives an empty text.
std::optional<QString> cardKindName(const QSqlDatabase& db, int kindId)
{
    QSqlQuery row =
        core::runQuery(db, QStringLiteral("select kaleixing from hycard where id = ?"), {kindId});
    if (!row.next())
        return std::nullopt;
    return row.value(0).toString();
}
} // namespace

LineFault lineFault(const SaleLine& line)
{
    // Tested on the raw figures, because rounding and comparing say nothing useful about a value
    // that is no number.
    if (!holdable({line.danjia, line.shuliang, line.zhekou, line.flzhekou, line.jine, line.avgjia,
                   line.zytc, line.zytc2, line.zytc3}))
        return LineFault::NotANumber;
    // From here the figures are judged as they will be stored: a quantity of 0.004 becomes 0.00
    // and is reported as no quantity, although it was above zero when given.
    const SaleLine stored = storedLine(line);
    if (money::compare(stored.danjia, 0) < 0 || money::compare(stored.jine, 0) < 0)
        return LineFault::Negative;
    if (money::compare(stored.shuliang, 0) <= 0)
        return LineFault::NoQuantity;
    return LineFault::None;
}

qint64 wholePoints(double points)
{
    return core::wholePoints(points);
}

MemberMovement saleMovement(int memberId, double points, double storedValue, double vouchers)
{
    // The points are cut to four decimals before the whole number is taken, so noise far behind
    // the decimal point cannot tip a half. 3.5 points add 3.5 to jifen and 4 to LeiJJF.
    return {memberId, points, wholePoints(money::round4(points)), true, storedValue, vouchers};
}

MemberMovement returnMovement(int memberId, double points)
{
    // The whole number is taken from the positive points and negated afterwards, so a return of
    // 3.5 points asks for exactly the 4 back that the sale gave. Both balances stay untouched.
    return {memberId, -points, -wholePoints(money::round4(points)), false, 0, 0};
}

void recordMemberMove(core::Transaction& transaction, const WriteContext& context, int saleId,
                      const MemberMoved& moved)
{
    requireOpen(transaction, context);
    const bool kindMoved = moved.after.cardkindno != moved.before.cardkindno;
    const QVariant none(QMetaType(QMetaType::Int));
    core::Statement update(
        context.db,
        QStringLiteral("update xs set LeiJJF = ?, YuanKLBH = ?, XinKLBH = ? where id = ?"));
    // The difference of the two readings is stored, not the movement asked for. With 3 accumulated
    // points and a return of 5, the member stops at 0 and the row keeps -3, so an undo gives back
    // 3. Both kind ids stay NULL when the kind did not change.
    update.run({moved.after.LeiJJF - moved.before.LeiJJF,
                kindMoved ? QVariant(moved.before.cardkindno) : none,
                kindMoved ? QVariant(moved.after.cardkindno) : none, saleId});
    expectOneRow(update.numRowsAffected(), QStringLiteral("销售单会员变动"));
}

core::Result<int> insertSaleHeader(core::Transaction& transaction, const WriteContext& context,
                                   const SaleHeader& h)
{
    requireOpen(transaction, context);
    if (!holdable({h.amount, h.points, h.discount}))
        return core::Outcome::refused(badNumber);
    core::Statement header(
        context.db,
        QStringLiteral("insert into xs (hycardno, hymingcheng, hybianhao, state, cpbianhao, "
                       "cpguige, cpxinghao, other1, other2, other3, other4, jine, jifen, buyriqi, "
                       "instalriqi, yhjine, zytc, KeHZDH, zyid, FaXPhoto, KeHPJ) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"));
    // The values follow the column list by position; zytc has none because the statement sets it
    // to 0 itself. A missing bill number, picture or rating is stored as NULL, while a bill number
    // that is present but empty is stored as an empty text.
    header.run({textOrEmpty(h.cardNo),
                textOrEmpty(h.memberName),
                h.memberId,
                textOrEmpty(h.pointsRule),
                textOrEmpty(h.description),
                textOrEmpty(h.spec),
                textOrEmpty(h.model),
                textOrEmpty(h.others[0]),
                textOrEmpty(h.others[1]),
                textOrEmpty(h.others[2]),
                textOrEmpty(h.others[3]),
                cents(h.amount),
                money::round4(h.points),
                formats::dateTime(h.bought),
                formats::dateTime(h.installed),
                money::round4(h.discount),
                h.billNo ? textOrEmpty(*h.billNo) : QVariant(QMetaType(QMetaType::QString)),
                h.handlerId,
                h.photoJpeg.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : h.photoJpeg,
                h.rating ? QVariant(*h.rating) : QVariant(QMetaType(QMetaType::Int))});
    // An id the driver cannot report converts to 0. Without this stop, the payment and lines would
    // be attached to a sale that does not exist.
    const int id = header.lastInsertId().toInt();
    if (id <= 0)
        throw core::SqlError(QStringLiteral("销售单号无法读取"));
    return id;
}

core::Outcome insertSalePayment(core::Transaction& transaction, const WriteContext& context,
                                int saleId, const SaleHeader& header, const jzmx& payment,
                                SaleKind kind)
{
    requireOpen(transaction, context);
    // Rounding would turn what is no number into one, so that comes first.
    for (double amount : payment.amounts())
        if (!holdable({amount}))
            return core::Outcome::refused(notANumber);
    // A return arrives with header and payment already negative. Turning both round lets one set
    // of checks serve both kinds: a header of -50 with -50 paid is tested as 50 against 50.
    const double sign = kind == SaleKind::Return ? -1 : 1;
    // Checked as a sale's figures; a return's are their negative twin.
    const jzmx asSale = storedPayment(kind == SaleKind::Return ? negated(payment) : payment);
    if (const QString refusal = paymentRefusal(asSale, cents(sign * header.amount));
        !refusal.isEmpty())
        return core::Outcome::refused(refusal);
    // The row is written from the payment with its own signs; the turned copy served only the
    // checks.
    const jzmx p = storedPayment(payment);
    core::Statement row(context.db,
                        QStringLiteral("insert into xsjiezhang (hybianhao, hycardno, xsid, yhkkh, "
                                       "jzlx, xfjine, gkzhifu, zhaoling, chuzhika, xianjine, "
                                       "daijinequan, xinyongka, zdingyi1, zdingyi2, zdingyi3, "
                                       "YuFJinE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "?, ?)"));
    row.run({header.memberId, textOrEmpty(header.cardNo), saleId, textOrEmpty(p.yhkkh),
             textOrEmpty(p.jzlx), p.xfjine, p.gkzhifu, p.zhaoling, p.chuzhika, p.xianjine,
             p.daijinequan, p.xinyongka, p.zdingyi1, p.zdingyi2, p.zdingyi3, p.YuFJinE});
    return core::Outcome::ok();
}

core::Outcome insertSaleLines(core::Transaction& transaction, const WriteContext& context,
                              int saleId, const QList<SaleLine>& lines, SaleKind kind)
{
    requireOpen(transaction, context);
    // All lines are checked before the first insert, so a fault in the last line leaves none of
    // the earlier ones written.
    for (const SaleLine& line : lines)
        if (const QString refusal = lineRefusal(line); !refusal.isEmpty())
            return core::Outcome::refused(refusal);
    if (lines.isEmpty())
        return core::Outcome::ok();
    const bool isReturn = kind == SaleKind::Return;
    const QVariant none(QMetaType(QMetaType::Double));
    core::Statement insert(
        context.db,
        QStringLiteral("insert into xsc (pid, spbianhao, danjia, shuliang, zhekou, flzhekou, "
                       "jine, avgjia, zyid, zytc, zyid2, zytc2, zyid3, zytc3) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const SaleLine& line : lines) {
        const SaleLine l = storedLine(line);
        // Lines come in with a positive quantity for a return too, since lineFault() refuses any
        // other; the sign is set only here. A returned quantity of 2 is stored as -2, with NULL
        // for flzhekou and jine.
        insert.run({saleId, l.spbianhao, l.danjia, isReturn ? -l.shuliang : l.shuliang, l.zhekou,
                    isReturn ? none : QVariant(l.flzhekou), isReturn ? none : QVariant(l.jine),
                    l.avgjia, l.zyid, l.zytc, l.zyid2, l.zytc2, l.zyid3, l.zytc3});
    }
    return core::Outcome::ok();
}

void moveStock(core::Transaction& transaction, const WriteContext& context,
               const QList<SaleLine>& lines, StockMove move, StockOf which)
{
    requireOpen(transaction, context);
    if (lines.isEmpty())
        return;
    // Whether goods keep stock is read here, not taken from the line: the
    // goods may have changed type since the line was made. Held to four
    // decimals, so a sale and its deletion leave the stock exactly where it was.
    const QString update = QStringLiteral("update sp set shuliang = round(coalesce(shuliang, 0) + "
                                          "?, 4) where id = ?");
    // The choice decides both the statement and the number of values bound: the extra condition on
    // splx needs a third value, which the loop adds under the same test.
    const bool everyLine = which == StockOf::EveryLine;
    core::Statement stock(
        context.db, everyLine ? update : update + QStringLiteral(" and coalesce(splx, '') <> ?"));
    const double sign = move == StockMove::Up ? 1 : -1;
    // The change is relative, so two lines of the same goods add up: 2 and 3 sold take 5 off. The
    // number of changed rows is not checked, because a service or deleted goods rightly match
    // none.
    for (const SaleLine& line : lines) {
        QVariantList binds{sign * storedLine(line).shuliang, line.spbianhao};
        if (!everyLine)
            binds << goods::serviceItem;
        stock.run(binds);
    }
}

core::Result<MemberMoved> moveMember(core::Transaction& transaction, const WriteContext& context,
                                     const MemberMovement& m)
{
    requireOpen(transaction, context);
    if (!holdable({m.points, double(m.accumulated), m.storedValue, m.vouchers}))
        return core::Outcome::refused(badNumber);
    MemberMoved moved;
    // The balances are tested against this reading and not against what the caller last saw. It
    // throws when the member is gone, so nothing below has to deal with a missing row.
    moved.before = readMember(context.db, m.memberId);
    const MemberFigures& before = moved.before;
    if (!m.mayGoBelowZero) {
        // Only a real taking is tested. Zero or a giving back passes even when the balance is
        // already below zero, whereas taking 50 from a balance of 30 is refused.
        if (money::compare(m.storedValue, 0) > 0 && money::compare(m.storedValue, before.ye) > 0)
            return core::Outcome::refused(balanceShort);
        if (money::compare(m.vouchers, 0) > 0 && money::compare(m.vouchers, before.DaiJQ) > 0)
            return core::Outcome::refused(vouchersShort);
    }

    MemberFigures& after = moved.after;
    after = before;
    after.jifen = money::round4(before.jifen + money::round4(m.points));
    after.ye = money::round4(before.ye - m.storedValue);
    after.DaiJQ = money::round4(before.DaiJQ - m.vouchers);
    // Accumulated points stop at zero: 3 less 5 gives 0. The kind is chosen from this new total,
    // so this line must come before the look-up.
    after.LeiJJF = std::max<qint64>(0, before.LeiJJF + m.accumulated);
    // A customer without card kind stays one: the bands would otherwise make
    // any walk-in customer a member of the lowest kind.
    if (m.choosesKind && context.autoUpgrade && context.cardKindByPoints && after.cardkindno != 0) {
        if (const auto kind = context.cardKindByPoints(after.LeiJJF, after.cardkind)) {
            after.cardkind = kind->name;
            after.cardkindno = kind->id;
        }
    }
    // Putting a kind back from 2 to 1 works only while the member still carries 2; one who has
    // moved on to 3 keeps 3. The name is read anew so that name and id change together, and if
    // kind 1 is gone neither changes.
    if (m.kindBack && after.cardkindno == m.kindBack->given)
        if (const auto name = cardKindName(context.db, m.kindBack->taken)) {
            after.cardkind = *name;
            after.cardkindno = m.kindBack->taken;
        }
    core::Statement update(
        context.db,
        QStringLiteral("update hy set jifen = ?, LeiJJF = ?, ye = ?, DaiJQ = ?, cardkind = ?, "
                       "cardkindno = ? where id = ?"));
    // Writes finished totals, not differences, so the reading they were worked out from has to
    // belong to the same transaction as this update.
    update.run({after.jifen, after.LeiJJF, after.ye, after.DaiJQ, after.cardkind, after.cardkindno,
                m.memberId});
    expectOneRow(update.numRowsAffected(), QStringLiteral("会员"));
    return moved;
}

} // namespace sales
