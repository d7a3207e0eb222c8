#include "desk/TempCustomer.h"

#include "core/PinyinInitials.h"
#include "core/SqlError.h"
#include "core/SystemLog.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace desk
{

const QString temporaryCustomerFailed = QStringLiteral("添加临时客户失败");
const QString negativePrepaid = QStringLiteral("预付金必须是不小于0的数字");

core::Result<int> addTemporaryCustomer(Tdm& dm, int billNumber, const TempCustomer& customer)
{
    // Whatever the dialog let through: no number is not 0, nor is infinity
    // the largest amount money holds.
    if (!std::isfinite(customer.prepaid) || money::compare(customer.prepaid, 0) < 0)
        return core::Outcome::refused(negativePrepaid);
    if (!kit::isHoldable(customer.prepaid))
        return core::Outcome::refused(kit::numberTooLarge);
    // Kept in cents from the start: the checkout pays it back by cents.
    const double prepaid = money::roundTo(customer.prepaid, 2);
    const QDateTime now = kit::clock().now();
    try {
        core::Transaction transaction(dm.database());
        const QSqlQuery member = core::runQuery(
            dm.database(),
            QStringLiteral(
                "insert into hy (cardno, mingcheng, pinyin, cardkind, cardkindno, jifen, bkriqi, "
                "buyfirst, mm, dianhua, dizhi, area, ye, zyid, zyxm, zytc, personsex, state, "
                "sfyinchang, temppid) "
                "values ('', ?, ?, '非会员散客', 0, 0, ?, ?, '', '', '', '', 0, 0, '', 0, ?, 2, "
                "0, ?)"),
            {customer.name, THzSpell::PinyinInitials(customer.name), formats::dateTime(now),
             formats::dateTime(now), customer.carType, billNumber});
        // Read at once: the connection's last id moves with the next insert.
        const int memberId = member.lastInsertId().toInt();
        // Without this row his prepaid money would be recorded nowhere.
        core::runQuery(dm.database(),
                       QStringLiteral("insert into TempXS (PID, YuFJinE, XiaFRQ) values (?, ?, ?)"),
                       {billNumber, prepaid, formats::date(now.date())});
        dm.WriteLog(systemlog::basicOperation, QStringLiteral("增加临时会员：") + customer.name);
        transaction.commit();
        return memberId;
    } catch (const core::SqlError& e) {
        return core::failure(e, temporaryCustomerFailed);
    }
}

} // namespace desk
