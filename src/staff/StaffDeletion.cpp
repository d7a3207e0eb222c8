#include "staff/StaffDeletion.h"

#include "core/Operator.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "staff/StaffRecords.h"

#include <QSqlQuery>
#include <QVariant>

namespace staff
{

namespace
{

struct Reference {
    const char* table;
    const char* message;
};

// Checked in this order; the first that names the staff member refuses.
const Reference references[] = {
    {"chongsp", "在会员充次中存在记录，不能删除"},
    {"hychongmoney", "在会员充值中存在记录，不能删除"},
    {"hy", "在会员信息中存在记录，不能删除"},
    {"xs", "在商品销售中存在记录，不能删除"},
};

} // namespace

core::Outcome deleteStaffMember(Tdm& dm, const Tlog& op, int id, const QString& name)
{
    if (!op.mayDelete())
        return core::Outcome::refused(QStringLiteral("您没有对数据进行删除的权限"));
    try {
        // The references are read under the write lock, so none can appear
        // between the check and the deletion.
        core::Transaction transaction(dm.database());
        for (const Reference& reference : references) {
            QSqlQuery query =
                core::runQuery(dm.database(),
                               QStringLiteral("select exists(select 1 from %1 where zyid = ?)")
                                   .arg(QLatin1String(reference.table)),
                               {id});
            if (query.next() && query.value(0).toInt() != 0)
                return core::Outcome::refused(QString::fromUtf8(reference.message));
        }
        systemlog::write(dm, op, systemlog::basicOperation,
                         QStringLiteral("删除了职员信息：") + name);
        QSqlQuery deleted =
            core::runQuery(dm.database(), QStringLiteral("delete from zy where id = ?"), {id});
        // Another program deleted it first: its log line goes with it.
        if (deleted.numRowsAffected() == 0)
            return core::Outcome::refused(recordGone);
        transaction.commit();
    } catch (const core::SqlError& e) {
        return core::failure(e, QStringLiteral("删除失败"));
    }
    return core::Outcome::ok();
}

} // namespace staff
