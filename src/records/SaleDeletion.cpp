#include "records/SaleDeletion.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "members/Guards.h"
#include "sales/SaleLine.h"
#include "sales/WriteSteps.h"

#include <QDebug>
#include <QList>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace records
{

namespace
{

struct StoredSale {
    int memberId = 0;
    double points = 0;
    qint64 accumulated = 0; // what the sale moved the accumulated points by
    std::optional<sales::MemberMovement::KindBack> kindBack{};
};

std::optional<StoredSale> readSale(const QSqlDatabase& db, int saleId)
{
    QSqlQuery row =
        core::runQuery(db,
                       QStringLiteral("select coalesce(hybianhao, 0), coalesce(jifen, "
                                      "0), LeiJJF, YuanKLBH, XinKLBH from xs where id = ?"),
                       {saleId});
    if (!row.next())
        return std::nullopt;
    StoredSale sale{row.value(0).toInt(), money::round4(row.value(1).toDouble()), 0};
    // A row kept before the sale's move was recorded: a sale gave its whole
    // points; what a return took is not known, so nothing goes back for it.
    if (!row.value(2).isNull())
        sale.accumulated = row.value(2).toLongLong();
    else if (money::compare(sale.points, 0) > 0)
        sale.accumulated = sales::wholePoints(sale.points);
    if (!row.value(3).isNull() && !row.value(4).isNull())
        sale.kindBack = sales::MemberMovement::KindBack{row.value(4).toInt(), row.value(3).toInt()};
    return sale;
}

// Every payment row of the sale, summed exactly; the writers make one, but
// whatever was taken by any of them goes back.
void readPayments(const QSqlDatabase& db, int saleId, DeletedSale& deleted)
{
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select count(*), coalesce(%1, 0), coalesce(%2, 0) from xsjiezhang "
                       "where xsid = ?")
            .arg(money::sumSql(QStringLiteral("chuzhika")),
                 money::sumSql(QStringLiteral("daijinequan"))),
        {saleId});
    row.next();
    deleted.paymentRows = row.value(0).toInt();
    deleted.storedValueBack = money::round4(row.value(1).toDouble());
    deleted.vouchersBack = money::round4(row.value(2).toDouble());
}

// The lines as stored: the stock step needs only the goods and the quantity.
QList<sales::SaleLine> readLines(const QSqlDatabase& db, int saleId)
{
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select coalesce(spbianhao, 0), coalesce(shuliang, 0) from xsc "
                       "where pid = ?"),
        {saleId});
    QList<sales::SaleLine> lines;
    while (row.next()) {
        sales::SaleLine line;
        line.spbianhao = row.value(0).toInt();
        line.shuliang = row.value(1).toDouble();
        lines << line;
    }
    return lines;
}

bool memberExists(const QSqlDatabase& db, int memberId)
{
    QSqlQuery row = core::runQuery(db, QStringLiteral("select 1 from hy where id = ?"), {memberId});
    return row.next();
}

// The member's side: what the sale moved goes back, the accumulated points
// no lower than 0. A card kind the sale gave goes back to the one it took,
// unless the member has another kind since (the operator gave it him).
core::Outcome putBackMember(core::Transaction& transaction, const sales::WriteContext& context,
                            const StoredSale& sale, DeletedSale& deleted)
{
    const core::Result<sales::MemberMoved> moved =
        sales::moveMember(transaction, context,
                          {deleted.memberId, -deleted.pointsTaken, -sale.accumulated, false,
                           -deleted.storedValueBack, -deleted.vouchersBack, sale.kindBack});
    if (!moved)
        return moved.outcome();
    deleted.accumulatedOff = moved->before.LeiJJF - moved->after.LeiJJF;
    return core::Outcome::ok();
}

int removeRows(const QSqlDatabase& db, const QString& sql, int saleId)
{
    core::Statement remove(db, sql);
    remove.run({saleId});
    return remove.numRowsAffected();
}

core::Outcome notDeleted(const core::SqlError& error)
{
    qWarning().noquote() << "sale not deleted:" << error.text();
    return core::failure(error, saleNotDeleted);
}

} // namespace

core::Result<DeletedSale> putBackSale(core::Transaction& transaction,
                                      const sales::WriteContext& context, int saleId)
{
    const std::optional<StoredSale> sale = readSale(context.db, saleId);
    if (!sale)
        return core::Outcome::refused(saleAlreadyDeleted);
    DeletedSale deleted;
    deleted.memberId = sale->memberId;
    deleted.pointsTaken = sale->points;
    readPayments(context.db, saleId, deleted);
    const QList<sales::SaleLine> lines = readLines(context.db, saleId);
    deleted.lines = int(lines.size());

    // A refunded card was paid out what it held: value put back on it
    // could never be spent, and the refund's record would no longer say
    // what the member was given.
    if (const std::optional<members::MemberStatus> status =
            members::loadMemberStatus(context.db, deleted.memberId);
        status && status->cardState == members::cardRefunded)
        return core::Outcome::refused(
            members::guardRefusal(members::Guard::StopAndRefund, *status, context.clock->today()));
    // A member deleted since has nothing left to give back to.
    if (memberExists(context.db, deleted.memberId))
        if (const core::Outcome member = putBackMember(transaction, context, *sale, deleted);
            !member)
            return member;
    sales::moveStock(transaction, context, lines, sales::StockMove::Up);

    removeRows(context.db, QStringLiteral("delete from xsjiezhang where xsid = ?"), saleId);
    removeRows(context.db, QStringLiteral("delete from xsc where pid = ?"), saleId);
    if (const int removed =
            removeRows(context.db, QStringLiteral("delete from xs where id = ?"), saleId);
        removed != 1)
        throw core::SqlError(QStringLiteral("销售记录删除了 %1 行").arg(removed));
    return deleted;
}

core::Result<DeletedSale> deleteSale(const sales::WriteContext& context, int saleId)
{
    try {
        core::Transaction transaction(context.db);
        core::Result<DeletedSale> deleted = putBackSale(transaction, context, saleId);
        if (deleted)
            transaction.commit();
        return deleted;
    } catch (const core::SqlError& error) {
        return notDeleted(error);
    } catch (const std::exception& error) {
        return notDeleted(core::SqlError(QString::fromUtf8(error.what())));
    }
}

} // namespace records
