#include "counts/CountViews.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Money.h"
#include "members/CountStore.h"
#include "sales/WriteSteps.h"

#include <QSqlQuery>

namespace counts
{
namespace
{

// What a deletion relies on of a row that is gone or of another kind.
const QString rowGone = QStringLiteral("该记录已不存在");

} // namespace

grid::Statement purchaseRows(int memberId)
{
    return {QStringLiteral("select chongsp.id,hybianhao,shuoming,spbianhao,chongsp.shuliang,riqi,"
                           "jine,chongsp.danjia,spyxq,sp.mingcheng,sp.guige,sp.danwei,sp.xinghao,"
                           "sp.splx from chongsp left join sp on chongsp.spbianhao=sp.id "
                           "where hybianhao=? and shuoming=? order by chongsp.id"),
            {memberId, purchaseKind}};
}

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
    if (const core::Outcome allowed = ::deleteCheck(); !allowed)
        return allowed;
    try {
        core::Transaction transaction(dm.database());
        const QSqlDatabase db = transaction.database();
        QSqlQuery row = core::runQuery(
            db,
            QStringLiteral("select hybianhao, spbianhao, coalesce(shuliang, 0), "
                           "coalesce(danjia, 0) from chongsp where id = ? and shuoming = ?"),
            {rowId, purchaseKind});
        if (!row.next())
            return core::Outcome::refused(rowGone);
        const int memberId = row.value(0).toInt();
        const int goodsId = row.value(1).toInt();
        const double count = money::round4(row.value(2).toDouble());
        const double held = groupRemaining(db, memberId, goodsId, row.value(3).toDouble());
        if (money::compare(count, held) > 0)
            return core::Outcome::refused(notEnoughToDelete);
        sales::SaleLine line;
        line.spbianhao = goodsId;
        line.shuliang = count;
        sales::moveStock(transaction, sales::writeContext(dm), {line}, sales::StockMove::Up);
        core::runQuery(db, QStringLiteral("delete from chongsp where id = ?"), {rowId});
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, deleteFailed);
    }
}

core::Outcome deleteConsumptionRow(Tdm& dm, qint64 rowId)
{
    if (const core::Outcome allowed = ::deleteCheck(); !allowed)
        return allowed;
    try {
        core::Transaction transaction(dm.database());
        const QSqlDatabase db = transaction.database();
        QSqlQuery row = core::runQuery(
            db,
            QStringLiteral("select coalesce(pid, 0) from chongsp where id = ? and shuoming = ?"),
            {rowId, consumptionKind});
        if (!row.next())
            return core::Outcome::refused(rowGone);
        const qint64 headerId = row.value(0).toLongLong();
        core::runQuery(db, QStringLiteral("delete from chongsp where id = ?"), {rowId});
        if (headerId != 0) {
            QSqlQuery rest = core::runQuery(
                db,
                QStringLiteral("select count(*), %1 from chongsp where pid = ? and shuoming = ?")
                    .arg(money::sumSql(QStringLiteral("shuliang"))),
                {headerId, consumptionKind});
            rest.next();
            if (rest.value(0).toInt() == 0)
                core::runQuery(db, QStringLiteral("delete from chongspz where id = ?"), {headerId});
            else
                core::runQuery(db, QStringLiteral("update chongspz set zsl = ? where id = ?"),
                               {money::round4(-rest.value(1).toDouble()), headerId});
        }
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, deleteFailed);
    }
}

} // namespace counts
