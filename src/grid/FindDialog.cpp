/*
 * Lets the operator search a grid's text and moves the grid's current cell to the one found. That
 * cell is also where the next search starts, so repeated clicks walk from hit to hit without a
 * position being stored here. findNext gathers the text, the columns and the start, and leaves the
 * search itself to findCell.
 */
#include "grid/FindDialog.h"

#include "grid/Find.h"
#include "grid/ListGrid.h"
#include "kit/Messenger.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace grid
{

FindDialog::FindDialog(ListGrid* grid) : QDialog(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("findDialog"));
    setWindowTitle(QStringLiteral("查找"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_allColumns = new QCheckBox(QStringLiteral("所有列"), this);
    m_allColumns->setObjectName(QStringLiteral("findAllColumns"));
    m_allColumns->setChecked(true);
    auto* next = new QPushButton(QStringLiteral("查找下一个"), this);
    next->setObjectName(QStringLiteral("findNext"));
    // As the default button it also answers the Enter key in the text field.
    next->setDefault(true);
    auto* previous = new QPushButton(QStringLiteral("查找上一个"), this);
    previous->setObjectName(QStringLiteral("findPrevious"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("查找内容："), this));
    row->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_allColumns);
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(previous);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(next, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

bool FindDialog::findNext(bool backwards)
{
    const QString needle = m_text->text();
    // An empty text ends the call quietly, without the message for a miss.
    if (needle.isEmpty())
        return false;
    QTableView* view = m_grid->view();
    const QModelIndex current = view->currentIndex();
    QList<int> columns = m_grid->visibleColumnsInOrder();
    // With no current cell there is no column to limit the search to, so all visible columns are
    // searched even when the box is unchecked.
    if (!m_allColumns->isChecked() && current.isValid())
        columns = {current.column()};
    // An invalid index has row and column -1, which findCell takes as no start: forwards then
    // begins at the first cell, backwards at the last.
    const CellPos found =
        findCell(*m_grid->model(), columns, {current.row(), current.column()}, needle, backwards);
    if (!found.found()) {
        kit::messenger().show(QStringLiteral("找不到\"%1\"").arg(needle));
        return false;
    }
    // The found row is a shown row and the column a logical one, just what the model's index
    // takes.
    view->setCurrentIndex(m_grid->model()->index(found.row, found.column));
    return true;
}

} // namespace grid
