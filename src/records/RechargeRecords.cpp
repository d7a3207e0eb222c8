/*
 * Builds the two list queries over hychongmoney and deletes one recharge while taking its amounts
 * back from the member. Both queries share one select and one lookup description; they differ in
 * which kinds of row they leave out and in how they match the card. The deletion works from the
 * stored row: it reads it, checks the refusals, moves the member's figures, deletes the row and
 * commits last, so a refusal or a database error on the way leaves before the commit.
 */
#include "records/RechargeRecords.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "kit/Money.h"
#include "members/Guards.h"
#include "records/SaleDeletion.h"
#include "sales/WriteSteps.h"

#include <QSqlQuery>
#include <QVariant>

namespace records
{

namespace
{

// Left joins keep a recharge in the list when its member, card kind or handler has no row. Both hy
// and zy supply a mingcheng, so the handler's is renamed JBR.
const QString rechargeSelect = QStringLiteral(
    "select hychongmoney.id, hychongmoney.hybianhao, hychongmoney.hycardno, "
    "hychongmoney.cardkindno, hychongmoney.riqi, hychongmoney.sfmoney, hychongmoney.czmoney, "
    "hychongmoney.DaiJQ, hychongmoney.shuoming, hychongmoney.bz, hychongmoney.fkfangshi, "
    "hychongmoney.zyid, hychongmoney.zytc, hychongmoney.JingBR, hychongmoney.CZID, "
    "hy.mingcheng, hycard.kaleixing, zy.mingcheng as JBR from hychongmoney "
    "left join hy on hychongmoney.hybianhao = hy.id "
    "left join hycard on hychongmoney.cardkindno = hycard.id "
    "left join zy on hychongmoney.JingBR = zy.id");

grid::LookupSpec lookup(const QString& condition)
{
    grid::LookupSpec spec;
    spec.select = rechargeSelect;
    spec.dateColumn = QStringLiteral("hychongmoney.riqi");
    spec.textColumns = {QStringLiteral("hy.mingcheng"), QStringLiteral("hychongmoney.hycardno"),
                        QStringLiteral("hy.pinyin")};
    spec.cardColumn = QStringLiteral("hychongmoney.hycardno");
    spec.condition = condition;
    spec.tail = QStringLiteral(" order by hychongmoney.id");
    return spec;
}

struct StoredRecharge {
    int memberId = 0;
    double credited = 0;
    double vouchers = 0;
    QString kind;
    int packageId = 0;
};

// Gives nullopt when no row has this id, which deleteRecharge answers as a record already gone.
// NULL figures arrive as 0 and a NULL kind as empty text, so the caller needs no null checks.
std::optional<StoredRecharge> readRecharge(const QSqlDatabase& db, int rowId)
{
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select coalesce(hybianhao, 0), coalesce(czmoney, 0), coalesce(DaiJQ, 0), "
                       "coalesce(shuoming, ''), coalesce(CZID, 0) from hychongmoney where id = ?"),
        {rowId});
    if (!row.next())
        return std::nullopt;
    return StoredRecharge{row.value(0).toInt(), money::round4(row.value(1).toDouble()),
                          money::round4(row.value(2).toDouble()), row.value(3).toString(),
                          row.value(4).toInt()};
}

bool memberExists(const QSqlDatabase& db, int memberId)
{
    return core::runQuery(db, QStringLiteral("select 1 from hy where id = ?"), {memberId}).next();
}

} // namespace

// The coalesce matters: in SQL, NULL not in (...) is not true, so a recharge without shuoming
// would drop out of the list.
grid::Statement rechargeRecordsQuery(const QDate& from, const QDate& to, const QString& text)
{
    return grid::searchStatement(
        lookup(
            QStringLiteral("coalesce(hychongmoney.shuoming, '') not in ('会员退卡', '套餐充值')")),
        from, to, text);
}

grid::Statement rechargeCardQuery(const QDate& from, const QDate& to, const QString& card)
{
    // The condition brings its own placeholder, so its value is added by hand. A null QString
    // would be bound as SQL NULL, and comparing with NULL matches no row.
    grid::Statement statement = grid::searchStatement(
        lookup(QStringLiteral(
            "coalesce(hychongmoney.shuoming, '') not in ('会员期初金额', '会员退卡') and "
            "coalesce(hychongmoney.hycardno, '') = ?")),
        from, to, {});
    // The condition's value goes before the day range's.
    statement.binds.prepend(card.isNull() ? QStringLiteral("") : card);
    return statement;
}

core::Result<DeletedRecharge> deleteRecharge(const sales::WriteContext& context, int rowId)
{
    try {
        core::Transaction transaction(context.db);
        const std::optional<StoredRecharge> stored = readRecharge(context.db, rowId);
        if (!stored)
            return core::Outcome::refused(saleAlreadyDeleted);
        // Either mark is enough: a row of another kind that carries a package id is refused too.
        if (stored->kind == packageRechargeKind || stored->packageId != 0)
            return core::Outcome::refused(packageRechargeKept);
        // A refunded card was paid out what it held; taking a recharge back
        // from it would leave a debt on a card that no longer exists.
        if (const std::optional<members::MemberStatus> status =
                members::loadMemberStatus(context.db, stored->memberId);
            status && status->cardState == members::cardRefunded)
            return core::Outcome::refused(members::guardRefusal(members::Guard::StopAndRefund,
                                                                *status, context.clock->today()));
        DeletedRecharge deleted{stored->memberId, stored->credited, stored->vouchers};
        // Without a member row there is nothing to take from, and only the recharge row goes.
        if (memberExists(context.db, stored->memberId)) {
            // Positive figures are taken off here, while undoing a sale passes negative ones to
            // give back. With 100 credited and 30 left the balance becomes -70, which
            // mayGoBelowZero permits.
            const core::Result<sales::MemberMoved> moved =
                sales::moveMember(transaction, context,
                                  {.memberId = stored->memberId,
                                   .storedValue = stored->credited,
                                   .vouchers = stored->vouchers,
                                   .mayGoBelowZero = true});
            if (!moved)
                return moved.outcome();
        }
        core::Statement remove(context.db, QStringLiteral("delete from hychongmoney where id = ?"));
        remove.run({rowId});
        // Any count but one throws before the commit, so the member's move above cannot stay
        // without its deletion.
        if (remove.numRowsAffected() != 1)
            throw core::SqlError(
                QStringLiteral("充值记录删除了 %1 行").arg(remove.numRowsAffected()));
        transaction.commit();
        return deleted;
    } catch (const core::SqlError& error) {
        return core::failure(error, rechargeNotDeleted);
    }
}

} // namespace records
