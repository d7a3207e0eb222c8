/*
 * Supplies the statements that list a member's purchase and consumption rows, and deletes single
 * rows of either kind. Both deletions go through deleteRow, which leaves them a callback for what
 * differs: a purchase must still be covered by its group and gives its stock back, while a
 * consumption adjusts its header. The callback runs before the row is deleted, and both callbacks
 * count on that order.
 */
#include "counts/CountViews.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Money.h"
#include "members/CountStore.h"
#include "sales/WriteSteps.h"

#include <QSqlQuery>
#include <functional>

namespace counts
{
namespace
{

// What a deletion relies on of a row that is gone or of another kind.
const QString rowGone = QStringLiteral("该记录已不存在");

// A view's deletion: the delete right first, then one transaction in which
// the row of that kind is read again (`columns`; refused when it is gone),
// `body` does what goes with it, and the row is deleted. A database error
// fails with deleteFailed; a refusal of the body changes nothing.
core::Outcome deleteRow(Tdm& dm, qint64 rowId, const QString& kind, const QString& columns,
                        const std::function<core::Outcome(core::Transaction&, QSqlQuery&)>& body)
{
    if (const core::Outcome allowed = ::deleteCheck(); !allowed)
        return allowed;
    try {
        core::Transaction transaction(dm.database());
        // The column list becomes part of the statement text, so callers pass fixed names, and
        // their callbacks read the values by position in that list. Matching the kind as well
        // means a purchase's id given to the consumption deletion finds nothing and is refused.
        QSqlQuery row = core::runQuery(
            transaction.database(),
            QStringLiteral("select %1 from chongsp where id = ? and shuoming = ?").arg(columns),
            {rowId, kind});
        if (!row.next())
            return core::Outcome::refused(rowGone);
        // The row is still in the table here, so figures read by the callback include it unless
        // its query leaves the row out.
        const core::Outcome done = body(transaction, row);
        if (!done)
            return done;
        core::runQuery(transaction.database(), QStringLiteral("delete from chongsp where id = ?"),
                       {rowId});
        transaction.commit();
        return done;
    } catch (const core::SqlError& e) {
        return core::failure(e, deleteFailed);
    }
}

} // namespace

// The left join keeps purchases whose item is no longer in sp; their item columns are then null.
grid::Statement purchaseRows(int memberId)
{
    return {QStringLiteral("select chongsp.id,hybianhao,shuoming,spbianhao,chongsp.shuliang,riqi,"
                           "jine,chongsp.danjia,spyxq,sp.mingcheng,sp.guige,sp.danwei,sp.xinghao,"
                           "sp.splx from chongsp left join sp on chongsp.spbianhao=sp.id "
                           "where hybianhao=? and shuoming=? order by chongsp.id"),
            {memberId, purchaseKind}};
}

// Stored counts are negative, so subtracting from 0 shows a stored -3 as 3. Sorting by pid keeps
// the lines of one header together.
grid::Statement consumptionRows(int memberId)
{
    return {QStringLiteral(
                "select chongsp.id,hybianhao,shuoming,spbianhao,0-chongsp.shuliang as czsl,"
                "chongsp.riqi,chongsp.pid,chongspz.bz,chongsp.danjia,sp.mingcheng,sp.guige,"
                "sp.danwei,sp.xinghao from (chongsp left join sp on chongsp.spbianhao=sp.id) "
                "left join chongspz on chongsp.pid=chongspz.id where hybianhao=? and shuoming=? "
                "order by chongsp.pid,chongsp.id"),
            {memberId, consumptionKind}};
}

core::Outcome deletePurchase(Tdm& dm, qint64 rowId)
{
    return deleteRow(
        dm, rowId, purchaseKind,
        QStringLiteral("hybianhao, spbianhao, coalesce(shuliang, 0), coalesce(danjia, 0)"),
        [&dm](core::Transaction& transaction, QSqlQuery& row) {
            const int memberId = row.value(0).toInt();
            const int goodsId = row.value(1).toInt();
            const double count = money::round4(row.value(2).toDouble());
            // The held figure still includes this purchase, so the comparison asks whether the
            // group stays at 0 or above without it. Bought 10 and used 4 leaves 6, so deleting the
            // 10 is refused; with another 5 bought at the same price 11 are held, and the deletion
            // leaves 1.
            const double held =
                groupRemaining(transaction.database(), memberId, goodsId, row.value(3).toDouble());
            if (money::compare(count, held) > 0)
                return core::Outcome::refused(notEnoughToDelete);
            sales::SaleLine line;
            line.spbianhao = goodsId;
            line.shuliang = count;
            sales::moveStock(transaction, sales::writeContext(dm), {line}, sales::StockMove::Up);
            return core::Outcome::ok();
        });
}

// The deleted row is itself the negative movement, so no counts are written back; only the header
// needs adjusting.
core::Outcome deleteConsumptionRow(Tdm& dm, qint64 rowId)
{
    const auto fixHeader = [rowId](core::Transaction& transaction, QSqlQuery& row) {
        // A null pid arrives as 0 and means the row has no header to adjust.
        const qint64 headerId = row.value(0).toLongLong();
        if (headerId == 0)
            return core::Outcome::ok();
        const QSqlDatabase db = transaction.database();
        // The header keeps the total of its other lines, or goes with its last.
        QSqlQuery rest = core::runQuery(
            db,
            QStringLiteral("select count(*), %1 from chongsp where pid = ? and shuoming = ? "
                           "and id <> ?")
                .arg(money::sumSql(QStringLiteral("shuliang"))),
            {headerId, consumptionKind, rowId});
        // An aggregate without grouping gives one row even when nothing matches, so a count of 0
        // can be read below.
        rest.next();
        // The sum is negative and the header's total positive, hence the sign change: with lines
        // of -2, -3 and -1, deleting the -3 leaves a sum of -3 and a stored total of 3.
        if (rest.value(0).toInt() == 0)
            core::runQuery(db, QStringLiteral("delete from chongspz where id = ?"), {headerId});
        else
            core::runQuery(db, QStringLiteral("update chongspz set zsl = ? where id = ?"),
                           {money::round4(-rest.value(1).toDouble()), headerId});
        return core::Outcome::ok();
    };
    return deleteRow(dm, rowId, consumptionKind, QStringLiteral("coalesce(pid, 0)"), fixHeader);
}

} // namespace counts
