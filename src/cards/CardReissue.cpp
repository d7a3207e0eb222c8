#include "cards/CardReissue.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "members/Guards.h"
#include "members/MemberEditorSave.h"
#include "members/MemberPassword.h"

#include <QSqlQuery>

namespace cards
{

std::optional<ReissueMember> loadReissueMember(Tdm& dm, int memberId)
{
    QSqlQuery row = core::runQuery(
        dm.database(),
        QStringLiteral("select id, cardno, coalesce(cardkindno, 0), mingcheng, bkriqi from hy "
                       "where id = ?"),
        {memberId});
    if (!row.next())
        return std::nullopt;
    return ReissueMember{.id = row.value(0).toInt(),
                         .cardNo = row.value(1).toString(),
                         .cardKindId = row.value(2).toInt(),
                         .name = row.value(3).toString(),
                         .issued = formats::parseDate(row.value(4).toString())};
}

// The number is tested without surrounding blanks, so one made of spaces counts as missing.
// Passwords are compared exactly as typed, blanks included.
core::Outcome checkReissue(const Reissue& reissue)
{
    if (reissue.newCardNo.trimmed().isEmpty())
        return core::Outcome::refused(cardNoMissing);
    if (reissue.password != reissue.confirmation)
        return core::Outcome::refused(members::passwordsDiffer);
    return core::Outcome::ok();
}

core::Outcome reissueCard(Tdm& dm, const Reissue& reissue)
{
    if (core::Outcome checked = checkReissue(reissue); !checked)
        return checked;
    // Hashing is slow on purpose; it must not hold the write lock.
    const QString stored = members::hashMemberPassword(reissue.password);
    try {
        // The number is kept as it was checked, without the blanks around it.
        const QString newCardNo = reissue.newCardNo.trimmed();
        QSqlDatabase db = dm.database();
        core::Transaction transaction(db);
        // The card as it stands now: one stopped or refunded while the dialog
        // stood open gets no new number.
        if (const core::Outcome guard = members::checkGuardNow(
                db, reissue.memberId, members::Guard::Full, kit::clock().today());
            !guard)
            return guard;
        // A card read finds its member by the number, so no two may carry
        // one; the member's own number counts too, so a second "确定" of the
        // same re-issue writes nothing twice.
        if (core::runQuery(db, QStringLiteral("select 1 from hy where cardno = ? limit 1"),
                           {newCardNo})
                .next())
            return core::Outcome::refused(members::cardNoTaken);
        // The name and the old number as they are now, not as the dialog showed them.
        QSqlQuery member =
            core::runQuery(db, QStringLiteral("select mingcheng, cardno from hy where id = ?"),
                           {reissue.memberId});
        if (!member.next())
            return core::Outcome::failed(reissueFailed, QStringLiteral("member gone"));
        core::runQuery(db,
                       QStringLiteral("insert into changehycardno (hybianhao, hymingcheng, cardno, "
                                      "newcardno, riqi, bz) values (?, ?, ?, ?, ?, ?)"),
                       {reissue.memberId, member.value(0).toString(), member.value(1).toString(),
                        newCardNo, formats::date(reissue.day), reissue.note});
        core::runQuery(db, QStringLiteral("update hy set cardno = ?, mm = ? where id = ?"),
                       {newCardNo, stored, reissue.memberId});
        transaction.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, reissueFailed);
    }
    return core::Outcome::ok();
}

grid::Statement reissueRecordsQuery(const QDate& from, const QDate& to)
{
    grid::Statement statement;
    // dayRangeCondition gets statement.binds along with the dates, so the condition and its values
    // come from one call. Sorting by id settles the order within a day.
    statement.sql = QStringLiteral("select id, hybianhao, hymingcheng, cardno, newcardno, riqi, "
                                   "bz from changehycardno where ") +
                    grid::dayRangeCondition(QStringLiteral("riqi"), from, to, statement.binds) +
                    QStringLiteral(" order by riqi, id");
    return statement;
}

} // namespace cards
