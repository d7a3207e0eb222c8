#include "points/PointsGift.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "sales/WriteSteps.h"

#include <QDebug>
#include <QVariant>

namespace points
{

core::Result<GiftRecord> checkGift(const PointsMember& member, const GiftEntry& entry)
{
    const QString typed = entry.points.trimmed();
    const std::optional<double> points = kit::parseNumber(typed);
    if (!points)
        return core::Outcome::refused(kit::numberRefusal(typed, badGiftPoints));
    if (const core::Outcome note = noteCheck(entry.note); !note)
        return note;
    return GiftRecord{member, money::round4(*points), entry.note, entry.when};
}

core::Result<SavedGift> saveGift(const sales::WriteContext& context, const GiftRecord& r)
{
    if (!kit::isHoldable(r.points))
        return core::Outcome::refused(badGiftPoints);
    if (const core::Outcome note = noteCheck(r.note); !note)
        return note;
    const double points = money::round4(r.points);
    try {
        core::Transaction transaction(context.db);
        if (const core::Outcome guard = guardNow(context, r.member.id); !guard)
            return guard;
        const core::Result<sales::MemberMoved> moved =
            sales::moveMember(transaction, context, {.memberId = r.member.id, .points = points});
        if (!moved)
            return moved.outcome();
        core::Statement insert(
            context.db, QStringLiteral("insert into addjf (hycardno, hymingcheng, hybianhao, bz, "
                                       "jifen, riqi) values (?, ?, ?, ?, ?, ?)"));
        insert.run({r.member.cardno, r.member.mingcheng, r.member.id, r.note, points,
                    formats::dateTime(r.when)});
        SavedGift saved{insert.lastInsertId().toInt(), moved->before.jifen, moved->after.jifen};
        transaction.commit();
        return saved;
    } catch (const core::SqlError& error) {
        qWarning().noquote() << "points gift not saved:" << error.text();
        return core::failure(error, notAdded);
    }
}

} // namespace points
