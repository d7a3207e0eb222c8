/*
 * Colours a member row's text by its card state: for a cell about to be drawn, the view's row is
 * mapped back to the model's source row, and that row's state number picks the colour.
 */
#include "members/forms/CardStateDelegate.h"

#include "grid/ListGrid.h"
#include "members/Guards.h"

namespace members::forms
{

CardStateDelegate::CardStateDelegate(grid::ListGrid* grid, QColor normal)
    : QStyledItemDelegate(grid), m_grid(grid), m_normal(normal)
{
}

QColor cardStateColour(int sfyinchang)
{
    if (sfyinchang == members::cardStopped)
        return QColor(255, 128, 0);
    if (sfyinchang == members::cardRefunded)
        return Qt::red;
    return {};
}

void CardStateDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const grid::ListModel* model = m_grid->model();
    const int row = model->sourceRow(index.row());
    QColor colour = cardStateColour(model->rows().value(row, QStringLiteral("sfyinchang")).toInt());
    if (!colour.isValid())
        colour = m_normal;
    if (!colour.isValid())
        return;
    // Both roles are set so that a selected row keeps its colour: a refunded member stays red when
    // highlighted.
    option->palette.setColor(QPalette::Text, colour);
    option->palette.setColor(QPalette::HighlightedText, colour);
}

} // namespace members::forms
