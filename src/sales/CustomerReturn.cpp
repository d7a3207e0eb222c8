/*
 * Builds, prices, checks and saves the return of goods by a member. Lines hold positive quantities
 * and amounts while they are edited; the minus signs are put on only when the header and the
 * stored line amounts are written. saveCustomerReturn() checks the record, recomputes the line
 * amounts, then runs every write in one transaction: header, payment, member, lines, stock. Only
 * the path that passes every step reaches the commit, and refusals and exceptions both come back
 * as an outcome.
 */
#include "sales/CustomerReturn.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "goods/Categories.h"
#include "goods/GoodsQueries.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/Guards.h"
#include "sales/MemberSaleSave.h"
#include "sales/Payment.h"
#include "sales/Points.h"
#include "sales/WriteSteps.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace sales
{

namespace
{
// NaN and infinity fail here as well as negatives and values at or beyond the limit. Zero passes,
// so a quantity needs its own test for being above zero.
bool usable(double value)
{
    return std::isfinite(value) && std::abs(value) < kit::numberLimit && value >= 0;
}

// `lines` is the sum of the stored line amounts. Lines worth 100 with 80 paid back give an amount
// of -80 and a discount of 20; paying back more than the lines are worth makes the discount
// negative. The return mark takes the first of the four `others`, so the record's own three move
// up by one.
SaleHeader headerOf(const CustomerReturnRecord& r, double amount, double points, double lines)
{
    SaleHeader h;
    h.memberId = r.member.id;
    h.cardNo = r.member.cardno;
    h.memberName = r.member.mingcheng;
    h.pointsRule = r.pointsRule;
    h.description = r.description;
    h.spec = r.spec;
    h.model = r.model;
    h.others = {returnMark, r.others[0], r.others[1], r.others[2]};
    h.amount = -amount;
    h.points = -points;
    // What the lines were worth beyond what is paid back, as a sale's discount.
    h.discount = money::round4(lines - amount);
    h.bought = r.bought;
    h.installed = r.installed;
    return h;
}

// The lines as the steps store them, each carrying its return amount.
QList<SaleLine> storedReturnLines(const QList<SaleLine>& lines)
{
    QList<SaleLine> stored;
    stored.reserve(lines.size());
    for (const SaleLine& line : lines) {
        SaleLine s = storedLine(line);
        // Computed from the copy that storedLine() made, not from the form's line, so that it
        // agrees with returnLinesTotal().
        s.jine = returnLineAmount(s);
        stored.append(s);
    }
    return stored;
}

// The steps leave a return line's amount empty; every reader that sums
// xsc.jine must see the return, so each line gets its negative amount.
void storeLineAmounts(const WriteContext& context, int saleId, const QList<SaleLine>& lines)
{
    // Ids carry no link to the list, so they are paired with the lines by position: the order by
    // id is what makes the first id belong to the first line.
    core::Statement ids(context.db, QStringLiteral("select id from xsc where pid = ? order by id"));
    ids.run({saleId});
    QList<int> lineIds;
    while (ids.query().next())
        lineIds.append(ids.query().value(0).toInt());
    ids.query().finish();
    // With a different count the pairing would put amounts on the wrong rows. The throw leaves
    // before the commit and saveCustomerReturn() turns it into a failed outcome.
    if (lineIds.size() != lines.size())
        throw core::SqlError(QStringLiteral("退货明细行数不符"));
    core::Statement amount(context.db, QStringLiteral("update xsc set jine = ? where id = ?"));
    for (int i = 0; i < lines.size(); ++i)
        amount.run({money::round4(-lines[i].jine), lineIds[i]});
}

// A line whose goods were deleted while the form stood open would be stored
// pointing at nothing, and no stock would come back.
bool goodsStillThere(const QSqlDatabase& db, const QList<SaleLine>& lines)
{
    core::Statement goods(db, QStringLiteral("select 1 from sp where id = ?"));
    for (const SaleLine& line : lines) {
        goods.run({line.spbianhao});
        const bool found = goods.query().next();
        // The statement is run again for the next line, so its result is closed first, also before
        // the early return.
        goods.query().finish();
        if (!found)
            return false;
    }
    return true;
}

// The error's text goes to the log, and the caller gets a failure built with the saleNotSaved
// message.
core::Outcome notSaved(const core::SqlError& error)
{
    qWarning().noquote() << "customer return not saved:" << error.text();
    return core::failure(error, saleNotSaved);
}
} // namespace

// `zhekou` is a factor, 1 meaning no discount. Price 9.99 x 3 is 29.97, x 0.85 is 25.4745, which
// gives 25.47.
double returnLineAmount(const SaleLine& line)
{
    // In whole cents, as a sale's line is stored: what is paid back is cents.
    return money::roundTo(money::round4(line.danjia * line.shuliang) * line.zhekou, 2);
}

double returnLinesTotal(const QList<SaleLine>& lines)
{
    // As the save stores them, so the list's total is the records' total.
    return money::sumOf(lines,
                        [](const SaleLine& line) { return returnLineAmount(storedLine(line)); });
}

SaleLine newReturnLine(const goods::GoodsRow& goods, double categoryDiscount,
                       const CardKindTerms& terms)
{
    const LineStart start = startLine(EntryPath::Return, goods, categoryDiscount, terms);
    SaleLine line = newLine(goods, start, Rounding{});
    // Replaces whatever amount newLine() set, so a new line follows the same formula as an edited
    // one.
    refreshReturnAmount(line);
    return line;
}

// To be called after a change of price, quantity or discount, or the line shows an old amount. The
// check and the save work the amount out again and do not read this one.
void refreshReturnAmount(SaleLine& line)
{
    line.jine = returnLineAmount(line);
}

ScanResult scanReturnBarcode(Tdm& dm, QList<SaleLine>& lines, const QString& barcode,
                             const CardKindTerms& terms)
{
    const QList<goods::GoodsRow> found = goods::findByBarcode(dm.database(), barcode);
    // A barcode shared by several goods is answered like an unknown one: the list stays as it is
    // and the index is -1.
    if (found.size() != 1)
        return {false, barcodeNotFound, -1};
    const goods::GoodsRow& goods = found.first();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].spbianhao == goods.id) {
            // Scanning goods already listed raises the first matching line by one, say from 1 to
            // 2, and keeps the price and discount that line has now.
            lines[i].shuliang = money::round4(lines[i].shuliang + 1);
            refreshReturnAmount(lines[i]);
            return {true, {}, i};
        }
    }
    lines.append(newReturnLine(goods, goods::categoryDiscount(dm, goods.spfl), terms));
    return {true, {}, int(lines.size()) - 1};
}

double returnPoints(double amount, double rate, int rule)
{
    // Written as negated comparisons so that NaN ends here too. A rate of -1, which stands for no
    // card kind, earns no points to take back.
    if (!(rate > 0) || !(amount > 0))
        return 0;
    return std::max(0.0, pointsByCardKind(amount, rate, rule).value_or(0));
}

core::Outcome checkReturn(const CustomerReturnRecord& record)
{
    if (record.lines.isEmpty())
        return core::Outcome::refused(emptyReturnRefused);
    // The product is tested besides its factors, since a price and a quantity within the limit can
    // still multiply beyond it. The quantity must be above zero after rounding to two decimals:
    // 0.004 becomes 0 and is refused.
    for (const SaleLine& line : record.lines)
        if (!usable(line.danjia) || !usable(line.zhekou) || !usable(line.shuliang) ||
            !usable(returnLineAmount(line)) ||
            money::compare(money::roundTo(line.shuliang, 2), 0) <= 0)
            return core::Outcome::refused(badReturnLine);
    // Zero is accepted for the amount and for the points, and the amount is not compared with the
    // total of the lines.
    if (!usable(record.amount))
        return core::Outcome::refused(badReturnAmount);
    if (!usable(record.points))
        return core::Outcome::refused(badReturnPoints);
    return core::Outcome::ok();
}

core::Result<SavedReturn> saveCustomerReturn(const WriteContext& context,
                                             const CustomerReturnRecord& record)
{
    if (const core::Outcome checked = checkReturn(record); !checked)
        return checked;
    const QList<SaleLine> lines = storedReturnLines(record.lines);
    const double amount = money::roundTo(record.amount, 2);
    const double points = money::round4(record.points);
    SaleHeader header =
        headerOf(record, amount, points,
                 money::sumOf(lines, [](const SaleLine& line) { return line.jine; }));
    SavedReturn saved;
    // Negative like the header's amount: 80 paid back is reported as -80.
    saved.amount = -amount;
    try {
        core::Transaction transaction(context.db);
        // The card as it stands now: one stopped, refunded or re-issued while
        // the form stood open is refused, or recorded under its new number.
        if (const core::Outcome card = members::checkGuardNow(
                context.db, record.member.id, members::Guard::CardState, context.clock->today());
            !card)
            return card;
        if (!goodsStillThere(context.db, lines))
            return core::Outcome::refused(returnGoodsGone);
        // The number and name go into the header from the member's row, not from the form. Should
        // no row come back, the values of the record stay.
        QSqlQuery card = core::runQuery(
            context.db,
            QStringLiteral("select ifnull(cardno, ''), ifnull(mingcheng, '') from hy where id = ?"),
            {record.member.id});
        if (card.next()) {
            header.cardNo = card.value(0).toString();
            header.memberName = card.value(1).toString();
        }
        // Comes before the other writes because the payment, the member's record and the lines all
        // need the new sale id.
        const core::Result<int> saleId = insertSaleHeader(transaction, context, header);
        if (!saleId)
            return saleId.outcome();
        saved.saleId = saleId.value();
        if (const core::Outcome paid = insertSalePayment(transaction, context, saved.saleId, header,
                                                         returnBreakdown(amount), SaleKind::Return);
            !paid)
            return paid;
        // A return pays back in cash: the stored value and vouchers stay.
        const core::Result<MemberMoved> member =
            moveMember(transaction, context, returnMovement(record.member.id, points));
        if (!member)
            return member.outcome();
        recordMemberMove(transaction, context, saved.saleId, member.value());
        if (const core::Outcome stored =
                insertSaleLines(transaction, context, saved.saleId, lines, SaleKind::Return);
            !stored)
            return stored;
        // Has to follow insertSaleLines(), since it looks up the ids of the rows just written.
        storeLineAmounts(context, saved.saleId, lines);
        moveStock(transaction, context, lines, StockMove::Up);
        transaction.commit();

        // The balances come from the result of moveMember(), so nothing is read from the database
        // after the commit.
        saved.pointsBefore = member->before.jifen;
        saved.pointsAfter = member->after.jifen;
        saved.accumulatedBefore = member->before.LeiJJF;
        saved.accumulatedAfter = member->after.LeiJJF;
        return saved;
    } catch (const core::SqlError& error) {
        return notSaved(error);
    } catch (const std::exception& error) {
        // Other exceptions are wrapped as an SqlError so that they take the same way out: logged,
        // and returned as a failure instead of reaching the caller.
        return notSaved(core::SqlError(QString::fromUtf8(error.what())));
    }
}

} // namespace sales
