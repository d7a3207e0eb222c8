/*
 * Reads an open front-desk bill from the database and derives the figures needed to settle it.
 * loadOpenBill() fetches the customer, lets readBillContents() confirm his hold on the bill and
 * gather prepayment, lines and points, then adds the card-kind terms. readBillContents() needs
 * only a connection, so saveCheckout() repeats the same read inside its transaction and compares
 * the result with what was shown. The remaining functions keep no state: they turn typed text and
 * loaded figures into discount, points and the amount to collect.
 */
#include "desk/Checkout.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "desk/BillLines.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "sales/Points.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace desk
{

namespace
{
// A stored amount that must be a real amount: what a number column holds,
// or text that reads as a plain number.
std::optional<double> storedAmount(const QVariant& value)
{
    // NULL counts as 0, unlike an unreadable value, which gives nothing and makes the caller
    // refuse the bill.
    if (value.isNull())
        return 0.0;
    if (value.typeId() == QMetaType::QString)
        return kit::parseNumber(value.toString().trimmed());
    bool ok = false;
    const double amount = value.toDouble(&ok);
    // Infinity and NaN convert with ok set, so ok alone would let them into the sum.
    if (!ok || !std::isfinite(amount))
        return std::nullopt;
    return amount;
}

// The customer must still hold the bill; its prepaid rows come along.
core::Result<double> readHeldPrepaid(const QSqlDatabase& db, int memberId, int billNumber)
{
    // The left join yields a row even without a prepayment, so no row at all means the customer
    // himself is gone.
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select coalesce(h.temppid, 0), x.id, x.YuFJinE from hy h left join TempXS "
                       "x on x.PID = h.temppid where h.id = ? order by x.id"),
        {memberId});
    double prepaid = 0;
    bool held = false;
    while (row.next()) {
        // A released customer has temppid 0, so bill number 0 would match him; it is refused
        // before the comparison.
        if (billNumber == 0 || row.value(0).toInt() != billNumber)
            return core::Outcome::refused(nothingToCheckOut);
        held = true;
        if (row.value(1).isNull())
            continue;
        const std::optional<double> amount = storedAmount(row.value(2));
        if (!amount || money::compare(*amount, 0) < 0)
            return core::Outcome::refused(badPrepaid);
        // Cents are rounded only after the last row: two rows of 0.004 give 0.008 and then 0.01,
        // where rounding each row to cents would give 0.
        prepaid = money::round4(prepaid + *amount);
    }
    if (!held)
        return core::Outcome::refused(nothingToCheckOut);
    return money::roundTo(prepaid, 2);
}
} // namespace

double OpenBill::due() const
{
    return money::sumOf(lines,
                        [](const sales::SaleLine& line) { return sales::storedLine(line).jine; });
}

core::Result<BillContents> readBillContents(const QSqlDatabase& db, int memberId, int billNumber)
{
    BillContents contents;
    // The hold is tested before the lines are read, so a bill already settled is refused as
    // nothingToCheckOut, not as emptyBill.
    const core::Result<double> prepaid = readHeldPrepaid(db, memberId, billNumber);
    if (!prepaid)
        return prepaid.outcome();
    contents.prepaid = prepaid.value();

    // Empty figures read as 0; a missing category earns no points, and a
    // category without rule counts down.
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select ") + billLineColumns +
            QStringLiteral(
                ", sp.id, "
                "f.jifenbiaozhun, f.jifenguize, t.id from tempxsc t left join sp on sp.id = "
                "t.spbianhao "
                "left join spfl f on f.keyid = sp.spfl where t.pid = ? order by t.id"),
        {billNumber});
    // The indexes below rely on billLineColumns filling columns 0 to 21; a column added there
    // shifts sp.id (22), the category fields (23, 24) and t.id (25).
    while (row.next()) {
        // A line whose goods are gone would be stored pointing at nothing.
        if (row.value(22).isNull())
            return core::Outcome::refused(goodsGone);
        const sales::SaleLine line = billLineAt(row, 0);
        contents.lines << line;
        contents.lineIds << row.value(25).toInt();
        // The category rule is applied to each line's stored amount separately, so two lines of
        // one category are not added up first.
        contents.categoryPoints = money::round4(
            contents.categoryPoints +
            sales::pointsByCategory(sales::storedLine(line).jine, row.value(23).toDouble(),
                                    row.value(24).isNull() ? 1 : row.value(24).toInt()));
    }
    // A bill without lines has nothing to sell; it is closed by cancelling it.
    if (contents.lines.isEmpty())
        return core::Outcome::refused(emptyBill);
    return contents;
}

core::Result<std::optional<OpenBill>> loadOpenBill(Tdm& dm, int memberId, int billNumber)
{
    const std::optional<sales::SaleMember> customer = sales::loadSaleMember(dm, memberId);
    // An unknown customer is a successful result holding nothing, so callers must test both the
    // result and the optional inside it.
    if (!customer)
        return std::optional<OpenBill>();
    const core::Result<BillContents> contents =
        readBillContents(dm.database(), memberId, billNumber);
    if (!contents)
        return contents.outcome();
    OpenBill bill;
    bill.billNumber = billNumber;
    bill.customer = *customer;
    bill.terms = sales::loadCardKindTerms(dm, customer->customer());
    bill.prepaid = contents->prepaid;
    bill.lines = contents->lines;
    bill.lineIds = contents->lineIds;
    bill.categoryPoints = contents->categoryPoints;
    return std::optional<OpenBill>(bill);
}

double amountToCollect(double due, double discount, double prepaid)
{
    // With 100 due, 10 discount and 120 prepaid this gives -30.
    return money::round4(money::round4(due) - money::round4(discount) - money::round4(prepaid));
}

core::Result<double> checkoutDiscount(const QString& text, double due)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> typed = kit::parseNumber(text.trimmed());
    if (!typed || money::compare(*typed, 0) < 0)
        return core::Outcome::refused(kit::numberRefusal(text.trimmed(), badDiscount));
    // Rounding comes before the limit test: 50.004 on a bill of 50 becomes 50.00 and is accepted.
    const double discount = money::roundTo(*typed, 2);
    // A discount beyond the bill would turn a card payment into a credit.
    if (money::compare(discount, due) > 0)
        return core::Outcome::refused(discountAboveDue);
    return discount;
}

core::Result<double> checkoutPoints(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> typed = kit::parseNumber(text.trimmed());
    if (!typed || money::compare(*typed, 0) < 0)
        return core::Outcome::refused(kit::numberRefusal(text.trimmed(), badCheckoutPoints));
    return money::round4(*typed);
}

std::optional<double> earnedPoints(int pointsMode, const OpenBill& bill, double toCollect)
{
    // Category points were summed at loading and ignore discount and prepayment; in any other mode
    // the points follow toCollect and must be worked out again when it changes.
    if (pointsMode == 1)
        return bill.categoryPoints;
    return sales::pointsByCardKind(toCollect, bill.terms.rate, bill.terms.remainderRule);
}

} // namespace desk
