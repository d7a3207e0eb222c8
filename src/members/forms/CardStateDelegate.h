#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace grid
{
class ListGrid;
}

namespace members::forms
{

// The text colour of a list row tells its member's card state (the row's
// "sfyinchang"): orange stopped, red refunded, `normal` otherwise (an
// invalid colour keeps the palette's).
class CardStateDelegate : public QStyledItemDelegate
{
public:
    explicit CardStateDelegate(grid::ListGrid* grid, QColor normal = {});

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    grid::ListGrid* m_grid;
    QColor m_normal;
};

// The colour of a card state, invalid for a card in use.
QColor cardStateColour(int sfyinchang);

} // namespace members::forms
