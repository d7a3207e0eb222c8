/*
 * Reads a package from its head row in TaoC_ZB and its item rows in TaoC_CB into one Package.
 * loadPackage runs the head query first and asks for items only when the head exists, then sorts
 * the items by LeiX into recharge, counts or gifts. pickerSql only supplies the query text, so the
 * caller runs it.
 */
#include "packages/Package.h"

#include "core/SqlError.h"
#include "kit/Money.h"

#include <QSqlQuery>
#include <QVariant>

namespace packages
{

double PackageItem::amount() const
{
    // Meaningful for counts and gifts, where 12.5 x 3 gives 37.5; in a recharge item the two
    // figures are separate sums.
    return money::round4(danj * shul);
}

std::optional<Package> loadPackage(const QSqlDatabase& db, int packageId)
{
    QSqlQuery head = core::runQuery(
        db,
        QStringLiteral("select id, MingCheng, coalesce(JiaG, 0), coalesce(TiC, 0), BeiZ "
                       "from TaoC_ZB where id = ?"),
        {packageId});
    if (!head.next())
        return std::nullopt;
    Package p;
    p.id = head.value(0).toInt();
    p.name = head.value(1).toString();
    p.price = head.value(2).toDouble();
    p.commission = head.value(3).toDouble();
    p.note = head.value(4).toString();

    // The left join keeps items without goods, such as the recharge item, whose SPID savePackage
    // stores as null; it comes back as 0 with empty goods texts.
    QSqlQuery items = core::runQuery(
        db,
        QStringLiteral("select TaoC_CB.id, coalesce(TaoC_CB.SPID, 0), trim(TaoC_CB.LeiX), "
                       "coalesce(TaoC_CB.DanJ, 0), coalesce(TaoC_CB.ShuL, 0), TaoC_CB.BeiZ, "
                       "sp.mingcheng, sp.danwei, trim(coalesce(sp.splx, '')) "
                       "from TaoC_CB left join sp on sp.id = TaoC_CB.SPID "
                       "where TaoC_CB.TCID = ? order by TaoC_CB.id"),
        {packageId});
    while (items.next()) {
        PackageItem item;
        item.id = items.value(0).toInt();
        item.spid = items.value(1).toInt();
        item.leix = items.value(2).toString();
        item.danj = items.value(3).toDouble();
        item.shul = items.value(4).toDouble();
        item.beiz = items.value(5).toString();
        item.name = items.value(6).toString();
        item.danwei = items.value(7).toString();
        item.splx = items.value(8).toString();
        // Kinds are compared after the query's trim(), so padded values still match.
        if (item.leix == rechargeKind) {
            // One recharge item to a package; a second one, written by some
            // other program, is not credited twice.
            if (!p.recharge)
                p.recharge = item;
        } else if (item.leix == countKind) {
            p.counts.append(item);
        } else if (item.leix == giftKind) {
            p.gifts.append(item);
        }
    }
    return p;
}

QString pickerSql()
{
    // A null IsChangJ counts as not sold.
    return QStringLiteral("select id, MingCheng, JiaG, TiC, BeiZ from TaoC_ZB "
                          "where coalesce(IsChangJ, 0) <> 0 order by id");
}

} // namespace packages
