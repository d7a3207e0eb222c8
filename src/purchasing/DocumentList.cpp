/*
 * Builds the SQL and bind values for the document list and for one document's lines; running them
 * is left to the caller.
 */
#include "purchasing/DocumentList.h"

#include "kit/Money.h"
#include "purchasing/StockDocument.h"

namespace purchasing
{

grid::Statement documentList(const QDate& from, const QDate& to, const QString& kind)
{
    grid::Statement statement;
    // The binds must follow the order of the question marks: the day range takes the list first,
    // then the kind adds its value as its condition is appended.
    QString where = grid::dayRangeCondition(QStringLiteral("riqi"), from, to, statement.binds);
    if (kind != bothKinds) {
        where += QStringLiteral(" and jth = ?");
        statement.binds << kind;
    }
    // The first line (lowest id) names the staff, date and kind of its document.
    statement.sql =
        QStringLiteral("select j.bianhao, j.zyxm, j.riqi, j.jth, abs(g.tj) as zje, "
                       "abs(g.tq) as zsl from jh j join (select bianhao, min(id) as fid, ") +
        money::sumSql(QStringLiteral("jine")) + QStringLiteral(" as tj, ") +
        money::sumSql(QStringLiteral("shuliang")) + QStringLiteral(" as tq from jh where ") +
        where + QStringLiteral(" group by bianhao) g on j.id = g.fid order by j.bianhao");
    return statement;
}

grid::Statement documentLines(const QString& bianhao)
{
    return {QStringLiteral("select id, spmingcheng, danwei, guige, danjia, abs(shuliang) as "
                           "shuliang, abs(jine) as jine from jh where bianhao = ? order by id"),
            {bianhao}};
}

} // namespace purchasing
