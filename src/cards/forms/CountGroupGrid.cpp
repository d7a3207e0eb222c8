/*
 * Builds the count goods table inside a titled group box and fills it row by row with read-only
 * cells, except for a refund cell left open for typing. The grid starts with no rows, so the
 * caller must raise the row count before setCountGroupRow.
 */
#include "cards/forms/CountGroupGrid.h"

#include "kit/Money.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cards::forms
{

namespace
{
QTableWidgetItem* fixedCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}
} // namespace

// Hands back two widgets: `box` receives the outer group to place in a layout and must not be
// null, the result is the grid inside it. Both belong to `parent` through Qt's ownership.
QTableWidget* countGroupGrid(QWidget* parent, QWidget** box)
{
    auto* group = new QGroupBox(QStringLiteral("充次商品信息"), parent);
    auto* grid = new QTableWidget(0, 5, group);
    grid->setObjectName(QStringLiteral("strgCSP"));
    grid->setHorizontalHeaderLabels({QStringLiteral("商品名称"), QStringLiteral("单价"),
                                     QStringLiteral("剩余次数"), QStringLiteral("参考金额"),
                                     QStringLiteral("实退金额")});
    grid->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(group))->addWidget(grid);
    *box = group;
    return grid;
}

void setCountGroupRow(QTableWidget* grid, int row, const QString& goodsName, double unitPrice,
                      double remaining, double reference, const QString* refunded)
{
    grid->setItem(row, 0, fixedCell(goodsName));
    grid->setItem(row, 1, fixedCell(money::format(unitPrice)));
    grid->setItem(row, 2, fixedCell(QString::number(remaining)));
    grid->setItem(row, 3, fixedCell(money::format(reference)));
    // A null `refunded` leaves an empty cell the operator can edit; a given text, even an empty
    // one, is shown read-only.
    grid->setItem(row, 4, refunded ? fixedCell(*refunded) : new QTableWidgetItem);
}

} // namespace cards::forms
