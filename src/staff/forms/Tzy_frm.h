#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

namespace grid
{
class ListGrid;
}

// The staff list "职员信息": every staff member with 新增, 修改, 删除 and 查找.
class Tzy_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tzy_frm(QWidget* parent = nullptr);

    grid::ListGrid* list() const { return m_grid; }

    // Sizes the form, opens the list and restores the saved layout.
    void FormShow();

public Q_SLOTS:
    void btnAddClick();
    void btnChangeClick();
    void btnDeleteClick();
    void btnSearchClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openEditor(std::optional<int> id);
    void refreshAt(int id);
    // The date, the service rate and the helper flag keep the list's order.
    void keepOrderOnUnsortedColumns();

    grid::ListGrid* m_grid;
    QLineEdit* m_search;
    bool m_shown = false;
};
