/*
 * Turns what a list grid currently shows into an export table and writes it to a file the operator
 * names. exportTableOf gathers the row order, fields, titles and widths, and exportList wraps it
 * with the dialog, the writer and the error message.
 */
#include "grid/ListExport.h"

#include "grid/Export.h"
#include "grid/ListGrid.h"
#include "kit/forms/FileDialogs.h"
#include "kit/HomeFolder.h"
#include "kit/Messenger.h"

#include <QDir>
#include <QHeaderView>
#include <QTableView>

namespace grid
{

ExportTable exportTableOf(const ListGrid& grid)
{
    ExportTable table;
    const ListModel* model = grid.model();
    // Only a pointer to the model's rows is kept, so the table must be used while the model lives
    // and before its rows change.
    table.rows = &model->rows();
    table.rowOrder = model->shownRows();
    for (int logical : grid.visibleColumnsInOrder()) {
        table.fields.push_back(logical);
        // A copy, since replace works in place and the model's caption must keep its bar.
        // "转出会员|会员姓名" goes out as "转出会员 会员姓名".
        QString title = model->columns()[logical].caption;
        table.titles << title.replace(QLatin1Char('|'), QLatin1Char(' '));
        table.widths.push_back(grid.view()->horizontalHeader()->sectionSize(logical));
    }
    return table;
}

bool exportList(ListGrid& grid, QWidget* parent)
{
    if (!grid.isOpen())
        return false;
    const kit::FileChoice choice = kit::fileDialogs().saveFile(
        parent ? parent : &grid, QStringLiteral("导出"), QString(), exportFilters());
    // The dialog may have moved the process's current directory.
    QDir::setCurrent(kit::homeFolder());
    if (choice.cancelled())
        return false;
    const QString path = exportFileName(choice.path, choice.filterIndex);
    QString error;
    if (!writeExport(exportFormatOf(choice.filterIndex), exportTableOf(grid), path, &error)) {
        kit::messenger().error(QStringLiteral("无法写入文件 %1：%2").arg(path, error));
        return false;
    }
    return true;
}

} // namespace grid
