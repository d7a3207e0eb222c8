#include "grid/SetupGrid.h"

#include "grid/GridLayout.h"
#include "grid/ListGrid.h"
#include "kit/IniStore.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

namespace DM_pas
{

void SetupGrid(grid::ListGrid* grid, const QString& section)
{
    grid->setLayoutSection(section);
    QTableView* view = grid->view();
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(235, 235, 235));
    view->setPalette(palette);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The default widths first: a grid with no section of its own, or a
    // column its section does not know, looks as it does with no file at all.
    grid->fitColumnsToContents();
    const QString path = grid::layoutFilePath();
    if (QFileInfo::exists(path)) {
        const kit::IniStore store(path);
        if (const auto layout = grid::readLayout(store, section))
            grid->applyLayout(*layout);
    }
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

bool FilterAllStringFields(grid::ListModel& list, const QString& text)
{
    if (!list.isOpen())
        return false;
    return list.setFullText(text);
}

bool FilterAllStringFields(grid::ListGrid* grid, const QString& text)
{
    const bool on = FilterAllStringFields(*grid->model(), text);
    grid->setCurrentViewRow(0);
    return on;
}

} // namespace DM_pas
