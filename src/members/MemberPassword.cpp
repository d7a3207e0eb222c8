#include "members/MemberPassword.h"

#include "core/PasswordHash.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"

#include <QDebug>
#include <QVariant>
#include <memory>

namespace members
{

namespace
{
// Only while hy.mm still holds the clear text that was typed: a password
// changed meanwhile is left alone.
void replaceClearPassword(const QSqlDatabase& db, int memberId, const QString& clear,
                          const QString& hash)
{
    try {
        core::Transaction tx(db);
        core::runQuery(db, QStringLiteral("update hy set mm = ? where id = ? and mm = ?"),
                       {hash, memberId, clear});
        tx.commit();
    } catch (const core::SqlError& e) {
        qWarning().noquote() << "member" << memberId << "keeps a clear password:" << e.text();
    }
}
} // namespace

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
    // Shared by the checker's copies, so that a password once hashed is
    // verified as a hash from then on.
    auto current = std::make_shared<QString>(stored);
    return [db = dm.database(), memberId, current](const QString& typed) {
        if (!memberPasswordMatches(*current, typed))
            return false;
        if (!passwords::isHash(*current)) {
            const QString hash = hashMemberPassword(typed);
            replaceClearPassword(db, memberId, *current, hash);
            *current = hash;
        }
        return true;
    };
}

} // namespace members
