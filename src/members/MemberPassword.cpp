#include "members/MemberPassword.h"

#include "core/PasswordHash.h"
#include "core/SqlError.h"
#include "core/Tdm.h"

#include <QVariant>

namespace members
{

QString hashMemberPassword(const QString& typed)
{
    if (typed.isEmpty())
        return QStringLiteral("");
    return passwords::hash(typed);
}

bool memberPasswordMatches(const QString& stored, const QString& typed)
{
    // Unlike an operator's, a member's password keeps its case, so only the
    // hash check is shared with the login.
    if (passwords::isHash(stored))
        return passwords::matches(stored, typed);
    return stored == typed;
}

PasswordChecker memberPasswordChecker(Tdm& dm, int memberId)
{
    QSqlQuery row =
        core::runQuery(dm.database(), QStringLiteral("select mm from hy where id = ?"), {memberId});
    const QString stored = row.next() ? row.value(0).toString() : QString();
    if (stored.isEmpty())
        return {};
    return [stored](const QString& typed) { return memberPasswordMatches(stored, typed); };
}

} // namespace members
