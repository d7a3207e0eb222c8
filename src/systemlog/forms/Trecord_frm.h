#pragma once

#include "systemlog/LogQuery.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace grid
{
class ListGrid;
}

// "系统日志": the log's lines by day range and operator, a date tree of the
// days that have lines, the preset ranges, "清除" of the lines shown and
// "导出".
class Trecord_frm : public QDialog
{
public:
    explicit Trecord_frm(QWidget* parent = nullptr);

    // Sets both dates and runs the query.
    void applyRange(const systemlog::DayRange& range);
    void applyPreset(systemlog::Preset preset);
    void query();
    // "清除": the lines shown, after the delete check and the question.
    void clearShown();
    void buildTree();

private:
    void treeClicked(QTreeWidgetItem* item);

    QTreeWidget* m_tree;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QComboBox* m_operator;
    grid::ListGrid* m_grid;
};

namespace systemlog::forms
{
void registerSystemLogForms();
}
