#include "goods/GoodsQueries.h"

#include "core/SqlError.h"
#include "grid/rules/RowSet.h"

#include <QSqlQuery>
#include <cmath>

namespace goods
{

QList<GoodsRow> findByBarcode(const QSqlDatabase& db, const QString& barcode)
{
    grid::RowSet found;
    found.load(db, goodsSelect + QStringLiteral(" where xinghao = ?"), {barcode});
    QList<GoodsRow> rows;
    rows.reserve(found.rowCount());
    for (int row = 0; row < found.rowCount(); ++row)
        rows << goodsRowAt(found, row);
    return rows;
}

double stockOf(const QSqlDatabase& db, int goodsId)
{
    QSqlQuery query =
        core::runQuery(db, QStringLiteral("select shuliang from sp where id = ?"), {goodsId});
    if (!query.next() || query.value(0).isNull())
        return 0;
    // Older databases may hold the stock as text; what does not read as a
    // number counts as none.
    bool ok = false;
    const double stock = query.value(0).toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(stock) ? stock : 0;
}

} // namespace goods
