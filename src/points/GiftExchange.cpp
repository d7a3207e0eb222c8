#include "points/GiftExchange.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "goods/GoodsRow.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "points/PointsGift.h"
#include "sales/WriteSteps.h"

#include <QDebug>
#include <QSqlQuery>
#include <QVariant>

namespace points
{

namespace
{
// The units one exchange takes of the gift's stock, as sp says now: nothing
// of a service item. Nothing at all when the item is gone.
std::optional<double> stockToTake(const QSqlDatabase& db, int itemId)
{
    QSqlQuery row = core::runQuery(
        db, QStringLiteral("select coalesce(splx, '') from sp where id = ?"), {itemId});
    if (!row.next())
        return std::nullopt;
    return row.value(0).toString() == goods::serviceItem ? 0.0 : 1.0;
}
} // namespace

core::Result<ExchangeRecord> checkExchange(const PointsMember& member, const ExchangeEntry& entry)
{
    if (!entry.item || entry.item->id <= 0)
        return core::Outcome::refused(noGiftChosen);
    const std::optional<double> points = kit::parseNumber(entry.points.trimmed());
    if (!points || money::compare(*points, 0) < 0)
        return core::Outcome::refused(badExchangePoints);
    const double spent = money::round4(*points);
    if (money::compare(member.jifen, spent) < 0)
        return core::Outcome::refused(pointsShort);
    if (const core::Outcome note = noteCheck(entry.note); !note)
        return note;
    return ExchangeRecord{member, *entry.item, spent, entry.note, entry.when};
}

core::Result<SavedExchange> saveExchange(const sales::WriteContext& context,
                                         const ExchangeRecord& r)
{
    if (!kit::isHoldable(r.points) || money::compare(r.points, 0) < 0)
        return core::Outcome::refused(badExchangePoints);
    if (const core::Outcome note = noteCheck(r.note); !note)
        return note;
    const double points = money::round4(r.points);
    try {
        core::Transaction transaction(context.db);
        if (const core::Outcome guard = guardNow(context, r.member.id); !guard)
            return guard;
        const std::optional<double> stock = stockToTake(context.db, r.item.id);
        if (!stock)
            return core::Outcome::refused(noGiftChosen);
        // The points he holds now decide, whatever the form showed.
        const std::optional<PointsMember> now = loadPointsMember(context.db, r.member.id);
        if (!now || money::compare(now->jifen, points) < 0)
            return core::Outcome::refused(pointsShort);
        const core::Result<sales::MemberMoved> moved =
            sales::moveMember(transaction, context, {.memberId = r.member.id, .points = -points});
        if (!moved)
            return moved.outcome();
        core::Statement insert(
            context.db,
            QStringLiteral("insert into dhsp (hycardno, hymingcheng, hybianhao, xhjifen, riqi, bz, "
                           "spbianhao, spmingcheng, KuCSL) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        insert.run({r.member.cardno, r.member.mingcheng, r.member.id, points,
                    formats::dateTime(r.when), r.note, r.item.id, r.item.name, *stock});
        SavedExchange saved{insert.lastInsertId().toInt(), moved->before.jifen, moved->after.jifen,
                            *stock};
        if (*stock > 0) {
            sales::SaleLine gift;
            gift.spbianhao = r.item.id;
            gift.shuliang = *stock;
            sales::moveStock(transaction, context, {gift}, sales::StockMove::Down);
        }
        transaction.commit();
        return saved;
    } catch (const core::SqlError& error) {
        qWarning().noquote() << "gift exchange not saved:" << error.text();
        return core::failure(error, notAdded);
    }
}

} // namespace points
