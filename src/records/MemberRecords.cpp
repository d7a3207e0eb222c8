/*
 * Reads members by card issue day, card refunds by refund day, and the detail of one member's
 * refund. The first two functions only build statements for a list to run, while refundDetail
 * queries the database itself and joins two sources in memory: the count groups from countGroups
 * and the refund movements from chongsp.
 */
#include "records/MemberRecords.h"

#include "cards/CardRefund.h"
#include "core/SqlError.h"
#include "kit/Money.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace records
{

grid::Statement issuedMembersQuery(const QDate& from, const QDate& to, int consultantId)
{
    grid::LookupSpec spec;
    spec.select = QStringLiteral(
        "select id, cardno, mingcheng, cardkind, jifen, bkriqi, dianhua, dizhi, area, buyfirst, "
        "ye, sfyinchang, zyid, pinyin from hy");
    spec.dateColumn = QStringLiteral("bkriqi");
    if (consultantId != 0)
        spec.condition = QStringLiteral("zyid = ?");
    spec.tail = QStringLiteral(" order by id");
    grid::Statement statement = grid::searchStatement(spec, from, to, {});
    // Goes first because values are bound by position. For consultant 7 the list starts with 7;
    // for 0 neither the condition nor the value is added.
    if (consultantId != 0)
        statement.binds.prepend(consultantId);
    return statement;
}

// HuiYTK's rowid serves as the row's id and settles the order within a day. The left joins keep a
// refund whose member or handler no longer exists, with the names left null.
grid::Statement refundRecordsQuery(const QDate& from, const QDate& to)
{
    grid::LookupSpec spec;
    spec.select = QStringLiteral(
        "select tk.rowid as id, tk.HYid as hyid, tk.KaNYE, tk.SFKaNYE, tk.SFCongCYE, tk.SFZongJE, "
        "tk.JingBR, tk.TuiKRQ, tk.BZ, hy.mingcheng as hymc, hy.cardno, "
        "zy.mingcheng as JingBRMC from HuiYTK tk left join hy on tk.HYid = hy.id "
        "left join zy on tk.JingBR = zy.id");
    spec.dateColumn = QStringLiteral("tk.TuiKRQ");
    spec.tail = QStringLiteral(" order by tk.TuiKRQ, tk.rowid");
    return grid::searchStatement(spec, from, to, {});
}

QList<RefundDetailRow> refundDetail(const QSqlDatabase& db, int memberId)
{
    // What the refund paid, by item and unit price: two price groups of one
    // item are two groups with their own amounts.
    QHash<QPair<int, qint64>, double> refunded;
    // Null prices count as 0 in both the select and the grouping, so they fall into one group with
    // the real zero prices.
    QSqlQuery rows = core::runQuery(
        db,
        QStringLiteral(
            "select spbianhao, coalesce(danjia, 0), %1 from chongsp "
            "where hybianhao = ? and shuoming = ? group by spbianhao, coalesce(danjia, 0)")
            .arg(money::sumSql(QStringLiteral("jine"))),
        {memberId, cards::refundKind});
    // The price is part of the key as a whole number of ten-thousandths, 12.5 becoming 125000,
    // because doubles from two sources may differ in their last digits and then miss each other.
    while (rows.next())
        refunded.insert({rows.value(0).toInt(), qRound64(rows.value(1).toDouble() * 10000)},
                        money::round4(rows.value(2).toDouble()));

    QList<RefundDetailRow> detail;
    // The count groups decide which rows appear. A group without a matching refund movement gets
    // 0, the default of the hash lookup.
    for (const cards::CountGroup& group : cards::countGroups(db, memberId))
        detail << RefundDetailRow{
            group.goodsName, group.unitPrice, group.remaining, group.reference(),
            refunded.value({group.goodsId, qRound64(group.unitPrice * 10000)})};
    return detail;
}

} // namespace records
