#pragma once

#include "goods/GoodsRow.h"

#include <QList>
#include <QString>

class QSqlDatabase;

// The stored-goods reads every form shares, so that a sale, the goods list
// and the picker agree on what a goods row is.
namespace goods
{

// The select every goods list starts from.
inline const QString goodsSelect = QStringLiteral("select * from sp");

// The goods whose barcode (sp.xinghao) is `barcode`, in table order; a
// barcode may be shared, so the caller decides what several rows mean.
// Throws core::SqlError.
QList<GoodsRow> findByBarcode(const QSqlDatabase& db, const QString& barcode);

// sp.shuliang of the goods as it stands now; goods that are gone, or hold no
// number there, have none (0). Throws core::SqlError.
double stockOf(const QSqlDatabase& db, int goodsId);

} // namespace goods
