/*
 * Keeps prepaid counts as signed rows in chongsp and derives every holding by summing them; no
 * running total is stored here. Writes go through one insert on the caller's transaction, while
 * the reads take a connection, so a caller inside a transaction can pass that one and see its own
 * rows. Holdings are summed per item or per item and unit price, where a missing price counts as
 * 0. The list functions only build statements with their binds; the forms' grid runs them.
 */
#include "members/CountStore.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Transaction.h"
#include "kit/Formats.h"
#include "kit/Money.h"

#include <QSqlQuery>
#include <QVariant>

namespace counts
{
namespace
{

// The one sum expression behind every total here. It is put into the SQL text through %1, and
// arg() replaces each %1, so a select and its having clause always test the same sum.
QString sumOfCounts()
{
    return money::sumSql(QStringLiteral("shuliang"));
}

} // namespace

double countFigure(double value)
{
    return money::roundTo(value, 2);
}

// Figures are rounded to four decimals here, not to the two of countFigure, so a row that cancels
// a group can carry that group's own price unchanged. The signs are stored as given: a use must
// arrive with a negative count.
qint64 insertMovement(core::Transaction& transaction, const Movement& m)
{
    // An invalid QVariant binds as NULL, which max(spyxq) skips when the latest use-by date of an
    // item is sought.
    const QVariant useBy = m.useBy ? QVariant(formats::date(*m.useBy)) : QVariant();
    QSqlQuery q = core::runQuery(
        transaction.database(),
        QStringLiteral("insert into chongsp (hybianhao, shuoming, spbianhao, shuliang, riqi, jine, "
                       "danjia, pid, zyid, zytc, zyid2, zytc2, zyid3, zytc3, JingBR, spyxq) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {m.memberId, m.kind, m.goodsId, money::round4(m.count), formats::date(m.day),
         money::round4(m.amount), money::round4(m.unitPrice), m.headerId, m.staff[0],
         money::round4(m.commission[0]), m.staff[1], money::round4(m.commission[1]), m.staff[2],
         money::round4(m.commission[2]), m.handlerId, useBy});
    return q.lastInsertId().toLongLong();
}

double remaining(const QSqlDatabase& db, int memberId, int goodsId)
{
    QSqlQuery q = core::runQuery(
        db,
        QStringLiteral("select %1 from chongsp where hybianhao = ? and spbianhao = ?")
            .arg(sumOfCounts()),
        {memberId, goodsId});
    // A sum without group by gives one row even for a member without movements; its value then
    // reads as 0.
    return q.next() ? money::round4(q.value(0).toDouble()) : 0;
}

double CountGroup::reference() const
{
    return money::round4(unitPrice * remaining);
}

// Example: +5 and -2 at price 10 and +3 at price 12 give two groups of 3. A group that sums to 0
// or less is dropped, and an item no longer in sp still appears, with an empty name.
QList<CountGroup> groups(const QSqlDatabase& db, int memberId, const GroupOptions& options)
{
    QString where = QStringLiteral("hybianhao = ?");
    QVariantList binds{memberId};
    // Each condition with a placeholder adds its bind in the same step, as the binds are matched
    // by position. Without the coalesce a row with a NULL kind would drop out too, since NULL <> ?
    // is not true.
    if (options.withoutRefunds) {
        where += QStringLiteral(" and coalesce(shuoming, '') <> ?");
        binds << refundKind;
    }
    if (options.nonNegativePrice)
        where += QStringLiteral(" and coalesce(danjia, 0) >= 0");
    if (options.goodsId) {
        where += QStringLiteral(" and spbianhao = ?");
        binds << *options.goodsId;
    }
    QSqlQuery rows = core::runQuery(
        db,
        QStringLiteral("select g.spbianhao, sp.mingcheng, g.danjia, g.remaining from "
                       "(select spbianhao, coalesce(danjia, 0) as danjia, %1 as remaining "
                       "from chongsp where %2 group by spbianhao, coalesce(danjia, 0)) g "
                       "left join sp on sp.id = g.spbianhao where g.remaining > 0 "
                       "order by g.spbianhao, g.danjia")
            .arg(sumOfCounts(), where),
        binds);
    QList<CountGroup> found;
    while (rows.next())
        found << CountGroup{.goodsId = rows.value(0).toInt(),
                            .goodsName = rows.value(1).toString(),
                            .unitPrice = money::round4(rows.value(2).toDouble()),
                            .remaining = money::round4(rows.value(3).toDouble())};
    return found;
}

// With a stored price of 12.5, 12.50000001 still finds the group, while 12.5001 does not.
double groupRemaining(const QSqlDatabase& db, int memberId, int goodsId, double unitPrice)
{
    // Prices are stored with two decimals; the window keeps a price read
    // back through a double in its own group.
    QSqlQuery q = core::runQuery(
        db,
        QStringLiteral("select %1 from chongsp where hybianhao = ? and spbianhao = ? and "
                       "abs(coalesce(danjia, 0) - ?) < 0.00005")
            .arg(sumOfCounts()),
        {memberId, goodsId, unitPrice});
    return q.next() ? money::round4(q.value(0).toDouble()) : 0;
}

grid::Statement storedGoodsByUseBy(int memberId)
{
    // A use carries no use-by date and is not tied to the purchase it draws
    // on, so dated groups would never shrink: one line per item, shown with
    // the latest use-by date of its rows.
    return {QStringLiteral(
                "select tempsl,sp.id,sp.mingcheng,sp.danwei,sp.guige,sp.xinghao,temp.spyxq from "
                "(select spbianhao,max(spyxq) as spyxq,%1 as tempsl from chongsp where "
                "hybianhao=? and coalesce(danjia,0)>=0 group by spbianhao "
                "having %1>0) temp left join sp on temp.spbianhao=sp.id order by temp.spbianhao")
                .arg(sumOfCounts()),
            {memberId}};
}

grid::Statement storedGoodsByPrice(int memberId)
{
    return {QStringLiteral(
                "select tempsl,sp.id,sp.mingcheng,sp.danwei,sp.guige,sp.xinghao,temp.danjia from "
                "(select spbianhao,coalesce(danjia,0) as danjia,%1 as tempsl from chongsp where "
                "hybianhao=? and coalesce(danjia,0)>=0 group by spbianhao,coalesce(danjia,0) "
                "having %1>0) temp left join sp on temp.spbianhao=sp.id "
                "order by temp.spbianhao,temp.danjia")
                .arg(sumOfCounts()),
            {memberId}};
}

// Leaving out the refunds shows what was held before them: +10, -4 and a refund of -6 give 6 here,
// but 0 in remaining(). Rows with a negative price count as well, unlike in the two lists above.
grid::Statement storedGoodsByItem(int memberId)
{
    return {QStringLiteral("select tempsl,sp.id,sp.mingcheng,sp.danwei,sp.guige,sp.xinghao from "
                           "(select spbianhao,%1 as tempsl from chongsp where hybianhao=? and "
                           "coalesce(shuoming,'')<>? group by spbianhao having %1>0) temp "
                           "left join sp on temp.spbianhao=sp.id order by temp.spbianhao")
                .arg(sumOfCounts()),
            {memberId, refundKind}};
}

} // namespace counts
