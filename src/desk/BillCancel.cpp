/*
 * Cancels a front-desk bill that has no lines and reports the prepaid money to hand back. The
 * checks, the reading of the prepaid sum, the deletion of its rows and the release of the customer
 * share one transaction, and refusals return before anything is written.
 */
#include "desk/BillCancel.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "desk/BillLines.h"
#include "kit/Money.h"

#include <QSqlQuery>
#include <QVariant>

namespace desk
{

const QString billHasLines = QStringLiteral("该消费单已有消费项目，不能取消结账");

namespace
{
const QString cancelFailed = QStringLiteral("取消结账失败");
const int temporaryCustomer = 2;
} // namespace

double prepaidOf(const QSqlDatabase& db, int billNumber)
{
    QSqlQuery sum =
        core::runQuery(db,
                       QStringLiteral("select ") + money::sumSql(QStringLiteral("YuFJinE")) +
                           QStringLiteral(" from TempXS where PID = ?"),
                       {billNumber});
    return sum.next() ? money::round4(sum.value(0).toDouble()) : 0;
}

core::Result<double> cancelBill(Tdm& dm, int memberId, int billNumber)
{
    const QSqlDatabase db = dm.database();
    try {
        core::Transaction transaction(db);
        // Asking for both the id and the bill number catches a screen that is out of date: if the
        // member has since moved to another bill, no row comes back.
        QSqlQuery customer = core::runQuery(
            db, QStringLiteral("select ifnull(state, 0) from hy where id = ? and temppid = ?"),
            {memberId, billNumber});
        // A customer without a bill can carry temppid 0, so number 0 could match a row and is
        // refused on its own.
        if (billNumber == 0 || !customer.next())
            return core::Outcome::refused(billGone);
        const int state = customer.value(0).toInt();
        if (core::runQuery(db, QStringLiteral("select 1 from tempxsc where pid = ? limit 1"),
                           {billNumber})
                .next())
            return core::Outcome::refused(billHasLines);
        // Read before the delete below, which removes the rows the sum is made from.
        const double prepaid = prepaidOf(db, billNumber);
        core::runQuery(db, QStringLiteral("delete from TempXS where PID = ?"), {billNumber});
        // A temporary customer stays one, only without a bill.
        core::runQuery(db,
                       state == temporaryCustomer
                           ? QStringLiteral("update hy set temppid = 0 where id = ?")
                           : QStringLiteral("update hy set state = 0, temppid = 0 where id = ?"),
                       {memberId});
        transaction.commit();
        return prepaid;
    } catch (const core::SqlError& e) {
        return core::failure(e, cancelFailed);
    }
}

} // namespace desk
