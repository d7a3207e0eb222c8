/*
 * Takes the counts a member uses from a checked line list to stored rows and then to messages.
 * ConsumptionList checks against group figures its caller read earlier, so saveConsumption reads
 * each group again inside its transaction. It returns the item figures in line order, and
 * queueConsumptionMessages pairs them with the lines by index, so both lists must keep the same
 * order.
 */
#include "counts/CountConsumption.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "counts/CountPurchase.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/IniStore.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "members/CountStore.h"
#include "members/Guards.h"
#include "sales/WriteContext.h"

#include <QSqlQuery>
#include <algorithm>

namespace counts
{

// Worked out on each call, so add() can raise a line's count with no stored amount to keep in
// step.
double ConsumptionLine::amount() const
{
    return countFigure(count * group.unitPrice);
}

core::Outcome ConsumptionList::add(const HeldGroup& group, const Taken& taken)
{
    if (!kit::isHoldable(taken.count) || money::compare(taken.count, 0) < 0)
        return core::Outcome::refused(badCount);
    const double count = countFigure(taken.count);
    for (ConsumptionLine& line : m_lines) {
        if (line.group.goodsId != group.goodsId ||
            !money::equal(line.group.unitPrice, group.unitPrice))
            continue;
        const double total = countFigure(line.count + count);
        // The group's remaining figure does not reflect this list, so the line's whole new total
        // must fit, not just the added part.
        if (money::compare(group.remaining, total) < 0)
            return core::Outcome::refused(countShort);
        line.count = total;
        line.left = money::round4(group.remaining - total);
        // The latest entry's staff replace the earlier ones, while the commissions of both add up
        // slot by slot.
        line.staff = taken.staff;
        for (int i = 0; i < 3; ++i)
            line.commission[i] = money::round4(line.commission[i] + taken.commission[i]);
        return core::Outcome::ok();
    }
    if (money::compare(group.remaining, count) < 0)
        return core::Outcome::refused(countShort);
    m_lines << ConsumptionLine{.group = group,
                               .count = count,
                               .left = money::round4(group.remaining - count),
                               .staff = taken.staff,
                               .commission = taken.commission};
    return core::Outcome::ok();
}

void ConsumptionList::remove(int index)
{
    if (index >= 0 && index < m_lines.size())
        m_lines.removeAt(index);
}

double ConsumptionList::totalCount() const
{
    return money::sumOf(m_lines, [](const ConsumptionLine& line) { return line.count; });
}

core::Result<ConsumptionSaved> saveConsumption(Tdm& dm, const Consumption& c)
{
    try {
        core::Transaction transaction(dm.database());
        const QSqlDatabase db = transaction.database();
        // The card was checked when the form opened; one refunded, stopped,
        // expired or deleted since then uses no counts.
        if (const core::Outcome guard = members::checkGuardNow(
                db, c.memberId, members::Guard::Full, sales::writeContext(dm).clock->today());
            !guard)
            return guard;
        const double total =
            money::sumOf(c.lines, [](const ConsumptionLine& line) { return line.count; });
        // The header goes in first because each movement stores its id; a refusal further down
        // leaves without commit, so the header does not stay behind.
        QSqlQuery header = core::runQuery(
            db, QStringLiteral("insert into chongspz (bz, riqi, zsl) values (?, ?, ?)"),
            {c.note, formats::date(c.day), total});
        ConsumptionSaved saved;
        saved.headerId = header.lastInsertId().toLongLong();
        for (const ConsumptionLine& line : c.lines) {
            const double held =
                groupRemaining(db, c.memberId, line.group.goodsId, line.group.unitPrice);
            if (money::compare(held, line.count) < 0)
                return core::Outcome::refused(countShort);
            // Uses are stored as negative counts, while the header keeps their positive total.
            insertMovement(transaction, {.memberId = c.memberId,
                                         .kind = consumptionKind,
                                         .goodsId = line.group.goodsId,
                                         .count = -line.count,
                                         .day = c.day,
                                         .amount = line.amount(),
                                         .unitPrice = line.group.unitPrice,
                                         .headerId = int(saved.headerId),
                                         .staff = line.staff,
                                         .commission = line.commission,
                                         .handlerId = c.handlerId});
        }
        // A second pass, so each figure is taken after all lines are stored: with 5 held at one
        // price and 3 at another, uses of 2 and 1 report 5 on both lines.
        for (const ConsumptionLine& line : c.lines)
            saved.itemRemaining << remaining(db, c.memberId, line.group.goodsId);
        transaction.commit();
        return saved;
    } catch (const core::SqlError& e) {
        return core::failure(e, addFailed);
    }
}

int queueConsumptionMessages(Tdm& dm, const QString& phone, const QString& memberName,
                             const QString& cardNo, const QList<ConsumptionLine>& lines,
                             const QList<double>& itemRemaining)
{
    const kit::IniStore& ini = dm.settings();
    const int threshold = ini.readInt(sms::smsInfoSection, sms::event::lowCount.templateKey, 0);
    // The reminder has its own switch but the consumption's template.
    const sms::Event reminder{sms::event::lowCount.switchKey,
                              sms::event::countConsumption.templateKey};
    int queued = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ConsumptionLine& line = lines[i];
        // Without an item figure the line's own group figure stands in, which leaves out the
        // member's other groups of that item.
        const double left = i < itemRemaining.size() ? itemRemaining[i] : line.left;
        sms::Values values{{QStringLiteral("[会员姓名]"), memberName},
                           {QStringLiteral("[会员卡号]"), cardNo},
                           {QStringLiteral("[商品名称]"), line.group.name},
                           {QStringLiteral("[消费次数]"), sms::amountText(line.count)},
                           {QStringLiteral("[剩余次数]"), sms::amountText(left)},
                           {QStringLiteral("[时间]"), sms::timeText()}};
        if (sms::queueEvent(dm, sms::event::countConsumption, phone, values))
            ++queued;
        // The threshold itself counts as low: at 3, a remainder of 3 gets the reminder and 4 does
        // not.
        if (money::compare(left, threshold) <= 0) {
            // The time is the last entry, so the suffix lands behind the time text; an entry added
            // after it would take the suffix instead. The values are built anew for each line, so
            // the suffix does not carry over.
            values.last().second += lowCountSuffix;
            if (sms::queueEvent(dm, reminder, phone, values))
                ++queued;
        }
    }
    return queued;
}

// "3" gives 3, while "abc", "0" and "-2" all give 1.
int copiesOf(const QString& text)
{
    // Zero or fewer copies would silently print nothing.
    return std::max(1, kit::parseInteger(text.trimmed()).value_or(1));
}

} // namespace counts
