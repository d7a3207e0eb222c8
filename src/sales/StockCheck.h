#pragma once

#include <QString>

class Tdm;

// The stock question of a sale line: services keep no stock; goods may be
// sold below zero, but only after the operator said so.
namespace sales
{

inline const QString stockQuestion = QStringLiteral("库存数量不足，是否继续添加");

bool asksStockQuestion(const QString& splx, double quantity, double stock);

// sp.shuliang of the goods as it stands now; goods that are gone have none (0).
// Throws core::SqlError.
double currentStock(Tdm& dm, int goodsId);

} // namespace sales
