/*
 * Lists payment rows and deletes the bill behind one of them. The query side puts a date range, an
 * optional payment kind and a search text into one statement. The deletion side reads the payment
 * row, then either undoes the whole sale through putBackSale or, when that sale is gone, undoes
 * the payment row alone. Both ways share the transaction opened in deleteBill, which also covers
 * the log line and is committed only at the end.
 */
#include "records/BillRecords.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/SystemLog.h"
#include "core/Transaction.h"
#include "kit/Money.h"
#include "sales/WriteSteps.h"

#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace records
{

namespace
{

// Used both as the first item of the kind box and in the test that switches the filter off, so the
// two can't drift apart.
const QString allKinds = QStringLiteral("全部");

// The parts of a payment row that the deletion needs, taken before the row is removed.
struct StoredBill {
    int memberId = 0;
    QString cardNo;
    int saleId = 0;
    double storedValue = 0;
    double vouchers = 0;
};

// Returns nothing when the row no longer exists. Null columns become 0 or empty text, and the two
// amounts are rounded to four decimals, so 12.34567 is read as 12.3457.
std::optional<StoredBill> readBill(const QSqlDatabase& db, int rowId)
{
    QSqlQuery row = core::runQuery(
        db,
        QStringLiteral("select coalesce(hybianhao, 0), coalesce(hycardno, ''), coalesce(xsid, 0), "
                       "coalesce(chuzhika, 0), coalesce(daijinequan, 0) from xsjiezhang "
                       "where id = ?"),
        {rowId});
    if (!row.next())
        return std::nullopt;
    return StoredBill{row.value(0).toInt(), row.value(1).toString(), row.value(2).toInt(),
                      money::round4(row.value(3).toDouble()),
                      money::round4(row.value(4).toDouble())};
}

// A payment row with a null sale id arrives here as 0 and is looked up like any other id.
bool saleExists(const QSqlDatabase& db, int saleId)
{
    return core::runQuery(db, QStringLiteral("select 1 from xs where id = ?"), {saleId}).next();
}

// A payment row left without its sale: what it took of the member goes back
// and the row goes.
core::Result<DeletedSale> putBackOrphan(core::Transaction& transaction,
                                        const sales::WriteContext& context, int rowId,
                                        const StoredBill& bill)
{
    DeletedSale deleted;
    deleted.memberId = bill.memberId;
    deleted.storedValueBack = bill.storedValue;
    deleted.vouchersBack = bill.vouchers;
    deleted.paymentRows = 1;
    // A member who has been deleted has no balance to correct; the move is then skipped and the
    // payment row is still removed.
    if (core::runQuery(context.db, QStringLiteral("select 1 from hy where id = ?"), {bill.memberId})
            .next()) {
        // Both amounts are passed with their sign turned: a row holding 50 of stored value moves
        // the member by -50.
        const core::Result<sales::MemberMoved> moved =
            sales::moveMember(transaction, context,
                              {.memberId = bill.memberId,
                               .storedValue = -bill.storedValue,
                               .vouchers = -bill.vouchers});
        // Leaves before the payment row is deleted, and the caller then returns without
        // committing.
        if (!moved)
            return moved.outcome();
    }
    core::Statement remove(context.db, QStringLiteral("delete from xsjiezhang where id = ?"));
    remove.run({rowId});
    // Exactly one row must go. Any other count throws, which deleteBill catches and turns into a
    // failure, so the member's move is not committed without the deletion.
    if (remove.numRowsAffected() != 1)
        throw core::SqlError(QStringLiteral("结账单删除了 %1 行").arg(remove.numRowsAffected()));
    return deleted;
}

} // namespace

QStringList billKinds()
{
    return {allKinds, QStringLiteral("现金结账"), QStringLiteral("会员卡结账"),
            QStringLiteral("信用卡结账"), QStringLiteral("联合结账")};
}

// Left joins keep a payment row in the result when its member is gone. The day filter works on the
// sale's day, though, so a row without a sale has no day to compare.
grid::Statement billRecordsQuery(const QDate& from, const QDate& to, const QString& kind,
                                 const QString& text)
{
    grid::LookupSpec spec;
    spec.select = QStringLiteral(
        "select xsjiezhang.id, xsjiezhang.hybianhao, xsjiezhang.hycardno, xsjiezhang.xsid, "
        "xsjiezhang.yhkkh, xsjiezhang.jzlx, xsjiezhang.xfjine, xsjiezhang.gkzhifu, "
        "xsjiezhang.zhaoling, xsjiezhang.chuzhika, xsjiezhang.xianjine, xsjiezhang.daijinequan, "
        "xsjiezhang.xinyongka, xsjiezhang.zdingyi1, xsjiezhang.zdingyi2, xsjiezhang.zdingyi3, "
        "hy.mingcheng, xs.cpbianhao, xs.buyriqi, xs.jine, xs.jifen, xs.KeHZDH from xsjiezhang "
        "left join hy on xsjiezhang.hybianhao = hy.id left join xs on xsjiezhang.xsid = xs.id");
    spec.dateColumn = QStringLiteral("xs.buyriqi");
    spec.textColumns = {QStringLiteral("hy.mingcheng"), QStringLiteral("xsjiezhang.hycardno"),
                        QStringLiteral("hy.pinyin")};
    // One flag decides both the condition and its bound value, because a placeholder without a
    // value, or a value without a placeholder, would break the statement.
    const bool byKind = !kind.isEmpty() && kind != allKinds;
    if (byKind)
        spec.condition = QStringLiteral("xsjiezhang.jzlx = ?");
    spec.tail = QStringLiteral(" order by xsjiezhang.id");
    grid::Statement statement = grid::searchStatement(spec, from, to, text);
    // Placeholders are bound by position. The kind therefore goes ahead of the values that
    // searchStatement has already put in the list.
    if (byKind)
        statement.binds.prepend(kind);
    return statement;
}

core::Result<DeletedSale> deleteBill(const sales::WriteContext& context, int paymentRowId,
                                     const QString& memberName)
{
    try {
        core::Transaction transaction(context.db);
        const std::optional<StoredBill> bill = readBill(context.db, paymentRowId);
        if (!bill)
            return core::Outcome::refused(saleAlreadyDeleted);
        // An existing sale is undone by its own id, together with what belongs to it. Only without
        // one does the payment row's own id and content decide what goes back.
        core::Result<DeletedSale> deleted =
            saleExists(context.db, bill->saleId)
                ? putBackSale(transaction, context, bill->saleId)
                : putBackOrphan(transaction, context, paymentRowId, *bill);
        if (!deleted)
            return deleted;
        // Written before the commit so that the log line and the deletion stand or fall together.
        // The card number comes from the row read earlier, which by now is deleted; the name is
        // the one the caller passed.
        systemlog::write(context.db, context.operatorId, context.operatorName,
                         systemlog::checkoutBill, billDeletionLog(memberName, bill->cardNo));
        transaction.commit();
        return deleted;
    } catch (const core::SqlError& error) {
        return core::failure(error, billDeletionFailed(memberName));
    }
}

} // namespace records
