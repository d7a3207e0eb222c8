/*
 * Checks an operator's name and password against table log, records the outcome in the system log
 * and sets the current operator. logIn doesn't consult Attempts: a login form has to ask
 * waitSeconds before a try and report the result through failed or succeeded.
 */
#include "core/Login.h"

#include "core/LatinCase.h"
#include "core/Operator.h"
#include "core/PasswordHash.h"
#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace login
{

QString hashPassword(const QString& typed)
{
    if (typed.isEmpty())
        return QStringLiteral("");
    return passwords::hash(core::latinUpper(typed));
}

bool passwordMatches(const QString& stored, const QString& typed)
{
    // The typed text is put in upper case just as hashPassword does before hashing; if the two
    // differed, no stored hash would match.
    if (passwords::isHash(stored))
        return passwords::matches(stored, core::latinUpper(typed));
    return core::latinUpper(stored) == core::latinUpper(typed);
}

QStringList operatorNames(Tdm& dm)
{
    QStringList names;
    QSqlQuery query =
        core::runQuery(dm.database(), QStringLiteral("select name from log order by id"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

namespace
{
// Nobody is logged in at a refused try: the line names the operator whose
// name was typed, or nobody.
void logRefusal(Tdm& dm, int operatorId, const QString& operatorName)
{
    Tlog op;
    op.id = operatorId;
    op.name = operatorName;
    // A transaction of its own, committed before logIn returns its refusal, so the record of the
    // try stays.
    core::Transaction tx(dm.database());
    systemlog::ensureTable(dm);
    systemlog::write(dm, op, systemlog::basicOperation,
                     operatorId == 0 ? failedUnknownName : failedLogin);
    tx.commit();
}
} // namespace

Result logIn(Tdm& dm, const QString& name, const QString& password)
{
    // One answer for an unknown name and a wrong password; only the system log tells them apart.
    const Result refused{false, QStringLiteral("您输入的密码有错误")};
    // Names compare without regard to case; of two alike the first one counts.
    QSqlQuery row = core::runQuery(
        dm.database(),
        QStringLiteral("select * from log where name = ? collate nocase order by id limit 1"),
        {name});
    if (!row.next()) {
        row.finish();
        logRefusal(dm, 0, {});
        return refused;
    }
    const QString stored = row.value(QStringLiteral("password")).toString();
    if (!passwordMatches(stored, password)) {
        // The id and name are read before finish, which discards the row. Finishing ends the
        // select before logRefusal starts to write.
        const int id = row.value(QStringLiteral("id")).toInt();
        const QString operatorName = row.value(QStringLiteral("name")).toString();
        row.finish();
        logRefusal(dm, id, operatorName);
        return refused;
    }

    Tlog op;
    op.id = row.value(QStringLiteral("id")).toInt();
    op.name = row.value(QStringLiteral("name")).toString();
    op.qx = row.value(QStringLiteral("qx")).toString();
    // Table log may lack the qxext column, so paddedRights is told whether it exists as well as
    // its text.
    const bool hasRights = Shared::FieldExists(dm, QStringLiteral("log"), QStringLiteral("qxext"));
    op.qxext = Tlog::paddedRights(
        hasRights ? row.value(QStringLiteral("qxext")).toString() : QString(), hasRights);
    row.finish();

    core::Transaction tx(dm.database());
    // A password an older database kept in clear text is kept as a hash from now on.
    if (!stored.isEmpty() && !passwords::isHash(stored))
        core::runQuery(dm.database(), QStringLiteral("update log set password = ? where id = ?"),
                       {hashPassword(password), op.id});
    systemlog::ensureTable(dm);
    systemlog::write(dm, op, systemlog::basicOperation, QStringLiteral("登录系统"));
    tx.commit();
    // Set only after the commit, so an SqlError thrown above leaves the current operator
    // unchanged.
    setCurrentOperator(op);
    return {true, {}};
}

int Attempts::waitSeconds(const QDateTime& now) const
{
    if (!m_nextTry.isValid() || now >= m_nextTry)
        return 0;
    // Rounds up, so 1200 ms gives 2 and a last 1 ms gives 1; rounding down would answer 0 while
    // the wait still runs.
    return int((now.msecsTo(m_nextTry) + 999) / 1000);
}

void Attempts::failed(const QDateTime& now)
{
    ++m_failures;
    constexpr int freeTries = 2;
    constexpr int longestWait = 60;
    if (m_failures <= freeTries)
        return;
    // The third failure gives 1 doubling and 2 s, the seventh 5 and 32 s; from the eighth on, 64
    // is cut to 60. The limit of 6 keeps the shift small however many failures follow.
    const int doublings = std::min(m_failures - freeTries, 6);
    m_nextTry = now.addSecs(std::min(1 << doublings, longestWait));
}

void Attempts::succeeded()
{
    m_failures = 0;
    m_nextTry = {};
}

} // namespace login
