/*
 * Paints the footer texts under a table view, one framed cell per visible column. Nothing is
 * cached: each paint reads the places and widths from the view's header and the texts from the
 * model. The connections made in the constructor only ask for a repaint when rows, sections or the
 * scroll position change.
 */
#include "grid/FooterBar.h"

#include "grid/ListModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace grid
{

FooterBar::FooterBar(QTableView* view, ListModel* model, QWidget* parent)
    : QWidget(parent), m_view(view), m_model(model)
{
    setObjectName(QStringLiteral("footer"));
    auto repaint = [this] { update(); };
    connect(model, &ListModel::rowsChanged, this, repaint);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QSize FooterBar::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

void FooterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const QHeaderView* header = m_view->horizontalHeader();
    // Section positions count from the viewport's left edge, so that edge is added. With `left` 30
    // and a section scrolled to -20, the cell starts at 10 and the clip shows it from 30 on.
    const int left = m_view->viewport()->geometry().x();
    painter.setClipRect(QRect(left, 0, m_view->viewport()->width(), height()));
    const QList<Column>& columns = m_model->columns();
    for (int logical = 0; logical < columns.size(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        const QRect cell(left + header->sectionViewportPosition(logical), 0,
                         header->sectionSize(logical), height());
        painter.setPen(palette().mid().color());
        // A one-pixel pen draws past the rectangle's right and bottom edge, so it is made one
        // pixel smaller.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        const QString text = m_model->footerText(logical);
        // The frame is already drawn, so a column without footer text still shows its cell.
        if (text.isEmpty())
            continue;
        painter.setPen(palette().buttonText().color());
        painter.drawText(cell.adjusted(3, 0, -3, 0),
                         int(columns[logical].footerAlignment | Qt::AlignVCenter), text);
    }
}

} // namespace grid
