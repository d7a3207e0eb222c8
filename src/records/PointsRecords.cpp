/*
 * Lists points exchanges and points gifts, and undoes single records of either. Both query
 * functions start from the same lookup spec, so searching by text and by card give the same
 * columns and order. Each deletion reads its record, moves the member's points the opposite way,
 * puts back stock in the case of an exchange, and removes the record last. All of that happens in
 * one transaction, which is committed only when every step has gone through.
 */
#include "records/PointsRecords.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "kit/Money.h"
#include "records/SaleDeletion.h"
#include "sales/SaleLine.h"
#include "sales/WriteSteps.h"

#include <QSqlQuery>
#include <QVariant>

namespace records
{

namespace
{

// Any list other than Exchanges gets the gifts. The card column is set beside the text columns
// because pointsCardQuery searches by card through the same spec.
grid::LookupSpec lookup(PointsRecords list)
{
    grid::LookupSpec spec;
    if (list == PointsRecords::Exchanges) {
        spec.select = QStringLiteral(
            "select dhsp.id, dhsp.hybianhao, dhsp.hycardno, dhsp.spbianhao, dhsp.xhjifen, "
            "dhsp.bz, dhsp.riqi, sp.mingcheng as czspmc, hy.pinyin, sp.danwei, sp.danjia, "
            "sp.guige, sp.xinghao, hy.mingcheng as czhymc from dhsp "
            "left join hy on dhsp.hybianhao = hy.id left join sp on dhsp.spbianhao = sp.id");
        spec.dateColumn = QStringLiteral("dhsp.riqi");
        spec.cardColumn = QStringLiteral("dhsp.hycardno");
        spec.textColumns = {QStringLiteral("hy.mingcheng"), QStringLiteral("dhsp.hycardno"),
                            QStringLiteral("hy.pinyin")};
        spec.tail = QStringLiteral(" order by dhsp.id");
    } else {
        spec.select = QStringLiteral(
            "select addjf.id, addjf.hybianhao, addjf.hycardno, addjf.jifen, addjf.bz, addjf.riqi, "
            "hy.mingcheng, hy.pinyin, hy.dianhua, hy.dizhi from addjf "
            "left join hy on addjf.hybianhao = hy.id");
        spec.dateColumn = QStringLiteral("addjf.riqi");
        spec.cardColumn = QStringLiteral("addjf.hycardno");
        spec.textColumns = {QStringLiteral("hy.mingcheng"), QStringLiteral("addjf.hycardno"),
                            QStringLiteral("hy.pinyin")};
        spec.tail = QStringLiteral(" order by addjf.id");
    }
    return spec;
}

// Asked before moving points, so that the record of a deleted member can still be removed.
bool memberExists(const QSqlDatabase& db, int memberId)
{
    return core::runQuery(db, QStringLiteral("select 1 from hy where id = ?"), {memberId}).next();
}

// Throws unless exactly one row was deleted. The exception ends in the caller's catch, before its
// commit, so points and stock don't move for a record that was not removed.
void removeOne(const QSqlDatabase& db, const QString& sql, int rowId)
{
    core::Statement remove(db, sql);
    remove.run({rowId});
    if (remove.numRowsAffected() != 1)
        throw core::SqlError(QStringLiteral("积分记录删除了 %1 行").arg(remove.numRowsAffected()));
}

// The member's points moved by `points`, when he still exists.
core::Outcome movePoints(core::Transaction& transaction, const sales::WriteContext& context,
                         int memberId, double points)
{
    // A missing member counts as success: there are no points to correct, and the caller goes on
    // to delete the record.
    if (!memberExists(context.db, memberId))
        return core::Outcome::ok();
    const core::Result<sales::MemberMoved> moved =
        sales::moveMember(transaction, context, {.memberId = memberId, .points = points});
    return moved ? core::Outcome::ok() : moved.outcome();
}

} // namespace

grid::Statement pointsRecordsQuery(PointsRecords list, const QDate& from, const QDate& to,
                                   const QString& text)
{
    return grid::searchStatement(lookup(list), from, to, text);
}

grid::Statement pointsCardQuery(PointsRecords list, const QDate& from, const QDate& to,
                                const QString& card)
{
    return grid::cardStatement(lookup(list), from, to, card);
}

// The undone amounts are returned to the caller only after the commit. A record that is already
// gone is refused before anything is written, and a database error becomes a failure with the
// common message.
core::Result<UndonePoints> deleteExchange(const sales::WriteContext& context, int rowId)
{
    try {
        core::Transaction transaction(context.db);
        QSqlQuery row =
            core::runQuery(context.db,
                           QStringLiteral("select coalesce(hybianhao, 0), coalesce(xhjifen, 0), "
                                          "coalesce(spbianhao, 0), KuCSL from dhsp where id = ?"),
                           {rowId});
        if (!row.next())
            return core::Outcome::refused(saleAlreadyDeleted);
        // An exchange that cost 200 points gives +200 back. KuCSL is read without coalesce because
        // null and 0 mean different things here: null puts one piece back, while a stored 0 puts
        // back none.
        UndonePoints undone{row.value(0).toInt(), money::round4(row.value(1).toDouble()),
                            row.value(3).isNull() ? 1.0 : row.value(3).toDouble()};
        const int goodsId = row.value(2).toInt();
        // Ends the select before the writes begin on the same connection. Its values can't be read
        // after this, which is why the goods id is taken out first.
        row.finish();
        // A refused move returns at once, with the record still in place and nothing committed.
        if (const core::Outcome moved =
                movePoints(transaction, context, undone.memberId, undone.points);
            !moved)
            return moved;
        // The stock step passes over goods that keep none, or are gone.
        if (money::compare(undone.stock, 0) > 0) {
            // Stock is moved through the same step as for sales, which takes sale lines. The goods
            // id and the quantity are all that is filled in; the other fields keep their defaults.
            sales::SaleLine gift;
            gift.spbianhao = goodsId;
            gift.shuliang = undone.stock;
            sales::moveStock(transaction, context, {gift}, sales::StockMove::Up);
        }
        // Comes after the points and stock steps but inside the same transaction, so a failure
        // here takes them back as well.
        removeOne(context.db, QStringLiteral("delete from dhsp where id = ?"), rowId);
        transaction.commit();
        return undone;
    } catch (const core::SqlError& error) {
        return core::failure(error, pointsRecordNotDeleted);
    }
}

// Follows the same order as deleteExchange, but a gift involves no goods, so there is no stock
// step.
core::Result<UndonePoints> deleteGift(const sales::WriteContext& context, int rowId)
{
    try {
        core::Transaction transaction(context.db);
        QSqlQuery row = core::runQuery(
            context.db,
            QStringLiteral("select coalesce(hybianhao, 0), coalesce(jifen, 0) from addjf "
                           "where id = ?"),
            {rowId});
        if (!row.next())
            return core::Outcome::refused(saleAlreadyDeleted);
        // The sign is turned because a gift added points: deleting one of 50 moves the member by
        // -50. The last value, the stock put back, is 0.
        UndonePoints undone{row.value(0).toInt(), -money::round4(row.value(1).toDouble()), 0};
        row.finish();
        if (const core::Outcome moved =
                movePoints(transaction, context, undone.memberId, undone.points);
            !moved)
            return moved;
        // Runs even when the member is gone and movePoints therefore changed nothing.
        removeOne(context.db, QStringLiteral("delete from addjf where id = ?"), rowId);
        transaction.commit();
        return undone;
    } catch (const core::SqlError& error) {
        return core::failure(error, pointsRecordNotDeleted);
    }
}

} // namespace records
