#include "desk/BillLines.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace desk
{

const QString billGone = QStringLiteral("该消费单已不存在");

namespace
{
const QString lineFailed = QStringLiteral("消费项目保存失败");

sales::SaleLine lineOf(const QSqlQuery& row)
{
    sales::SaleLine line;
    line.spbianhao = row.value(1).toInt();
    line.danjia = row.value(2).toDouble();
    line.shuliang = row.value(3).toDouble();
    line.zhekou = row.value(4).toDouble();
    line.flzhekou = row.value(5).isNull() ? 1 : row.value(5).toDouble();
    line.DoubleZK = row.value(6).toInt() != 0;
    line.jine = row.value(7).toDouble();
    line.avgjia = row.value(8).toDouble();
    line.zyid = row.value(9).toInt();
    line.zyxm = row.value(10).toString();
    line.zytc = line.zytcBase = row.value(11).toDouble();
    line.zyid2 = row.value(12).toInt();
    line.zyxm2 = row.value(13).toString();
    line.zytc2 = line.zytc2Base = row.value(14).toDouble();
    line.zyid3 = row.value(15).toInt();
    line.zyxm3 = row.value(16).toString();
    line.zytc3 = row.value(17).toDouble();
    line.mingcheng = row.value(18).toString();
    line.danwei = row.value(19).toString();
    line.guige = row.value(20).toString();
    line.splx = row.value(21).toString();
    line.jztc = row.value(22).toDouble();
    return line;
}

QVariantList figuresOf(const sales::SaleLine& entered)
{
    const sales::SaleLine line = sales::storedLine(entered);
    return {line.danjia, line.shuliang, line.zhekou, line.flzhekou, line.DoubleZK ? 1 : 0,
            line.jine,   line.zyid,     line.zyxm,   line.zytc,     line.zyid2,
            line.zyxm2,  line.zytc2,    line.zyid3,  line.zyxm3,    line.zytc3};
}

// The line belongs to a bill some customer still holds.
bool lineIsOpen(Tdm& dm, int lineId)
{
    return core::runQuery(dm.database(),
                          QStringLiteral("select 1 from tempxsc t where t.id = ? and exists "
                                         "(select 1 from hy where hy.temppid = t.pid and "
                                         "ifnull(hy.state, 0) <> 0)"),
                          {lineId})
        .next();
}
} // namespace

QList<BillLine> loadBillLines(const QSqlDatabase& db, int billNumber)
{
    QList<BillLine> lines;
    if (billNumber == 0)
        return lines;
    QSqlQuery rows = core::runQuery(
        db,
        QStringLiteral("select t.id, t.spbianhao, t.danjia, t.shuliang, t.zhekou, t.Flzhekou, "
                       "t.DoubleZK, t.jine, t.avgjia, t.zyid, t.zyxm, t.zytc, t.zyid2, t.zyxm2, "
                       "t.zytc2, t.zyid3, t.zyxm3, t.zytc3, sp.mingcheng, sp.danwei, sp.guige, "
                       "sp.splx, sp.jztc from tempxsc t left join sp on t.spbianhao = sp.id "
                       "where t.pid = ? order by t.id"),
        {billNumber});
    while (rows.next())
        lines << BillLine{rows.value(0).toInt(), lineOf(rows)};
    return lines;
}

core::Outcome addBillLine(Tdm& dm, int billNumber, const sales::SaleLine& line)
{
    try {
        core::Transaction transaction(dm.database());
        if (!core::runQuery(dm.database(),
                            QStringLiteral("select 1 from hy where temppid = ? and "
                                           "ifnull(state, 0) <> 0"),
                            {billNumber})
                 .next())
            return core::Outcome::refused(billGone);
        const sales::SaleLine stored = sales::storedLine(line);
        QVariantList binds{billNumber, stored.spbianhao, stored.avgjia};
        binds << figuresOf(line);
        core::runQuery(dm.database(),
                       QStringLiteral("insert into tempxsc (pid, spbianhao, avgjia, danjia, "
                                      "shuliang, zhekou, Flzhekou, DoubleZK, jine, zyid, zyxm, "
                                      "zytc, zyid2, zyxm2, zytc2, zyid3, zyxm3, zytc3) values "
                                      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       binds);
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, lineFailed);
    }
}

core::Outcome changeBillLine(Tdm& dm, int lineId, const sales::SaleLine& line)
{
    try {
        core::Transaction transaction(dm.database());
        if (!lineIsOpen(dm, lineId))
            return core::Outcome::refused(billGone);
        QVariantList binds = figuresOf(line);
        binds << lineId;
        core::runQuery(dm.database(),
                       QStringLiteral("update tempxsc set danjia = ?, shuliang = ?, zhekou = ?, "
                                      "Flzhekou = ?, DoubleZK = ?, jine = ?, zyid = ?, zyxm = ?, "
                                      "zytc = ?, zyid2 = ?, zyxm2 = ?, zytc2 = ?, zyid3 = ?, "
                                      "zyxm3 = ?, zytc3 = ? where id = ?"),
                       binds);
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, lineFailed);
    }
}

core::Outcome deleteBillLine(Tdm& dm, int lineId)
{
    try {
        core::Transaction transaction(dm.database());
        if (!lineIsOpen(dm, lineId))
            return core::Outcome::refused(billGone);
        core::runQuery(dm.database(), QStringLiteral("delete from tempxsc where id = ?"), {lineId});
        transaction.commit();
        return core::Outcome::ok();
    } catch (const core::SqlError& e) {
        return core::failure(e, lineFailed);
    }
}

} // namespace desk
