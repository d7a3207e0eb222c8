#pragma once

#include <QDialog>

class QDateEdit;
class QTreeWidget;

namespace grid
{
class ListGrid;
}

// "员工销售查询": what was sold under each staff member's hand in a period,
// with amounts and margins. It writes nothing.
class Tzy_xsck_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tzy_xsck_frm(QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    grid::ListGrid* salesGrid() const { return m_grid; }

public Q_SLOTS:
    // "查询" (also every click in the tree); an SQL error is shown and leaves
    // the list closed.
    bool btnQueryClick();
    void btnExportClick();
    void btnPrintClick();
    void btnDesignClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFilterBar();

    QTreeWidget* m_tree;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    grid::ListGrid* m_grid;
    bool m_shown = false;
};
