/*
 * Reads one hy row into the record that both points forms show, and checks what a save depends on.
 * The record is a snapshot from the moment it was loaded, so guardNow has the guard checked again
 * by member id on the write context's own connection and day. noteCheck needs no database and can
 * run before a transaction.
 */
#include "points/PointsMember.h"

#include "core/SqlError.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "members/Guards.h"

#include <QSqlQuery>
#include <QVariant>

namespace points
{

std::optional<PointsMember> loadPointsMember(const QSqlDatabase& db, int memberId)
{
    QSqlQuery row = core::runQuery(db,
                                   QStringLiteral("select id, cardno, mingcheng, "
                                                  "coalesce(cardkindno, 0), bkriqi, "
                                                  "coalesce(jifen, 0), personsex "
                                                  "from hy where id = ?"),
                                   {memberId});
    if (!row.next())
        return std::nullopt;
    // Column 4 is bkriqi, by its place in the select. A text that parses as a date is put into the
    // common date format; one that does not is shown as stored.
    const QDate issued = formats::parseDate(row.value(4).toString());
    return PointsMember{row.value(0).toInt(),
                        row.value(1).toString(),
                        row.value(2).toString(),
                        row.value(3).toInt(),
                        issued.isValid() ? formats::date(issued) : row.value(4).toString(),
                        row.value(5).toDouble(),
                        row.value(6).toString()};
}

core::Outcome noteCheck(const QString& note)
{
    // Exactly 200 passes and 201 is refused.
    return note.size() > noteLength ? core::Outcome::refused(noteTooLong) : core::Outcome::ok();
}

core::Outcome guardNow(const sales::WriteContext& context, int memberId)
{
    return members::checkGuardNow(context.db, memberId, members::Guard::Full,
                                  context.clock->today());
}

} // namespace points
