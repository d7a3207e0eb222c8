#include "desk/BillLines.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/Transaction.h"
#include "sales/WriteSteps.h"

#include <QSqlQuery>
#include <QVariant>

namespace desk
{

const QString billGone = QStringLiteral("该消费单已不存在");
const QString badLineFigure = QStringLiteral("单价、数量、折扣、金额或提成不是有效的数字");
const QString negativeLineFigure = QStringLiteral("商品的单价和金额不能为负数");
const QString noLineQuantity = QStringLiteral("商品的数量必须大于0");

namespace
{
const QString lineFailed = QStringLiteral("消费项目保存失败");

// What the checkout would refuse of the line, in the words of the line's own road.
QString lineRefusal(const sales::SaleLine& line)
{
    switch (sales::lineFault(line)) {
    case sales::LineFault::NotANumber:
        return badLineFigure;
    case sales::LineFault::Negative:
        return negativeLineFigure;
    case sales::LineFault::NoQuantity:
        return noLineQuantity;
    case sales::LineFault::None:
        break;
    }
    return {};
}

// Gives the fifteen values that the insert and the update share, passed through storedLine first
// so that both write the same figures for the same input. The order must follow the column lists
// in addBillLine and changeBillLine, from danjia to zytc3, because placeholders are matched by
// position.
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
    // A NULL state counts as 0, so a customer row without a state does not hold the bill open.
    return core::runQuery(dm.database(),
                          QStringLiteral("select 1 from tempxsc t where t.id = ? and exists "
                                         "(select 1 from hy where hy.temppid = t.pid and "
                                         "ifnull(hy.state, 0) <> 0)"),
                          {lineId})
        .next();
}
} // namespace

// These 22 columns are read by position: a column added or moved here needs the same change in
// billLineAt.
const QString billLineColumns = QStringLiteral(
    "t.spbianhao, t.danjia, t.shuliang, t.zhekou, t.Flzhekou, t.DoubleZK, t.jine, t.avgjia, "
    "t.zyid, t.zyxm, t.zytc, t.zyid2, t.zyxm2, t.zytc2, t.zyid3, t.zyxm3, t.zytc3, "
    "sp.mingcheng, sp.danwei, sp.guige, sp.splx, sp.jztc");

sales::SaleLine billLineAt(const QSqlQuery& row, int first)
{
    // Offsets count from the first bill column, so with first = 1, as in loadBillLines, at(4)
    // reads result column 5.
    const auto at = [&](int column) { return row.value(first + column); };
    sales::SaleLine line;
    line.spbianhao = at(0).toInt();
    line.danjia = at(1).toDouble();
    line.shuliang = at(2).toDouble();
    line.zhekou = at(3).toDouble();
    line.flzhekou = at(4).isNull() ? 1 : at(4).toDouble();
    line.DoubleZK = at(5).toInt() != 0;
    line.jine = at(6).toDouble();
    line.avgjia = at(7).toDouble();
    line.zyid = at(8).toInt();
    line.zyxm = at(9).toString();
    // The stored share also fills the base value, here and for the second share below.
    line.zytc = line.zytcBase = at(10).toDouble();
    line.zyid2 = at(11).toInt();
    line.zyxm2 = at(12).toString();
    line.zytc2 = line.zytc2Base = at(13).toDouble();
    line.zyid3 = at(14).toInt();
    line.zyxm3 = at(15).toString();
    line.zytc3 = at(16).toDouble();
    line.mingcheng = at(17).toString();
    line.danwei = at(18).toString();
    line.guige = at(19).toString();
    line.splx = at(20).toString();
    line.jztc = at(21).toDouble();
    return line;
}

QList<BillLine> loadBillLines(const QSqlDatabase& db, int billNumber)
{
    QList<BillLine> lines;
    if (billNumber == 0)
        return lines;
    // The left join keeps a line whose goods row no longer exists; its goods fields then read as
    // empty or 0.
    QSqlQuery rows =
        core::runQuery(db,
                       QStringLiteral("select t.id, ") + billLineColumns +
                           QStringLiteral(" from tempxsc t left join sp on t.spbianhao = sp.id "
                                          "where t.pid = ? order by t.id"),
                       {billNumber});
    while (rows.next())
        lines << BillLine{rows.value(0).toInt(), billLineAt(rows, 1)};
    return lines;
}

core::Outcome addBillLine(Tdm& dm, int billNumber, const sales::SaleLine& line)
{
    if (const QString refusal = lineRefusal(line); !refusal.isEmpty())
        return core::Outcome::refused(refusal);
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
    if (const QString refusal = lineRefusal(line); !refusal.isEmpty())
        return core::Outcome::refused(refusal);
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
        // A line already deleted finds no row here either, so a second delete is refused instead
        // of passing silently.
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
