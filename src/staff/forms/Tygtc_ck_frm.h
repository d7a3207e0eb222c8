#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace grid
{
class ListGrid;
}

// "员工提成查看": what each staff member earned in a period, every kind of
// commission on "总提成" and the member consumptions with their three staff
// members on "会员消费提成". It writes nothing.
class Tygtc_ck_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tygtc_ck_frm(QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    QTabWidget* pages() const { return m_pages; }
    grid::ListGrid* totalsGrid() const { return m_totals; }
    grid::ListGrid* memberGrid() const { return m_members; }
    // The grid of the page shown.
    grid::ListGrid* activeGrid() const;

public Q_SLOTS:
    // "查询" on the page shown; an SQL error is shown and leaves the list closed.
    bool btnQueryClick();
    void btnExportClick();
    void btnPrintClick();
    void btnDesignClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFilterBar();
    QWidget* buildTotalsPage();
    QWidget* buildMemberPage();
    bool onTotalsPage() const;

    QTreeWidget* m_tree;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QTabWidget* m_pages;
    grid::ListGrid* m_totals = nullptr;
    grid::ListGrid* m_members = nullptr;
    QComboBox* m_role = nullptr;
    QLineEdit* m_member = nullptr;
    bool m_shown = false;
};
