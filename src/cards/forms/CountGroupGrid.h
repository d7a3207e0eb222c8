#pragma once

#include <QString>

class QTableWidget;
class QWidget;

namespace cards::forms
{

// The grid "充次商品信息" of a card refund (strgCSP): "商品名称", "单价",
// "剩余次数", "参考金额", "实退金额", inside its group box under `parent`.
QTableWidget* countGroupGrid(QWidget* parent, QWidget** box);

// One grid row of a count group; the refunded amount stays editable when
// `refunded` is not given.
void setCountGroupRow(QTableWidget* grid, int row, const QString& goodsName, double unitPrice,
                      double remaining, double reference, const QString* refunded = nullptr);

} // namespace cards::forms
