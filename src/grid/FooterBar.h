#pragma once

#include <QWidget>

class QTableView;

namespace grid
{

class ListModel;

// The footer row under the data: each column's footer text in a cell that
// lines up with the column, wherever the operator moved or sized it.
class FooterBar : public QWidget
{
    Q_OBJECT
public:
    FooterBar(QTableView* view, ListModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* m_view;
    ListModel* m_model;
};

} // namespace grid
