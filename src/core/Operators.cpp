/*
 * Lists, loads, adds, changes and deletes the operator rows of table log, with the rules that
 * decide who may do what. The three writing functions follow one path: open a core::Transaction,
 * check the rules against rows read inside it, write, then commit as the last step. An early
 * return leaves the commit out, and a core::SqlError becomes a failure with a message for the
 * form. The two reading functions have no such catch, so their callers meet the exception.
 */
#include "core/Operators.h"

#include "core/Login.h"
#include "core/Operator.h"
#include "core/OperatorRights.h"
#include "core/SqlError.h"
#include "core/Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace operators
{

namespace
{
const QString saveFailed = QStringLiteral("保存失败");
const QString deleteFailed = QStringLiteral("删除失败");

// Another operator of that name, compared without regard to case.
bool nameTaken(const QSqlDatabase& db, const QString& name, int exceptId)
{
    QSqlQuery row = core::runQuery(
        db, QStringLiteral("select 1 from log where name = ? collate nocase and id <> ? limit 1"),
        {name, exceptId});
    return row.next();
}

// A name of blanks counts as empty, but only this test trims: the comparison and the stored value
// use the name as typed. addOperator passes 0 as exceptId; modifyOperator passes the row's own id,
// so saving under an unchanged name is not a duplicate.
core::Outcome checkName(const QSqlDatabase& db, const QString& name, int exceptId)
{
    if (name.trimmed().isEmpty())
        return core::Outcome::refused(emptyName);
    if (nameTaken(db, name, exceptId))
        return core::Outcome::refused(duplicateName);
    return core::Outcome::ok();
}

// Gives only "0" or "1": a level other than 1, say 7, becomes "0". The "a" of an administrator can
// therefore never come from a form's level.
QString levelText(int level)
{
    return QString::number(level == mayNotDeleteLevel ? mayNotDeleteLevel : mayDeleteLevel);
}

// Every right the catalogue holds, whatever order its rows are in.
QSet<int> catalogueRights(const QSqlDatabase& db)
{
    // Reads the rows directly instead of through loadRightsTree, which stops at a right whose
    // group has not come yet and would leave an administrator short of rights.
    QSet<int> all;
    QSqlQuery rows = core::runQuery(db, QStringLiteral("select compass from pass where pid <> 0"));
    while (rows.next())
        all.insert(rows.value(0).toInt());
    return all;
}
} // namespace

int OperatorRow::level() const
{
    bool isNumber = false;
    // Text such as "a" or an empty value fails to parse and gives 0, while a number is returned
    // unchanged, even one that is not a radio index.
    const int value = qx.trimmed().toInt(&isNumber);
    return isNumber ? value : mayDeleteLevel;
}

QList<OperatorEntry> operatorList(const QSqlDatabase& db)
{
    QList<OperatorEntry> all;
    QSqlQuery rows = core::runQuery(db, QStringLiteral("select id, name from log order by id"));
    while (rows.next())
        all.append({rows.value(0).toInt(), rows.value(1).toString()});
    return all;
}

std::optional<OperatorRow> loadOperator(const QSqlDatabase& db, int id)
{
    QSqlQuery row = core::runQuery(
        db, QStringLiteral("select id, name, memo, qx, qxext from log where id = ?"), {id});
    if (!row.next())
        return std::nullopt;
    OperatorRow op;
    op.id = row.value(0).toInt();
    op.name = row.value(1).toString();
    op.memo = row.value(2).toString();
    op.qx = row.value(3).toString();
    op.qxext = Tlog::paddedRights(row.value(4).toString(), true);
    return op;
}

core::Outcome mayChange(const Tlog& actor, const OperatorRow& row)
{
    if (row.isAdministrator() && !actor.isAdministrator())
        return core::Outcome::refused(administratorOnly);
    return core::Outcome::ok();
}

core::Result<int> addOperator(const QSqlDatabase& db, const OperatorInput& input)
{
    // Hashing takes a while; the write lock is not held for it.
    const QString password = login::hashPassword(input.password);
    try {
        core::Transaction tx(db);
        if (core::Outcome named = checkName(db, input.name, 0); !named)
            return named;
        QSqlQuery added = core::runQuery(
            db,
            QStringLiteral(
                "insert into log (name, password, memo, qx, qxext) values (?, ?, ?, ?, ?)"),
            {input.name, password, input.memo, levelText(input.level), rightsString(input.rights)});
        const int id = added.lastInsertId().toInt();
        tx.commit();
        return id;
    } catch (const core::SqlError& e) {
        return core::failure(e, saveFailed);
    }
}

core::Outcome modifyOperator(const QSqlDatabase& db, const Tlog& actor, int id,
                             const OperatorInput& input)
{
    const QString password = login::hashPassword(input.password);
    try {
        core::Transaction tx(db);
        const std::optional<OperatorRow> stored = loadOperator(db, id);
        if (!stored)
            return core::Outcome::refused(QStringLiteral("该操作员已不存在"));
        if (core::Outcome allowed = mayChange(actor, *stored); !allowed)
            return allowed;
        if (core::Outcome named = checkName(db, input.name, id); !named)
            return named;
        // For an administrator the level and rights from the form are ignored: the row is written
        // with "a" and the whole catalogue, so a save cannot demote him and also brings in rights
        // added to pass since the last one.
        const bool administrator = stored->isAdministrator();
        const QString qx = administrator ? QStringLiteral("a") : levelText(input.level);
        const QString qxext = rightsString(administrator ? catalogueRights(db) : input.rights);
        core::runQuery(db,
                       QStringLiteral("update log set name = ?, memo = ?, qx = ?, qxext = ? "
                                      "where id = ?"),
                       {input.name, input.memo, qx, qxext, id});
        // An empty box keeps the stored password: the form never shows it.
        if (!input.password.isEmpty())
            core::runQuery(db, QStringLiteral("update log set password = ? where id = ?"),
                           {password, id});
        tx.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, saveFailed);
    }
}

core::Outcome deleteOperator(const QSqlDatabase& db, const Tlog& actor, int id)
{
    try {
        core::Transaction tx(db);
        if (!actor.mayDelete())
            return core::Outcome::refused(noDeleteRight);
        const std::optional<OperatorRow> stored = loadOperator(db, id);
        // A row that is already gone counts as deleted, so repeating a delete succeeds;
        // modifyOperator refuses in the same case.
        if (!stored)
            return core::Outcome::ok();
        // The last administrator would lock everybody out of this form.
        if (stored->isAdministrator())
            return core::Outcome::refused(administratorKept);
        core::runQuery(db, QStringLiteral("delete from log where id = ?"), {id});
        tx.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, deleteFailed);
    }
}

} // namespace operators
